#!/usr/bin/python3
"""Points on lines and circles in the page, in headless chromium.

The Cross on a line or a circle makes a point on it, on a point nothing; the
Arrow slides such a point along its carrier as one undo entry; the saved file
is the one tesmar-cli builds from the same text, and work kept in the browser
brings the points back after a reload.

Usage: /usr/bin/python3 tests/web/test_slide.py [--site DIR] [--cli PATH] [unittest args]
"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import wait_for  # noqa: E402

import test_page  # noqa: E402
from test_page import cli, desktop_bytes, desktop_geometry  # noqa: E402

LINE_AND_CIRCLE = "Line(pA,pB)\nCirc(pA,pB)\n"


def setUpModule():
    test_page.setUpModule()


def tearDownModule():
    test_page.tearDownModule()


def script_of(data):
    """The file's steps as the script `tesmar-cli show --text` writes."""
    path = os.path.join(test_page.work.name, "shown.tsm")
    with open(path, "wb") as f:
        f.write(data)
    done = cli("show", "--text", path)
    assert done.returncode == 0, done.stderr
    return done.stdout.decode()


class Slide(test_page.PageCase):
    def setUp(self):
        super().setUp()
        if self.page.js("const offer = document.getElementById('restore-offer'); return offer && !offer.hidden"):
            self.page.click("restore-no")

    def geometry(self):
        return {s["number"]: s for s in desktop_geometry(self.page.save()[1])}

    def undo_title(self):
        return self.page.js("return document.getElementById('btn-undo').title")

    def test_the_cross_makes_points_on_curves_and_the_arrow_slides_them(self):
        page = self.page
        page.open_bytes(desktop_bytes(LINE_AND_CIRCLE), "curves.tsm")
        page.click("tool-cross")
        page.tap(0.5, 0)   # 5: on lAB
        page.tap(0, 1)     # 6: on cAB
        page.tap(1, 0)     # on B: nothing
        page.tap(0.3, 0.4)  # 7: a given point
        texts = [row[2] for row in page.rows()]
        self.assertEqual(len(texts), 7, texts)
        self.assertTrue(texts[4].startswith("On(lAB,0."), texts)
        self.assertTrue(texts[5].startswith("On(cAB,"), texts)
        self.assertTrue(texts[6].startswith("Give("), texts)
        steps = self.geometry()
        self.assertEqual(steps[5]["y"], 0)
        self.assertAlmostEqual(math.hypot(steps[6]["x"], steps[6]["y"]), 1, delta=1e-12)

        # D slides round cAB however the pointer wanders; one undo puts it back.
        page.click("tool-arrow")
        before = page.save()[1]
        page.drag([(steps[6]["x"], steps[6]["y"]), (-0.3, 1.2), (-0.8, 0.9), (-0.9, 0.3)])
        self.assertEqual(self.undo_title(), "Undo Move pD (Ctrl+Z)")
        steps = self.geometry()
        d = (steps[6]["x"], steps[6]["y"])
        self.assertAlmostEqual(math.hypot(*d), 1, delta=1e-12)
        self.assertAlmostEqual(math.atan2(d[1], d[0]), math.atan2(0.3, -0.9), delta=0.03)
        page.undo()
        self.assertEqual(page.save()[1], before)
        # C slides along lAB.
        page.drag([(steps[5]["x"], 0), (0.7, 0.3), (0.9, -0.2)])
        self.assertEqual(self.undo_title(), "Undo Move pC (Ctrl+Z)")
        steps = self.geometry()
        self.assertEqual(steps[5]["y"], 0)
        self.assertAlmostEqual(steps[5]["x"], 0.9, delta=0.03)

        # The saved file is what the desktop builds from its own text: the
        # parameters are written exactly.
        data = page.save()[1]
        script = script_of(data)
        self.assertIn("On(lAB,", script)
        self.assertEqual(desktop_bytes(script), data)

    def test_points_on_curves_and_their_slides_come_back_after_a_reload(self):
        page = self.page
        page.click("tool-cross")
        page.tap(0.5, 0.5)  # C, given
        page.click("tool-arrow")
        self.press_steps([("Circ(pA,pC)", [(0, 0), (0.5, 0.5)], (-0.5, -0.5))])
        page.click("tool-cross")
        page.tap(0.5, -0.5)  # D on cAC
        page.click("tool-arrow")
        page.drag([(0.5, -0.5), (0.7, 0.1), (0.6, 0.4)])
        self.assertEqual(self.undo_title(), "Undo Move pD (Ctrl+Z)")
        # Saved work is not offered back: the rows tell the work as it was.
        rows = page.rows()
        page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            import('./keep.js').then(m => m.kept()).then(() => done());
        """)
        page.load(keep_settings=True)
        wait_for("the offer", lambda: page.js("return !document.getElementById('restore-offer').hidden"))
        page.click("restore-yes")
        wait_for("the work back", lambda: page.step_count() == len(rows))
        self.assertEqual(page.rows(), rows)
        self.assertEqual(self.undo_title(), "Undo Move pD (Ctrl+Z)")
        steps = self.geometry()
        c, d = steps[3], steps[5]
        self.assertAlmostEqual(math.hypot(d["x"], d["y"]), math.hypot(c["x"], c["y"]), delta=1e-12)
        self.assertGreater(d["y"], 0)
        page.undo()
        self.assertIn("On(cAC,", self.undo_title())
        d = self.geometry()[5]
        self.assertAlmostEqual(d["x"], 0.5, delta=0.02)
        self.assertAlmostEqual(d["y"], -0.5, delta=0.02)


if __name__ == "__main__":
    test_page.main()
