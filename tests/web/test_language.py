#!/usr/bin/python3
"""The page in the user's language, its help and the settings it keeps, in
headless chromium with real events.

A German and a French browser find none of the English page's texts (labels,
buttons, tooltips, aria-labels, dialogs) in place; the switch changes the
language in place and is kept across a reload; F1 and Help open the manual in
the page's language, About shows the version; the switches, the view and the
playback interval come back after a reload, and kept settings that make no
sense leave the page's defaults.

Usage: /usr/bin/python3 tests/web/test_language.py [--site DIR] [unittest args]
"""
import json
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import ROOT, Browser, Page, Shared, build, main, wait_for  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402

# Every text of the page where a user meets it: the text of each element
# (the step list and the pending box hold the construction's own labels, a
# list of languages names each in its own), its tooltip and its aria-label,
# keyed by where it stands.
TEXTS = """
const texts = {};
const skip = (e) => e.closest('#steps, #pending, option, script, style');
let n = 0;
for (const e of document.body.querySelectorAll('*')) {
  const at = (e.id || e.tagName) + '#' + (n++);
  if (!skip(e)) {
    const own = [...e.childNodes].filter((c) => c.nodeType === Node.TEXT_NODE)
      .map((c) => c.textContent).join(' ').trim();
    if (own) texts[at + ' text'] = own;
  }
  if (e.title) texts[at + ' title'] = e.title;
  if (e.getAttribute('aria-label')) texts[at + ' aria-label'] = e.getAttribute('aria-label');
}
const select = document.getElementById('language');
texts['language chosen'] = select.selectedOptions[0].textContent;
return texts;
"""

# Names, symbols and words a language shares with English.
SHARED_WORDS = {"Tesmar", "PNG", "SVG", "Zoom", "Pause", "Version", "Esc", "ms", "OK"}
SHARED_WITH = {"de": {"Hand"}, "fr": {"Points", "Ctrl", "Relations"}}


def english_words(text, language):
    return [w for w in re.findall(r"[A-Za-z]{2,}", text) if w not in SHARED_WORDS | SHARED_WITH[language]]


