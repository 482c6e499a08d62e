#!/usr/bin/python3
"""The page's compound tools with real clicks, taps and keys, in headless
chromium: a perpendicular bisector made through the Tools menu, its prompts
seen and its preview drawn, saves the bytes `tesmar-cli build` writes for
the same use; Esc and Cancel end a use and leave the steps; an exercise
shows the tools it does not offer as disabled, with why.

Usage: /usr/bin/python3 tests/web/test_tools.py [--site DIR] [--cli CLI] [unittest args]
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Page, Shared, main  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from test_keys import desktop_bytes  # noqa: E402


def setUpModule():
    Shared.start()


def tearDownModule():
    Shared.stop()


class Tools(unittest.TestCase):
    def setUp(self):
        self.page = Page(Shared.browser, Shared.site)
        self.page.load()

    def menu(self):
        """The menu's entries as shown: [(name, disabled, text)]; None while closed."""
        return self.page.js("""
            const m = document.getElementById('tool-menu');
            return m.hidden ? null : [...m.querySelectorAll('.tool-item')].map(
                e => [e.dataset.tool, e.getAttribute('aria-disabled') === 'true', e.textContent]);
        """)

    def choose(self, name):
        self.page.click("btn-tools")
        self.page.driver.find_element(By.CSS_SELECTOR, f"#tool-menu .tool-item[data-tool='{name}']").click()
        self.page.settle()

    def prompt(self):
        return self.page.text("tool-prompt")

    def bar_shown(self):
        return self.page.js("return !document.getElementById('tool-use').hidden")

    def test_a_perpendicular_bisector_made_through_the_menu_saves_the_windows_bytes(self):
        expected = desktop_bytes("PerpBisector(pA,pB)\n")
        for kind in ("mouse", "touch"):
            with self.subTest(kind=kind):
                page = self.page
                page.load()
                self.assertFalse(self.bar_shown())
                page.click("btn-tools")
                entries = self.menu()
                titles = {name: text for name, _, text in entries}
                self.assertEqual(titles["PerpBisector"], "Perpendicular bisector")
                self.assertTrue(all(not disabled for _, disabled, _ in entries), entries)
                page.click("btn-tools")
                self.assertIsNone(self.menu(), "the button closes its menu too")

                self.choose("PerpBisector")
                self.assertIsNone(self.menu())
                self.assertTrue(self.bar_shown())
                self.assertEqual(page.text("tool-use-title"), "Perpendicular bisector")
                first = self.prompt()
                self.assertIn("Perpendicular bisector", first)
                self.assertEqual(page.text("pending-text"), first, "the pending box says it too")
                on_bisector = page.pixel(0.5, 1.5)

                page.tap(0, 0, kind)
                second = self.prompt()
                self.assertNotEqual(second, first)
                self.assertTrue(self.bar_shown())
                self.assertEqual(page.step_count(), 2)
                page.tap(1, 0, kind)
                # Every input there: the preview, the bisector x = 0.5, is
                # drawn before anything is made.
                self.assertNotEqual(self.prompt(), second)
                self.assertEqual(page.step_count(), 2)
                self.assertNotEqual(page.pixel(0.5, 1.5), on_bisector, "the preview is drawn")

                page.tap(-1.3, 1.1, kind)
                self.assertFalse(self.bar_shown(), "the press constructed and ended the use")
                self.assertEqual(self.prompt(), "")
                self.assertGreater(page.step_count(), 2)
                self.assertEqual(page.save()[1], expected)
                self.assertEqual(page.seen()["errors"], [])

    def test_the_menu_works_by_keyboard(self):
        page = self.page
        page.driver.find_element(By.ID, "btn-tools").send_keys(Keys.ENTER)
        page.settle()
        entries = self.menu()
        self.assertIsNotNone(entries)
        focused = lambda: page.js("return document.activeElement.dataset.tool || document.activeElement.id")  # noqa: E731
        self.assertEqual(focused(), entries[0][0], "the first entry takes the focus")
        ActionChains(page.driver).send_keys(Keys.END).perform()
        self.assertEqual(focused(), entries[-1][0])
        ActionChains(page.driver).send_keys(Keys.ARROW_DOWN).perform()
        self.assertEqual(focused(), entries[0][0], "the arrows go round")
        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        self.assertIsNone(self.menu())
        self.assertEqual(focused(), "btn-tools", "Esc gives the focus back to the button")

        page.driver.find_element(By.ID, "btn-tools").send_keys(Keys.ENTER)
        index = [name for name, _, _ in self.menu()].index("PerpBisector")
        ActionChains(page.driver).send_keys(*([Keys.ARROW_DOWN] * index), Keys.ENTER).perform()
        page.settle()
        self.assertTrue(self.bar_shown())
        self.assertEqual(page.text("tool-use-title"), "Perpendicular bisector")
        page.tap(0, 0)
        page.tap(1, 0)
        # Enter constructs the complete use, as its prompt says.
        ActionChains(page.driver).send_keys(Keys.ENTER).perform()
        page.settle()
        self.assertFalse(self.bar_shown())
        self.assertEqual(page.save()[1], desktop_bytes("PerpBisector(pA,pB)\n"))

    def test_escape_and_cancel_end_a_use_and_keep_the_steps(self):
        page = self.page
        for how in ("Escape", "Cancel"):
            with self.subTest(how=how):
                self.choose("PerpBisector")
                page.tap(0, 0)
                page.tap(1, 0)
                self.assertTrue(self.bar_shown())
                if how == "Escape":
                    ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
                else:
                    page.click("btn-tool-cancel")
                page.settle()
                self.assertFalse(self.bar_shown())
                self.assertEqual(self.prompt(), "")
                self.assertEqual(page.step_count(), 2)
                # A press now chooses as before: no construction.
                page.tap(-1.3, 1.1)
                self.assertEqual(page.step_count(), 2)

    def test_an_exercise_shows_the_tools_it_does_not_offer_disabled(self):
        page = self.page
        page.choose_exercise("17-square-on-diagonal.tsme")
        page.click("btn-tools")
        entries = {name: (disabled, text) for name, disabled, text in self.menu()}
        self.assertEqual({name for name, (disabled, _) in entries.items() if not disabled},
                         {"PerpBisector", "Midpoint"})
        disabled, text = entries["Reflect"]
        why = "Reflect is not one of this exercise's tools."
        self.assertIn(why, text)
        item = page.driver.find_element(By.CSS_SELECTOR, "#tool-menu .tool-item[data-tool='Reflect']")
        self.assertEqual(item.get_attribute("title"), why)
        item.click()
        page.settle()
        self.assertFalse(self.bar_shown(), "a tool the exercise does not offer starts nothing")
        self.assertEqual(page.text("status-msg"), why)
        page.driver.find_element(By.CSS_SELECTOR, "#tool-menu .tool-item[data-tool='PerpBisector']").click()
        page.settle()
        self.assertTrue(self.bar_shown())


if __name__ == "__main__":
    main()
