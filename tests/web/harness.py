"""The built site served on loopback and driven in headless chromium.

Shared by the browser tests (tests/web/test_page.py) and the browser
benchmark (bench/web/run.py). Everything the page is asked for goes through
the class Page, which names the page's elements in one place.
"""
import base64
import faulthandler
import functools
import http.server
import os
import shutil
import signal
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


class Site:
    """A folder served by python's http.server on 127.0.0.1 and a free port."""

    def __init__(self, folder, handler_class=QuietHandler):
        if not os.path.isfile(os.path.join(folder, "index.html")):
            raise RuntimeError(f"no built site in {folder} (bash tools/web.sh build)")
        handler = functools.partial(handler_class, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.server.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()


class Browser:
    """Headless chromium with a profile and a download folder of its own."""

    live = set()

    def __init__(self, width=1280, height=800, language=None):
        self.profile = tempfile.mkdtemp(prefix="tesmar-chromium-")
        self.downloads = tempfile.mkdtemp(prefix="tesmar-downloads-")
        options = webdriver.ChromeOptions()
        options.binary_location = os.environ.get("TESMAR_CHROMIUM", "/usr/bin/chromium")
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                    "--no-first-run", "--disable-background-networking", "--disable-extensions"):
            options.add_argument(arg)
        prefs = {"download.default_directory": self.downloads, "download.prompt_for_download": False}
        # The browser's language ("de"): what navigator.languages says.
        if language:
            options.add_argument(f"--lang={language}")
            prefs["intl.accept_languages"] = language
        # Leaving a changed construction asks before unloading; the tests
        # move on. (The page's own alerts are counted by the script below.)
        options.set_capability("unhandledPromptBehavior", "accept")
        options.add_experimental_option("prefs", prefs)
        # The driver and the browser in a process group of their own, which
        # kill() ends whatever they are waiting for.
        service = Service(os.environ.get("TESMAR_CHROMEDRIVER", "/usr/bin/chromedriver"),
                          popen_kw={"start_new_session": True})
        self.driver = webdriver.Chrome(service=service, options=options)
        Browser.live.add(self)
        self.driver.set_script_timeout(120)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})
        # Before any script of a page runs: every img element that ever enters
        # the document and every alert is recorded, so that markup which is put
        # in and taken out again is seen as well.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.__seen = {imgs: 0, alerts: 0, violations: [], errors: []};
            window.addEventListener('error', e => window.__seen.errors.push(String(e.message)));
            window.addEventListener('unhandledrejection', e => window.__seen.errors.push(String(e.reason)));
            window.alert = function () { window.__seen.alerts++; };
            document.addEventListener('securitypolicyviolation', e =>
                window.__seen.violations.push(e.violatedDirective + ' ' + e.blockedURI));
            new MutationObserver(records => {
                for (const r of records)
                    for (const n of r.addedNodes)
                        if (n.nodeType === 1 && (n.tagName === 'IMG' || n.querySelector('img')))
                            window.__seen.imgs++;
            }).observe(document, {childList: true, subtree: true});
        """})

    def resize(self, width, height):
        self.driver.set_window_size(width, height)

    def take_download(self, timeout=10):
        """The bytes of the one file downloaded since the last call."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            names = [n for n in os.listdir(self.downloads) if not n.endswith(".crdownload")]
            partial = [n for n in os.listdir(self.downloads) if n.endswith(".crdownload")]
            if names and not partial:
                if len(names) != 1:
                    raise AssertionError(f"more than one download: {names}")
                path = os.path.join(self.downloads, names[0])
                with open(path, "rb") as f:
                    data = f.read()
                os.remove(path)
                return names[0], data
            time.sleep(0.05)
        raise AssertionError("nothing was downloaded")

    def alert_open(self):
        try:
            self.driver.switch_to.alert.dismiss()
            return True
        except NoAlertPresentException:
            return False

    def close(self):
        Browser.live.discard(self)
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
            shutil.rmtree(self.downloads, ignore_errors=True)

    def kill(self):
        """Ends the driver and the browser at once, without asking them."""
        Browser.live.discard(self)
        try:
            os.killpg(self.driver.service.process.pid, signal.SIGKILL)
        except (AttributeError, ProcessLookupError):
            pass
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)