def version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(Tesmar VERSION ([0-9.]+)", f.read()).group(1)


def exercise_titles():
    """Each shipped exercise's titles by language ("" for English), from the site's index."""
    with open(os.path.join(Shared.folder, "exercises", "index.json"), encoding="utf-8") as f:
        pack = json.load(f)["exercises"]
    return {entry["file"]: dict(entry["titles"], **{"": entry["title"]}) for entry in pack}


def setUpModule():
    Shared.start()


def tearDownModule():
    Shared.stop()


def open_dialogs(page):
    """The texts of the page with each dialog open, by its name; each is
    closed with Esc again."""
    seen = {}
    for button, dialog in (("btn-about", "about-dialog"), ("btn-export", "export-dialog")):
        page.click(button)
        wait_for(f"{dialog} to open", lambda: page.js(f"return document.getElementById('{dialog}').open"))
        seen[dialog] = page.js(TEXTS)
        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        wait_for(f"{dialog} to close", lambda: not page.js(f"return document.getElementById('{dialog}').open"))
    return seen


class Languages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        page = Page(Shared.browser, Shared.site)
        page.load()
        page.settle()
        cls.english = page.js(TEXTS)
        cls.english_dialogs = open_dialogs(page)

    def test_a_german_and_a_french_browser_find_no_english_text(self):
        for language, undo in (("de", "Rückgängig"), ("fr", "Annuler")):
            with self.subTest(language=language):
                browser = Browser(language=language)
                try:
                    page = Page(browser, Shared.site)
                    page.load()
                    page.settle()
                    self.assertEqual(page.js("return document.documentElement.lang"), language)
                    self.assertEqual(page.text("btn-undo"), undo)
                    found = page.js(TEXTS)
                    pairs = [(self.english, found)]
                    dialogs = open_dialogs(page)
                    pairs += [(self.english_dialogs[name], dialogs[name]) for name in dialogs]
                    english = []
                    for before, after in pairs:
                        self.assertEqual(before.keys(), after.keys())
                        english += [(at, after[at]) for at in after
                                    if after[at] == before[at] and english_words(after[at], language)]
                    self.assertEqual(english, [])
                    self.assertEqual(page.seen()["errors"], [])
                finally:
                    browser.close()

    def test_the_switch_changes_the_language_in_place_and_is_kept(self):
        page = Page(Shared.browser, Shared.site)
        page.load()
        build(page, [("Circ(pA,pB)", [(0, 0), (1, 0)], (0, 1))])
        self.assertEqual(page.step_count(), 3)
        midpoint = self.exercise_title("05-midpoint.tsme")
        self.assertEqual(midpoint, exercise_titles()["05-midpoint.tsme"][""])
        choose = Select(page.driver.find_element(By.ID, "language"))
        choose.select_by_value("fr")
        wait_for("the page in French", lambda: page.js("return document.documentElement.lang") == "fr")
        self.assertEqual(page.text("btn-undo"), "Annuler")
        self.assertEqual(page.text("steps-title"), "Objets construits (0 D, 1 C)")
        # The core's sentences follow: the undo button names the change.
        self.assertIn("Annuler", page.js("return document.getElementById('btn-undo').title"))
        self.assertNotIn("Undo", page.js("return document.getElementById('btn-undo').title"))
        # The exercise list, made before, names the exercises in French now.
        self.assertEqual(self.exercise_title("05-midpoint.tsme"), exercise_titles()["05-midpoint.tsme"]["fr"])
        page.driver.refresh()
        wait_for("the page to start again", lambda: page.js("return document.body.dataset.ready") == "1")
        self.assertEqual(page.js("return document.documentElement.lang"), "fr")
        self.assertEqual(page.js("return document.getElementById('language').value"), "fr")
        self.assertEqual(page.text("btn-new"), "Nouveau")
        # As the browser: English here, in place again.
        Select(page.driver.find_element(By.ID, "language")).select_by_value("")
        wait_for("the page in English", lambda: page.js("return document.documentElement.lang") == "en")
        self.assertEqual(page.text("btn-undo"), "Undo")
        self.assertEqual(page.seen()["errors"], [])

    def exercise_title(self, file):
        """The title the exercise list shows for `file`; the list is closed again."""
        page = Page(Shared.browser, Shared.site)
        page.click("btn-exercises")
        selector = f'#exercise-items li[data-file="{file}"] button'
        wait_for("the exercise list", lambda: page.js("return document.querySelector(arguments[0]) !== null", selector))
        title = page.js("return document.querySelector(arguments[0]).textContent", selector)
        page.click("exercise-list-close")
        return title

    def test_help_and_f1_open_the_manual_in_the_pages_language_and_about_shows_the_version(self):
        browser = Browser(language="de")
        try:
            page = Page(browser, Shared.site)
            page.load()
            driver = page.driver
            home = driver.current_window_handle
            for press in ("button", "F1"):
                with self.subTest(press=press):
                    if press == "button":
                        page.click("btn-help")
                    else:
                        driver.find_element(By.ID, "drawing").click()
                        ActionChains(driver).send_keys(Keys.F1).perform()
                    wait_for("the manual's tab", lambda: len(driver.window_handles) == 2)
                    driver.switch_to.window([h for h in driver.window_handles if h != home][0])
                    wait_for("the manual", lambda: driver.execute_script("return document.readyState") == "complete")
                    self.assertTrue(driver.current_url.endswith("/manual/manual_de.html#page"), driver.current_url)
                    self.assertEqual(driver.execute_script("return document.documentElement.lang"), "de")
                    self.assertEqual(driver.execute_script("return document.getElementById('page').textContent"),
                                     "Im Browser")
                    driver.close()
                    driver.switch_to.window(home)
            page.click("btn-about")
            wait_for("About", lambda: page.js("return document.getElementById('about-dialog').open"))
            self.assertEqual(page.text("about-heading"), "Über Tesmar")
            self.assertEqual(page.text("about-version"), f"Version {version()}")
            self.assertEqual(page.seen()["alerts"], 0)
        finally:
            browser.close()


class Settings(unittest.TestCase):
    def setUp(self):
        self.page = Page(Shared.browser, Shared.site)

    def reload(self):
        self.page.driver.refresh()
        wait_for("the page to start again", lambda: self.page.js("return document.body.dataset.ready") == "1")
        self.page.settle()

    def state(self):
        return self.page.js("""
            const d = document.getElementById('drawing').dataset;
            return {switches: ['points', 'lines', 'circles', 'hidden'].map(
                        (n) => document.getElementById('show-' + n).getAttribute('aria-pressed')),
                    view: [Number(d.scale), Number(d.cx), Number(d.cy)],
                    interval: document.getElementById('play-interval').value};
        """)

    def test_the_switches_the_view_and_the_interval_come_back_after_a_reload(self):
        page = self.page
        page.load()
        page.settle()
        home = self.state()["view"]
        page.click("show-points")
        page.click("show-hidden")
        page.click("btn-zoom-in")
        page.click("tool-hand")
        page.drag([(0, 0), (0.3, 0.2)])
        field = page.driver.find_element(By.ID, "play-interval")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys("250", Keys.ENTER)
        page.settle()
        before = self.state()
        self.assertEqual(before["switches"], ["true", "false", "false", "true"])
        self.assertNotEqual(before["view"], home)
        self.reload()
        after = self.state()
        self.assertEqual(after["switches"], before["switches"])
        for was, now in zip(before["view"], after["view"]):
            self.assertAlmostEqual(now, was, places=9)
        self.assertEqual(after["interval"], "250")
        # Playback steps at the kept interval: two steps of 250 ms each.
        page.js("window.__stepAt = []; new MutationObserver(() => window.__stepAt.push(performance.now()))"
                ".observe(document.getElementById('play-count'), {childList: true, characterData: true, subtree: true})")
        page.click("play-play")
        wait_for("playback to end", lambda: page.js("return document.getElementById('play-play')"
                                                   ".getAttribute('aria-pressed')") == "false", timeout=10)
        times = page.js("return window.__stepAt")
        gaps = [b - a for a, b in zip(times, times[1:]) if b - a > 50]
        self.assertTrue(gaps and all(200 <= g <= 600 for g in gaps), times)
        # Zoom Reset: the next visit finds the view at home.
        page.click("btn-zoom-reset")
        self.reload()
        self.assertEqual(self.state()["view"], home)

    def test_kept_settings_that_make_no_sense_leave_the_defaults(self):
        page = self.page
        page.load()
        page.settle()
        defaults = self.state()
        # A first visit plays at the window's interval, in the window's range.
        self.assertEqual(defaults["interval"], "1000")
        self.assertEqual(page.js("const f = document.getElementById('play-interval'); return [f.min, f.max]"),
                         ["10", "60000"])
        for kept in ('{"show": {"points": "yes", "lines": 1}, "view": {"scale": -1, "cx": 0, "cy": 0},'
                     ' "language": "xx", "playInterval": "fast"}',
                     '{"view": {"scale": 1e400, "cx": "a", "cy": null}, "show": null}',
                     'not json', '[1, 2]', 'null'):
            with self.subTest(kept=kept):
                page.js("localStorage.setItem('tesmar-settings', arguments[0])", kept)
                self.reload()
                self.assertEqual(self.state(), defaults)
                self.assertEqual(page.js("return document.documentElement.lang"), "en")
                self.assertEqual(page.seen()["errors"], [])
        # An interval out of the window's range is brought into it.
        for kept, shown in ((1000000, "60000"), (3, "10")):
            with self.subTest(interval=kept):
                page.js("localStorage.setItem('tesmar-settings', JSON.stringify({playInterval: arguments[0]}))", kept)
                self.reload()
                self.assertEqual(self.state()["interval"], shown)


if __name__ == "__main__":
    main()
