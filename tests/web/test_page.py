#!/usr/bin/python3
"""The page in headless chromium, against the desktop's command line.

Serves the built site (bash tools/web.sh build) on 127.0.0.1 and drives it with
selenium: files open to the steps `tesmar-cli show` lists, a construction made
with pointer events saves the bytes `tesmar-cli build` writes, a dragged given
point carries its dependents as the desktop derives them, an exercise is
solved, a shared link reopens its construction bit for bit, and texts from
files, links and exercises stay text under the page's Content-Security-Policy.

Usage: /usr/bin/python3 tests/web/test_page.py [--site DIR] [--cli PATH] [unittest args]
(or TESMAR_WEB_SITE, TESMAR_CLI); defaults build-web/site and build/cli/tesmar-cli.
"""
import argparse
import glob
import html.parser
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import ROOT, Browser, Page, Site, link_fragment, wait_for  # noqa: E402

sys.path.insert(0, os.path.join(ROOT, "tests", "data"))
import make_data  # noqa: E402

SITE = os.environ.get("TESMAR_WEB_SITE", os.path.join(ROOT, "build-web", "site"))
CLI = os.environ.get("TESMAR_CLI", os.path.join(ROOT, "build", "cli", "tesmar-cli"))
DATA = os.path.join(ROOT, "tests", "data")
MARKUP = "<img src=x onerror=alert(1)>"

site = browser = None
work = None


def setUpModule():
    global site, browser, work
    if not os.access(CLI, os.X_OK):
        raise RuntimeError(f"no tesmar-cli at {CLI}")
    work = tempfile.TemporaryDirectory(prefix="tesmar-web-")
    site = Site(SITE)
    browser = Browser()


def tearDownModule():
    if browser:
        browser.close()
    if site:
        site.close()
    if work:
        work.cleanup()


def cli(*args, stdin=None):
    return subprocess.run([CLI, *args], input=stdin, capture_output=True)


def desktop_bytes(script):
    """The file `tesmar-cli build` writes for a script of step texts."""
    out = os.path.join(work.name, "desktop.tsm")
    done = cli("build", "-", "-o", out, stdin=script.encode())
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode())
    with open(out, "rb") as f:
        return f.read()


def desktop_listing(path):
    """What `tesmar-cli show` says of a file: (rows, hidden numbers, None) or (None, None, error)."""
    done = cli("show", path)
    if done.returncode == 1:
        prefix = f"tesmar-cli: {path}: "
        err = done.stderr.decode()
        assert err.startswith(prefix), err
        return None, None, err[len(prefix):].rstrip("\n")
    assert done.returncode == 0, done.stderr
    rows, hidden = [], set()
    for n, line in enumerate(l for l in done.stdout.decode().splitlines() if not l.startswith("group ")):
        if line.endswith("  hidden"):
            line = line[:-len("  hidden")]
            hidden.add(n + 1)
        rows.append(line)
    return rows, hidden, None


def desktop_geometry(data):
    """The steps' geometry as the desktop derives it from a file's bytes."""
    path = os.path.join(work.name, "geometry.tsm")
    with open(path, "wb") as f:
        f.write(data)
    done = cli("show", "--json", path)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)["steps"]


EUCLID_I_1 = "Circ(pA,pB)\nCirc(pB,pA)\nPoint(cAB,cBA)\nLine(pA,pC)\nLine(pB,pC)\n"
# Where the pointer presses for it, in plane coordinates: the points chosen,
# then a press on the drawn pending object.
H = math.sqrt(3) / 2
EUCLID_I_1_PRESSES = [
    ("Circ(pA,pB)", [(0, 0), (1, 0)], (0, 1)),
    ("Circ(pB,pA)", [(1, 0), (0, 0)], (1, 1)),
    ("Point(cAB,cBA)", [(0.5, -H)], (0.5, -H)),
    ("Line(pA,pC)", [(0, 0), (0.5, -H)], (0.25, -H / 2)),
    ("Line(pB,pC)", [(1, 0), (0.5, -H)], (0.75, -H / 2)),
]


