#!/usr/bin/env python3
"""The layer check on copies of src/ with one fault each: an include of a layer the file's layer does
not use (in quotes or angle brackets), a library that links other layers than its line names, a
layer that uses one below it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SRC = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'src'))
CHECK = os.path.join(SRC, 'layers', 'checklayers.py')


def run_check(src):
    result = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
    return result.returncode, result.stdout


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='layers-')
        self.src = os.path.join(self.folder, 'src')
        shutil.copytree(SRC, self.src, ignore=shutil.ignore_patterns('*.qrc', '*.ui', '*.svg', '*.png'))

    def tearDown(self):
        shutil.rmtree(self.folder)

    def edit(self, path, old, new):
        path = os.path.join(self.src, path)
        with open(path, encoding='utf-8') as text:
            content = text.read()
        self.assertIn(old, content)
        with open(path, 'w', encoding='utf-8') as text:
            text.write(content.replace(old, new, 1))

    def prepend(self, path, line):
        path = os.path.join(self.src, path)
        with open(path, encoding='utf-8') as text:
            content = text.read()
        with open(path, 'w', encoding='utf-8') as text:
            text.write(line + '\n' + content)

    def assertFails(self, *words):
        code, out = run_check(self.src)
        self.assertEqual(code, 1, out)
        for word in words:
            self.assertIn(word, out)

    def test_tree_as_it_is_passes(self):
        code, out = run_check(self.src)
        self.assertEqual(code, 0, out)
        self.assertIn(' 0 problems', out)

    def test_include_of_a_sibling_layer_fails(self):
        # widgets and camera both stand on base: neither may include the other, although camera is
        # listed above widgets.
        self.prepend('customui/iimglist.cpp', '#include "camera/latestframe.h"')
        self.assertFails('customui/iimglist.cpp:1: widgets includes "camera/latestframe.h" of layer camera, '
                         'which widgets does not use', 'app, line')

    def test_include_through_a_used_layer_passes(self):
        # board uses widgets, which uses base: base's headers are within reach.
        self.prepend('board/ipixmapitem.cpp', '#include "platform/wholefile.h"')
        code, out = run_check(self.src)
        self.assertEqual(code, 0, out)

    def test_include_of_a_higher_layer_fails(self):
        self.prepend('platform/wholefile.cpp', '#include "board/ipixmapitem.h"')
        self.assertFails('platform/wholefile.cpp:1: base includes "board/ipixmapitem.h"')

    def test_angle_bracket_include_of_our_own_header_is_checked(self):
        # The include root makes <camera/...> one of ours as much as "camera/...".
        self.prepend('customui/iimglist.cpp', '#include <camera/latestframe.h>')
        self.prepend('platform/wholefile.cpp', '#include<board/ipixmapitem.h>')
        self.assertFails('customui/iimglist.cpp:1: widgets includes "camera/latestframe.h" of layer camera',
                         'platform/wholefile.cpp:1: base includes "board/ipixmapitem.h"')

    def test_angle_bracket_system_headers_pass(self):
        # Headers that are no file of src/ are the system's or a library's, also in a folder that
        # shares its name with one of ours.
        self.prepend('platform/wholefile.cpp', '#include <opencv2/core.hpp>\n#include <sys/stat.h>\n'
                     '#include <ffmpeg/nosuchheader.h>')
        code, out = run_check(self.src)
        self.assertEqual(code, 0, out)

    def test_library_linking_an_unnamed_layer_fails(self):
        self.edit('layers/widgets/CMakeLists.txt', 'PUBLIC lumadesk_base', 'PUBLIC lumadesk_base lumadesk_camera')
        self.assertFails('lumadesk_widgets links the layers [\'base\', \'camera\']', 'uses [\'base\']')

    def test_named_layer_not_linked_fails(self):
        self.edit('layers/layers.txt', 'board    uses:widgets ', 'board    uses:widgets,ocr ')
        self.assertFails('lumadesk_board links the layers [\'widgets\']')

    def test_layer_using_one_below_it_fails(self):
        self.edit('layers/layers.txt', 'camera   uses:base ', 'camera   uses:base,ocr ')
        self.assertFails('layer camera uses ocr, which is not listed above it')


if __name__ == '__main__':
    unittest.main(verbosity=2)
