#!/usr/bin/python3
"""The page's input bar and Place Point with real key events, in headless
chromium: typed steps save the bytes `tesmar-cli build` writes for the same
text, an error names its column and puts the caret there, Tab and the list
complete, Up and Down recall what was entered, and Place Point moves B all
or nothing.

Usage: /usr/bin/python3 tests/web/test_input.py [--site DIR] [unittest args]
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Page, Shared, main, wait_for  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from test_keys import desktop_bytes  # noqa: E402


def select_all(chain):
    """Ctrl+A held as a person holds it, on the chain of actions."""
    return chain.key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL)

EUCLID = ["Circ(pA,pB)", "Circ(pB,pA)", "Point(cAB,cBA)", "Line(pA,pC)", "Line(pB,pC)"]


def setUpModule():
    Shared.start()


def tearDownModule():
    Shared.stop()


class InputBar(unittest.TestCase):
    def setUp(self):
        self.page = Page(Shared.browser, Shared.site)
        self.page.load()
        self.page.click("input-line")

    def keys(self, *keys):
        ActionChains(self.page.driver).send_keys(*keys).perform()
        self.page.settle()

    def field(self):
        return self.page.js("const f = document.getElementById('input-line');"
                            "return [f.value, f.selectionStart, document.activeElement === f]")

    def completions(self):
        return self.page.js("const l = document.getElementById('input-completions');"
                            "return l.hidden ? null : [...l.children].map(e => e.textContent)")

    def test_typed_steps_save_the_desktops_bytes(self):
        page = self.page
        self.keys("Circ(pA,pB")
        self.assertEqual(page.pending_text(), "")
        self.keys(")")
        self.assertEqual(page.pending_text(), "Circ(pA,pB)", "the text's step is the pending one")
        self.keys(Keys.ENTER)
        for text in EUCLID[1:]:
            self.keys(text, Keys.ENTER)
        self.assertEqual(page.text("input-message"), "Made lBC: Line(pB,pC)")
        self.assertEqual(self.field(), ["", 0, True])
        self.assertEqual(page.step_count(), 7)
        self.assertEqual(page.save()[1], desktop_bytes("\n".join(EUCLID) + "\n"))
        # One entry each: Ctrl+Z in the empty field undoes the last step.
        self.assertEqual(page.js("return document.getElementById('btn-undo').title"),
                         "Undo Construct Line(pB,pC) (Ctrl+Z)")
        ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
        page.settle()
        self.assertEqual(page.step_count(), 6)
        self.assertEqual(page.seen()["errors"], [])

    def test_an_error_names_its_column_and_keeps_the_caret_there(self):
        page = self.page
        rows = page.rows()
        for text, column in (("Line(pA,pZ)", 9), ("Circ(pA,pB", 11)):
            with self.subTest(text=text):
                select_all(ActionChains(page.driver)).send_keys(Keys.BACKSPACE, text, Keys.ENTER).perform()
                page.settle()
                message = page.text("input-message")
                self.assertTrue(message.startswith(f"Column {column}: "), message)
                self.assertEqual(page.js("return document.getElementById('input-message').className"), "error")
                self.assertEqual(self.field(), [text, column - 1, True])
                self.assertEqual(page.rows(), rows)

    def test_tab_and_the_list_complete(self):
        page = self.page
        self.keys("Poi", Keys.TAB)
        self.assertEqual(self.field()[0], "Point(")
        self.assertIsNone(self.completions(), "one completion, taken whole")
        select_all(ActionChains(page.driver)).send_keys(Keys.BACKSPACE, "Line(p").perform()
        page.settle()
        self.assertEqual(self.completions(), ["pA", "pB"])
        self.keys(Keys.ARROW_DOWN, Keys.ENTER)
        self.assertEqual(self.field()[:2], ["Line(pB", 7])
        self.assertIsNone(self.completions())
        self.keys(",p")
        self.assertEqual(self.completions(), ["pA", "pB"])
        # A touch takes an entry too, and the field keeps the focus.
        page.driver.find_element("css selector", "#input-completions li:first-child").click()
        page.settle()
        self.assertEqual(self.field(), ["Line(pB,pA", 10, True])
        self.keys(")", Keys.ENTER)
        self.assertEqual(page.step_count(), 3)
        # A word complete already leaves Tab its move to the next control.
        self.keys("Line(pA")
        self.keys(Keys.TAB)
        self.assertFalse(self.field()[2])
        self.assertEqual(page.seen()["errors"], [])

    def test_up_and_down_recall_what_was_entered(self):
        for text in ("Line(pA,pB)", "Circ(pB,pA)"):
            self.keys(text, Keys.ENTER)
        self.keys("Poi", Keys.ESCAPE)  # the list of completions closed
        seen = []
        for key in (Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_DOWN, Keys.ARROW_DOWN):
            self.keys(key)
            seen.append(self.field()[0])
        self.assertEqual(seen, ["Circ(pB,pA)", "Line(pA,pB)", "Line(pA,pB)", "Circ(pB,pA)", "Poi"])
        self.keys(Keys.ARROW_UP)
        self.assertEqual(self.page.pending_text(), "Circ(pB,pA)", "a recalled text is read as typed")


class PlacePoint(unittest.TestCase):
    def setUp(self):
        self.page = Page(Shared.browser, Shared.site)
        self.page.load()

    def test_b_moves_all_or_nothing(self):
        page = self.page
        page.click("input-line")
        ActionChains(page.driver).send_keys("Circ(pA,pB)", Keys.ENTER).perform()
        page.settle()
        self.assertTrue(page.js("return document.getElementById('btn-place').disabled"))
        page.tap(1, 0)
        self.assertFalse(page.js("return document.getElementById('btn-place').disabled"))
        before = page.save()[1]
        page.click("btn-place")
        self.assertTrue(page.js("return document.getElementById('place-dialog').open"))
        self.assertEqual(page.text("place-heading"), "Place Point pB")
        self.assertEqual(page.js("return [document.getElementById('place-x').value,"
                                 "document.getElementById('place-y').value]"), ["1", "0"])

        def place(x, y):
            page.click("place-x")
            select_all(ActionChains(page.driver)).send_keys(x).perform()
            page.click("place-y")
            select_all(ActionChains(page.driver)).send_keys(y).perform()
            page.click("place-ok")
            page.settle()

        # B onto A: the circle about A through B cannot be made.
        place("0", "0")
        self.assertTrue(page.js("return document.getElementById('place-dialog').open"))
        self.assertEqual(page.text("place-reason"),
                         "Not there: step 3, cAB, could not be made (its two points would coincide).")
        place("two", "0")
        self.assertEqual(page.text("place-reason"), "Type a number for x and for y.")
        page.click("place-cancel")
        self.assertEqual(page.save()[1], before)
        # Either decimal separator.
        page.click("btn-place")
        place("2", "1,5")
        wait_for("the dialog to close", lambda: not page.js("return document.getElementById('place-dialog').open"))
        self.assertEqual(page.save()[1], desktop_bytes("Give(0,0)\nGive(2,1.5)\nCirc(pA,pB)\n"))
        self.assertEqual(page.js("return document.getElementById('btn-undo').title"), "Undo Move pB (Ctrl+Z)")
        self.assertEqual(page.seen()["errors"], [])


if __name__ == "__main__":
    main()
