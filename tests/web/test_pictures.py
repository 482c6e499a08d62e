#!/usr/bin/python3
"""The drawing on paper and in pictures, in headless chromium.

A printed page (Page.printToPDF, read back with poppler's pdftotext and
pdftoppm) holds the drawing alone on white (Export: tests/web/test_export.py);
the canvas's own context menu is not taken away where the right press did
nothing.

Usage: /usr/bin/python3 tests/web/test_pictures.py [--site DIR] [unittest args]
"""
import base64
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Page, Shared, build, main  # noqa: E402
from test_page import CLI, EUCLID_I_1_PRESSES  # noqa: E402



def setUpModule():
    Shared.start()


def tearDownModule():
    Shared.stop()


def ppm_pixels(data):
    """The pixels of a binary PPM (P6, 8 bits) as (width, height, bytes)."""
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    assert header, data[:20]
    return int(header[1]), int(header[2]), data[header.end():]


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = Page(Shared.browser, Shared.site)
        cls.page.load()
        build(cls.page, EUCLID_I_1_PRESSES)

    def test_a_printed_page_holds_the_drawing_alone_on_white(self):
        pdf = base64.b64decode(self.page.driver.execute_cdp_cmd("Page.printToPDF", {})["data"])
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "page.pdf")
            with open(path, "wb") as f:
                f.write(pdf)
            text = subprocess.run(["pdftotext", path, "-"], capture_output=True, check=True).stdout.decode()
            # No toolbar, panel or status line: none of their words.
            for word in ("Toggle", "Construct", "Undo", "Objects", "Play"):
                self.assertNotIn(word, text)
            pages = subprocess.run(["pdftoppm", "-r", "30", path, os.path.join(folder, "p")], check=True)
            self.assertEqual(pages.returncode, 0)
            shots = sorted(n for n in os.listdir(folder) if n.endswith(".ppm"))
            self.assertEqual(len(shots), 1, shots)
            with open(os.path.join(folder, shots[0]), "rb") as f:
                width, height, pixels = ppm_pixels(f.read())
        count = width * height
        white = sum(1 for i in range(0, len(pixels), 3) if min(pixels[i:i + 3]) > 240)
        black = sum(1 for i in range(0, len(pixels), 3) if max(pixels[i:i + 3]) < 30)
        self.assertGreater(white, 0.8 * count)  # on white, not the screen's black
        self.assertLess(black, 0.01 * count)
        self.assertGreater(count - white, 0.002 * count)  # and the drawing is there
        columns = {(i // 3) % width for i in range(0, len(pixels), 3) if min(pixels[i:i + 3]) <= 240}
        self.assertGreater(max(columns) - min(columns), 0.3 * width)
        # Laid out for print, the picture alone shows, as wide as the page
        # and no taller.
        driver = self.page.driver
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            shown = self.page.js("return [...document.body.children].filter(e => e.getClientRects().length)"
                                 ".map(e => e.id)")
            box = self.page.js("const r = document.getElementById('print-drawing').getBoundingClientRect();"
                               "return [r.width, r.height, document.body.clientWidth, innerHeight]")
        finally:
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        self.assertEqual(shown, ["print-drawing"])
        self.assertGreater(box[0], 0.9 * box[2])
        self.assertLessEqual(box[1], box[3])

    def test_the_canvas_keeps_its_context_menu_where_nothing_toggles(self):
        page = self.page
        page.js("window.__menus = []; window.addEventListener('contextmenu',"
                " e => setTimeout(() => window.__menus.push(e.defaultPrevented)), true);")
        page.tap(0.5, 1.5)  # nothing chosen
        page.right_press(0.5, 1.5)
        page.tap(0, 0)
        page.tap(1, 0)  # a pending object: the right press toggles it
        before = page.pending_text()
        page.right_press(1, 0)
        self.assertNotEqual(page.pending_text(), before)
        page.settle()
        self.assertEqual(page.js("return window.__menus"), [False, True])


# Draws 3,000 points with letters on a grid `apart` pixels across and two
# thirds of that down (24: no two marks touch; 7: each covers much of those
# before it), once in one call (a view dense enough to be blended in script)
# and once in calls of 1,000 (each drawn by the canvas mark by mark), on the
# screen's palette at a device pixel ratio of `ratio`; returns the pixels
# that differ by more than a channel's `tolerance`, the pixels inked in each,
# and the pixel count.
DENSE_AND_PLAIN = """
    const [ratio, tolerance, box, apart] = arguments;
    const done = arguments[arguments.length - 1];
    import('./view.js').then((view) => {
        const mapping = new view.Mapping();
        mapping.resize(1200, 960);
        mapping.scale = 64;
        const palette = view.paletteFrom({ letterBox: box });
        const count = 3000;
        const floats = new Float32Array(count * view.FLOATS_PER_ITEM);
        for (let i = 0; i < count; ++i) {
            const k = i * view.FLOATS_PER_ITEM;
            // Places off the pixel grid by varying fractions.
            const [x, y] = mapping.toPlane(12 + apart * (i % 50) + (i * 0.37) % 1,
                                           8 + apart * 2 / 3 * Math.floor(i / 50) + (i * 0.61) % 1);
            floats[k + 3] = 65 + (i % 26) + (i % 2) * 32;
            floats[k + 4] = i % 3 === 0 ? 1 : 0;
            floats[k + view.AX] = x;
            floats[k + view.AY] = y;
            floats[k + 11] = 0.15;
            floats[k + 12] = -0.05;
        }
        const draw = (chunk) => {
            const canvas = document.createElement('canvas');
            canvas.width = 1200 * ratio;
            canvas.height = 960 * ratio;
            const ctx = canvas.getContext('2d');
            ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
            ctx.fillStyle = '#000000';
            ctx.fillRect(0, 0, 1200, 960);
            for (let i = 0; i < count; i += chunk)
                view.paintItems(ctx, mapping, floats.subarray(i * view.FLOATS_PER_ITEM, (i + chunk) * view.FLOATS_PER_ITEM), palette);
            return ctx.getImageData(0, 0, canvas.width, canvas.height).data;
        };
        const dense = draw(count);
        const plain = draw(1000);
        let differ = 0, inkDense = 0, inkPlain = 0;
        for (let j = 0; j < dense.length; j += 4) {
            let most = 0;
            for (let c = 0; c < 3; ++c)
                most = Math.max(most, Math.abs(dense[j + c] - plain[j + c]));
            if (most > tolerance) ++differ;
            if (dense[j] + dense[j + 1] + dense[j + 2] > 0) ++inkDense;
            if (plain[j] + plain[j + 1] + plain[j + 2] > 0) ++inkPlain;
        }
        done({differ, inkDense, inkPlain, pixels: dense.length / 4});
    }, (e) => done({error: String(e)}));
"""


class DenseViews(unittest.TestCase):
    def test_a_dense_view_draws_its_points_and_letters_as_a_sparse_one_does(self):
        page = Page(Shared.browser, Shared.site)
        page.load()
        for ratio, box, apart in ((1, True, 24), (2, True, 24), (1, False, 24), (1, True, 7), (2, False, 7)):
            with self.subTest(ratio=ratio, box=box, apart=apart):
                r = page.driver.execute_async_script(DENSE_AND_PLAIN, ratio, 24, box, apart)
                self.assertNotIn("error", r, r)
                # Every point and letter is inked in both drawings (crowded,
                # they cover much of each other)...
                self.assertGreater(r["inkPlain"], 3000 * (20 if apart == 24 else 5) * ratio * ratio, r)
                crowded = apart < 24
                self.assertAlmostEqual(r["inkDense"] / r["inkPlain"], 1, delta=0.01 if crowded else 0.002, msg=r)
                # ...alike but for the odd edge pixel: the pictures of
                # letters are taken a quarter of a pixel apart, which shows
                # at more edges where marks crowd. Crowded, each mark shows
                # over those before it and under those after (the other way
                # round, 14 to 60 % of the ink differs).
                self.assertLess(r["differ"], r["inkPlain"] * (0.1 if crowded else 0.002), r)


# The canvas's pixels, kept under a name, and how many of the pixels of two
# kept under names differ by more than a channel's tolerance.
KEEP_CANVAS = """
    const c = document.getElementById('drawing');
    (window.__kept ??= {})[arguments[0]] = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
"""
DIFFER = """
    const [a, b, tolerance] = [window.__kept[arguments[0]], window.__kept[arguments[1]], arguments[2]];
    let differ = 0;
    for (let j = 0; j < a.length; j += 4)
        if (Math.max(Math.abs(a[j] - b[j]), Math.abs(a[j + 1] - b[j + 1]), Math.abs(a[j + 2] - b[j + 2])) > tolerance)
            ++differ;
    return [differ, a.length / 4];
"""


# How many of the 8 x 8 blocks of pixels of two canvases kept under names
# differ in their mean brightness by more than a tolerance: alike where the
# same marks lie in the same places, however soft their edges.
BLOCKS_DIFFER = """
    const [a, b, tolerance] = [window.__kept[arguments[0]], window.__kept[arguments[1]], arguments[2]];
    const c = document.getElementById('drawing');
    const [w, h] = [c.width, c.height];
    let differ = 0, blocks = 0;
    for (let y = 0; y + 8 <= h; y += 8)
        for (let x = 0; x + 8 <= w; x += 8, ++blocks) {
            let sum = 0;
            for (let j = y; j < y + 8; ++j)
                for (let i = x; i < x + 8; ++i) {
                    const o = 4 * (j * w + i);
                    sum += a[o] + a[o + 1] + a[o + 2] - b[o] - b[o + 1] - b[o + 2];
                }
            if (Math.abs(sum) / (3 * 64) > tolerance)
                ++differ;
        }
    return [differ, blocks];
"""


def zoom_and_rest(page, points, switches, notches, pan=0):
    """Opens a file of given points at (x, y), switches `switches` on and
    turns the wheel in `notches` times a frame apart (then, where `pan` is
    given, the Hand's wheel shifts the drawing by as many pixels): the canvas
    kept as "zooming" in the frame after that, as "rested" once the view
    has rested, as "switched" once a switch of hidden steps (a change in
    place, drawn over a few frames) has been drawn, and as "fresh" drawn
    anew for the same view."""
    script = "".join(f"Give({x:.4f},{y:.4f})\n" for x, y in points)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "points.tsm")
        subprocess.run([CLI, "build", "-", "-o", path], input=script.encode(), check=True)
        with open(path, "rb") as f:
            data = f.read()
    page.load()
    page.open_bytes(data, "points.tsm")
    for switch in switches:
        page.click(f"show-{switch}")
    page.settle()
    x, y = page.to_viewport(0.3, 0.2)
    for _ in range(notches):
        page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": -100})
        page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            requestAnimationFrame(() => done());
        """)
    if pan:
        page.click("tool-hand")
        page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": pan})
        page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            requestAnimationFrame(() => done());
        """)
    page.js(KEEP_CANVAS, "zooming")
    time.sleep(1.0)
    page.settle()
    page.js(KEEP_CANVAS, "rested")
    page.click("show-hidden")
    page.settle()
    page.click("show-hidden")
    time.sleep(0.5)
    page.settle()
    page.js(KEEP_CANVAS, "switched")
    draw_anew(page, "fresh")


