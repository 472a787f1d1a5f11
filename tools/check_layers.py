#!/usr/bin/env python3
"""Fails when an #include "..." points up the engine's layers.

The layers, lowest first, are in engine/layers.txt: "name: folders" lines
for the engine, and "folder uses: layer" lines for code outside the engine
that may include the engine up to that layer. A file belongs to the layer of
the longest folder that holds it, so a folder's tests/ share its layer.
Every source under engine/ must be in a layer.

Usage: check_layers.py [ROOT]   (ROOT holds engine/; the repository by default)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inc')


def read_layers(path):
    """[(name, [folder, ...])] lowest first, and [(folder, highest layer)]."""
    layers, clients = [], []
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].strip()
            if not line:
                continue
            head, colon, rest = line.partition(':')
            if not colon or not rest.split():
                sys.exit(f'{path}:{number}: expected "name: folders" or "folder uses: layer"')
            if head.endswith(' uses'):
                clients.append((head[:-len(' uses')].strip(), rest.strip()))
            else:
                layers.append((head.strip(), rest.split()))
    names = [name for name, _ in layers]
    for folder, layer in clients:
        if layer not in names:
            sys.exit(f'{path}: "{folder} uses: {layer}" names no layer')
    return layers, clients


def sources(root, folder):
    for directory, subfolders, files in os.walk(os.path.join(root, folder)):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, '/')


def includes(root, path):
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def resolve(root, path, included):
    """The file an include names, as the compiler finds it (beside the file, then
    under -Iengine); None when it is no file of the tree."""
    for candidate in (os.path.join(os.path.dirname(path), included), os.path.join('engine', included)):
        candidate = os.path.normpath(candidate).replace(os.sep, '/')
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check(root):
    layers, clients = read_layers(os.path.join(root, 'engine', 'layers.txt'))
    rank = {name: i for i, (name, _) in enumerate(layers)}
    folders = sorted(((folder, name) for name, fs in layers for folder in fs), key=lambda f: -len(f[0]))

    def layer_of(path):
        for folder, name in folders:
            if path == folder or path.startswith(folder + '/'):
                return name
        return None

    problems = []
    checked = [(path, None) for path in sources(root, 'engine')]
    checked += [(path, limit) for folder, limit in clients for path in sources(root, folder)]
    for path, limit in checked:
        own = limit or layer_of(path)
        if own is None:
            problems.append(f'{path}: in no layer of engine/layers.txt')
            continue
        for number, included in includes(root, path):
            target = resolve(root, path, included)
            if target is None or not target.startswith('engine/'):
                continue
            theirs = layer_of(target)
            if theirs is None:
                problems.append(f'{path}:{number}: includes {target}, which is in no layer')
            elif rank[theirs] > rank[own]:
                who = f'{path.split("/")[0]} (uses {own})' if limit else own
                problems.append(f'{path}:{number}: {who} includes {theirs}: {target}')
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    problems = check(root)
    for problem in problems:
        print(problem)
    sys.stdout.flush()
    if problems:
        print(f'{len(problems)} include(s) against engine/layers.txt', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
