#!/usr/bin/python3
"""The page's figures in headless chromium, measured with performance.now()
inside the page (run by hand; the bars are printed beside the figures):

  open      the 100,000-step chain, from the file picker's change to the end
            of the first drawing of it, on a page that has been idle for a
            second (bar 200 ms); and opened at once as the page is ready
  drag      one step of dragging A at 10,000 steps: the frame that moves A,
            derives the chain again and draws it                 (bar 16 ms)
  press     a press of the Arrow at 100,000 steps (choose D, then E, then a
            press on nothing): the pointerdown handler and the frame that
            draws its outcome                                    (bar 16 ms)
  prospective  with Points, Lines and Circles switched on, the frame that
            draws each switch and each wheel notch's frame (a zoom about
            the pointer, two notches in, two out, the view resting after
            every two) and the frame that draws the view once it rests
            (where the prospective layer was drawn scaled while the zoom
            went on): at 10,000 steps                            (bar 16 ms)
            at 100,000 steps and at 32,000 free points           (bar 50 ms)
            and, beside it, a notch's frame with the switches off; and the
            notches of a zoom in to scales not drawn before, whose pictures
            of discs and letters are drawn first
  module    tesmar-core.wasm and tesmar-core.js under gzip -9     (bar 1 MB)
  family    the family in which every object is different, at 200,
            2,000, 20,000 and 100,000 steps: open to the first drawing,
            the frames of a drag of A (up to 2,000 steps: at 20,000 a frame
            takes 1.5 s, and A, among crowding crossings, does not follow the
            pointer), and the presses at D and E

The chains are those of the window's benchmark (bench/TurnChain.h, given
points D and E), written by the native build's web_chain, as are the 32,000
free points (web_chain --free) and the family (bench/DistinctFamily.h, seed
1, the same given points: web_chain --family).

Measured (this machine, --rounds 3; wheel notch medians, all switches on /
off): at 32,000 free points 418 / 267 ms, with points drawn from pictures of
their discs, hidden points left out by the module and the prospective
circles in sight held to a length of stroke, 123 / 95 ms; with the discs
and letters of a view of more than 3,000 marks blended in script into one
layer (from pictures the canvas drew of each disc and of each letter in its
box), 96 / 68 ms (bar 50 ms: not yet met; of a notch's frame the marks
take about 45 ms, the module's scene about 17 ms and the canvas's drawing
of the base about 30 ms); with the letters' places kept for a state of the
steps (the module's scene natively 13.6 -> 5.0 ms) 90.6 / 62.4 ms, and with
the marks' pictures found without a string key for each, 83.7 / 54.8 ms
(--rounds 5); back to back with the site before both, 98.9 / 68.0 ->
83.5 / 51.7 ms; at 100,000 steps 16.9 / 14.6 ms before, 16.9 / 14.2 and then
16.0 / 16.7 after. With the notches resting after every two (the figures
since), back to back: 64.2 / 58.3 ms, the first frames at new scales
234 ms; with the prospective layer kept and drawn scaled while the zoom goes
on (its sharp frame once the view rests 26.5 ms, max 30.3), the marks
blended top down and the pictures of letters read back from tight cells,
31.9 / 50.1 ms (the notches with the switches off come first, as the page's
script warms up; later ones take 25-35 ms), the first frames at new scales
77 ms (max 104: a zoom in to scales never drawn does not meet the bar); at
100,000 steps 15.0 / 11.2 -> 14.0 / 11.5 ms, at 10,000 steps 8.3 / 5.0 ->
9.8 / 6.2 ms (their prospective layers are small and drawn as before).
With thousands of marks drawn scaled too while the zoom goes on (sharp once
the view rests, their pictures of letters for a new scale made in slices of
8 ms just after; the prospective layer sharp in a frame of its own), back to
back: at 32,000 free points the notch 28.9 -> 11.8 ms (max 100.2 -> 16.1),
with the switches off 39.2 -> 12.2 ms, the frame once the view rests 23.1 ->
25.6 ms (max 25.5 -> 47.4: the marks' sharp frame; with the switches off
0.0 -> 28.1, where the marks were drawn sharp at every notch before), and
zooming in to new scales 71.8 -> 10.6 ms (max 93.5 -> 15.5); at 10,000 and
100,000 steps as before.
With the marks kept where a switch leaves them, a change in place drawn over
frames of its own (the scene, then the prospective layer, then the marks)
and the marks blended a slice of 12 ms a frame (at rest and after such a
change), back to back: at 32,000 free points switching on 73.1 -> 28.4 ms
(113.6 on a busier run before), the frame once the view rests 27.5 -> 23.8
ms (max 31.7 -> 28.7; 57.6 on a busier run before), with the switches off
37.6 -> 13.7 ms, the notches 12.8 -> 11.8 ms (again, with a change in place
that follows another at once drawn whole: 25.3, rest 25.2 max 28.5, with
the switches off 13.3 ms); at 10,000 and 100,000 steps
as before (switching on 10.1 -> 13.1 and 16.8 -> 14.9 ms). The status bar's
line is a whole pixel high, so that the note about objects left out no
longer shrinks the drawing by one (which drew every layer anew).

The family (--rounds 2): open to the first drawing at 200 / 2,000 / 20,000 /
100,000 steps 37 / 145 / 916 / 5,330 ms (100,000: 4.4 to 6.6 s from run to
run); a drag step at 200 and 2,000 steps median 4.2 / 13.5 ms, max 22 / 130
(the frame's own time: a drag draws straight onto the canvas, which is
rasterised after the frame); the press choosing D 17 / 92 / 633 / 24 ms.
Where the open's time goes (chromium's profiler): at 20,000 steps 815 of
967 ms, at 100,000 4.1 of 4.4 s, is the canvas rasterising the strokes of
the curves in sight (charged to the drawImage that first uses a layer), in
proportion to their count; the module and the marks take tens of
milliseconds. Tried and not taken, as both change pixels: a path stroked
every 64 pieces (100,000 steps 6.6 -> 4.6-5.1 s; where curves cross, their
edges compose otherwise than in one path: 18 % of the pixels at 2,000
steps differ), and besides, the canvas read back every 1,024
curves and a curve left out where every pixel within its pen's reach
already holds its colour (3.2 s; leaving a curve out of a path changes how
the rest of that path is rasterised: 1 to 7 levels at a few dozen pixels). A
pen of 1 device pixel strokes ten times faster than one of 1.5 (the
canvas's thin line), which also changes the picture.

Usage: /usr/bin/python3 bench/web/run.py [--site build-web/site] [--chain build/bench/web_chain] [--family-only | --no-family]
"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from harness import ROOT, Browser, Page, Site, wait_for  # noqa: E402

# Before the page's own scripts: every animation frame callback is timed, and
# every pointerdown from the first capturing listener to the last listener on
# the canvas (added after the page's own, so it runs after them).
PROBES = """
window.__frames = [];
const raf = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    try { callback(t); } finally { window.__frames.push([start, performance.now()]); }
});
window.__presses = [];
window.addEventListener('pointerdown', () => { window.__pressStart = performance.now(); }, true);
"""


def gzip_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), compresslevel=9))


def open_chain(page, url_path, name):
    """Opens a file of the site through the file picker's change event; the
    time from the change to the end of the first frame after the step list
    shows it."""
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        (async () => {
            const bytes = await (await fetch(arguments[0])).arrayBuffer();
            const input = document.getElementById('file-input');
            const transfer = new DataTransfer();
            transfer.items.add(new File([bytes], arguments[1]));
            input.files = transfer.files;
            const count = document.getElementById('play-count');
            let listed = 0;
            new MutationObserver(() => { if (!listed) listed = performance.now(); })
                .observe(count, {childList: true, characterData: true, subtree: true});
            const frames = window.__frames.length;
            const t0 = performance.now();
            input.dispatchEvent(new Event('change'));
            const wait = () => {
                const drawn = window.__frames.slice(frames).find(f => listed && f[0] >= listed);
                if (drawn)
                    done({total: drawn[1] - t0, listed: listed - t0, frame: drawn[1] - drawn[0],
                          count: count.textContent});
                else
                    setTimeout(wait, 5);
            };
            wait();
        })();
    """, url_path, name)


