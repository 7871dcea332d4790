#!/usr/bin/env python3
"""Checks src/ against the layer table beside this script.

Every file of src/ must belong to a layer, be listed in that layer's library and in no other,
and include (with a path from src/) only headers of its own layer or of a lower one.
Each complaint says its remedy: the line of layers.txt to add a file to, the library to list it in,
or, for an upward include, the lines that place both files and so the layer to move the file to.
Usage: checklayers.py [src folder]
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE = re.compile(r'\$\{LUMADESK_SRC\}/([^\s)]+)')


def read_table(path):
    """The layers in order, the (pattern, layer) rules and the line of layers.txt of each layer."""
    layers, rules, lines = [], [], {}
    with open(path, encoding='utf-8') as table:
        for number, line in enumerate(table, 1):
            line = line.split('#', 1)[0].split()
            if not line:
                continue
            layers.append(line[0])
            lines[line[0]] = number
            rules += [(pattern, line[0]) for pattern in line[1:]]
    return layers, rules, lines


def rule_of(relpath, rules):
    """The (pattern, layer) rule that decides the file's layer, or None."""
    stem = os.path.splitext(relpath)[0]
    best = None
    for pattern, layer in rules:
        if pattern.endswith('/'):
            hit = relpath.startswith(pattern)
        else:
            hit = stem == pattern
        if hit and (best is None or len(pattern) > len(best[0])):
            best = (pattern, layer)
    return best


def layer_of(relpath, rules):
    best = rule_of(relpath, rules)
    return best[1] if best else None


def includes_of(src, path):
    """(line number, target) of each include of the file written as a path from src/ that exists."""
    found = []
    with open(os.path.join(src, path), encoding='utf-8') as text:
        for number, line in enumerate(text.read().split('\n'), 1):
            match = INCLUDE.match(line)
            if match and os.path.exists(os.path.join(src, match.group(1))):
                found.append((number, match.group(1)))
    return found


def placement(path, files, src, rules, layers, lines):
    """Where a file that no line of layers.txt names belongs. A file beside named files goes in by
    its name; a file of a new folder takes the folder in. The layer: the lowest that the includes
    (of the file, or of every file of the new folder) allow, raised to the layer of the files
    beside it when that is still below every file including it."""
    rank = {name: i for i, name in enumerate(layers)}
    folder = os.path.dirname(path)
    beside = {layer_of(other, rules) for other in files
              if os.path.dirname(other) == folder and other != path} - {None}
    if folder and not beside:
        entry = folder + '/'
        group = [other for other in files if other.startswith(entry)]
    else:
        entry = os.path.splitext(path)[0]
        group = [path]
    lowest = 0
    for member in group:
        for _, target in includes_of(src, member):
            other = layer_of(target, rules)
            if other is not None:
                lowest = max(lowest, rank[other])
    highest = len(layers) - 1
    for other in files:
        layer = layer_of(other, rules)
        if layer is not None and any(target in group for _, target in includes_of(src, other)):
            highest = min(highest, rank[layer])
    chosen = lowest
    if len(beside) == 1 and lowest <= rank[next(iter(beside))] <= highest:
        chosen = rank[next(iter(beside))]
    note = '' if lowest <= highest else ' (a file of a lower layer includes it: that include has to go)'
    return 'add "%s" to line %d of layers.txt (layer %s)%s' % (entry, lines[layers[chosen]], layers[chosen], note)


def main():
    src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(HERE))
    layers, rules, lines = read_table(os.path.join(HERE, 'layers.txt'))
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
            errors.append('%s: in no layer of layers.txt: %s'
                          % (path, placement(path, files, src, rules, layers, lines)))
            continue
        pattern = rule_of(path, rules)[0]
        owners = listed.get(path, [])
        if owners != [layer]:
            errors.append('%s: layer %s (line %d of layers.txt, "%s"), listed in %s: list it in '
                          'src/layers/%s/CMakeLists.txt%s'
                          % (path, layer, lines[layer], pattern, owners or 'no library', layer,
                             ' only' if owners else ''))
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
                found = rule_of(target, rules)
                if found is not None and rank[found[1]] > rank[layer]:
                    other = found[1]
                    errors.append('%s:%d: %s includes "%s" of the higher layer %s. The file is in %s by "%s" on '
                                  'line %d of layers.txt, "%s" in %s by "%s" on line %d: move the file to layer %s '
                                  '(line %d) or drop the include'
                                  % (path, number, layer, target, other, layer, pattern, lines[layer], target,
                                     other, found[0], lines[other], other, lines[other]))
    for path in sorted(set(listed) - set(files)):
        errors.append('%s: listed in %s but not in src/' % (path, listed[path]))

    for error in errors:
        print(error)
    print('%d files in %d layers, %d problems' % (len(files), len(layers), len(errors)))
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
