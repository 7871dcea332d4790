#!/usr/bin/env python3
"""Checks that every header of src/ compiles on its own.

Each header is compiled alone (a one-line file that includes only it, with -fsyntax-only) with
the compile command of its layer's library, taken from the build's compile_commands.json, less
the sanitizer, debug and dependency options. The headers are checked side by side: as many at
once as --jobs says (CTest passes the processors it reserves for the test), else one per CPU the
process may use. Lists each header that fails with the compiler's first lines.
A header that passed is not compiled again while its command and every file it pulled in (the
compiler's dependency list: our headers, Qt's, the standard library's) keep their size and time;
the passes are kept in header_check_passed.json of the build folder.
Usage: checkheaders.py [--jobs N] <build folder> [src folder]
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The layer table's reader.
sys.path.insert(0, os.path.join(HERE, '..', 'src', 'layers'))
import checklayers  # noqa: E402

# Options that take the next argument and do not matter for the syntax.
DROP_WITH_VALUE = {'-o', '-MT', '-MF', '-MQ', '-include'}
DROP = {'-c', '-MD', '-MMD', '-Winvalid-pch'}
DROP_PREFIX = ('-fsanitize', '-fno-sanitize', '-g', '-O', '-fprofile', '--coverage')


def layer_commands(build):
    """The compile command (argument list and folder) of one source of each layer's library."""
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as text:
        entries = json.load(text)
    commands = {}
    for entry in entries:
        args = entry.get('arguments') or shlex.split(entry['command'])
        output = entry.get('output') or (args[args.index('-o') + 1] if '-o' in args else '')
        marker = 'CMakeFiles/lumadesk_'
        if marker not in output:
            continue
        layer = output.split(marker, 1)[1].split('.dir/', 1)[0]
        if layer in commands:
            continue
        source = entry['file']
        kept = []
        skip = False
        for arg in args:
            if skip:
                skip = False
                continue
            if arg in DROP_WITH_VALUE:
                skip = True
                continue
            if arg in DROP or arg.startswith(DROP_PREFIX) or arg == source or arg.endswith(os.path.basename(source)):
                continue
            kept.append(arg)
        commands[layer] = (kept, entry['directory'])
    return commands


def dependencies(depfile):
    """The files of a make rule written by the compiler's -MD, in order."""
    try:
        with open(depfile, encoding='utf-8') as text:
            rule = text.read()
    except OSError:
        return None
    rule = rule.split(':', 1)[1] if ':' in rule else ''
    return [name for name in rule.replace('\\\n', ' ').split() if name != '\\']


def stamp(command, files):
    """What a pass depends on: the command and the size and time of every file it read."""
    digest = hashlib.sha1('\0'.join(command).encode())
    for name in files:
        try:
            info = os.stat(name)
        except OSError:
            return None
        digest.update(('\0%s\0%d\0%d' % (name, info.st_size, info.st_mtime_ns)).encode())
    return digest.hexdigest()


def check(header, command, folder, depfile):
    args = command + ['-fsyntax-only', '-MD', '-MT', 'header', '-MF', depfile, '-x', 'c++', '-']
    result = subprocess.run(args, cwd=folder, input='#include "%s"\n' % header, capture_output=True, text=True)
    return header, result.returncode, result.stderr


def still_passes(entry, command):
    """True when a kept pass still stands: the same command and unchanged files."""
    if not isinstance(entry, dict) or not isinstance(entry.get('files'), list):
        return False
    return entry.get('stamp') == stamp(command, entry['files'])


def main():
    args = sys.argv[1:]
    workers = len(os.sched_getaffinity(0))
    if args[:1] == ['--jobs']:
        if len(args) < 2 or not args[1].isdigit():
            print(__doc__)
            return 2
        workers = int(args[1])
        args = args[2:]
    if not args:
        print(__doc__)
        return 2
    build = os.path.abspath(args[0])
    src = os.path.abspath(args[1] if len(args) > 1 else os.path.join(HERE, '..', 'src'))
    _, rules, _ = checklayers.read_table(os.path.join(src, 'layers', 'layers.txt'))
    commands = layer_commands(build)

    headers = []
    for folder, _, names in os.walk(src):
        headers += [os.path.relpath(os.path.join(folder, name), src) for name in names if name.endswith('.h')]
    headers.sort()

    kept_file = os.path.join(build, 'header_check_passed.json')
    try:
        with open(kept_file, encoding='utf-8') as text:
            kept = json.load(text)
        if not isinstance(kept, dict):
            kept = {}
    except (OSError, ValueError):
        kept = {}
    deps_folder = os.path.join(build, 'header_check_deps')
    os.makedirs(deps_folder, exist_ok=True)

    errors = []
    jobs = []
    passes = {}
    skipped = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, workers)) as pool:
        for header in headers:
            layer = checklayers.layer_of(header, rules)
            if layer not in commands:
                errors.append('%s: no compile command of layer %s in %s' % (header, layer, build))
                continue
            command, folder = commands[layer]
            if still_passes(kept.get(header), command):
                passes[header] = kept[header]
                skipped += 1
                continue
            depfile = os.path.join(deps_folder, header.replace(os.sep, '_') + '.d')
            jobs.append((command, depfile, pool.submit(check, header, command, folder, depfile)))
        for command, depfile, job in jobs:
            header, code, output = job.result()
            if code != 0:
                lines = output.strip().split('\n')
                errors.append('%s: does not compile alone\n    %s' % (header, '\n    '.join(lines[:12])))
                continue
            files = dependencies(depfile)
            if files:
                files = [os.path.normpath(os.path.join(commands[checklayers.layer_of(header, rules)][1], name))
                         for name in files]
                kept_stamp = stamp(command, files)
                if kept_stamp:
                    passes[header] = {'stamp': kept_stamp, 'files': files}

    with open(kept_file + '.new', 'w', encoding='utf-8') as text:
        json.dump(passes, text)
    os.replace(kept_file + '.new', kept_file)

    for error in errors:
        print(error)
    print('%d headers checked, %d failed (%d unchanged since they passed)' % (len(headers), len(errors), skipped))
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