def draw_anew(page, name):
    """Keeps the canvas under `name` drawn whole for the view it shows: the
    window widened and back, for which no kept layer fits."""
    size = page.driver.get_window_size()
    for width in (size["width"] + 16, size["width"]):
        page.driver.set_window_size(width, size["height"])
        time.sleep(0.3)
        page.settle()
    page.js(KEEP_CANVAS, name)


def spread(count, left, bottom, width, height):
    return [(left + (i * 0.618034) % 1 * width, bottom + (i * 0.414214) % 1 * height) for i in range(count)]


class ZoomDrawnScaled(unittest.TestCase):
    def test_a_zoom_over_many_prospective_objects_ends_drawn_as_a_fresh_drawing(self):
        page = Page(Shared.browser, Shared.site)
        # Thirty given points: 435 prospective lines and 870 circles.
        zoom_and_rest(page, spread(30, -1, -1, 3, 2), ("points", "lines", "circles"), 3)
        for drawn in ("rested", "switched"):
            differ, pixels = page.js(DIFFER, drawn, "fresh", 0)
            self.assertEqual(differ, 0, (drawn, pixels))
        # While the zoom went on, the same picture but for the softer edges
        # of lines and circles drawn scaled.
        differ, pixels = page.js(DIFFER, "zooming", "fresh", 48)
        self.assertLess(differ, 0.1 * pixels)

    def test_a_zoom_to_new_scales_over_dense_marks_ends_drawn_as_a_fresh_drawing(self):
        # 4,000 lettered points over the zoom's last view: past the count at
        # which marks are blended from pictures, whose letters each new scale
        # lacks until they are made.
        page = Page(Shared.browser, Shared.site)
        for switches in (("points",), ("points", "lines")):
            with self.subTest(switches=switches):
                zoom_and_rest(page, spread(4000, -1.8, -1.2, 4.5, 2.5), switches, 4)
                for drawn in ("rested", "switched"):
                    differ, pixels = page.js(DIFFER, drawn, "fresh", 0)
                    self.assertEqual(differ, 0, (drawn, pixels))
                # While the zoom went on, the marks of the scale before it
                # drawn larger: softer, in the same places.
                differ, blocks = page.js(BLOCKS_DIFFER, "zooming", "fresh", 24)
                self.assertLess(differ, 0.05 * blocks)

    def test_a_switch_over_dense_marks_ends_drawn_as_a_fresh_drawing(self):
        # Lines switched on and off again over 4,000 lettered points: the
        # prospective layer and the marks are drawn again in frames of their
        # own, the marks a slice at a time.
        page = Page(Shared.browser, Shared.site)
        zoom_and_rest(page, spread(4000, -1.8, -1.2, 4.5, 2.5), ("points",), 2)
        for state in ("on", "off"):
            with self.subTest(lines=state):
                page.click("show-lines")
                time.sleep(0.5)
                page.settle()
                page.js(KEEP_CANVAS, "switched")
                draw_anew(page, "fresh")
                differ, pixels = page.js(DIFFER, "switched", "fresh", 0)
                self.assertEqual(differ, 0, pixels)
                # The lines are there, and gone again.
                differ, pixels = page.js(DIFFER, "switched", "rested", 0)
                if state == "on":
                    self.assertGreater(differ, 0)
                else:
                    self.assertEqual(differ, 0, pixels)

    def test_a_shift_right_after_a_zoom_is_drawn_whole_at_once(self):
        # Layers drawn scaled for the zoom, shifted, would leave strips at
        # the edges with nothing in them until the view rests.
        page = Page(Shared.browser, Shared.site)
        for what, points, switches in (
                ("prospective objects", spread(30, -1, -1, 3, 2), ("points", "lines", "circles")),
                ("dense marks", spread(4000, -1.8, -1.2, 4.5, 2.5), ("points",))):
            with self.subTest(what):
                zoom_and_rest(page, points, switches, 2, pan=120)
                differ, pixels = page.js(DIFFER, "zooming", "fresh", 0)
                self.assertEqual(differ, 0, pixels)


if __name__ == "__main__":
    main()