def wait_for(what, predicate, timeout=20, interval=0.02):
    deadline = time.time() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.time() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def link_fragment(data):
    """The fragment that shares a construction: #c= and the bytes in base64url."""
    return "#c=" + base64.urlsafe_b64encode(data).decode().rstrip("=")


class Page:
    """The page's elements (web/README.md names them) and the gestures on its canvas."""

    def __init__(self, browser, site):
        self.browser = browser
        self.driver = browser.driver
        self.site = site

    # Loading and waiting -----------------------------------------------
    def load(self, fragment="", keep_settings=False):
        # A new document each time: a changed fragment alone does not reload.
        self.driver.get("about:blank")
        # Each test starts from the page's own settings unless it asks to
        # find what an earlier load kept.
        if not keep_settings:
            self.driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                                        {"origin": self.site.url.rstrip("/"), "storageTypes": "local_storage"})
        self.driver.get(self.site.url + fragment)
        wait_for("the page to start", lambda: self.js("return document.body.dataset.ready"))
        ready = self.js("return document.body.dataset.ready")
        if ready != "1":
            raise AssertionError(f"the page did not start: {self.message()}")
        # The first drawing has carried the mapping onto the canvas.
        wait_for("the first drawing", lambda: self.js("return document.getElementById('drawing').dataset.scale"))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def seen(self):
        return self.js("return window.__seen")

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def text(self, element_id):
        return self.js("const e = document.getElementById(arguments[0]); return e ? e.textContent : null",
                       element_id)

    # The construction ----------------------------------------------------
    def rows(self):
        """Every row of the step panel, scrolled into the page in turn:
        [(n, label, text, hidden)]. Only rows in sight are in the page."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const scroller = document.getElementById('objects');
            const list = document.getElementById('steps');
            const rows = new Map();
            const take = () => {
                for (const li of list.querySelectorAll('li[data-step]'))
                    rows.set(Number(li.dataset.step), [Number(li.dataset.step),
                        li.querySelector('.label').textContent, li.querySelector('.text').textContent,
                        li.dataset.hidden === '1', li.querySelector('.n').textContent]);
            };
            const frame = () => new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)));
            (async () => {
                const keep = scroller.scrollTop;
                scroller.scrollTop = 0;
                await frame();
                take();
                while (scroller.scrollTop + scroller.clientHeight < scroller.scrollHeight - 1) {
                    const before = scroller.scrollTop;
                    scroller.scrollTop += Math.max(100, scroller.clientHeight);
                    if (scroller.scrollTop === before)
                        break;
                    await frame();
                    take();
                }
                scroller.scrollTop = keep;
                done([...rows.keys()].sort((a, b) => a - b).map(k => rows.get(k)));
            })();
        """)

    def step_count(self):
        """The number of steps, from the playback's "Step k of n"."""
        return int(self.text("play-count").split()[-1])

    def last_row_text(self):
        return self.rows()[-1][2]

    def message(self):
        return self.text("status-msg") or ""

    def open_file(self, path):
        """Opens a file through the page's file picker and waits until the page
        has taken it: the step list drawn again, or a message said."""
        self.js("""
            const sentinel = document.createElement('li');
            sentinel.id = 'test-sentinel';
            document.getElementById('steps').append(sentinel);
            document.getElementById('status-msg').textContent = '\u2026';
            document.getElementById('file-input').value = '';
        """)
        self.driver.find_element(By.ID, "file-input").send_keys(os.path.abspath(path))
        wait_for(f"{path} to be read", lambda: self.js(
            "return !document.getElementById('test-sentinel') ||"
            " document.getElementById('status-msg').textContent !== '\u2026'"))
        # A construction that opened leaves its own message, if any, not the marker.
        self.js("const m = document.getElementById('status-msg');"
                "if (m.textContent === '\u2026') m.textContent = '';")

    def open_bytes(self, data, name="construction.tsm"):
        folder = tempfile.mkdtemp(prefix="tesmar-open-")
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        try:
            self.open_file(path)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def save(self):
        self.click("btn-save")
        return self.browser.take_download()

    def share_link(self):
        self.click("btn-share")
        return wait_for("the shared link", lambda: "#z=" in self.driver.current_url and self.driver.current_url)

    def pending_text(self):
        return self.text("pending-text")

    def undo(self):
        self.click("btn-undo")

    # The canvas ------------------------------------------------------------
    def to_canvas(self, x, y):
        """A plane point in CSS pixels from the canvas's top-left corner, by the
        mapping the canvas carries since its last drawing."""
        return self.js("""
            const c = document.getElementById('drawing'), r = c.getBoundingClientRect(), d = c.dataset;
            const s = Number(d.scale);
            return [Math.round(r.width) / 2 + (arguments[0] - Number(d.cx)) * s,
                    Math.round(r.height) / 2 - (arguments[1] - Number(d.cy)) * s];
        """, x, y)

    def to_viewport(self, x, y):
        cx, cy = self.to_canvas(x, y)
        left, top = self.js("const r = document.getElementById('drawing').getBoundingClientRect();"
                            "return [r.left, r.top];")
        return left + cx, top + cy

    def pixel(self, x, y):
        """The canvas's colour at a plane point, [r, g, b]."""
        cx, cy = self.to_canvas(x, y)
        return self.js("""
            const c = document.getElementById('drawing'), ratio = c.width / c.getBoundingClientRect().width;
            const d = c.getContext('2d').getImageData(Math.round(arguments[0] * ratio),
                                                      Math.round(arguments[1] * ratio), 1, 1).data;
            return [d[0], d[1], d[2]];
        """, cx, cy)

    def settle(self):
        """Until the page's next frame has been drawn."""
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));")

    def pointer(self, kind="mouse"):
        return PointerInput(interaction.POINTER_TOUCH if kind == "touch" else interaction.POINTER_MOUSE, kind)

    def _at(self, actions, x, y):
        vx, vy = self.to_viewport(x, y)
        actions.pointer_action.move_to_location(int(round(vx)), int(round(vy)))

    def hover(self, x, y):
        actions = ActionBuilder(self.driver, mouse=self.pointer("mouse"))
        self._at(actions, x, y)
        actions.perform()
        self.settle()

    # Two presses at one place within this time are a double press, which
    # deletes; separate presses wait it out.
    DOUBLE_PRESS = 0.45

    def tap(self, x, y, kind="mouse"):
        """A press and release at a plane point, as pointer events; never the
        second press of a double press."""
        last = getattr(self, "_last_tap", None)
        if last and last[0] == (x, y) and time.time() - last[1] < self.DOUBLE_PRESS:
            time.sleep(self.DOUBLE_PRESS - (time.time() - last[1]))
        actions = ActionBuilder(self.driver, mouse=self.pointer(kind))
        self._at(actions, x, y)
        actions.pointer_action.pointer_down()
        actions.pointer_action.pointer_up()
        actions.perform()
        self._last_tap = ((x, y), time.time())
        self.settle()

    def right_press(self, x, y):
        """The right button, which toggles the pending step."""
        actions = ActionBuilder(self.driver, mouse=self.pointer("mouse"))
        self._at(actions, x, y)
        actions.pointer_action.pointer_down(button=2)
        actions.pointer_action.pointer_up(button=2)
        actions.perform()
        self.settle()

    def drag(self, path, kind="mouse", pause=0.05):
        """Presses at the first plane point, moves through the others and releases at the last."""
        actions = ActionBuilder(self.driver, mouse=self.pointer(kind))
        self._at(actions, *path[0])
        actions.pointer_action.pointer_down()
        for x, y in path[1:]:
            actions.pointer_action.pause(pause)
            self._at(actions, x, y)
        actions.pointer_action.pause(pause)
        actions.pointer_action.pointer_up()
        actions.perform()
        self.settle()

    # Exercises -----------------------------------------------------------
    def choose_exercise(self, file, on_question=None):
        """Opens an exercise from the list. Where unsaved work makes the page
        ask first, `on_question` sees the question before it is answered with
        Discard; without one, a question fails the wait."""
        self.click("btn-exercises")
        button = wait_for(f"the exercise {file} in the list", lambda: self.driver.find_elements(
            By.CSS_SELECTOR, f"#exercise-items li[data-file='{file}'] button"))
        button[0].click()
        if on_question and wait_for("the exercise or a question", lambda: self.js(
                "return !document.getElementById('exercise').hidden ? 'open' : "
                "document.getElementById('ask').open ? 'asked' : ''")) == "asked":
            on_question()
            self.click("ask-discard")
        wait_for(f"the exercise {file}", lambda: self.js("return !document.getElementById('exercise').hidden"))

    def exercise_text(self):
        return (self.text("exercise-title") or "") + "\n" + (self.text("exercise-statement") or "")

    def exercise_state(self):
        return self.text("exercise-state") or ""

    def show_hint(self):
        self.click("btn-hint")


