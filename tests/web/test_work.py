#!/usr/bin/python3
"""The page keeps a student's work, in headless chromium.

Work kept in the browser comes back after a reload bit for bit, with its undo
history; replacing unsaved work asks first; links are compressed, too long
ones offer the file, broken ones open nothing and say why; playback follows
its slider, its keys and the drawing's keys and draws nothing beyond its step;
the right button toggles in every tool; the page says what to do when opened
from disk and keeps its controls disabled while the module loads; hostile
exercise texts stay in their box; stale texts go with the next change.

Usage: /usr/bin/python3 tests/web/test_work.py [--site DIR] [--cli PATH] [unittest args]
"""
import argparse
import base64
import json
import os
import random
import struct
import sys
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import QuietHandler, Site, link_fragment, wait_for  # noqa: E402

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

import test_page  # noqa: E402
from test_page import EUCLID_I_1, EUCLID_I_1_PRESSES, H, desktop_bytes  # noqa: E402

LOCKED = "Not while playback leaves steps out: go to the last step."


# The served site, the browser and the desktop's files are the page tests' own.
def setUpModule():
    test_page.setUpModule()


def tearDownModule():
    test_page.tearDownModule()


def browser():
    return test_page.browser


def packed_fragment(data):
    """A link of the compressed form: raw deflate, then base64url."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(data) + packer.flush()
    return "#z=" + base64.urlsafe_b64encode(packed).decode().rstrip("=")


class WorkCase(test_page.PageCase):
    def setUp(self):
        super().setUp()
        self.discard_offer()

    def discard_offer(self):
        """Work an earlier case left unsaved is let go of, so each case starts clean."""
        if self.page.js("const offer = document.getElementById('restore-offer'); return offer && !offer.hidden"):
            self.page.click("restore-no")

    def asking(self):
        return self.page.js("return document.getElementById('ask').open")

    def answer(self, button):
        wait_for("the question", self.asking)
        self.page.click(f"ask-{button}")
        wait_for("the question to close", lambda: not self.asking())

    def state(self):
        """What a student sees of the construction: the rows, the undo button's title."""
        rows = [(n, label, text, hidden) for n, label, text, hidden, _ in self.page.rows()]
        return rows, self.page.js("return document.getElementById('btn-undo').title")

    def wait_kept(self):
        """Until the work kept in the browser is the page's latest."""
        self.page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            import('./keep.js').then(m => m.kept()).then(() => done());
        """)


class KeptWork(WorkCase):
    def test_work_is_offered_back_after_a_reload_bit_for_bit(self):
        page = self.page
        self.press_steps(EUCLID_I_1_PRESSES)
        page.drag([(1, 0), (1.1, 0.1), (1.2, 0.05)])
        page.undo()  # the move is undone and can be redone
        before = self.state()
        self.assertEqual(before[1], "Undo Construct Line(pB,pC) (Ctrl+Z)")
        self.wait_kept()
        for way in ("reload", "new tab"):
            with self.subTest(way=way):
                if way == "reload":
                    page.driver.refresh()
                    wait_for("the page to start", lambda: page.js("return document.body.dataset.ready") == "1")
                else:
                    page.load()
                self.assertEqual(page.step_count(), 2)
                wait_for("the offer", lambda: page.js("return !document.getElementById('restore-offer').hidden"))
                page.click("restore-yes")
                wait_for("the work back", lambda: page.step_count() == 7)
                self.assertEqual(self.state(), before)
                page.click("btn-redo")
                self.assertEqual(page.js("return document.getElementById('btn-undo').title"), "Undo Move pB (Ctrl+Z)")
                page.undo()
                self.wait_kept()
        self.assertEqual(page.save()[1], desktop_bytes(EUCLID_I_1))
        # Saved work is not offered again.
        self.wait_kept()
        page.load()
        self.assertTrue(page.js("return document.getElementById('restore-offer').hidden"))

    def test_work_on_an_exercise_comes_back_as_that_exercise(self):
        from test_offline import MIDPOINT
        page = self.page
        page.choose_exercise("05-midpoint.tsme")
        title = page.text("exercise-title")
        self.press_steps(MIDPOINT[:4])
        self.wait_kept()
        page.load()
        self.assertTrue(page.js("return document.getElementById('exercise').hidden"))
        wait_for("the offer", lambda: page.js("return !document.getElementById('restore-offer').hidden"))
        page.click("restore-yes")
        wait_for("the work back", lambda: page.step_count() == 6)
        self.assertFalse(page.js("return document.getElementById('exercise').hidden"))
        self.assertEqual(page.text("exercise-title"), title)
        self.assertNotEqual(page.exercise_state(), "Solved!")
        self.press_steps(MIDPOINT[4:])
        wait_for("the exercise to be solved", lambda: page.exercise_state() == "Solved!")

    def test_the_offer_waits_while_the_student_works_on(self):
        page = self.page
        self.press_steps(EUCLID_I_1_PRESSES[:1])
        self.wait_kept()
        page.load()
        # Something new first: the kept circle is still offered after it.
        self.press_steps(EUCLID_I_1_PRESSES[:1])
        self.wait_kept()
        page.load()
        page.click("restore-yes")
        self.assertEqual(page.step_count(), 3)
        # Discarded, it is gone.
        self.wait_kept()
        page.load()
        page.click("restore-no")
        self.wait_kept()
        page.load()
        self.assertTrue(page.js("return document.getElementById('restore-offer').hidden"))

    def test_replacing_unsaved_work_asks_first(self):
        page = self.page
        other = desktop_bytes("Circ(pA,pB)\n")
        drop = """
            const file = new File([new Uint8Array(arguments[0])], 'dropped.tsm');
            const transfer = new DataTransfer();
            transfer.items.add(file);
            document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true}));
        """
        actions = {
            "New": lambda: page.click("btn-new"),
            "Open": lambda: page.click("btn-open"),
            "Ctrl+O": lambda: page.driver.find_element(By.ID, "drawing").send_keys(Keys.CONTROL, "o"),
            "an exercise": lambda: (page.click("btn-exercises"), wait_for("the list", lambda: page.driver.find_elements(
                By.CSS_SELECTOR, "#exercise-items li[data-file='05-midpoint.tsme'] button"))[0].click()),
            "a drop": lambda: page.js(drop, list(other)),
            "a link": lambda: page.js("location.hash = arguments[0]", link_fragment(other)),
        }
        for name, action in actions.items():
            with self.subTest(name):
                page.load()
                self.discard_offer()
                self.press_steps(EUCLID_I_1_PRESSES[:1])
                before = self.state()
                action()
                wait_for("the question", self.asking)
                self.assertEqual(page.text("ask-text"), "Save changes to construction.tsm?")
                self.answer("cancel")
                self.assertEqual(self.state(), before)
                if name in ("New", "a drop", "a link"):
                    # Discarded, the other construction comes, with no history.
                    if name == "a link":
                        page.js("location.hash = ''")
                    action()
                    self.answer("discard")
                    # (The dropped and the linked construction have as many
                    # steps as the work they replace: the history tells them apart.)
                    wait_for("the other construction, with no history", lambda: page.js(
                        "return document.getElementById('btn-undo').disabled"))
                    self.assertEqual(page.step_count(), 2 if name == "New" else 3)

    def test_saving_when_asked_downloads_then_goes_on(self):
        page = self.page
        self.press_steps(EUCLID_I_1_PRESSES[:1])
        page.click("btn-new")
        self.answer("save")
        self.assertEqual(page.browser.take_download()[1], desktop_bytes("Circ(pA,pB)\n"))
        wait_for("the new construction", lambda: page.step_count() == 2)

    def test_share_leaves_the_work_unsaved(self):
        page = self.page
        self.press_steps(EUCLID_I_1_PRESSES[:2])
        link = page.share_link()
        self.assertIn("#z=", link)
        page.click("btn-new")
        wait_for("the question", self.asking)
        self.answer("cancel")


class Links(WorkCase):
    def test_a_link_that_cannot_be_read_opens_nothing_and_says_why(self):
        page = self.page
        garbage = base64.urlsafe_b64encode(b"\x07not deflate at all\xff" * 3).decode().rstrip("=")
        cases = [
            ("#z=", "The link is empty: it holds no construction."),
            ("#c=", "The link is empty: it holds no construction."),
            ("#z=%E0%A4%A", "The link is damaged: it is not in the form Share makes."),
            ("#z=ab$d", "The link is damaged: it is not in the form Share makes."),
            ("#z=" + garbage, "The link is damaged: its construction cannot be unpacked."),
            ("#c=AAAA", "Unexpected file format."),
            (packed_fragment(struct.pack("<i", 0)), "The link holds no construction: it has no steps."),
        ]
        self.press_steps(EUCLID_I_1_PRESSES[:1])
        before = self.state()
        for fragment, why in cases:
            with self.subTest(fragment):
                page.js("location.hash = arguments[0]", fragment)
                wait_for(f"the page to say why: {why}", lambda: page.message() == why)
                self.assertFalse(self.asking())
                self.assertEqual(self.state(), before)
        # And opened as the page's first address, nothing but the new construction.
        page.load(cases[-1][0])
        self.assertEqual(page.message(), cases[-1][1])
        self.assertEqual(page.step_count(), 2)

    def test_a_link_opens_its_construction_and_old_links_still_do(self):
        data = desktop_bytes(EUCLID_I_1)
        for fragment in (packed_fragment(data), link_fragment(data)):
            with self.subTest(fragment[:3]):
                self.page.load(fragment)
                self.assertEqual(self.page.step_count(), 7)
                self.assertEqual(self.page.save()[1], data)

    def test_share_of_a_construction_too_long_for_a_link_offers_the_file(self):
        # Given points at random places: their coordinates do not compress.
        rng = random.Random(35)
        n = 150_000
        recs = struct.pack("<i", n + 2) + struct.pack("<iii", 0, 0, 1) * (n + 2)
        trailer = b"TSMG" + struct.pack("<I", n) + b"".join(
            struct.pack("<Idd", k, rng.uniform(-50, 50), rng.uniform(-50, 50)) for k in range(3, n + 3))
        page = self.page
        page.open_bytes(recs + trailer, "scatter.tsm")
        self.assertEqual(page.step_count(), n + 2)
        data = page.save()[1]
        address = page.driver.current_url
        page.click("btn-share")
        wait_for("the question", self.asking)
        self.assertRegex(page.text("ask-text"), r"^The link would be \d+\.\d MB long, and browsers open links of up "
                         r"to 2 MB\. Save the construction as a file to pass it on instead\?$")
        self.answer("save")
        self.assertEqual(page.browser.take_download()[1], data)
        self.assertEqual(page.driver.current_url, address)
        page.click("btn-share")
        self.answer("cancel")
        self.assertRegex(page.message(), r"^No link: it would be \d+\.\d MB long, more than browsers open \(2 MB\)\.$")
        self.assertEqual(page.driver.current_url, address)


class Playback(WorkCase):
    def setUp(self):
        super().setUp()
        # A, B, the two circles and C; then C and A chosen, their line pending.
        self.page.open_bytes(desktop_bytes("Circ(pA,pB)\nCirc(pB,pA)\nPoint(cAB,cBA)\n"), "three.tsm")
        self.page.tap(0.5, -H)
        self.page.tap(0, 0)
        for _ in range(3):
            if self.page.pending_text() != "Line(pA,pC)":
                self.page.right_press(0, 0)
        self.assertEqual(self.page.pending_text(), "Line(pA,pC)")

    def later_rows(self):
        return [n for n, *_ in self.page.js(
            "return [...document.querySelectorAll('#steps li[data-later=\"1\"]')].map(li => [Number(li.dataset.step)])")]

    def drawn(self, x, y):
        return self.page.pixel(x, y) != [0, 0, 0]

    def test_the_slider_its_track_and_keys_move_playback(self):
        page = self.page
        slider = page.driver.find_element(By.ID, "play-slider")
        self.assertEqual(page.text("play-count"), "Step 5 of 5")
        self.assertTrue(self.drawn(0.5, -H) and self.drawn(0.25, -H / 2))
        slider.send_keys(Keys.HOME)
        page.settle()
        self.assertEqual(page.text("play-count"), "Step 1 of 5")
        # Neither the chosen C nor the pending line, nor anything after A.
        self.assertFalse(self.drawn(0.5, -H))
        self.assertFalse(self.drawn(0.25, -H / 2))
        self.assertFalse(self.drawn(-1, 0))  # on the circle about A
        self.assertTrue(self.drawn(0, 0))
        self.assertEqual(self.later_rows(), [2, 3, 4, 5])
        slider.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        page.settle()
        self.assertEqual(page.text("play-count"), "Step 3 of 5")
        self.assertTrue(self.drawn(-1, 0))
        self.assertFalse(self.drawn(0.25, -H / 2))  # (C lies on the circle about A, drawn now)
        # The track: a press at its right end shows every step again.
        rect = page.js("return document.getElementById('play-slider').getBoundingClientRect().toJSON()")
        ActionChains(page.driver).move_to_element_with_offset(slider, int(rect["width"] / 2) - 2, 0).click().perform()
        page.settle()
        self.assertEqual(page.text("play-count"), "Step 5 of 5")
        self.assertEqual(self.later_rows(), [])
        self.assertTrue(self.drawn(0.25, -H / 2))
        # The choice was kept through it all.
        self.assertEqual(page.pending_text(), "Line(pA,pC)")

    def test_keys_in_the_drawing_step_playback_and_changes_wait_for_the_last_step(self):
        page = self.page
        canvas = page.driver.find_element(By.ID, "drawing")
        page.js("document.getElementById('drawing').focus()")
        # The left arrow has no given point to move (C is chosen first).
        for keys, shown in [((Keys.HOME,), 1), ((Keys.ARROW_RIGHT,), 2), ((Keys.END,), 5), ((Keys.ARROW_LEFT,), 4),
                            ((Keys.ARROW_LEFT, Keys.ARROW_LEFT), 2)]:
            with self.subTest(keys=keys):
                canvas.send_keys(*keys)
                self.assertEqual(page.text("play-count"), f"Step {shown} of 5")
        # A press, the panel's buttons and Enter change nothing now, and say why.
        page.tap(1, 0)
        self.assertEqual(page.message(), LOCKED)
        canvas.send_keys(Keys.ENTER)
        self.assertEqual(page.step_count(), 5)
        self.assertTrue(page.js("return document.getElementById('btn-construct').disabled"))
        page.js("document.getElementById('objects').querySelector('li[data-step=\"4\"]').click()")
        self.assertEqual(page.message(), LOCKED)
        # Esc leaves playback with the choice as it was; then it clears.
        canvas.send_keys(Keys.ESCAPE)
        self.assertEqual(page.text("play-count"), "Step 5 of 5")
        self.assertEqual(page.pending_text(), "Line(pA,pC)")
        canvas.send_keys(Keys.HOME, Keys.END, Keys.ENTER)
        wait_for("the line", lambda: page.step_count() == 6)
        page.tap(0, 0)
        canvas.send_keys(Keys.ESCAPE)
        self.assertEqual(page.js("return document.querySelectorAll('#steps li[aria-selected=\"true\"]').length"), 0)

    def test_playback_shows_a_tools_use_whole(self):
        page = self.page
        page.open_file(os.path.join(test_page.DATA, "groups.tsm"))
        self.assertEqual(page.text("play-count"), "Step 7 of 7")
        # Steps 3..7 are one use of a tool: its hidden insides are no step of
        # their own, for the buttons, the keys and the slider alike.
        for button, shown in [("play-previous", 2), ("play-next", 7), ("play-previous", 2), ("play-first", 1),
                              ("play-next", 2), ("play-next", 7)]:
            with self.subTest(button=button, shown=shown):
                page.click(button)
                self.assertEqual(page.text("play-count"), f"Step {shown} of 7")
        page.js("document.getElementById('drawing').focus()")
        page.driver.find_element(By.ID, "drawing").send_keys(Keys.ARROW_LEFT)
        self.assertEqual(page.text("play-count"), "Step 2 of 7")
        slider = page.driver.find_element(By.ID, "play-slider")
        slider.send_keys(Keys.ARROW_RIGHT)
        page.settle()
        self.assertEqual(page.text("play-count"), "Step 7 of 7")


class RightButton(WorkCase):
    def test_the_right_button_toggles_in_every_tool(self):
        page = self.page
        for tool in ("arrow", "cross", "hand", "magnifier"):
            with self.subTest(tool=tool):
                page.load()
                self.discard_offer()
                page.tap(0, 0)
                page.tap(1, 0)
                self.assertEqual(page.pending_text(), "Line(pA,pB)")
                page.click(f"tool-{tool}")
                view = page.js("const d = document.getElementById('drawing').dataset; return [d.scale, d.cx, d.cy]")
                page.right_press(0.3, 0.7)
                self.assertEqual(page.pending_text(), "Circ(pA,pB)")
                self.assertEqual(page.step_count(), 2)
                # Neither zoomed nor shifted.
                self.assertEqual(page.js(
                    "const d = document.getElementById('drawing').dataset; return [d.scale, d.cx, d.cy]"), view)


class SlowModule(QuietHandler):
    """Sends the module's WebAssembly only after a while, as a slow network does."""

    def do_GET(self):
        if self.path.endswith(".wasm"):
            time.sleep(2.5)
        super().do_GET()


