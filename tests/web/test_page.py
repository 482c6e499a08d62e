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
from harness import ROOT, Browser, Page, Site, limit_run, link_fragment, wait_for  # noqa: E402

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


def spaced(text):
    """A row's words, one space apart: the page lays the number, the label and
    the text out in columns of its own. Only spaces part words; the control
    characters a label may hold stay in it."""
    return " ".join(w for w in text.split(" ") if w)


def desktop_listing(path):
    """The rows `tesmar-cli show` gives for a file, as the window's panel has
    them (`--json`'s "line": control characters as they are, where the plain
    listing escapes them for a terminal): ([(row, hidden)], None), or (None,
    the error message) for a file it refuses."""
    done = cli("show", "--json", path)
    if done.returncode == 1:
        prefix = f"tesmar-cli: {path}: "
        err = done.stderr.decode()
        assert err.startswith(prefix), err
        return None, err[len(prefix):].rstrip("\n")
    assert done.returncode == 0, done.stderr
    steps = json.loads(done.stdout)["steps"]
    return [(spaced(s["line"]), s.get("hidden", False)) for s in steps], None


def page_listing(page):
    """The step panel's rows as they read: number, label and text."""
    return [(spaced(" ".join((number, label, text))), hidden) for n, label, text, hidden, number in page.rows()]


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

    def tearDown(self):
        # Whatever a case did, the page threw nothing it did not catch.
        self.assertEqual(self.page.seen()["errors"], [])

    def assertNoMarkupRan(self):
        self.assertEqual(self.page.js("return document.querySelectorAll('img').length"), 0)
        seen = self.page.seen()
        self.assertEqual(seen["imgs"], 0, "an img element entered the document")
        self.assertEqual(seen["alerts"], 0, "alert was called")

    def press_steps(self, presses, kind="mouse"):
        """Each step: press the points chosen, toggle the pending step with the
        right button until it reads as wanted, press the drawn pending object."""
        page = self.page
        for text, chosen, construct_at in presses:
            with self.subTest(step=text):
                for p in chosen:
                    page.tap(*p, kind=kind)
                for _ in range(3):
                    if page.pending_text() == text:
                        break
                    page.right_press(*chosen[-1])
                self.assertEqual(page.pending_text(), text)
                count = page.step_count()
                page.tap(*construct_at, kind=kind)
                wait_for(f"{text} to be constructed", lambda: page.step_count() == count + 1)
                self.assertTrue(page.rows()[-1][2].endswith(text), page.rows()[-1])
                self.assertEqual(page.pending_text(), "")

    def write(self, name, data):
        path = os.path.join(work.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path


class OpenFiles(PageCase):
    def test_every_test_file_lists_the_steps_the_desktop_shows(self):
        files = sorted(glob.glob(os.path.join(DATA, "**", "*.tsm"), recursive=True))
        self.assertGreater(len(files), 40)
        kinds = set()
        for path in files:
            with self.subTest(file=os.path.relpath(path, DATA)):
                rows, error = desktop_listing(path)
                kinds.add(error is None)
                # Something else first, so that a refused file cannot pass by
                # leaving the steps of the one before in place.
                self.page.open_file(os.path.join(DATA, "groups.tsm"))
                self.page.open_file(path)
                if error:
                    self.assertEqual(self.page.message(), error)
                    self.assertEqual(page_listing(self.page), desktop_listing(os.path.join(DATA, "groups.tsm"))[0])
                else:
                    self.assertEqual(page_listing(self.page), rows)
        # Both kinds are among the files.
        self.assertEqual(kinds, {True, False})


class Construct(PageCase):
    def test_euclid_i_1_with_pointer_events_saves_the_desktops_bytes(self):
        for kind in ("mouse", "touch"):
            with self.subTest(pointer=kind):
                self.page.load()
                self.press_steps(EUCLID_I_1_PRESSES, kind)
                self.assertEqual(self.page.text("steps-title"), "Constructed Objects (2 L, 2 C)")
                name, data = self.page.save()
                self.assertTrue(name.endswith(".tsm"), name)
                self.assertEqual(data, desktop_bytes(EUCLID_I_1))

    def test_dragging_b_carries_every_step_after_it(self):
        page = self.page
        page.open_bytes(desktop_bytes(EUCLID_I_1), "euclid.tsm")
        c_before = (0.5, -H)
        page.hover(*c_before)
        self.assertIn("pC", page.text("status-obj"))
        self.assertNotEqual(page.pixel(*c_before), [0, 0, 0])
        page.drag([(1, 0), (1.1, 0.1), (1.3, 0.3), (1.5, 0.5)], kind="touch")
        # The desktop, given the file saved after the drag, derives the places
        # every step now has.
        data = page.save()[1]
        self.assertNotEqual(data, desktop_bytes(EUCLID_I_1))
        desktop = {s["number"]: s for s in desktop_geometry(data)}
        self.assertEqual((desktop[1]["x"], desktop[1]["y"]), (0, 0))
        self.assertLess(math.dist((desktop[2]["x"], desktop[2]["y"]), (1.5, 0.5)), 0.05)
        c_after = (desktop[5]["x"], desktop[5]["y"])
        self.assertGreater(math.dist(c_after, c_before), 0.3)
        # The page draws C there and no longer where it was; the status line
        # names it there.
        page.hover(*c_after)
        self.assertIn("pC", page.text("status-obj"))
        self.assertNotEqual(page.pixel(*c_after), [0, 0, 0])
        self.assertEqual(page.pixel(*c_before), [0, 0, 0])
        page.hover(*c_before)
        self.assertNotIn("pC", page.text("status-obj"))
        # The drag is one undo entry: B and everything after it come back.
        page.undo()
        self.assertEqual(page.save()[1], desktop_bytes(EUCLID_I_1))
        self.assertNotEqual(page.pixel(*c_before), [0, 0, 0])


    def test_letters_of_points_at_one_place_stand_side_by_side(self):
        page = self.page

        def yellow_in(left, low, right, top):
            """Yellow pixels of the canvas in a rectangle given in 128ths of a
            plane unit about A."""
            (x0, y0), (x1, y1) = page.to_canvas(left / 128, top / 128), page.to_canvas(right / 128, low / 128)
            return page.js("""
                const c = document.getElementById('drawing'), ratio = c.width / c.getBoundingClientRect().width;
                const [x0, y0, x1, y1] = Array.from(arguments, (v) => Math.round(v * ratio));
                const d = c.getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
                let n = 0;
                for (let i = 0; i < d.length; i += 4)
                    n += d[i] > 150 && d[i + 1] > 150 && d[i + 2] < 100;
                return n;
            """, x0, y0, x1, y1)

        # A alone: its letter in the cell 14 to 6 units left of it, nothing
        # further left. With C at A's place the row "AC" ends there, A left
        # of C.
        page.open_bytes(desktop_bytes("Give(0,0)\nGive(1,0)\n"), "alone.tsm")
        page.settle()
        self.assertEqual(yellow_in(-21, -15, -15, -4), 0)
        self.assertGreater(yellow_in(-13, -15, -7, -4), 3)
        page.open_bytes(desktop_bytes("Give(0,0)\nGive(1,0)\nGive(0,0)\n"), "shared.tsm")
        page.settle()
        self.assertGreater(yellow_in(-21, -15, -15, -4), 3)
        self.assertGreater(yellow_in(-13, -15, -7, -4), 3)


class Exercises(PageCase):
    def test_midpoint_is_solved_through_the_page(self):
        page = self.page
        page.choose_exercise("05-midpoint.tsme")
        self.assertEqual(page.text("exercise-title"), "Midpoint")
        self.assertEqual(page.text("exercise-statement"), "Construct the midpoint of the segment AB.")
        # The segment AB is drawn, from the module's scene, in its colour.
        page.settle()
        self.assertEqual(page.pixel(0.25, 0), [0x78, 0x64, 0x28])
        # The perpendicular bisector of AB, AB itself and their crossing.
        presses = [("Circ(pA,pB)", [(0, 0), (1, 0)], (0, 1)),
                   ("Circ(pB,pA)", [(1, 0), (0, 0)], (1, 1)),
                   ("Point(cAB,cBA)", [(0.5, -H)], (0.5, -H)),
                   ("Point(cBA,cAB)", [(0.5, H)], (0.5, H)),
                   ("Line(pC,pD)", [(0.5, -H), (0.5, H)], (0.5, 1.5)),
                   ("Line(pA,pB)", [(0, 0), (1, 0)], (-1.5, 0))]
        self.press_steps(presses)
        self.assertEqual(page.exercise_state(), "Not solved yet")
        self.assertTrue(self.hidden("exercise-star"))
        self.press_steps([("Point(lAB,lCD)", [(0.5, 0)], (0.5, 0))])
        self.assertEqual(page.exercise_state(), "Solved!")
        # Four lines and circles are its par; it has no par in moves.
        self.assertEqual(page.text("exercise-par"), "par 4")
        self.assertFalse(self.hidden("exercise-star"))
        self.assertTrue(self.hidden("exercise-par-moves"))
        self.assertTrue(self.hidden("exercise-star-moves"))
        # Taking the midpoint back takes the solution back.
        page.undo()
        wait_for("the check after undo", lambda: page.exercise_state() == "Not solved yet")

    def hidden(self, element_id):
        return self.page.js("return document.getElementById(arguments[0]).hidden", element_id)

    def test_both_pars_are_shown(self):
        page = self.page
        page.choose_exercise("18-circumcircle.tsme")
        self.assertEqual(page.text("exercise-par"), "par 7 L + C")
        self.assertEqual(page.text("exercise-par-moves"), "par 3 moves")
        self.assertFalse(self.hidden("exercise-par-moves"))
        self.assertTrue(self.hidden("exercise-star") and self.hidden("exercise-star-moves"))

    def test_markup_in_an_exercise_stays_text(self):
        with open(os.path.join(ROOT, "exercises", "05-midpoint.tsme")) as f:
            exercise = json.load(f)
        exercise["title"] = MARKUP
        exercise["statement"] = MARKUP
        exercise["hints"] = [MARKUP]
        exercise.pop("translations")
        self.page.open_file(self.write("markup.tsme", json.dumps(exercise).encode()))
        self.assertEqual(self.page.text("exercise-title"), MARKUP)
        self.assertEqual(self.page.text("exercise-statement"), MARKUP)
        self.page.show_hint()
        self.assertEqual(self.page.text("exercise-hint"), MARKUP)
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
                    # Shared from the page: the line AB, and B moved a little.
                    self.page.load()
                    self.press_steps([("Line(pA,pB)", [(0, 0), (1, 0)], (2, 0))])
                    self.page.drag([(1, 0), (1.2, 0.2), (1.4, 0.4)])
                    data = self.page.save()[1]
                    link = self.page.share_link()
                    # Compressed; links of the older, uncompressed form open too.
                    self.assertTrue(link.startswith(site.url + "#z="), link)
                    self.page.load(link[len(site.url):])
                    self.assertEqual(self.page.save()[1], data)
                rows, _ = desktop_listing(self.write(name, data))
                self.page.load(link_fragment(data))
                self.assertEqual(page_listing(self.page), rows)
                self.assertEqual(self.page.save()[1], data)

    def test_markup_in_a_link_stays_data(self):
        # Not a construction at all, and a construction whose group names a
        # tool with markup.
        data = make_data.records(7, *make_data.BISECTED) + make_data.groups((3, 5, MARKUP, [1, 2], [4]))
        rows, _ = desktop_listing(self.write("markup.tsm", data))
        self.page.load(link_fragment(MARKUP.encode()))
        self.assertEqual(self.page.message(), "Unexpected file format.")
        self.assertNoMarkupRan()
        self.page.load(link_fragment(data))
        self.assertEqual(page_listing(self.page), rows)
        self.assertNoMarkupRan()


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
        self.assertEqual(directives.get("object-src", directives.get("default-src")), ["'none'"])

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
            foreign.src = arguments[0] + 'share.js';
            document.head.appendChild(foreign);
            // Later, from the page's own task: what the driver runs itself
            // is exempt from the policy.
            setTimeout(() => { try { eval('window.__ran.push("eval")'); } catch (e) {} }, 0);
        """, foreign)
        wait_for("the refusals", lambda: len(page.seen()["violations"]) >= 3)
        violations = page.seen()["violations"]
        self.assertEqual(sorted(v.split()[0] for v in violations), ["script-src", "script-src-elem", "script-src-elem"],
                         violations)
        self.assertEqual(page.js("return window.__ran"), [])


def prospective_line(rgb):
    """Whether a pixel holds the prospective lines' teal, maybe blended
    with black at a slanted line's edge."""
    r, g, b = rgb
    return r < 30 and g > 40 and g == b


class Prospective(PageCase):
    def test_lines_of_many_points_are_bounded_and_said_and_of_few_are_all_drawn(self):
        page = self.page
        # 2,000 points each in a place of its own, in a row above A and B
        # (on y = 1 + x / 4).
        script = "".join(f"Give({0.0004 * i:.4f},{1 + 0.0001 * i:.4f})\n" for i in range(2000))
        page.open_bytes(desktop_bytes(script), "points.tsm")
        self.assertEqual(page.step_count(), 2000)
        self.assertEqual(page.text("status-note"), "")
        page.click("show-lines")
        wait_for("the lines to be drawn",
                 lambda: page.text("status-note") == "Prospective objects are shown for the last 45 of 2000 points only.",
                 timeout=10)
        # Their line runs on to the left of the first.
        page.settle()
        rgb = page.pixel(-2, 0.5)
        self.assertTrue(prospective_line(rgb), rgb)

        # Few points: every pair's line, and nothing said.
        page.open_bytes(desktop_bytes(EUCLID_I_1), "euclid.tsm")
        page.settle()
        self.assertEqual(page.text("status-note"), "")
        # Right of B on the line AB, which only the switch draws.
        rgb = page.pixel(2.6, 0)
        self.assertTrue(prospective_line(rgb), rgb)
        page.click("show-lines")
        page.settle()
        rgb = page.pixel(2.6, 0)
        self.assertFalse(prospective_line(rgb), rgb)


class Language(unittest.TestCase):
    """A German browser: the core's sentences come from the German catalogue."""

    def setUp(self):
        self.browser = Browser(language="de")
        self.page = Page(self.browser, site)

    def tearDown(self):
        self.browser.close()

    def test_a_german_browser_reads_the_cores_sentences_in_german(self):
        page = self.page
        page.load()
        self.assertEqual(page.js("return navigator.languages[0]"), "de")
        self.assertEqual(page.js("return document.documentElement.lang"), "de")
        page.open_file(os.path.join(DATA, "skipped_shifts.tsm"))
        self.assertEqual(page.message(), "6 der 13 Einträge von skipped_shifts.tsm ließen sich nicht konstruieren und "
                                         "wurden weggelassen (Einträge 3, 7, 8, 9, 10, 13).")
        page.open_bytes(b"\x01\x02\x03", "x.tsm")
        self.assertEqual(page.message(), "Unerwartetes Dateiformat.")
        page.choose_exercise("05-midpoint.tsme")
        self.assertIn("0 Züge (0 G, 0 K)", page.text("exercise-moves"))
        self.assertEqual(page.seen()["errors"], [])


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
