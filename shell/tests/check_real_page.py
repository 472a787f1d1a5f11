"""Checks what the real-page run left in its home folder: the probe's
reports, the dialog requests the platform layer's test hook recorded, the
saved scene and the printed report."""
import json
import os
import subprocess
import sys

home = sys.argv[1]
problems = []


def read(name):
    with open(os.path.join(home, name), encoding='utf-8') as file:
        return json.load(file)


def expect(what, got, wanted):
    if got != wanted:
        problems.append(f'{what}: got {got!r}, expected {wanted!r}')


broken = read('broken-ready.json')
failure = os.path.join(home, 'scenes/broken.psim') + ': stream did not contain valid UTF-8'
expect('status line after a broken file at start', broken['status'], failure)
expect('status line on top', broken['statusOnTop'], True)
expect('opened-files log', broken['log'], [failure])
expect('the fallback scene opened', broken['title'], 'Ελεύθερη πτώση')

titled = read('titled-ready.json')
expect('title of the opened scene', titled['title'], 'Πτώση/σφαίρας café 🚀')
expect('status line before saving', titled['status'], '')
with open(os.path.join(home, 'dialogs/dialogs.jsonl'), encoding='utf-8') as file:
    requests = [json.loads(line) for line in file]
name = 'Πτώση-σφαίρας café 🚀.psim'
expect('dialog requests', requests,
       [{'filter': {'name': 'psim', 'patterns': ['*.psim']}, 'kind': 'save', 'name': name},
        {'kind': 'print', 'name': 'report.pdf'}])
expect('status line after saving', read('probe-saved.json')['status'], 'Αποθηκεύτηκε.')
if os.path.exists(os.path.join(home, 'dialogs', name)):
    saved = read(os.path.join('dialogs', name))
    expect('saved title', saved['scene']['metadata']['title'], 'Πτώση/σφαίρας café 🚀')
    expect('saved page members', sorted(saved), ['cards', 'detailPanels', 'graphs', 'scene'])
else:
    problems.append(f'nothing saved as {name}: {sorted(os.listdir(os.path.join(home, "dialogs")))}')

expect('the report can be printed', read('probe-report-menu.json')['enabled'], True)
report = os.path.join(home, 'dialogs/report.pdf')
if os.path.exists(report):
    printed = subprocess.run(['pdftotext', report, '-'], capture_output=True, text=True).stdout
    for part in ['Πτώση/σφαίρας café', 'Σκηνή']:
        if part not in printed:
            problems.append(f'the printed report lacks {part!r}: {printed[:300]!r}')
else:
    problems.append('no report printed')

bench = read('probe-ready.json')
expect('a circle placed with the pointer', read('probe-added.json'), {'bodies': bench['bodies'] + 1, 'status': ''})
expect('Ctrl+Z took it away again', read('probe-undone.json'), {'bodies': bench['bodies']})

if problems:
    sys.exit('\n'.join(problems))