def build(page, presses, kind="mouse"):
    """Each step (text, points chosen, where its pending object lies): press
    the points, toggle with the right button until the pending step reads as
    wanted, press the drawn pending object."""
    for text, chosen, at in presses:
        for p in chosen:
            page.tap(*p, kind=kind)
        for _ in range(3):
            if page.pending_text() == text:
                break
            page.right_press(*chosen[-1])
        page.tap(*at, kind=kind)


class Shared:
    """The served site and the browser that one test module's cases share:
    its setUpModule calls start(), its tearDownModule stop()."""

    folder = os.environ.get("TESMAR_WEB_SITE", os.path.join(ROOT, "build-web", "site"))
    site = None
    browser = None

    @classmethod
    def start(cls):
        cls.site = Site(cls.folder)
        cls.browser = Browser()

    @classmethod
    def stop(cls):
        if cls.browser:
            cls.browser.close()
        if cls.site:
            cls.site.close()
        cls.site = cls.browser = None


# The longest a test module may run, in seconds (TESMAR_WEB_TEST_TIMEOUT
# changes it): past it, where each thread stood is printed, the browsers are
# ended and the run fails, whatever the browser or the driver wait for.
RUN_LIMIT = int(os.environ.get("TESMAR_WEB_TEST_TIMEOUT", "1200"))


def _end_browsers_and_fail(why):
    sys.stderr.write(f"\n{why}; where each thread stood:\n")
    sys.stderr.flush()
    faulthandler.dump_traceback(all_threads=True)
    for browser in list(Browser.live):
        browser.kill()
    os._exit(1)


def limit_run():
    """Arms the run's time limit; a SIGTERM (as timeout(1) sends) also ends
    the browsers before the run ends."""
    timer = threading.Timer(RUN_LIMIT, _end_browsers_and_fail, [f"The run took more than {RUN_LIMIT} s"])
    timer.daemon = True
    timer.start()
    signal.signal(signal.SIGTERM, lambda number, frame: _end_browsers_and_fail("Stopped by SIGTERM"))


def main():
    """Runs the calling test module: --site DIR (the built site; --cli, which
    the page's first suite needs, is taken and left unused), then unittest's
    own arguments."""
    import argparse
    import unittest
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--site", default=Shared.folder)
    parser.add_argument("--cli", default=None)
    args, rest = parser.parse_known_args()
    Shared.folder = os.path.abspath(args.site)
    limit_run()
    unittest.main(module="__main__", argv=[sys.argv[0], *rest], verbosity=2)
