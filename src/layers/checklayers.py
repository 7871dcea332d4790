#!/usr/bin/env python3
"""Checks src/ against the layer table beside this script.

Every file of src/ must belong to a layer, be listed in that layer's library and in no other, and
include (with a path from src/, in quotes or angle brackets) only headers of its own layer or of a
layer its layer uses, directly or through others. The layers each layer uses must be listed above
it, and its library must link exactly those layer libraries (target_link_libraries in
src/layers/<layer>/CMakeLists.txt).
Each complaint says its remedy: the line of layers.txt to add a file to, the library to list it in,
the layers to link, or, for an include the layer may not use, the lines that place both files.
Usage: checklayers.py [src folder]
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# An include in either form: "path" (group 1) or <path> (group 2). An angle-bracket include counts
# as ours only when it names a file of src/ (the include root makes it one); else it is a system
# or library header.
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)
SOURCE = re.compile(r'\$\{LUMADESK_SRC\}/([^\s)]+)')
LINKS = re.compile(r'target_link_libraries\(\s*lumadesk_(\w+)([^)]*)\)')
USES = 'uses:'


def read_table(path):
    """The layers in order, the (pattern, layer) rules and the line of layers.txt of each layer."""
    layers, rules, lines, _ = read_graph(path)
    return layers, rules, lines


def read_graph(path):
    """As read_table, and the layers that each layer names as used."""
    layers, rules, lines, uses = [], [], {}, {}
    with open(path, encoding='utf-8') as table:
        for number, line in enumerate(table, 1):
            line = line.split('#', 1)[0].split()
            if not line:
                continue
            layer = line[0]
            layers.append(layer)
            lines[layer] = number
            uses[layer] = []
            for word in line[1:]:
                if word.startswith(USES):
                    uses[layer] += [name for name in word[len(USES):].split(',') if name]
                else:
                    rules.append((word, layer))
    return layers, rules, lines, uses


def reachable(layers, uses):
    """For each layer, the layers whose headers its files may include: itself and every layer it
    uses, directly or through others."""
    reach = {}
    for layer in layers:
        seen, todo = {layer}, list(uses.get(layer, []))
        while todo:
            other = todo.pop()
            if other not in seen:
                seen.add(other)
                todo += uses.get(other, [])
        reach[layer] = seen
    return reach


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
            target = match and (match.group(1) or match.group(2))
            if target and os.path.exists(os.path.join(src, target)):
                found.append((number, target))
    return found


def placement(path, files, src, rules, layers, lines, reach):
    """Where a file that no line of layers.txt names belongs. A file beside named files goes in by
    its name; a file of a new folder takes the folder in. The layer: the first in the table that
    may use every layer its includes (of the file, or of every file of the new folder) reach and
    that every file including it may use, the layer of the files beside it when that one fits."""
    folder = os.path.dirname(path)
    beside = {layer_of(other, rules) for other in files
              if os.path.dirname(other) == folder and other != path} - {None}
    if folder and not beside:
        entry = folder + '/'
        group = [other for other in files if other.startswith(entry)]
    else:
        entry = os.path.splitext(path)[0]
        group = [path]
    needed = set()
    for member in group:
        for _, target in includes_of(src, member):
            other = layer_of(target, rules)
            if other is not None:
                needed.add(other)
    users = set()
    for other in files:
        layer = layer_of(other, rules)
        if layer is not None and any(target in group for _, target in includes_of(src, other)):
            users.add(layer)
    fits = [layer for layer in layers
            if needed <= reach[layer] and all(layer in reach[user] for user in users)]
    note = ''
    if len(beside) == 1 and next(iter(beside)) in fits:
        chosen = next(iter(beside))
    elif fits:
        chosen = fits[0]
    else:
        chosen = next((layer for layer in layers if needed <= reach[layer]), layers[-1])
        note = ' (a file of a layer that may not use that one includes it: that include has to go)'
    return 'add "%s" to line %d of layers.txt (layer %s)%s' % (entry, lines[chosen], chosen, note)


def check_graph(src, layers, lines, uses):
    """Complaints about the used layers: unknown, not above the user, or not what the library links."""
    errors = []
    rank = {name: i for i, name in enumerate(layers)}
    for layer in layers:
        for other in uses[layer]:
            if other not in rank:
                errors.append('layers.txt:%d: layer %s uses "%s", which is no layer' % (lines[layer], layer, other))
            elif rank[other] >= rank[layer]:
                errors.append('layers.txt:%d: layer %s uses %s, which is not listed above it: move %s\'s line '
                              'above line %d' % (lines[layer], layer, other, other, lines[layer]))
        lists = os.path.join(src, 'layers', layer, 'CMakeLists.txt')
        if not os.path.exists(lists):
            continue
        with open(lists, encoding='utf-8') as text:
            linked = set()
            for target, args in LINKS.findall(text.read()):
                if target == layer:
                    linked |= {name[len('lumadesk_'):] for name in args.split()
                               if name.startswith('lumadesk_') and name[len('lumadesk_'):] in rank}
        named = set(uses[layer])
        if linked != named:
            errors.append('src/layers/%s/CMakeLists.txt: lumadesk_%s links the layers %s, layers.txt:%d says it '
                          'uses %s: make the two agree (link "%s" in target_link_libraries or name them after "%s")'
                          % (layer, layer, sorted(linked) or 'none', lines[layer], sorted(named) or 'none',
                             ' '.join('lumadesk_' + name for name in sorted(named)), USES + ','.join(sorted(linked))))
    return errors


def main():
    src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(HERE))
    layers, rules, lines, uses = read_graph(os.path.join(src, 'layers', 'layers.txt'))
    reach = reachable(layers, uses)
    errors = check_graph(src, layers, lines, uses)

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
                          % (path, placement(path, files, src, rules, layers, lines, reach)))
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
                quoted = match.group(1) is not None
                target = match.group(1) if quoted else match.group(2)
                if not os.path.exists(os.path.join(src, target)):
                    beside = os.path.exists(os.path.join(src, os.path.dirname(path), target))
                    if quoted and ('/' in target or beside):
                        errors.append('%s:%d: "%s" is not a path from src/' % (path, number, target))
                    continue
                found = rule_of(target, rules)
                if found is not None and found[1] not in reach[layer]:
                    other = found[1]
                    users = [name for name in layers if other in reach[name] and layer in reach[name]]
                    errors.append('%s:%d: %s includes "%s" of layer %s, which %s does not use (it uses %s). '
                                  'The file is in %s by "%s" on line %d of layers.txt, "%s" in %s by "%s" on line '
                                  '%d: move the file to a layer that uses both (%s) or drop the include'
                                  % (path, number, layer, target, other, layer,
                                     ', '.join(sorted(reach[layer] - {layer})) or 'no other layer',
                                     layer, pattern, lines[layer], target, other, found[0], lines[other],
                                     ', '.join('%s, line %d' % (name, lines[name]) for name in users)
                                     or 'none does'))
    for path in sorted(set(listed) - set(files)):
        errors.append('%s: listed in %s but not in src/' % (path, listed[path]))

    for error in errors:
        print(error)
    print('%d files in %d layers, %d problems' % (len(files), len(layers), len(errors)))
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