class PageCase(unittest.TestCase):
    def setUp(self):
        self.page = Page(browser, site)
        self.page.load()

    def assertNoMarkupRan(self):
        self.assertEqual(self.page.js("return document.querySelectorAll('img').length"), 0)
        seen = self.page.seen()
        self.assertEqual(seen["imgs"], 0, "an img element entered the document")
        self.assertEqual(seen["alerts"], 0, "alert was called")
        self.assertFalse(browser.alert_open(), "an alert is open")

    def build_euclid_i_1(self, kind="mouse"):
        page = self.page
        for text, chosen, construct_at in EUCLID_I_1_PRESSES:
            with self.subTest(step=text):
                for p in chosen:
                    page.tap(*p, kind=kind)
                # The right button toggles the pending step through its variants.
                for _ in range(3):
                    if page.pending_text() == text:
                        break
                    page.right_press(*chosen[-1])
                self.assertEqual(page.pending_text(), text)
                count = page.step_count()
                page.tap(*construct_at, kind=kind)
                wait_for(f"{text} to be constructed", lambda: page.step_count() == count + 1)
                self.assertEqual(page.step_rows()[-1].split()[-1], text)


class OpenFiles(PageCase):
    def test_every_test_file_lists_the_steps_the_desktop_shows(self):
        files = sorted(glob.glob(os.path.join(DATA, "**", "*.tsm"), recursive=True))
        self.assertGreater(len(files), 40)
        opened = failed = 0
        for path in files:
            with self.subTest(file=os.path.relpath(path, DATA)):
                rows, hidden, error = desktop_listing(path)
                # Something else first, so a refused file cannot pass by
                # leaving the previous steps in place.
                self.page.open_file(os.path.join(DATA, "empty.tsm") if error else os.path.join(DATA, "groups.tsm"))
                self.page.open_file(path)
                if error:
                    failed += 1
                    self.assertIn(error, self.page.message())
                    continue
                opened += 1
                self.assertEqual(self.page.step_rows(), rows)
                steps = self.page.steps_json()
                self.assertEqual({s["n"] for s in steps if s["hidden"]}, hidden)
        # Both kinds are among the files.
        self.assertGreater(opened, 0)
        self.assertGreater(failed, 0)


class Construct(PageCase):
    def test_euclid_i_1_with_pointer_events_saves_the_desktops_bytes(self):
        self.build_euclid_i_1()
        name, data = self.page.save()
        self.assertTrue(name.endswith(".tsm"), name)
        self.assertEqual(data, desktop_bytes(EUCLID_I_1))

    def test_euclid_i_1_by_touch(self):
        self.build_euclid_i_1(kind="touch")
        self.assertEqual(self.page.save()[1], desktop_bytes(EUCLID_I_1))

    def test_dragging_b_carries_every_step_after_it(self):
        self.page.open_bytes(desktop_bytes(EUCLID_I_1))
        before = self.page.scene_points()
        self.assertAlmostEqual(before[5][1], -H)
        self.page.drag([(1, 0), (1.1, 0.1), (1.3, 0.3), (1.5, 0.5)], kind="touch")
        after = self.page.scene_points()
        self.assertEqual(after[1], (0, 0))
        self.assertLess(math.dist(after[2], (1.5, 0.5)), 0.05)
        self.assertGreater(math.dist(after[5], before[5]), 0.3)
        # The desktop, given the same file, derives the same places.
        data = self.page.save()[1]
        self.assertNotEqual(data, desktop_bytes(EUCLID_I_1))
        desktop = desktop_geometry(data)
        for step in desktop:
            if "x" in step:
                self.assertAlmostEqual(after[step["number"]][0], step["x"], places=9)
                self.assertAlmostEqual(after[step["number"]][1], step["y"], places=9)
        # One undo puts B and everything after it back.
        self.page.undo()
        self.assertEqual(self.page.save()[1], desktop_bytes(EUCLID_I_1))
        self.assertEqual(self.page.scene_points(), before)


class Exercises(PageCase):
    def test_midpoint_is_solved_through_the_page(self):
        page = self.page
        page.choose_exercise("Midpoint")
        self.assertIn("Construct the midpoint of the segment AB.", page.exercise_text())
        self.assertNotIn("Solved!", page.exercise_state())
        # The perpendicular bisector of AB, AB itself and their crossing.
        presses = [([(0, 0), (1, 0)], (0, 1), "Circ(pA,pB)"), ([(1, 0), (0, 0)], (1, 1), "Circ(pB,pA)"),
                   ([(0.5, H)], (0.5, H), None), ([(0.5, -H)], (0.5, -H), None),
                   ([(0.5, H), (0.5, -H)], (0.5, 2), "Line"), ([(0, 0), (1, 0)], (2, 0), "Line"),
                   ([(0.5, 0)], (0.5, 0), None)]
        for chosen, construct_at, text in presses:
            for p in chosen:
                page.tap(*p)
            for _ in range(3):
                if text is None or page.pending_text().startswith(text):
                    break
                page.right_press(*chosen[-1])
            count = page.step_count()
            page.tap(*construct_at)
            wait_for("the step to be made", lambda: page.step_count() == count + 1)
        wait_for("Solved!", lambda: "Solved!" in page.exercise_state())

    def test_markup_in_an_exercise_stays_text(self):
        with open(os.path.join(ROOT, "exercises", "05-midpoint.tsme")) as f:
            exercise = json.load(f)
        exercise["title"] = MARKUP
        exercise["statement"] = MARKUP
        exercise["hints"] = [MARKUP]
        exercise.pop("translations")
        path = os.path.join(work.name, "markup.tsme")
        with open(path, "w") as f:
            json.dump(exercise, f)
        self.page.open_file(path)
        self.assertIn(MARKUP, self.page.exercise_text())
        self.page.show_hint()
        self.assertIn(MARKUP, self.page.js("return document.body.textContent"))
        self.assertNoMarkupRan()