class Start(unittest.TestCase):
    def test_opened_from_disk_it_says_what_to_do(self):
        driver = browser().driver
        driver.get("file://" + os.path.join(test_page.SITE, "index.html"))
        wait_for("the page to give up", lambda: driver.execute_script("return document.body.dataset.ready") == "error")
        message = driver.execute_script("return document.getElementById('status-msg').textContent")
        self.assertIn("cannot start from a file on disk", message)
        self.assertIn("python3 -m http.server", message)
        self.assertTrue(driver.execute_script("return document.getElementById('btn-new').disabled"))

    def test_while_the_module_loads_the_controls_are_disabled(self):
        slow = Site(test_page.SITE, SlowModule)
        try:
            driver = browser().driver
            driver.get("about:blank")
            driver.get(slow.url)
            seen = driver.execute_script("""
                return {ready: document.body.dataset.ready || '',
                        message: document.getElementById('status-msg').textContent,
                        enabled: [...document.querySelectorAll('button, input')].filter(c => !c.disabled).map(c => c.id)};
            """)
            self.assertEqual(seen, {"ready": "", "message": "Loading…", "enabled": []})
            wait_for("the page to start", lambda: driver.execute_script("return document.body.dataset.ready") == "1")
            self.assertEqual(driver.execute_script("return document.getElementById('status-msg').textContent"), "")
            self.assertFalse(driver.execute_script("return document.getElementById('btn-new').disabled"))
            self.assertTrue(driver.execute_script("return document.getElementById('btn-construct').disabled"))
        finally:
            slow.close()


