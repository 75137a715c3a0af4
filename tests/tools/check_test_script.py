#!/usr/bin/env python3
"""scripts/test.sh's verdicts, run in a stand-in tree: the builds are CTest projects without
programs (their tests are shell commands), the fuzz targets small scripts. A GUI test that passes
only when run again is named in the stage report and on the last line, which then claims no
clean pass; a GUI test that fails twice fails the run; a label that matches no test fails its
stage; a fuzz finding is shown and fails the run also when the GUI stage fails first, and fuzz
targets still running then are stopped and their log shown."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')

# The stand-in project: the build folder's name says which build it is; SCENARIO which GUI tests
# the Win32 build has.
PROJECT = r'''cmake_minimum_required(VERSION 3.16)
project(standin NONE)
enable_testing()
get_filename_component(build "${CMAKE_BINARY_DIR}" NAME)
set(scenario "$ENV{SCENARIO}")
if(build STREQUAL "native")
  add_test(NAME native_ok COMMAND true)
elseif(build STREQUAL "win64")
  add_test(NAME unit_ok COMMAND true)
  if(NOT scenario STREQUAL "nogui")
    add_test(NAME gui_steady COMMAND true)
    set_tests_properties(gui_steady PROPERTIES LABELS gui)
    # fails on its first run only
    add_test(NAME gui_second COMMAND sh -c "[ -f second ] || { touch second; exit 1; }")
    set_tests_properties(gui_second PROPERTIES LABELS gui WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
  if(scenario STREQUAL "broken" OR scenario STREQUAL "broken_running")
    add_test(NAME gui_broken COMMAND false)
    set_tests_properties(gui_broken PROPERTIES LABELS gui)
  endif()
endif()
'''


class TestScript(unittest.TestCase):
    def run_script(self, scenario, fuzz):
        """Runs the script in a fresh stand-in tree; fuzz: target name -> shell body."""
        tmp = tempfile.mkdtemp(prefix='test-script-')
        self.addCleanup(shutil.rmtree, tmp, True)
        root = os.path.join(tmp, 'root')
        for folder in ('scripts', 'cmake', 'tests/fuzz', 'build/fuzz/tests/fuzz'):
            os.makedirs(os.path.join(root, folder))
        shutil.copy(os.path.join(ROOT, 'scripts', 'test.sh'), os.path.join(root, 'scripts'))
        files = {
            'CMakeLists.txt': PROJECT,
            'scripts/setup.sh': '',
            'scripts/display.sh': 'quil_display_start() { :; }\nquil_display_stop() { :; }\n',
            'cmake/mingw-x86_64.cmake': '', 'cmake/mingw-i686.cmake': '',
        }
        for name, body in fuzz.items():
            files[f'tests/fuzz/{name}.cpp'] = ''
            files[f'build/fuzz/tests/fuzz/{name}'] = '#!/bin/sh\n' + body + '\n'
        for name, text in files.items():
            path = os.path.join(root, name)
            with open(path, 'w') as f:
                f.write(text)
            if name.startswith('build/fuzz/tests/fuzz/'):
                os.chmod(path, 0o755)
        env = dict(os.environ, SCENARIO=scenario, QUIL_JOBS='2', QUIL_FUZZ_SECONDS='5',
                   CC='cc', CXX='c++')
        env.pop('QUIL_BUILD_ROOT', None)
        start = time.monotonic()
        p = subprocess.run(['bash', 'scripts/test.sh'], cwd=root, env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True, timeout=200)
        return p.returncode, p.stdout, time.monotonic() - start

    def test_a_test_passed_only_on_its_second_run_is_named(self):
        rc, out, _ = self.run_script('flaky', {'a_fuzz': 'exit 0'})
        self.assertEqual(rc, 0, out)
        lines = out.rstrip().splitlines()
        self.assertIn('only when run again: gui_second', lines[-1], out)
        self.assertNotEqual(lines[-1], 'all builds and tests passed', out)
        self.assertTrue([l for l in lines if l.startswith('GUI tests (run again: gui_second)')], out)

    def test_a_test_failing_twice_fails_and_a_fuzz_finding_is_shown(self):
        rc, out, _ = self.run_script('broken', {'a_fuzz': 'echo crash found >&2; exit 1'})
        self.assertNotEqual(rc, 0, out)
        self.assertIn('GUI tests that failed also when run again: gui_broken', out)
        self.assertIn('crash found', out)
        self.assertIn('fuzz targets failed: a_fuzz', out)
        self.assertNotIn('all builds and tests passed', out)

    def test_fuzz_targets_still_running_are_stopped_and_shown(self):
        rc, out, took = self.run_script('broken_running', {'a_fuzz': 'exit 0',
                                                           'b_fuzz': 'echo running >&2; sleep 120'})
        self.assertNotEqual(rc, 0, out)
        self.assertIn('fuzz targets, stopped early', out)
        self.assertIn('-- b_fuzz', out)
        self.assertLess(took, 100, out)

    def test_a_label_without_tests_fails(self):
        rc, out, _ = self.run_script('nogui', {'a_fuzz': 'exit 0'})
        self.assertNotEqual(rc, 0, out)
        self.assertIn('No tests were found', out)
        self.assertNotIn('all builds and tests passed', out)

    def test_a_fuzz_finding_fails_a_run_whose_tests_pass(self):
        rc, out, _ = self.run_script('flaky', {'a_fuzz': 'exit 1'})
        self.assertNotEqual(rc, 0, out)
        self.assertIn('fuzz targets failed', out)


if __name__ == '__main__':
    unittest.main()
