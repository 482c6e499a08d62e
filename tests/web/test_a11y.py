#!/usr/bin/python3
"""The page audited by axe-core (tests/web/package.json pins it; npm install
in tests/web) in headless chromium: the first view, a construction, an
exercise, the dialogs open, and a phone's layout, with no violation.

Usage: /usr/bin/python3 tests/web/test_a11y.py [--site DIR] [unittest args]
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Page, Shared, build, main, wait_for  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from test_page import EUCLID_I_1_PRESSES  # noqa: E402

AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core", "axe.min.js")


def setUpModule():
    if not os.path.isfile(AXE):
        raise RuntimeError(f"no axe-core at {AXE} (npm install in tests/web)")
    Shared.start()


def tearDownModule():
    Shared.stop()


class Audit(unittest.TestCase):
    def setUp(self):
        self.page = Page(Shared.browser, Shared.site)
        self.page.load()

    def violations(self):
        with open(AXE) as f:
            source = f.read()
        # The page's policy allows no script from elsewhere: the driver puts
        # axe in, which the policy does not govern.
        self.page.js(source + "\n;window.__axe = axe;")
        found = self.page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            window.__axe.run(document).then(r => done(r.violations.map(v =>
                [v.id, v.nodes.map(n => n.target.join(' ')).slice(0, 5)]))).catch(e => done([['error', String(e)]]));
        """)
        return found

    def build(self):
        build(self.page, EUCLID_I_1_PRESSES)
        self.page.tap(0.5, -0.8660254)  # C chosen: the chosen row's colours

    def test_every_view_has_no_violation(self):
        page = self.page
        with self.subTest(view="first"):
            self.assertEqual(self.violations(), [])
        with self.subTest(view="construction"):
            self.build()
            self.assertEqual(page.js("return document.querySelectorAll('#steps li[aria-selected=true]').length"), 1)
            self.assertEqual(self.violations(), [])
        with self.subTest(view="relations"):
            page.click("btn-relations")
            wait_for("the relations", lambda: page.js(
                "return document.getElementById('relations').dataset.current === '1'"))
            # Euclid's triangle holds nothing beyond how it is made: the note.
            self.assertNotEqual(page.text("relations-note"), "")
            self.assertEqual(self.violations(), [])
            page.click("btn-relations")
        with self.subTest(view="export dialog"):
            page.click("btn-export")
            self.assertEqual(self.violations(), [])
            page.click("export-close")
        with self.subTest(view="input bar"):
            page.click("input-line")
            ActionChains(page.driver).send_keys("Line(p").perform()
            page.settle()
            self.assertFalse(page.js("return document.getElementById('input-completions').hidden"))
            self.assertEqual(self.violations(), [])
            ActionChains(page.driver).send_keys("Z)", Keys.ENTER).perform()
            page.settle()
            self.assertTrue(page.text("input-message").startswith("Column "))
            self.assertEqual(self.violations(), [])
        with self.subTest(view="place point"):
            page.click("btn-clear")
            page.tap(1, 0)
            page.click("btn-place")
            self.assertTrue(page.js("return document.getElementById('place-dialog').open"))
            self.assertEqual(self.violations(), [])
            page.click("place-cancel")
        with self.subTest(view="compound tools"):
            page.click("btn-tools")
            self.assertFalse(page.js("return document.getElementById('tool-menu').hidden"))
            self.assertEqual(self.violations(), [])
            page.driver.find_element(By.CSS_SELECTOR, "#tool-menu .tool-item[data-tool='PerpBisector']").click()
            page.tap(0, 0)
            self.assertFalse(page.js("return document.getElementById('tool-use').hidden"))
            self.assertEqual(self.violations(), [])
            page.click("btn-tool-cancel")
        with self.subTest(view="exercise list"):
            page.click("btn-exercises")
            self.assertEqual(self.violations(), [])
            page.click("exercise-list-close")
        with self.subTest(view="exercise"):
            # The construction is unsaved: the page asks first, and the
            # question is audited too.
            asked = []
            page.choose_exercise("05-midpoint.tsme",
                                 on_question=lambda: asked.append(self.violations()))
            self.assertEqual(asked, [[]])
            page.show_hint()
            self.assertEqual(self.violations(), [])

    def test_the_offer_of_kept_work_has_no_violation(self):
        page = self.page
        self.build()
        page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            import('./keep.js').then(m => m.kept()).then(() => done());
        """)
        page.load()
        wait_for("the offer", lambda: page.js("return !document.getElementById('restore-offer').hidden"))
        try:
            self.assertEqual(self.violations(), [])
        finally:
            page.click("restore-no")

    def test_a_phones_layout_has_no_violation(self):
        driver = self.page.driver
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 375, "height": 667, "deviceScaleFactor": 2, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        try:
            self.page.load()
            self.assertTrue(self.page.js("return matchMedia('(pointer: coarse)').matches"))
            self.assertEqual(self.violations(), [])
            self.page.click("panel-toggle")
            self.assertEqual(self.violations(), [])
        finally:
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


if __name__ == "__main__":
    main()
