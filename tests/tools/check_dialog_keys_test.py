#!/usr/bin/env python3
"""The dialog access-letter check on templates of its own: a label's letter counts for the field
after it, the texts one control shows in turn may share a letter, two controls may not, a label
that stands before no control that takes the focus fails, and a label that shows its "&" (no
prefix) has no letter."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_dialog_keys import check_template  # noqa: E402

TEXTS = {1: "Number of &backups:", 2: "Advance &backwards", 3: "&Recent files:", 4: "&Real time",
         5: "&Simulated time", 6: "&Save", 7: "A && B"}


def run(controls, table):
    failures, _ = check_template(7, controls, table, TEXTS, "en")
    return failures


class TemplateLetters(unittest.TestCase):
    def test_a_label_and_a_box_with_one_letter_fail(self):
        controls = [("LTEXT", 190, ""), ("EDITTEXT", 140, ""), ("AUTOCHECKBOX", 470, "")]
        failures = run(controls, {190: {1}, 470: {2}})
        self.assertEqual(len(failures), 1)
        self.assertIn("'b'", failures[0])

    def test_the_texts_of_one_control_share_a_letter(self):
        controls = [("PUSHBUTTON", 120, ""), ("PUSHBUTTON", 121, "")]
        self.assertEqual(run(controls, {120: {6, 5}, 121: {4}}), [])
        self.assertEqual(len(run(controls, {120: {6}, 121: {5}})), 1)

    def test_a_label_reaches_the_control_after_it(self):
        controls = [("LTEXT", 191, ""), ("EDITTEXT", 141, ""), ("AUTORADIOBUTTON", 404, "")]
        self.assertEqual(len(run(controls, {191: {3}, 404: {4}})), 1)
        # a label before another label, or last, reaches nothing
        controls = [("LTEXT", 191, ""), ("LTEXT", 192, ""), ("EDITTEXT", 141, "")]
        failures = run(controls, {191: {3}})
        self.assertEqual(len(failures), 1)
        self.assertIn("before no control", failures[0])
        self.assertEqual(len(run([("EDITTEXT", 141, ""), ("LTEXT", 191, "")], {191: {3}})), 1)

    def test_captions_without_a_letter_and_labels_without_prefix_are_free(self):
        controls = [("LTEXT", 190, ", SS_NOPREFIX"), ("AUTOCHECKBOX", 470, ""),
                    ("PUSHBUTTON", 120, ""), ("PUSHBUTTON", 121, "")]
        self.assertEqual(run(controls, {190: {1}, 470: {2}, 120: {7}, 121: {7}}), [])


if __name__ == "__main__":
    unittest.main()