class HostileTexts(WorkCase):
    def test_a_hostile_exercise_stays_in_its_box(self):
        page = self.page
        title = "\u202eW" + "W" * 3000
        exercise = {"version": 1, "title": title, "statement": "Construct " * 20000,
                    "start": {"given": [[0, 0], [1, 0]], "steps": []},
                    "reference": [[1, 2, 2]], "goal": [3], "hints": ["\u202eHint" + "H" * 5000]}
        path = os.path.join(test_page.work.name, "hostile.tsme")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(exercise, f)
        self.assertEqual(len(exercise["statement"]), 200_000)
        for width, height in ((1280, 800), (800, 900)):
            with self.subTest(size=(width, height)):
                browser().resize(width, height)
                page.load()
                self.discard_offer()
                page.open_file(path)
                self.assertEqual(page.text("exercise-title"), title)
                page.show_hint()
                boxes = page.js("""
                    const box = id => { const e = document.getElementById(id), r = e.getBoundingClientRect();
                        return {bottom: r.bottom, right: r.right, scrolls: e.scrollHeight > e.clientHeight,
                                wide: e.scrollWidth > e.clientWidth + 1, dir: e.dir,
                                bidi: getComputedStyle(e).unicodeBidi}; };
                    return {title: box('exercise-title'), statement: box('exercise-statement'),
                            hint: box('exercise-hint'), construct: box('btn-construct'),
                            page: [document.documentElement.scrollWidth, document.documentElement.scrollHeight,
                                   innerWidth, innerHeight]};
                """)
                scroll_width, scroll_height, inner_width, inner_height = boxes["page"]
                self.assertLessEqual(scroll_width, inner_width, boxes)
                self.assertLessEqual(scroll_height, inner_height, boxes)
                self.assertTrue(boxes["statement"]["scrolls"], boxes)
                for name in ("title", "statement", "hint"):
                    self.assertFalse(boxes[name]["wide"], (name, boxes))
                    self.assertLessEqual(boxes[name]["right"], inner_width, (name, boxes))
                    self.assertEqual((boxes[name]["dir"], boxes[name]["bidi"]), ("auto", "isolate"), name)
                # The panel's buttons are still in reach, inside the window.
                self.assertTrue(page.driver.find_element(By.ID, "btn-construct").is_displayed())
                page.js("document.getElementById('btn-construct').scrollIntoView({block: 'nearest'})")
                construct = page.js("return document.getElementById('btn-construct').getBoundingClientRect().bottom")
                self.assertLessEqual(construct, inner_height)
        browser().resize(1280, 800)


