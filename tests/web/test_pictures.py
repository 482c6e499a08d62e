#!/usr/bin/python3
"""The drawing on paper and in pictures, in headless chromium.

A printed page (Page.printToPDF, read back with poppler's pdftotext and
pdftoppm) holds the drawing alone on white; Export writes a PNG and an SVG of
what the canvas shows, in the screen's or the paper's palette; the canvas's
own context menu is not taken away where the right press did nothing.

Usage: /usr/bin/python3 tests/web/test_pictures.py [--site DIR] [unittest args]
"""
import base64
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Page, Shared, build, main  # noqa: E402
from test_page import EUCLID_I_1_PRESSES  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"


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

    def export(self, kind, paper):
        page = self.page
        page.click("btn-export")
        self.assertTrue(page.js("return document.getElementById('export-dialog').open"))
        if page.js("return document.getElementById('export-paper').checked") != paper:
            page.click("export-paper")
        page.click(f"export-{kind}")
        self.assertFalse(page.js("return document.getElementById('export-dialog').open"))
        return Shared.browser.take_download()

    def test_svg_draws_the_scene_in_either_palette(self):
        for paper, background, circle in ((True, "#ffffff", "#0000b4"), (False, "#000000", "#0000ff")):
            with self.subTest(paper=paper):
                name, data = self.export("svg", paper)
                self.assertTrue(name.endswith(".svg"), name)
                root = ET.fromstring(data)
                self.assertEqual(root.tag, SVG + "svg")
                self.assertEqual(root.find(SVG + "rect").get("fill"), background)
                strokes = [p.get("stroke") for p in root.iter(SVG + "path") if p.get("stroke")]
                letters = sorted(t.text for t in root.iter(SVG + "text"))
                self.assertEqual(letters, ["A", "B", "C"])
                # Two circles, each drawn with one arc pair, and two lines.
                arcs = sum(p.get("d").count("A") for p in root.iter(SVG + "path") if p.get("fill") == "none")
                self.assertGreaterEqual(arcs, 4)
                self.assertIn(circle, strokes)

    def test_png_is_the_views_size_twice_over(self):
        name, data = self.export("png", True)
        self.assertTrue(name.endswith(".png"), name)
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", data[16:24])
        view = self.page.js("const r = document.getElementById('drawing').getBoundingClientRect();"
                            "return [Math.round(r.width), Math.round(r.height)]")
        self.assertEqual([width, height], [2 * view[0], 2 * view[1]])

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


if __name__ == "__main__":
    main()
