"""The built site served on loopback and driven in headless chromium.

Shared by the browser tests (tests/web/test_page.py) and the browser
benchmark (bench/web/run.py). Everything the page is asked for goes through
the class Page, which names the page's elements in one place.
"""
import base64
import functools
import http.server
import os
import shutil
import socket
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

    def __init__(self, folder):
        if not os.path.isfile(os.path.join(folder, "index.html")):
            raise RuntimeError(f"no built site in {folder} (bash tools/web.sh build)")
        handler = functools.partial(QuietHandler, directory=folder)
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

    def __init__(self, width=1280, height=800):
        self.profile = tempfile.mkdtemp(prefix="tesmar-chromium-")
        self.downloads = tempfile.mkdtemp(prefix="tesmar-downloads-")
        options = webdriver.ChromeOptions()
        options.binary_location = os.environ.get("TESMAR_CHROMIUM", "/usr/bin/chromium")
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                    "--no-first-run", "--disable-background-networking", "--disable-extensions"):
            options.add_argument(arg)
        options.add_experimental_option("prefs", {"download.default_directory": self.downloads,
                                                  "download.prompt_for_download": False})
        service = Service(os.environ.get("TESMAR_CHROMEDRIVER", "/usr/bin/chromedriver"))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_script_timeout(120)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})
        # Before any script of a page runs: every img element that ever enters
        # the document and every alert is recorded, so that markup which is put
        # in and taken out again is seen as well.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.__seen = {imgs: 0, alerts: 0, violations: []};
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
        try:
            self.driver.quit()
        finally:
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
    """The page's elements and the gestures on its canvas."""

    def __init__(self, browser, site):
        self.browser = browser
        self.driver = browser.driver
        self.site = site

    # Loading and waiting -----------------------------------------------
    def load(self, fragment=""):
        # A new document each time: a changed fragment alone does not reload.
        self.driver.get("about:blank")
        self.driver.get(self.site.url + fragment)
        wait_for("the page to start", lambda: self.js("return !!(window.tesmarPage && tesmarPage.ready)"))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def seen(self):
        return self.js("return window.__seen")

    # The construction ----------------------------------------------------
    def step_rows(self):
        """The step panel's rows as the page shows them."""
        return self.js("return Array.from(document.querySelectorAll('#steps .step-text'),"
                       " e => e.textContent)")

    def step_count(self):
        return self.js("return document.querySelectorAll('#steps .step-text').length")

    def message(self):
        return self.js("const m = document.getElementById('message'); return m ? m.textContent : ''")

    def open_file(self, path):
        """Opens a file through the page's file picker."""
        before = self.js("return tesmarPage.opened || 0")
        picker = self.driver.find_element(By.CSS_SELECTOR, "#open-file")
        self.driver.execute_script("arguments[0].value = ''", picker)
        picker.send_keys(os.path.abspath(path))
        wait_for(f"{path} to be read", lambda: self.js("return tesmarPage.opened || 0") > before)

    def save(self):
        self.driver.find_element(By.ID, "save").click()
        return self.browser.take_download()

    def share_link(self):
        self.driver.find_element(By.ID, "share").click()
        return wait_for("the shared link", lambda: self.js(
            "const e = document.getElementById('share-link'); return e && (e.value || e.textContent)"))

    def steps_json(self):
        """The module's own step list, for coordinates the page does not print."""
        return self.js("return JSON.parse(tesmarPage.session.steps())")

    def scene_points(self):
        """The points of the scene by step number: [x, y]."""
        scene = self.js("return JSON.parse(tesmarPage.session.scene(JSON.stringify("
                        "{points:true, lines:true, circles:true, showHidden:true})))")
        return {it["step"]: (it["ax"], it["ay"]) for it in scene["items"] if it["shape"] == "point"}

    # Tools and gestures --------------------------------------------------
    def tool(self, name):
        self.driver.find_element(By.CSS_SELECTOR, f"[data-tool='{name}']").click()

    def to_viewport(self, x, y):
        """A plane point in the browser window's CSS pixels."""
        return self.js("const r = document.getElementById('canvas').getBoundingClientRect();"
                       "const p = tesmarPage.view.toCanvas(arguments[0], arguments[1]);"
                       "return [r.left + p[0], r.top + p[1]];", x, y)

    def pointer(self, kind="mouse"):
        return PointerInput(interaction.POINTER_TOUCH if kind == "touch" else interaction.POINTER_MOUSE, kind)

    def tap(self, x, y, kind="mouse"):
        """A press and release at a plane point, as pointer events."""
        vx, vy = self.to_viewport(x, y)
        actions = ActionBuilder(self.driver, mouse=self.pointer(kind))
        actions.pointer_action.move_to_location(int(round(vx)), int(round(vy)))
        actions.pointer_action.pointer_down()
        actions.pointer_action.pointer_up()
        actions.perform()

    def drag(self, path, kind="mouse", pause=0.05):
        """Presses at the first plane point, moves through the others and releases at the last."""
        actions = ActionBuilder(self.driver, mouse=self.pointer(kind))
        first = self.to_viewport(*path[0])
        actions.pointer_action.move_to_location(int(round(first[0])), int(round(first[1])))
        actions.pointer_action.pointer_down()
        for x, y in path[1:]:
            vx, vy = self.to_viewport(x, y)
            actions.pointer_action.pause(pause)
            actions.pointer_action.move_to_location(int(round(vx)), int(round(vy)))
        actions.pointer_action.pointer_up()
        actions.perform()

    def right_press(self, x, y):
        """The right button, which toggles the pending step."""
        vx, vy = self.to_viewport(x, y)
        actions = ActionBuilder(self.driver, mouse=self.pointer("mouse"))
        actions.pointer_action.move_to_location(int(round(vx)), int(round(vy)))
        actions.pointer_action.pointer_down(button=2)
        actions.pointer_action.pointer_up(button=2)
        actions.perform()

    def pending_text(self):
        return self.js("return document.getElementById('pending-text').textContent")

    def open_bytes(self, data, name="construction.tsm"):
        folder = tempfile.mkdtemp(prefix="tesmar-open-")
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        try:
            self.open_file(path)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def undo(self):
        self.driver.find_element(By.ID, "undo").click()

    # Exercises -----------------------------------------------------------
    def choose_exercise(self, title):
        from selenium.webdriver.support.select import Select
        Select(self.driver.find_element(By.ID, "exercise-pack")).select_by_visible_text(title)
        wait_for(f"the exercise {title}", lambda: title in self.exercise_text())

    def exercise_text(self):
        return self.js("const e = document.getElementById('exercise'); return e ? e.textContent : ''")

    def exercise_state(self):
        return self.js("return document.getElementById('exercise-state').textContent")

    def show_hint(self):
        self.driver.find_element(By.ID, "hint").click()