class Links(PageCase):
    def test_a_link_reopens_its_construction_bit_for_bit(self):
        cases = [("made here", None), ("Euclid I.1", desktop_bytes(EUCLID_I_1))]
        for name in ("groups.tsm", "hidden_steps.tsm", "far_point.tsm", "many_points.tsm"):
            with open(os.path.join(DATA, name), "rb") as f:
                cases.append((name, f.read()))
        for name, data in cases:
            with self.subTest(name):
                if data is None:
                    self.page.load()
                    self.page.tap(0, 0)
                    self.page.tap(1, 0)
                    self.page.tap(0.5, 0)  # the pending line AB
                    data = self.page.save()[1]
                    link = self.page.share_link()
                    self.assertTrue(link.startswith(site.url), link)
                    self.assertEqual(link[len(site.url):], link_fragment(data))
                rows, _, _ = desktop_listing(self.write(name, data))
                self.page.load(link_fragment(data))
                self.assertEqual(self.page.step_rows(), rows)
                self.assertEqual(self.page.save()[1], data)

    def test_markup_in_a_link_stays_data(self):
        # Not a construction at all, and a construction whose group names a
        # tool with markup.
        group = make_data.groups((3, 5, MARKUP, [1, 2], [4]))
        data = make_data.records(7, *make_data.BISECTED) + group
        rows, _, _ = desktop_listing(self.write("markup.tsm", data))
        self.page.load(link_fragment(MARKUP.encode()))
        wait_for("the refusal", lambda: "Unexpected file format." in self.page.message())
        self.assertNoMarkupRan()
        self.page.load(link_fragment(data))
        self.assertEqual(self.page.step_rows(), rows)
        self.assertNoMarkupRan()

    def write(self, name, data):
        path = os.path.join(work.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path


class MetaPolicy(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.policies = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "meta" and (a.get("http-equiv") or "").lower() == "content-security-policy":
            self.policies.append(a.get("content") or "")


class ContentSecurityPolicy(PageCase):
    def test_the_page_allows_only_its_own_scripts_and_the_module(self):
        with urllib.request.urlopen(site.url) as r:
            parser = MetaPolicy()
            parser.feed(r.read().decode())
        self.assertEqual(len(parser.policies), 1, parser.policies)
        directives = {}
        for part in parser.policies[0].split(";"):
            words = part.split()
            if words:
                directives[words[0].lower()] = words[1:]
        scripts = directives.get("script-src", directives.get("default-src"))
        self.assertIsNotNone(scripts, directives)
        # Its own origin, and compiling WebAssembly; nothing inline, no eval,
        # no other host.
        self.assertIn("'self'", scripts)
        self.assertLessEqual(set(scripts), {"'self'", "'wasm-unsafe-eval'"})
        self.assertIn(directives.get("object-src", directives.get("default-src")), (["'none'"], ["'self'"]))

    def test_the_browser_refuses_inline_and_foreign_scripts(self):
        page = self.page
        # The same server under another name is another origin.
        foreign = site.url.replace("127.0.0.1", "localhost")
        page.js("""
            window.__ran = [];
            const inline = document.createElement('script');
            inline.textContent = 'window.__ran.push("inline")';
            document.head.appendChild(inline);
            const foreign = document.createElement('script');
            foreign.src = arguments[0] + 'index.html';
            document.head.appendChild(foreign);
            try { eval('window.__ran.push("eval")'); } catch (e) {}
        """, foreign)
        wait_for("the refusals", lambda: len(page.seen()["violations"]) >= 3)
        self.assertEqual(page.js("return window.__ran"), [])


def main():
    global SITE, CLI
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--site", default=SITE)
    parser.add_argument("--cli", default=CLI)
    args, rest = parser.parse_known_args()
    SITE, CLI = os.path.abspath(args.site), os.path.abspath(args.cli)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
