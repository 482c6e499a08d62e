#!/usr/bin/python3
"""The page by keyboard alone, in headless chromium.

Euclid's triangle is built with keys only: Tab to the list, the arrows and
Space to choose rows, Shift+Tab back to the drawing, Space to toggle and Enter
to construct. In the drawing Alt and the arrows move the cursor point and N
steps through what lies under it; Esc closes the dialogs.

Usage: /usr/bin/python3 tests/web/test_keys.py [--site DIR] [unittest args]
"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import ROOT, Page, Shared, main, wait_for  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from test_page import EUCLID_I_1_PRESSES  # noqa: E402

# Each step: the rows chosen, in order (row numbers are step numbers).
EUCLID_ROWS = [("Circ(pA,pB)", [1, 2]), ("Circ(pB,pA)", [2, 1]), ("Point(cAB,cBA)", [3, 4]),
               ("Line(pA,pC)", [1, 5]), ("Line(pB,pC)", [2, 5])]


CLI = os.environ.get("TESMAR_CLI", os.path.join(ROOT, "build", "cli", "tesmar-cli"))


def desktop_bytes(script):
    """The file `tesmar-cli build` writes for a script of step texts."""
    with tempfile.TemporaryDirectory(prefix="tesmar-keys-") as folder:
        out = os.path.join(folder, "built.tsm")
        done = subprocess.run([CLI, "build", "-", "-o", out], input=script.encode(), capture_output=True, timeout=60)
        if done.returncode != 0:
            raise AssertionError(done.stderr.decode())
        with open(out, "rb") as f:
            return f.read()


def setUpModule():
    Shared.start()


def tearDownModule():
    Shared.stop()


class Keyboard(unittest.TestCase):
    def setUp(self):
        self.page = Page(Shared.browser, Shared.site)
        self.page.load()
        self.page.js("document.activeElement && document.activeElement.blur()")

    def keys(self, *keys):
        ActionChains(self.page.driver).send_keys(*keys).perform()
        self.page.settle()

    def focused(self, selector):
        return self.page.js("return !!document.activeElement && document.activeElement.matches(arguments[0])",
                            selector)

    def tab_to(self, selector, back=False):
        """Tab (Shift+Tab) until the focus is on what the selector names."""
        for _ in range(80):
            if self.focused(selector):
                return
            if back:
                ActionChains(self.page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            else:
                self.keys(Keys.TAB)
        raise AssertionError(f"Tab never reached {selector}")

    def row_to(self, n):
        """From the focused row, the arrows to row n."""
        at = int(self.page.js("return document.activeElement.dataset.step"))
        key = Keys.ARROW_DOWN if n > at else Keys.ARROW_UP
        for _ in range(abs(n - at)):
            self.keys(key)
        self.assertTrue(self.focused(f'#steps li[data-step="{n}"]'))

    def chosen(self):
        return self.page.js("return [...document.querySelectorAll('#steps li[aria-selected=true]')]"
                            ".map(e => Number(e.dataset.step))")

    def make(self, text, rows):
        """Tab to the list, choose the rows, Shift+Tab to the drawing, Space
        until the pending step reads as wanted, Enter."""
        page = self.page
        self.tab_to("#steps li[data-step]")
        for n in rows:
            self.row_to(n)
            self.keys(Keys.SPACE)
        self.assertEqual(self.chosen(), sorted(rows))
        self.tab_to("#drawing", back=True)
        for _ in range(3):
            if page.pending_text() == text:
                break
            self.keys(Keys.SPACE)
        self.assertEqual(page.pending_text(), text)
        count = page.step_count()
        self.keys(Keys.ENTER)
        self.assertEqual(page.step_count(), count + 1)

    def test_euclids_triangle_by_keys_only(self):
        page = self.page
        for text, rows in EUCLID_ROWS:
            with self.subTest(step=text):
                self.make(text, rows)
        self.assertEqual([r[2] for r in page.rows()][2:], [p[0] for p in EUCLID_I_1_PRESSES])
        # Enter on a row chooses it, too.
        self.tab_to("#steps li[data-step]")
        self.keys(Keys.END)
        self.assertTrue(self.focused('#steps li[data-step="7"]'))
        self.keys(Keys.ENTER)
        self.assertEqual(self.chosen(), [7])
        self.assertEqual(page.seen()["errors"], [])

    def test_a_nudge_that_cannot_be_made_moves_nothing(self):
        """D a pixel above where CD turns parallel to AB: the nudge down to
        that place cannot be made, so D stays where it is and nothing is
        recorded; a nudge up is one undoable move."""
        page = self.page
        pixel = 1 / float(page.js("return document.getElementById('drawing').dataset.scale"))
        d = (1, 1 + pixel)
        self.assertEqual(d[1] - pixel, 1.0)  # the nudge lands on the parallel place exactly
        data = desktop_bytes(f"Give(0,0)\nGive(1,0)\nGive(0,1)\nGive({d[0]!r},{d[1]!r})\n"
                             "Line(pA,pB)\nLine(pC,pD)\nPoint(lAB,lCD)\n")
        page.open_bytes(data, "nearly_parallel.tsm")
        rows = page.rows()
        page.tap(*d)
        self.assertEqual(self.chosen(), [4])
        self.keys(Keys.ARROW_DOWN)
        self.assertEqual(page.message(), "Stopped: step 7, pE, could not be made further on "
                                         "(its two lines would be parallel).")
        self.assertEqual(page.rows(), rows)
        self.assertTrue(page.js("return document.getElementById('btn-undo').disabled"))
        self.keys(Keys.ARROW_UP)
        self.assertEqual(page.message(), "")
        self.assertEqual(page.js("return document.getElementById('btn-undo').title"), "Undo Move pD (Ctrl+Z)")
        self.assertEqual(page.seen()["errors"], [])

    def test_n_steps_through_what_lies_under_the_cursor(self):
        page = self.page
        # Two circles and their lower crossing, by the list.
        for text, rows in EUCLID_ROWS[:3]:
            self.make(text, rows)
        self.assertEqual(page.step_count(), 5)
        # The cursor starts in the middle, at (0.5, 0); Alt+Down takes it to C.
        def cursor_y():
            return float((page.text("status-at") or "(0, 0)").strip("()").split(",")[1])

        for fine, until in ((False, -0.8), (True, -0.86)):
            for _ in range(60):
                if cursor_y() <= until:
                    break
                keys = ActionChains(page.driver).key_down(Keys.ALT)
                if fine:
                    keys = keys.key_down(Keys.SHIFT)
                keys = keys.send_keys(Keys.ARROW_DOWN)
                if fine:
                    keys = keys.key_up(Keys.SHIFT)
                keys.key_up(Keys.ALT).perform()
        y = float(page.text("status-at").strip("()").split(",")[1])
        self.assertLess(abs(y + 0.866), 0.04)
        self.keys("n")
        self.assertEqual(self.chosen(), [5])  # C itself, nearest
        seen = [tuple(self.chosen())]
        for _ in range(2):
            self.keys("n")
            seen.append(tuple(self.chosen()))
        # Then the circles through C, one at a time, and round again.
        self.assertEqual(sorted(seen), [(3,), (4,), (5,)])
        self.keys("n")
        self.assertEqual(self.chosen(), [5])
        ActionChains(page.driver).key_down(Keys.SHIFT).send_keys("N").key_up(Keys.SHIFT).perform()
        page.settle()
        self.assertEqual(tuple(self.chosen()), seen[-1])
        # With a step chosen before, N adds the next to it: a pair.
        self.keys(Keys.ESCAPE)
        self.assertEqual(self.chosen(), [])
        self.tab_to("#steps li[data-step]")
        self.row_to(1)
        self.keys(Keys.SPACE)
        self.tab_to("#drawing", back=True)
        self.keys("n")
        self.assertEqual(self.chosen(), [1, 5])
        self.assertIn("pC", page.pending_text())

    def test_esc_closes_the_dialogs(self):
        for opener, dialog in (("#btn-exercises", "exercise-list"), ("#btn-export", "export-dialog")):
            with self.subTest(dialog=dialog):
                self.tab_to(opener)
                self.keys(Keys.ENTER)
                wait_for(f"{dialog} to open", lambda: self.page.js(f"return document.getElementById('{dialog}').open"))
                self.keys(Keys.ESCAPE)
                self.assertFalse(self.page.js(f"return document.getElementById('{dialog}').open"))
        with self.subTest(dialog="ask"):
            # New on unsaved work asks; Esc is Cancel and the work stays.
            page = self.page
            self.make(*EUCLID_ROWS[0])
            asking = lambda: page.js("return document.getElementById('ask').open")  # noqa: E731
            self.tab_to("#btn-new", back=True)
            self.keys(Keys.ENTER)
            wait_for("the question", asking)
            self.assertTrue(self.focused("#ask button"))
            self.keys(Keys.ESCAPE)
            wait_for("the question to close", lambda: not asking())
            self.assertEqual(page.step_count(), 3)
            self.assertTrue(self.focused("#btn-new"))
            # Let go of by keys: New again, Tab to the discarding button.
            self.keys(Keys.ENTER)
            wait_for("the question", asking)
            self.tab_to("#ask-discard")
            self.keys(Keys.ENTER)
            wait_for("the work to go", lambda: page.step_count() == 2)
            self.assertFalse(asking())


if __name__ == "__main__":
    main()
