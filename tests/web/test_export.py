#!/usr/bin/python3
"""Export and Copy Step List in headless chromium, with real clicks.

The export dialog offers the window's types and background choice (black or
white, following the type until the user picks one); the PNG is the canvas
at the chosen width, the SVG and the TikZ picture are the module's, the PDF
goes through printing; TikZ compiles with pdflatex where TeX Live is there.
Copy Step List puts the object list's rows on the clipboard.

Usage: /usr/bin/python3 tests/web/test_export.py [--site DIR] [--cli PATH] [unittest args]
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Page, Shared, build, main, wait_for  # noqa: E402
from test_page import CLI, EUCLID_I_1_PRESSES  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"


def setUpModule():
    Shared.start()


def tearDownModule():
    Shared.stop()


class Export(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = Page(Shared.browser, Shared.site)
        cls.page.load()
        build(cls.page, EUCLID_I_1_PRESSES)

    def choose(self, select_id, value):
        Select(self.page.driver.find_element(By.ID, select_id)).select_by_value(value)

    def open_dialog(self):
        self.page.click("btn-export")
        self.assertTrue(self.page.js("return document.getElementById('export-dialog').open"))

    def export(self, kind, background=None, width=None):
        page = self.page
        self.open_dialog()
        self.choose("export-format", kind)
        if background:
            self.choose("export-background", background)
        if width is not None:
            field = page.driver.find_element(By.ID, "export-width")
            field.clear()
            field.send_keys(str(width))
        page.click("export-save")
        self.assertFalse(page.js("return document.getElementById('export-dialog').open"))
        return Shared.browser.take_download()

    def test_the_background_follows_the_type_until_it_is_picked(self):
        page = self.page
        self.open_dialog()
        words = page.js("return [...document.querySelectorAll('#export-background option')].map(o => o.text)")
        self.assertEqual(words, ["Black", "White"])
        self.assertEqual(page.text("export-heading"), "Export a picture")
        for kind, background in (("png", "black"), ("svg", "black"), ("pdf", "white"), ("tex", "white")):
            with self.subTest(kind=kind):
                self.choose("export-format", kind)
                self.assertEqual(page.js("return document.getElementById('export-background').value"), background)
                self.assertEqual(page.js("return !document.getElementById('export-width').hidden"), kind == "png")
        self.choose("export-background", "black")
        self.choose("export-format", "svg")
        self.choose("export-format", "pdf")
        self.assertEqual(page.js("return document.getElementById('export-background').value"), "black")
        page.click("export-close")
        # A new opening follows the type again.
        self.open_dialog()
        self.choose("export-format", "tex")
        self.assertEqual(page.js("return document.getElementById('export-background').value"), "white")
        page.click("export-close")

    def test_png_is_the_canvas_at_the_chosen_width(self):
        view = self.page.js("const r = document.getElementById('drawing').getBoundingClientRect();"
                            "return [Math.round(r.width), Math.round(r.height)]")
        for width in (500, 2 * view[0]):
            with self.subTest(width=width):
                name, data = self.export("png", "white", width)
                self.assertTrue(name.endswith(".png"), name)
                self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", data[16:24]), (width, round(width * view[1] / view[0])))

    def test_svg_is_the_modules_picture_in_either_palette(self):
        for background, fill, circle in (("white", "#ffffff", "#0000b4"), ("black", "#000000", "#0000ff")):
            with self.subTest(background=background):
                name, data = self.export("svg", background)
                self.assertTrue(name.endswith(".svg"), name)
                root = ET.fromstring(data)
                self.assertEqual(root.tag, SVG + "svg")
                self.assertEqual(root.find(SVG + "rect").get("fill"), fill)
                self.assertEqual(sorted(t.text for t in root.iter(SVG + "text")), ["A", "B", "C"])
                curves = [c for c in root.iter(SVG + "circle") if c.get("fill") is None]
                self.assertEqual([c.get("stroke") for c in curves], [circle, circle])
                self.assertEqual(len(list(root.iter(SVG + "line"))), 2)

    def test_tikz_frames_the_view_and_compiles(self):
        name, data = self.export("tex")
        self.assertTrue(name.endswith(".tex"), name)
        text = data.decode()
        for point in ("pA", "pB", "pC"):
            self.assertIn(f"\\coordinate ({point})", text)
        # The frame is the part of the plane the canvas shows.
        box = re.search(r"\\useasboundingbox \(([-\d.]+),([-\d.]+)\) rectangle \(([-\d.]+),([-\d.]+)\)", text)
        self.assertTrue(box, text[:400])
        left, bottom, right, top = map(float, box.groups())
        view = self.page.js("const c = document.getElementById('drawing'), r = c.getBoundingClientRect(),"
                            " d = c.dataset; return [r.width, r.height, +d.scale, +d.cx, +d.cy]")
        width, height, scale, cx, cy = view
        for got, want in ((left, cx - width / 2 / scale), (right, cx + width / 2 / scale),
                          (bottom, cy - height / 2 / scale), (top, cy + height / 2 / scale)):
            self.assertAlmostEqual(got, want, delta=2 / scale)
        if not shutil.which("pdflatex"):
            self.skipTest("pdflatex is not installed (tools/install-deps.sh)")
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "picture.tex"), "wb") as f:
                f.write(data)
            with open(os.path.join(folder, "article.tex"), "w") as f:
                f.write("\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n"
                        "\\noindent\\input{picture}\n\\end{document}\n")
            done = subprocess.run(["pdflatex", "-interaction=batchmode", "-halt-on-error", "article.tex"],
                                  cwd=folder, capture_output=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stdout[-2000:])
            with open(os.path.join(folder, "article.log"), errors="replace") as log:
                self.assertIn("Output written on", log.read())

    def test_pdf_prints_the_drawing_on_the_chosen_background(self):
        page = self.page
        # Printing is the browser's: what it would print is the drawing
        # prepared for it, on white unless black was asked for.
        page.js("window.__printed = []; window.print = () => {"
                " dispatchEvent(new Event('beforeprint'));"
                " const c = document.getElementById('print-drawing');"
                " window.__printed.push(Array.from(c.getContext('2d').getImageData(2, 2, 1, 1).data)); };")
        for background, corner in (("white", [255, 255, 255, 255]), ("black", [0, 0, 0, 255])):
            with self.subTest(background=background):
                self.open_dialog()
                self.choose("export-format", "pdf")
                self.choose("export-background", background)
                page.click("export-save")
                self.assertEqual(page.js("return window.__printed.pop()"), corner)
        # Printed from the browser's menu, the drawing is on white again.
        page.js("dispatchEvent(new Event('beforeprint'))")
        self.assertEqual(page.js("const c = document.getElementById('print-drawing');"
                                 "return Array.from(c.getContext('2d').getImageData(2, 2, 1, 1).data)"),
                         [255, 255, 255, 255])


class CopyStepList(unittest.TestCase):
    def test_the_rows_reach_the_clipboard_as_the_command_line_shows_them(self):
        page = Page(Shared.browser, Shared.site)
        page.load()
        build(page, EUCLID_I_1_PRESSES)
        driver = page.driver
        driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": page.js("return location.origin"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        page.click("btn-copy-steps")
        wait_for("the copy", lambda: "Copied" in page.message())
        copied = driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (e) => done('error: ' + e));")
        _, data = page.save()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "saved.tsm")
            with open(path, "wb") as f:
                f.write(data)
            shown = subprocess.run([CLI, "show", path], capture_output=True, check=True).stdout.decode()
        rows = [line for line in shown.splitlines() if line and not line.startswith("group ")]
        self.assertEqual(len(rows), 7)  # A, B and the five steps
        self.assertEqual(copied, "\n".join(rows))
        self.assertEqual(len(page.rows()), 7)


if __name__ == "__main__":
    main()
