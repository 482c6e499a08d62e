#!/usr/bin/python3
"""The page on phones and tablets, in headless chromium with touch emulated.

Each screen (phone upright and sideways, tablet upright and sideways) is a
mobile viewport with a coarse pointer; every tap is a real touch event sent
through the DevTools protocol (Input.dispatchTouchEvent). Euclid's triangle
is built with taps only, a little off the places a mouse would press, every
control is reached and finger-sized, nothing overflows sideways, and a double
tap deletes nothing.

Usage: /usr/bin/python3 tests/web/test_touch.py [--site DIR] [unittest args]
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Page, Shared, main, wait_for  # noqa: E402
from test_page import EUCLID_I_1_PRESSES, H  # noqa: E402

SCREENS = [("phone upright", 375, 667), ("phone sideways", 667, 375),
           ("tablet upright", 768, 1024), ("tablet sideways", 1024, 768)]
# Taps land this far (CSS pixels) from the place meant: off by more than a
# mouse's reach, within a finger's.
OFF = 12


def setUpModule():
    Shared.start()


def tearDownModule():
    Shared.stop()


class Touch(Page):
    """The page on an emulated touch screen."""

    def emulate(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def touch_at(self, vx, vy):
        point = [{"x": vx, "y": vy, "radiusX": 4, "radiusY": 4, "force": 1, "id": 0}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap_plane(self, x, y, off=(OFF, 0)):
        vx, vy = self.to_viewport(x, y)
        self.touch_at(vx + off[0], vy + off[1])
        self.settle()

    def reach(self, element_id):
        """Scrolls the control into sight as a finger would, and says where a
        tap meets it: its middle, or None where something else lies there."""
        return self.js("""
            const e = document.getElementById(arguments[0]);
            e.scrollIntoView({block: 'nearest', inline: 'nearest'});
            const r = e.getBoundingClientRect();
            const x = r.left + r.width / 2, y = r.top + r.height / 2;
            const hit = document.elementFromPoint(x, y);
            return hit && (hit === e || e.contains(hit)) ? [x, y] : null;
        """, element_id)

    def tap_control(self, element_id):
        at = self.reach(element_id)
        if at is None:
            raise AssertionError(f"#{element_id} cannot be reached")
        self.touch_at(*at)
        self.settle()


class TouchScreens(unittest.TestCase):
    def setUp(self):
        self.page = Touch(Shared.browser, Shared.site)

    def tearDown(self):
        self.page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def open(self, width, height):
        page = self.page
        page.emulate(width, height)
        page.load()
        # The last screen's triangle is kept in the browser and offered back:
        # declined, as a student starting afresh would.
        if page.js("const offer = document.getElementById('restore-offer'); return offer && !offer.hidden"):
            page.tap_control("restore-no")
            wait_for("the offer to go", lambda: page.js("return document.getElementById('restore-offer').hidden"))
        self.assertTrue(page.js("return matchMedia('(pointer: coarse)').matches"))
        self.assertEqual(page.js("return [innerWidth, innerHeight]"), [width, height])

    def controls(self):
        """Every control shown, with its size: [(id or text, width, height)]."""
        return self.page.js("""
            const shown = e => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
            const all = [...document.querySelectorAll('button, input:not([type=file]), #steps li')];
            return all.filter(e => shown(e) && !e.closest('dialog:not([open])')).map(e => {
                const r = e.getBoundingClientRect();
                return [e.id || e.textContent.trim(), r.width, r.height];
            });
        """)

    def build_triangle(self):
        page = self.page
        for text, chosen, construct_at in EUCLID_I_1_PRESSES:
            with self.subTest(step=text):
                for p in chosen:
                    page.tap_plane(*p)
                    time.sleep(0.45)  # never a double tap
                for _ in range(3):
                    if page.pending_text() == text:
                        break
                    page.tap_control("btn-toggle")
                self.assertEqual(page.pending_text(), text)
                count = page.step_count()
                page.tap_plane(*construct_at, off=(0, OFF))
                wait_for(f"{text} to be constructed", lambda: page.step_count() == count + 1)

    def test_euclids_triangle_by_taps_on_every_screen(self):
        page = self.page
        for name, width, height in SCREENS:
            with self.subTest(screen=name):
                self.open(width, height)
                # The drawing has most of the screen while the panel is folded.
                if page.js("return document.getElementById('panel-toggle').getAttribute('aria-expanded')") == "false":
                    area = page.js("const r = document.getElementById('drawing').getBoundingClientRect();"
                                   "return r.width * r.height")
                    self.assertGreater(area, 0.55 * width * height)
                    page.tap_control("panel-toggle")
                self.build_triangle()
                texts = [row[2] for row in page.rows()]
                self.assertEqual(texts[2:], [p[0] for p in EUCLID_I_1_PRESSES])
                self.assertEqual(page.text("steps-title"), "Constructed Objects (2 L, 2 C)")
                # Even open, the sheet leaves the drawing a fair part.
                canvas = page.js("const r = document.getElementById('drawing').getBoundingClientRect();"
                                 "return [r.width, r.height]")
                self.assertGreater(canvas[0] * canvas[1], 0.3 * width * height, canvas)

                # Every control and row is finger-sized and can be reached;
                # nothing runs off the page sideways.
                small = [c for c in self.controls() if c[1] < 44 or c[2] < 44]
                self.assertEqual(small, [])
                ids = page.js("return [...document.querySelectorAll('button[id], input[id]:not([type=file])')]"
                              ".filter(e => e.getClientRects().length && !e.closest('dialog')).map(e => e.id)")
                self.assertIn("btn-delete", ids)
                unreachable = [i for i in ids if page.reach(i) is None]
                self.assertEqual(unreachable, [])
                self.assertLessEqual(page.js("return document.documentElement.scrollWidth"), width)

                # A double tap on C deletes nothing; Delete does, and undo
                # brings it back.
                vx, vy = page.to_viewport(0.5, -H)
                page.touch_at(vx, vy)
                time.sleep(0.1)
                page.touch_at(vx, vy)
                page.settle()
                self.assertEqual(page.step_count(), 7)
                page.tap_plane(0.5, -H)
                self.assertEqual(page.js("return document.querySelector('#steps li[aria-selected=true]')"
                                         ".dataset.step"), "5")
                page.tap_control("btn-delete")
                self.assertEqual(page.step_count(), 4)
                page.tap_control("btn-undo")
                self.assertEqual(page.step_count(), 7)
                self.assertEqual(page.seen()["errors"], [])

    def test_the_offer_of_kept_work_leaves_the_drawing_its_room(self):
        page = self.page
        self.open(375, 667)
        if page.js("return document.getElementById('panel-toggle').getAttribute('aria-expanded')") == "false":
            page.tap_control("panel-toggle")
        page.tap_plane(0, 0)
        time.sleep(0.45)
        page.tap_plane(1, 0)
        for _ in range(3):
            if page.pending_text() == "Circ(pA,pB)":
                break
            page.tap_control("btn-toggle")
        page.tap_plane(0, 1, off=(0, OFF))
        wait_for("the circle", lambda: page.step_count() == 3)
        page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            import('./keep.js').then(m => m.kept()).then(() => done());
        """)
        for name, width, height in SCREENS[:2]:
            with self.subTest(screen=name):
                page.emulate(width, height)
                page.load()
                wait_for("the offer", lambda: page.js("return !document.getElementById('restore-offer').hidden"))
                # Folded, the sheet leaves the drawing most of the screen;
                # open, still a fair part.
                for expanded, share in (("false", 0.45), ("true", 0.25)):
                    if page.js("return document.getElementById('panel-toggle')"
                               ".getAttribute('aria-expanded')") != expanded:
                        page.tap_control("panel-toggle")
                    offer = page.js("return document.getElementById('restore-offer').getBoundingClientRect().height")
                    self.assertLess(offer, 0.15 * height)
                    canvas = page.js("const r = document.getElementById('drawing').getBoundingClientRect();"
                                     "return [r.width, r.height]")
                    self.assertGreater(canvas[0] * canvas[1], share * width * height, (expanded, canvas))
                    self.assertIsNotNone(page.reach("restore-yes"))
                    self.assertIsNotNone(page.reach("restore-no"))
        page.tap_control("restore-no")

    def test_the_dialogs_are_finger_sized(self):
        self.open(375, 667)
        page = self.page
        for opener, dialog, close in (("btn-export", "export-dialog", "export-close"),
                                      ("btn-exercises", "exercise-list", "exercise-list-close")):
            with self.subTest(dialog=dialog):
                page.tap_control(opener)
                wait_for(f"{dialog} to open", lambda: page.js(f"return document.getElementById('{dialog}').open"))
                wait_for("its entries", lambda: dialog != "exercise-list" or page.js(
                    "return document.querySelectorAll('#exercise-items button').length > 0"))
                sizes = page.js("""
                    return [...document.getElementById(arguments[0]).querySelectorAll('button, label')]
                        .map(e => { const r = e.getBoundingClientRect(); return [e.textContent.trim(), r.width, r.height]; });
                """, dialog)
                self.assertTrue(sizes)
                self.assertEqual([s for s in sizes if s[1] < 44 or s[2] < 44], [])
                page.tap_control(close)
                self.assertFalse(page.js(f"return document.getElementById('{dialog}').open"))

    def test_nothing_overflows_a_narrow_phone(self):
        self.open(320, 568)
        page = self.page
        self.assertLessEqual(page.js("return document.documentElement.scrollWidth"), 320)
        page.tap_control("panel-toggle")
        self.assertLessEqual(page.js("return document.documentElement.scrollWidth"), 320)
        self.assertEqual(page.js("return Math.max(...[...document.querySelectorAll('#panel *')]"
                                 ".map(e => e.getBoundingClientRect().right))") <= 320, True)

    def test_a_finger_meets_the_nearest_object_within_its_reach(self):
        self.open(375, 667)
        page = self.page
        # 20 CSS pixels from A, off its line: A is chosen, not the line.
        page.tap_plane(0, 0, off=(-14, 14))
        self.assertEqual(page.js("return [...document.querySelectorAll('#steps li[aria-selected=true]')]"
                                 ".map(e => e.dataset.step)"), ["1"])
        time.sleep(0.45)
        # Far from everything the choice is cleared.
        page.tap_plane(0.5, 1)
        self.assertEqual(page.js("return document.querySelectorAll('#steps li[aria-selected=true]').length"), 0)
        # A mouse keeps the window's reach: the same press chooses nothing.
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        scale = float(page.js("return document.getElementById('drawing').dataset.scale"))
        page.tap(-14 / scale, -14 / scale)
        self.assertEqual(page.js("return document.querySelectorAll('#steps li[aria-selected=true]').length"), 0)
        page.tap(0, 0)
        self.assertEqual(page.js("return document.querySelectorAll('#steps li[aria-selected=true]').length"), 1)


if __name__ == "__main__":
    main()
