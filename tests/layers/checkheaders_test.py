#!/usr/bin/env python3
"""The header check on a small tree of its own: every header compiled alone, a pass kept until the
header, a header it includes or the layer's command changes, a failure never kept."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SRC = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'src'))
CHECK = os.path.join(SRC, '..', 'scripts', 'checkheaders.py')


class HeaderCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='headers-')
        self.src = os.path.join(self.folder, 'src')
        self.build = os.path.join(self.folder, 'build')
        os.makedirs(os.path.join(self.src, 'platform'))
        os.makedirs(self.build)
        os.makedirs(os.path.join(self.src, 'layers'))
        shutil.copy(os.path.join(SRC, 'layers', 'layers.txt'), os.path.join(self.src, 'layers', 'layers.txt'))
        self.write('platform/lower.h', '#pragma once\n#include <string>\ninline std::string lower() { return "a"; }\n')
        self.write('platform/upper.h', '#pragma once\n#include "platform/lower.h"\ninline std::string upper() { return lower(); }\n')
        self.set_command(['-std=c++17'])

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, path, text):
        with open(os.path.join(self.src, path), 'w', encoding='utf-8') as out:
            out.write(text)

    def set_command(self, options):
        source = os.path.join(self.src, 'platform', 'lower.cpp')
        entry = {'directory': self.build, 'file': source,
                 'output': 'src/layers/base/CMakeFiles/lumadesk_base.dir/platform/lower.cpp.o',
                 'arguments': ['c++', '-I' + self.src] + options + ['-o', 'lower.o', '-c', source]}
        with open(os.path.join(self.build, 'compile_commands.json'), 'w', encoding='utf-8') as out:
            json.dump([entry], out)

    def run_check(self):
        result = subprocess.run([sys.executable, CHECK, '--jobs', '2', self.build, self.src],
                                capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr

    def assertChecked(self, failed, unchanged):
        code, out = self.run_check()
        self.assertEqual(code, 1 if failed else 0, out)
        self.assertIn('2 headers checked, %d failed (%d unchanged since they passed)' % (failed, unchanged), out)
        return out

    def test_pass_is_kept_while_nothing_changes(self):
        self.assertChecked(failed=0, unchanged=0)
        self.assertChecked(failed=0, unchanged=2)

    def test_change_in_an_included_header_checks_its_includers_again(self):
        self.assertChecked(failed=0, unchanged=0)
        self.write('platform/lower.h', '#pragma once\ninline std::string lower() { return "a"; }\n')
        out = self.assertChecked(failed=2, unchanged=0)
        self.assertIn('platform/upper.h: does not compile alone', out)
        # A failure is not kept: mended, both are compiled again and pass.
        self.write('platform/lower.h', '#pragma once\n#include <string>\ninline std::string lower() { return "b"; }\n')
        self.assertChecked(failed=0, unchanged=0)
        self.assertChecked(failed=0, unchanged=2)

    def test_new_command_checks_everything_again(self):
        self.write('platform/upper.h', '#pragma once\n#include "platform/lower.h"\n'
                   '#ifdef LOWER_IS_GONE\n#error gone\n#endif\n')
        self.assertChecked(failed=0, unchanged=0)
        self.set_command(['-std=c++17', '-DLOWER_IS_GONE'])
        self.assertChecked(failed=1, unchanged=0)

    def test_unreadable_record_is_checked_afresh(self):
        with open(os.path.join(self.build, 'header_check_passed.json'), 'w', encoding='utf-8') as out:
            out.write('{"platform/lower.h": 7, ')
        self.assertChecked(failed=0, unchanged=0)


if __name__ == '__main__':
    unittest.main()
