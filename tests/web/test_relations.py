#!/usr/bin/python3
"""The page's relations panel in headless chromium, against tesmar-cli.

The nine-point circle's rows are the ones `tesmar-cli relations` prints; a
coincidence broken by a drag leaves the rows; a chosen row highlights its
objects in the drawing; an exercise can keep the panel closed; on a phone
the rows fit the sheet.

Usage: /usr/bin/python3 tests/web/test_relations.py [--site DIR] [--cli PATH] [unittest args]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import ROOT, Browser, Page, Site, limit_run, wait_for  # noqa: E402

SITE = os.environ.get("TESMAR_WEB_SITE", os.path.join(ROOT, "build-web", "site"))
CLI = os.environ.get("TESMAR_CLI", os.path.join(ROOT, "build", "cli", "tesmar-cli"))
FIXTURES = os.path.join(ROOT, "tests", "data", "relations")

site = browser = work = None


def setUpModule():
    global site, browser, work
    if not os.access(CLI, os.X_OK):
        raise RuntimeError(f"no tesmar-cli at {CLI}")
    work = tempfile.TemporaryDirectory(prefix="tesmar-relations-")
    site = Site(SITE)
    browser = Browser()


def tearDownModule():
    if browser:
        browser.close()
    if site:
        site.close()
    if work:
        work.cleanup()


def built(fixture):
    """The construction file `tesmar-cli build` makes of a fixture script."""
    out = os.path.join(work.name, fixture + ".tsm")
    done = subprocess.run([CLI, "build", os.path.join(FIXTURES, fixture + ".txt"), "-o", out], capture_output=True)
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode())
    with open(out, "rb") as f:
        return f.read()


def cli_relations(data):
    path = os.path.join(work.name, "asked.tsm")
    with open(path, "wb") as f:
        f.write(data)
    done = subprocess.run([CLI, "relations", path], capture_output=True)
    assert done.returncode == 0, done.stderr
    return done.stdout.decode().splitlines()


class Relations(unittest.TestCase):
    def setUp(self):
        browser.resize(1280, 800)
        self.page = Page(browser, site)
        self.page.load()

    def tearDown(self):
        self.assertEqual(self.page.seen()["errors"], [])

    def rows(self):
        """The rows once the search of the present steps has answered:
        [(text, only here)]."""
        wait_for("the relations", lambda: self.page.js(
            "return document.getElementById('relations').dataset.current === '1'"))
        return self.page.js("""
            return [...document.querySelectorAll('#relations-list li')].map(
                li => [li.textContent, li.classList.contains('only-here')]);""")

    def open_panel(self):
        self.page.click("btn-relations")
        self.assertFalse(self.page.js("return document.getElementById('relations').hidden"))

    def around(self, x, y, reach=6):
        """The canvas's pixels in a square of CSS pixels about a plane point."""
        cx, cy = self.page.to_canvas(x, y)
        return self.page.js("""
            const c = document.getElementById('drawing'), ratio = c.width / c.getBoundingClientRect().width;
            const r = Math.round(arguments[2] * ratio);
            return Array.from(c.getContext('2d').getImageData(Math.round(arguments[0] * ratio) - r,
                                                              Math.round(arguments[1] * ratio) - r,
                                                              2 * r + 1, 2 * r + 1).data);""", cx, cy, reach)

    def zoom_out_to(self, x, y):
        for _ in range(8):
            cx, cy = self.page.to_canvas(x, y)
            w, h = self.page.js("const r = document.getElementById('drawing').getBoundingClientRect();"
                                "return [r.width, r.height];")
            if 0 < cx < w and 0 < cy < h:
                return
            self.page.click("btn-zoom-out")
            self.page.settle()
        self.fail(f"({x}, {y}) is not in sight")

    def test_nine_point_rows_are_the_command_lines_and_a_row_highlights_its_objects(self):
        page = self.page
        data = built("ninepoint")
        page.open_bytes(data, "ninepoint.tsm")
        self.open_panel()
        rows = self.rows()
        self.assertEqual([text for text, _ in rows], cli_relations(data))
        self.assertIn(["F, I, L, S, T, U, Y, \\ and _ lie on one circle — always", False], rows)
        self.assertIn(["lMN, lOP and lQR pass through one point — always", False], rows)

        # F, the midpoint of BC, turns the chosen colour with its row.
        f = (2.55, 1.3)
        self.zoom_out_to(4, 0)
        page.settle()
        plain = self.around(*f)
        index = [text for text, _ in rows].index("F, I, L, S, T, U, Y, \\ and _ lie on one circle — always")
        page.js("document.querySelectorAll('#relations-list button')[arguments[0]].click()", index)
        page.settle()
        self.assertEqual(page.js("return document.querySelectorAll('#relations-list button')[arguments[0]]"
                                 ".getAttribute('aria-pressed')", index), "true")
        self.assertNotEqual(self.around(*f), plain)
        # Closed, the panel leaves the drawing as it was.
        page.click("btn-relations")
        page.settle()
        self.assertEqual(self.around(*f), plain)

    def test_a_drag_that_breaks_a_coincidence_takes_its_rows_away(self):
        page = self.page
        data = built("only_here")
        page.open_bytes(data, "only_here.tsm")
        self.open_panel()
        rows = self.rows()
        self.assertEqual([text for text, _ in rows], cli_relations(data))
        self.assertIn(["A, F and G lie on one line — only here", True], rows)
        self.assertIn(["F is the midpoint of BC — always", False], rows)
        self.zoom_out_to(5.5, 2.5)
        page.drag([(5, 2), (5.1, 2.2), (5.3, 2.5)])
        rows = self.rows()
        self.assertNotIn(["A, F and G lie on one line — only here", True], rows)
        self.assertIn(["F is the midpoint of BC — always", False], rows)
        self.assertEqual([text for text, _ in rows], cli_relations(page.save()[1]))

    def test_an_exercise_can_keep_the_panel_closed(self):
        page = self.page
        with open(os.path.join(ROOT, "exercises", "05-midpoint.tsme"), "rb") as f:
            text = f.read()
        at = text.rindex(b"}")
        closed = text[:at] + b', "relations": false\n' + text[at:]
        self.open_panel()
        page.open_bytes(closed, "closed.tsme")
        self.assertTrue(page.js("return document.getElementById('btn-relations').hidden"))
        self.assertTrue(page.js("return document.getElementById('relations').hidden"))
        page.open_bytes(text, "midpoint.tsme")
        self.assertFalse(page.js("return document.getElementById('btn-relations').hidden"))
        self.assertFalse(page.js("return document.getElementById('relations').hidden"))
        # A and B alone: the note says that nothing holds.
        self.assertEqual(self.rows(), [])
        self.assertEqual(page.text("relations-note"), "Nothing holds here beyond what the steps are made to do.")

    def test_on_a_phone_the_rows_fit_the_sheet(self):
        page = self.page
        browser.resize(375, 667)
        page.load()
        page.open_bytes(built("ninepoint"), "ninepoint.tsm")
        self.open_panel()
        self.assertGreater(len(self.rows()), 10)
        fits = page.js("""
            const list = document.getElementById('relations-list');
            const r = list.getBoundingClientRect();
            return [list.scrollWidth <= list.clientWidth, r.left >= 0, r.right <= window.innerWidth, r.height > 40];""")
        self.assertEqual(fits, [True, True, True, True])


def main():
    global SITE, CLI
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--site", default=SITE)
    parser.add_argument("--cli", default=CLI)
    args, rest = parser.parse_known_args()
    SITE, CLI = os.path.abspath(args.site), os.path.abspath(args.cli)
    limit_run()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
