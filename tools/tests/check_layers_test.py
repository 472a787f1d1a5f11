#!/usr/bin/env python3
"""The include check on a small fixture tree: it reports exactly the upward
includes, the file in no layer and the outside folder past its layer."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, '..', 'check_layers.py')


class CheckLayers(unittest.TestCase):
    def test_reports_every_include_against_the_layers(self):
        run = subprocess.run([sys.executable, CHECK, os.path.join(HERE, 'layers_fixture')],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(run.stdout.splitlines(), [
            'engine/base/upward.h:3: base includes top: engine/top/thing.h',
            'engine/stray/lost.h: in no layer of engine/layers.txt',
            'shell/app.h:3: shell (uses base) includes top: engine/top/thing.h',
        ])

    def test_a_malformed_layer_line_stops_the_check(self):
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, 'engine'))
            with open(os.path.join(root, 'engine', 'layers.txt'), 'w') as f:
                f.write('base engine/base\n')
            run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            self.assertNotEqual(run.returncode, 0)
            self.assertIn('layers.txt:1', run.stderr)


if __name__ == '__main__':
    unittest.main()
