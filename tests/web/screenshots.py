#!/usr/bin/python3
"""Pictures of the page to look at: a construction, a drag under way, an
exercise solved, tablet-sized windows, a zoom over many prospective objects, a
printed page, phones and a touch tablet built on with taps, the relations of
the nine-point circle on a desktop and a phone, the input bar and Place
Point on a desktop and a phone, a compound tool in use on a desktop and a
phone, and a second visit without a network. Not a
test; writes PNGs.

Usage: /usr/bin/python3 tests/web/screenshots.py OUT-DIR [--site build-web/site] [--cli build/cli/tesmar-cli] [--language de]
"""
import argparse
import base64
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import ROOT, ActionBuilder, Browser, Page, Site, build  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from test_page import EUCLID_I_1_PRESSES, H  # noqa: E402
from test_offline import MIDPOINT, SubPath  # noqa: E402
from test_touch import Touch as TouchPage  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    parser.add_argument("--cli", default=os.path.join(ROOT, "build", "cli", "tesmar-cli"))
    parser.add_argument("--language", default=None, help="the browser's language, as de or fr")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    site = Site(args.site)
    browser = Browser(1280, 800, language=args.language)
    page = Page(browser, site)
    shot = lambda name: browser.driver.save_screenshot(os.path.join(args.out, name + ".png"))  # noqa: E731
    try:
        page.load()
        build(page, EUCLID_I_1_PRESSES)
        page.tap(0.5, -H)  # C chosen, as one does before moving on
        shot("construction")

        # B held half-way through a drag.
        actions = ActionBuilder(page.driver, mouse=page.pointer("mouse"))
        page._at(actions, 1, 0)
        actions.pointer_action.pointer_down()
        for t in range(1, 6):
            actions.pointer_action.pause(0.05)
            page._at(actions, 1 + 0.1 * t, 0.08 * t)
        actions.perform()
        page.settle()
        shot("drag")
        actions = ActionBuilder(page.driver, mouse=page.pointer("mouse"))
        actions.pointer_action.pointer_up()
        actions.perform()

        page.load()
        page.choose_exercise("05-midpoint.tsme")
        build(page, MIDPOINT)
        shot("exercise-solved")

        for width, height in ((768, 1024), (600, 900)):
            browser.resize(width, height)
            page.load()
            build(page, EUCLID_I_1_PRESSES)
            shot(f"tablet-{width}x{height}")

        # A zoom over hundreds of prospective lines and circles, and over
        # thousands of lettered points (the scales it zooms to lack their
        # pictures of letters at first): the canvas in the frame after a
        # wheel notch (drawn scaled) and once the view has rested (drawn sharp
        # again), at a desktop's and a phone's size.
        many_points = "".join(f"Give({(i * 0.618034) % 1 * 3 - 1:.4f},{(i * 0.414214) % 1 * 2 - 1:.4f})\n"
                              for i in range(30))
        dense_points = "".join(f"Give({-1.8 + (i * 0.618034) % 1 * 4.5:.4f},{-1.2 + (i * 0.414214) % 1 * 2.5:.4f})\n"
                               for i in range(4000))
        for what, points, switches in (("", many_points, ("points", "lines", "circles")),
                                       ("dense-", dense_points, ("points",))):
            many_file = os.path.join(args.out, "points.tsm")
            subprocess.run([args.cli, "build", "-", "-o", many_file], input=points.encode(), check=True)
            with open(many_file, "rb") as f:
                many = f.read()
            for name, width, height in (("desktop", 1280, 800), ("phone", 390, 700)):
                browser.resize(width, height)
                page.load()
                page.open_bytes(many, "points.tsm")
                for switch in switches:
                    page.click(f"show-{switch}")
                time.sleep(0.3)
                x, y = page.to_viewport(0.3, 0.2)
                for notch in range(3):
                    page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                        "type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": -100})
                    drawn = page.driver.execute_async_script("""
                        const done = arguments[arguments.length - 1];
                        requestAnimationFrame(() => done(document.getElementById('drawing').toDataURL()));
                    """)
                with open(os.path.join(args.out, f"zoom-{what}{name}-scaled.png"), "wb") as f:
                    f.write(base64.b64decode(drawn.split(",", 1)[1]))
                time.sleep(0.5)
                shot(f"zoom-{what}{name}-rested")

        # The printed page: the PDF chromium prints, as a picture.
        browser.resize(1280, 800)
        page.load()
        build(page, EUCLID_I_1_PRESSES)
        pdf = os.path.join(args.out, "printed.pdf")
        with open(pdf, "wb") as f:
            f.write(base64.b64decode(page.driver.execute_cdp_cmd("Page.printToPDF", {})["data"]))
        subprocess.run(["pdftoppm", "-png", "-r", "50", "-singlefile", pdf, os.path.join(args.out, "printed")],
                       check=True)

        # Phones and a touch tablet, Euclid's triangle built with taps.
        touch = TouchPage(browser, site)
        for name, width, height in (("phone-portrait", 375, 667), ("phone-landscape", 667, 375),
                                    ("tablet-touch", 1024, 768)):
            touch.emulate(width, height)
            touch.load()
            if touch.js("return document.getElementById('panel-toggle').getAttribute('aria-expanded')") == "false":
                touch.tap_control("panel-toggle")
            for text, chosen, at in EUCLID_I_1_PRESSES:
                for p in chosen:
                    touch.tap_plane(*p)
                    time.sleep(0.45)
                for _ in range(3):
                    if touch.pending_text() == text:
                        break
                    touch.tap_control("btn-toggle")
                touch.tap_plane(*at, off=(0, 12))
            shot(name)
            if touch.reach("panel-toggle"):
                touch.tap_control("panel-toggle")
                shot(name + "-folded")
        # The nine-point circle's relations, its row chosen, on a phone and
        # on a desktop.
        ninepoint = os.path.join(args.out, "ninepoint.tsm")
        subprocess.run([args.cli, "build", os.path.join(ROOT, "tests", "data", "relations", "ninepoint.txt"),
                        "-o", ninepoint], check=True)
        circle = "F, I, L, S, T, U, Y, \\ and _ lie on one circle — always"

        def on_screen(shown):
            """The desktop's window for the page, a phone's touch screen for touch."""
            if shown is page:
                page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
                page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
            else:
                touch.emulate(375, 667)

        for name, shown in (("relations-phone", touch), ("relations-desktop", page)):
            on_screen(shown)
            shown.load()
            shown.open_file(ninepoint)
            for _ in range(3):
                shown.click("btn-zoom-out")
            shown.click("btn-relations")
            shown.js("""
                for (const b of document.querySelectorAll('#relations-list button'))
                    if (b.textContent === arguments[0]) { b.click(); b.scrollIntoView({block: 'center'}); }""", circle)
            shown.settle()
            shot(name)
        on_screen(page)

        # The input bar in use on a desktop and a phone: completions offered,
        # an error with its column, and Place Point for B.
        for name, shown in (("input-desktop", page), ("input-phone", touch)):
            on_screen(shown)
            shown.load()
            # On a phone the bar is in the sheet.
            if shown.js("return document.getElementById('panel-toggle').getAttribute('aria-expanded')") == "false":
                shown.click("panel-toggle")
            shown.click("input-line")
            ActionChains(shown.driver).send_keys("Circ(pA,pB)", Keys.ENTER, "Circ(pB,pA)", Keys.ENTER,
                                                 "Line(p").perform()
            shown.settle()
            shot(name)
            ActionChains(shown.driver).send_keys("Z)", Keys.ENTER).perform()
            shown.settle()
            shot(name + "-error")
            shown.js("document.querySelector('#steps li[data-step=\"2\"]').click()")
            shown.settle()
            shown.click("btn-place")
            shown.settle()
            shot(name + "-place")
            shown.click("place-cancel")
        on_screen(page)

        # A perpendicular bisector being made with the Tools menu on a
        # desktop and a phone: the menu open, then both inputs chosen with
        # the preview drawn and the prompt shown.
        for name, shown in (("tool-desktop", page), ("tool-phone", touch)):
            on_screen(shown)
            shown.load()
            shown.click("btn-tools")
            shown.settle()
            shot(name + "-menu")
            shown.driver.find_element(By.CSS_SELECTOR, "#tool-menu .tool-item[data-tool='PerpBisector']").click()
            kind = "touch" if shown is touch else "mouse"
            shown.tap(0, 0, kind)
            shown.tap(1, 0, kind)
            shot(name)
            shown.click("btn-tool-cancel")
        on_screen(page)

        # The second visit with the network cut: served from a sub-path, the
        # server shut down once the worker has kept the site.
        served = SubPath(args.site)
        try:
            offline = Page(browser, served)
            offline.load()
            browser.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                navigator.serviceWorker.ready.then(() => done(), () => done());
            """)
            served.server.close()
            served.server = None
            offline.load()
            offline.choose_exercise("05-midpoint.tsme", on_question=lambda: None)
            build(offline, MIDPOINT)
            shot("offline-second-visit")
        finally:
            served.close()
    finally:
        browser.close()
        site.close()
    print("written:", ", ".join(sorted(os.listdir(args.out))))


if __name__ == "__main__":
    main()