class StaleTexts(WorkCase):
    def test_a_refusal_and_a_hover_text_go_with_the_next_change(self):
        page = self.page
        page.choose_exercise("05-midpoint.tsme")
        self.press_steps(EUCLID_I_1_PRESSES[:1])
        # The same circle again is refused, and said.
        page.tap(0, 0)
        page.tap(1, 0)
        page.right_press(1, 0)
        self.assertEqual(page.pending_text(), "Circ(pA,pB)")
        page.js("document.getElementById('btn-construct').click()")
        self.assertEqual(page.message(), "Not added: the same as cAB, step 3.")
        # The next change (a choice) and it is gone.
        page.tap(1, 0)
        self.assertEqual(page.message(), "")
        page.tap(0, 0)
        for _ in range(3):
            if page.pending_text() != "Circ(pB,pA)":
                page.right_press(0, 0)
        self.assertEqual(page.pending_text(), "Circ(pB,pA)")
        # The mouse rests on the pending circle; once it is made, the status
        # bar names the step there, no longer the pending description.
        page.hover(1, 1)
        self.assertEqual(page.text("status-obj"), "Circ(pB,pA)")
        page.tap(1, 1)
        wait_for("the circle", lambda: page.step_count() == 4)
        page.settle()
        self.assertEqual(page.text("status-obj"), "cBA")


def main():
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--site", default=test_page.SITE)
    parser.add_argument("--cli", default=test_page.CLI)
    args, rest = parser.parse_known_args()
    test_page.SITE, test_page.CLI = os.path.abspath(args.site), os.path.abspath(args.cli)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
