#!/usr/bin/env python3
"""Checks src/ against the layer table beside this script.

Every file of src/ must belong to a layer, be listed in that layer's library and in no other,
and include (with a path from src/) only headers of its own layer or of a lower one.
Usage: checklayers.py [src folder]
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE = re.compile(r'\$\{LUMADESK_SRC\}/([^\s)]+)')


def read_table(path):
    layers, rules = [], []
    with open(path, encoding='utf-8') as table:
        for line in table:
            line = line.split('#', 1)[0].split()
            if not line:
                continue
            layers.append(line[0])
            rules += [(pattern, line[0]) for pattern in line[1:]]
    return layers, rules


def layer_of(relpath, rules):
    stem = os.path.splitext(relpath)[0]
    best = None
    for pattern, layer in rules:
        if pattern.endswith('/'):
            hit = relpath.startswith(pattern)
        else:
            hit = stem == pattern
        if hit and (best is None or len(pattern) > len(best[0])):
            best = (pattern, layer)
    return best[1] if best else None


def main():
    src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(HERE))
    layers, rules = read_table(os.path.join(HERE, 'layers.txt'))
    rank = {name: i for i, name in enumerate(layers)}
    errors = []

    files = []
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                files.append(os.path.relpath(os.path.join(folder, name), src))
    files.sort()

    listed = {}
    for layer in layers:
        lists = os.path.join(src, 'layers', layer, 'CMakeLists.txt')
        if not os.path.exists(lists):
            errors.append('%s: missing' % os.path.relpath(lists, src))
            continue
        with open(lists, encoding='utf-8') as text:
            for path in SOURCE.findall(text.read()):
                listed.setdefault(path, []).append(layer)

    # The program's own sources (src/CMakeLists.txt) count as listed in their layer.
    with open(os.path.join(src, 'CMakeLists.txt'), encoding='utf-8') as text:
        for sources in re.findall(r'add_executable\(\S+\s+([^)]*)\)', text.read()):
            for path in sources.split():
                listed.setdefault(path, []).append(layer_of(path, rules))

    for path in files:
        layer = layer_of(path, rules)
        if layer is None:
            errors.append('%s: in no layer of layers.txt' % path)
            continue
        owners = listed.get(path, [])
        if owners != [layer]:
            errors.append('%s: layer %s, listed in %s' % (path, layer, owners or 'no library'))
        with open(os.path.join(src, path), encoding='utf-8') as text:
            for number, line in enumerate(text.read().split('\n'), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if not os.path.exists(os.path.join(src, target)):
                    if '/' in target or os.path.exists(os.path.join(src, os.path.dirname(path), target)):
                        errors.append('%s:%d: "%s" is not a path from src/' % (path, number, target))
                    continue
                other = layer_of(target, rules)
                if other is not None and rank[other] > rank[layer]:
                    errors.append('%s:%d: %s includes "%s" of the higher layer %s'
                                  % (path, number, layer, target, other))
    for path in sorted(set(listed) - set(files)):
        errors.append('%s: listed in %s but not in src/' % (path, listed[path]))

    for error in errors:
        print(error)
    print('%d files in %d layers, %d problems' % (len(files), len(layers), len(errors)))
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
