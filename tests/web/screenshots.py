#!/usr/bin/python3
"""Pictures of the page to look at: a construction, a drag under way, an
exercise solved, and tablet-sized windows. Not a test; writes PNGs.

Usage: /usr/bin/python3 tests/web/screenshots.py OUT-DIR [--site build-web/site]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import ROOT, ActionBuilder, Browser, Page, Site  # noqa: E402
from test_page import EUCLID_I_1_PRESSES, H  # noqa: E402


def build(page, presses):
    for text, chosen, at in presses:
        for p in chosen:
            page.tap(*p)
        for _ in range(3):
            if page.pending_text() == text:
                break
            page.right_press(*chosen[-1])
        page.tap(*at)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    site = Site(args.site)
    browser = Browser(1280, 800)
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
        build(page, [("Circ(pA,pB)", [(0, 0), (1, 0)], (0, 1)), ("Circ(pB,pA)", [(1, 0), (0, 0)], (1, 1)),
                     ("Point(cAB,cBA)", [(0.5, -H)], (0.5, -H)), ("Point(cBA,cAB)", [(0.5, H)], (0.5, H)),
                     ("Line(pC,pD)", [(0.5, -H), (0.5, H)], (0.5, 1.5)), ("Line(pA,pB)", [(0, 0), (1, 0)], (-1.5, 0)),
                     ("Point(lAB,lCD)", [(0.5, 0)], (0.5, 0))])
        shot("exercise-solved")

        for width, height in ((768, 1024), (600, 900)):
            browser.resize(width, height)
            page.load()
            build(page, EUCLID_I_1_PRESSES)
            shot(f"tablet-{width}x{height}")
    finally:
        browser.close()
        site.close()
    print("written:", ", ".join(sorted(os.listdir(args.out))))


if __name__ == "__main__":
    main()