def frames_since(page, k):
    return page.js("return window.__frames.slice(arguments[0])", k)


def wheel_notches(page, count):
    """Turns the wheel over the drawing, two notches in, two out, and so on,
    letting the view rest after every two: for each notch the longest of the
    frames from it to the next notch (the one that drew it; the others are
    settle()'s own), and for each rest the longest frame after its last
    notch once the view has rested (a layer drawn scaled while the zoom goes
    on is drawn sharp then)."""
    x, y = page.to_viewport(0.2, 0.1)
    notches = []
    rests = []
    for pair in range(count // 2):
        k = page.js("return window.__frames.length")
        starts = []
        for _ in range(2):
            starts.append(page.js("return performance.now()"))
            page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": -100 if pair % 2 == 0 else 100})
            page.settle()
        time.sleep(0.4)
        page.settle()
        frames = frames_since(page, k)
        for i, start in enumerate(starts):
            end = starts[i + 1] if i + 1 < len(starts) else start + 100
            notches.append(max((f[1] - f[0] for f in frames if start <= f[0] < end), default=0.0))
        rests.append(max((f[1] - f[0] for f in frames if f[0] >= starts[-1] + 100), default=0.0))
    return notches, rests


def zoom_in(page, count):
    """Turns the wheel in notch after notch, each to a scale the page has not
    drawn yet (the way back out of the other notches finds its pictures of
    discs and letters drawn): the longest frame after each notch."""
    x, y = page.to_viewport(0.2, 0.1)
    notches = []
    for _ in range(count):
        k = page.js("return window.__frames.length")
        page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": -100})
        page.settle()
        notches.append(max(f[1] - f[0] for f in frames_since(page, k)))
    return notches


def prospective(page, name, rounds):
    """Opens the file `name`, turns the wheel, switches Points, Lines and
    Circles on and turns it again: the notches' frames without and with
    them, the frame that drew each switch, and what the page says it
    leaves out."""
    page.load()
    open_chain(page, name, name)
    page.settle()
    plain = wheel_notches(page, rounds * 2)
    switches = []
    for switch in ("points", "lines", "circles"):
        k = page.js("return window.__frames.length")
        page.click(f"show-{switch}")
        page.settle()
        switches.append(max(f[1] - f[0] for f in frames_since(page, k)))
    notches, rests = wheel_notches(page, rounds * 4)
    return plain, switches, notches, rests, zoom_in(page, rounds * 2), page.text("status-note")


FAMILY_SIZES = (200, 2_000, 20_000, 100_000)


def family(page, rounds):
    """The family in which every object is different: open, drag and press
    at each size (the slow ones fewer times)."""
    for steps in FAMILY_SIZES:
        name = f"family{steps}.tsm"
        times = rounds if steps <= 20_000 else 1
        opens = []
        for _ in range(times):
            page.load()
            time.sleep(1.0)
            r = open_chain(page, name, name)
            assert r["count"].endswith(f" of {steps}"), r
            opens.append(r)
        print("family, open %d steps to the first drawing: median %.1f ms, max %.1f over %d "
              "(listed after %.1f ms, the drawing's frame %.1f ms)" % (
                  steps, statistics.median(o["total"] for o in opens), max(o["total"] for o in opens), times,
                  statistics.median(o["listed"] for o in opens), statistics.median(o["frame"] for o in opens)))
        page.settle()

        # A drag of A: past the drag threshold and back, then by one and two
        # pixels (farther, some crossing curves part and the move is
        # refused), one frame a move.
        if steps <= 2_000:
            x0, _ = page.to_viewport(0, 0)
            x1, _ = page.to_viewport(1, 0)
            pixel = 1.0 / (x1 - x0)
            moves = 40 if steps <= 2_000 else 10
            path = [(0, 0), (12 * pixel, 0)] + [(pixel * (i % 2 + 1), 0.0) for i in range(moves)]
            k = page.js("return window.__frames.length")
            page.drag(path, pause=0.05)
            drag = [f[1] - f[0] for f in frames_since(page, k)]
            assert page.js("return !document.getElementById('btn-undo').disabled"), "A did not move"
            print("family, drag step at %d steps: median %.1f ms, max %.1f over %d frames" % (
                steps, statistics.median(drag), max(drag), len(drag)))

        # Presses choosing D, then E, round after round, with both in sight.
        page.click("btn-zoom-out")
        page.click("btn-zoom-out")
        page.settle()
        page.js("""
            window.__presses = [];
            document.getElementById('drawing').addEventListener('pointerdown', () =>
                window.__presses.push([window.__pressStart, performance.now()]));
        """)
        # (What the presses chose is not checked here: the timing is that of
        # the handler and the frame it asks for.)
        presses = {"choose D": [], "then E": []}
        for _ in range(times):
            for what, at in (("choose D", (-3, 2)), ("then E", (3, 2))):
                k = page.js("return window.__frames.length")
                page.tap(*at)
                start, end = page.js("return window.__presses[window.__presses.length - 1]")
                after = [f for f in frames_since(page, k) if f[0] >= end]
                presses[what].append(end - start + (after[0][1] - after[0][0] if after else 0))
        for what, t in presses.items():
            print("family, press at %d steps, %s: median %.1f ms, max %.1f" % (steps, what, statistics.median(t), max(t)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    parser.add_argument("--chain", default=os.path.join(ROOT, "build", "bench", "web_chain"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--family-only", action="store_true", help="only the family's figures")
    parser.add_argument("--no-family", action="store_true", help="all but the family's figures")
    args = parser.parse_args()

    # The site, with the chains beside it, in a folder of its own.
    folder = tempfile.mkdtemp(prefix="tesmar-bench-web-")
    site_dir = os.path.join(folder, "site")
    shutil.copytree(args.site, site_dir)
    for steps in (10_000, 100_000):
        subprocess.run([args.chain, str(steps), os.path.join(site_dir, f"chain{steps}.tsm")], check=True)
    subprocess.run([args.chain, "--free", "32000", os.path.join(site_dir, "free32000.tsm")], check=True)
    for steps in FAMILY_SIZES:
        subprocess.run([args.chain, "--family", str(steps), os.path.join(site_dir, f"family{steps}.tsm")], check=True)

    wasm = os.path.join(site_dir, "tesmar-core.wasm")
    glue = os.path.join(site_dir, "tesmar-core.js")
    module = gzip_size(wasm) + gzip_size(glue)
    print(f"module: tesmar-core.wasm {os.path.getsize(wasm)} B, gzip -9 {gzip_size(wasm)} B; "
          f"tesmar-core.js {os.path.getsize(glue)} B, gzip -9 {gzip_size(glue)} B; "
          f"together {module / 1e6:.3f} MB (bar 1 MB)")

    site = Site(site_dir)
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBES})
        page = Page(browser, site)
        if not args.no_family:
            family(page, args.rounds)
        if args.family_only:
            return

        # As a user opens a file: on a page that has been there a moment, its
        # preparation done while it waited (the bar's figure); and, for
        # comparison, at once as the page says it is ready.
        for wait, what, bar in ((1.0, "on a page idle for a second", " (bar 200 ms)"),
                                (0.0, "at once as the page is ready", "")):
            opens = []
            for _ in range(args.rounds):
                page.load()
                time.sleep(wait)
                r = open_chain(page, "chain100000.tsm", "chain100000.tsm")
                assert r["count"].endswith(" of 100000"), r
                opens.append(r)
            print("open 100,000 steps to the first drawing, %s: median %.1f ms, min %.1f, max %.1f "
                  "(listed after %.1f ms, the drawing's frame %.1f ms)%s" % (
                      what, statistics.median(o["total"] for o in opens), min(o["total"] for o in opens),
                      max(o["total"] for o in opens), statistics.median(o["listed"] for o in opens),
                      statistics.median(o["frame"] for o in opens), bar))

        # Dragging A at 10,000 steps: each move is drawn by one frame.
        page.load()
        open_chain(page, "chain10000.tsm", "chain10000.tsm")
        page.settle()
        k = page.js("return window.__frames.length")
        path = [(0, 0)] + [(0.1 * (i % 2 + 1), 0.0) for i in range(40)]
        page.drag(path, pause=0.05)
        drag = [f[1] - f[0] for f in frames_since(page, k)]
        # The drag made its one undo entry: A moved.
        assert page.js("return !document.getElementById('btn-undo').disabled"), "A did not move"
        moved = page.text("status-msg")
        print("drag step at 10,000 steps: median %.1f ms, max %.1f over %d frames (bar 16 ms)%s" % (
            statistics.median(drag), max(drag), len(drag), f" [{moved}]" if moved else ""))

        # Prospective objects: derived once per change of the steps, so a
        # zoom or pan only draws them.
        for name, what, bar in (("chain10000.tsm", "10,000 steps", 16), ("chain100000.tsm", "100,000 steps", 50),
                                ("free32000.tsm", "32,000 free points", 50)):
            plain, switches, notches, rests, new_scales, note = prospective(page, name, args.rounds)
            print("prospective at %s: switching on, max frame %.1f ms; wheel notch frame median %.1f ms, "
                  "max %.1f over %d notches; the frame once the view rests median %.1f ms, max %.1f (bar %d "
                  "ms; with the switches off: notch median %.1f ms, rest %.1f); zooming in notch after notch, "
                  "each to a new scale, median %.1f ms, max %.1f%s" % (
                      what, max(switches), statistics.median(notches), max(notches), len(notches),
                      statistics.median(rests), max(rests), bar, statistics.median(plain[0]),
                      statistics.median(plain[1]), statistics.median(new_scales), max(new_scales),
                      f" [{note}]" if note else ""))

        # Presses at 100,000 steps: D, then E (the pending line DE), then
        # nothing (the choice cleared).
        page.load()
        open_chain(page, "chain100000.tsm", "chain100000.tsm")
        # D and E in sight, and a place where nothing lies.
        page.click("btn-zoom-out")
        page.click("btn-zoom-out")
        page.settle()
        page.js("""
            window.__presses = [];
            document.getElementById('drawing').addEventListener('pointerdown', () =>
                window.__presses.push([window.__pressStart, performance.now()]));
        """)
        presses = {"choose D": [], "pending DE": [], "clear": []}
        for _ in range(args.rounds):
            for name, at in (("choose D", (-3, 2)), ("pending DE", (3, 2)), ("clear", (-3, -2))):
                k = page.js("return window.__frames.length")
                page.tap(*at)
                start, end = page.js("return window.__presses[window.__presses.length - 1]")
                after = [f for f in frames_since(page, k) if f[0] >= end]
                presses[name].append(end - start + (after[0][1] - after[0][0] if after else 0))
        assert page.pending_text() == "", page.pending_text()
        for name, times in presses.items():
            print("press at 100,000 steps, %s: median %.1f ms, max %.1f (bar 16 ms)" % (
                name, statistics.median(times), max(times)))
    finally:
        browser.close()
        site.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
