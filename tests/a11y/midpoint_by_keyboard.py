#!/usr/bin/python3
"""The window read through AT-SPI and driven by the keyboard alone.

Starts tesmar under the X display and session bus it is given, opens the
"Midpoint" exercise from Help > Exercises with keys, reads the object panel's
rows and the pending step as a screen reader does, solves the exercise with
keys typed into the input bar, hears what the bar and the status bar announce,
and reads the exercise panel's verdict. Exits non-zero with a message on any
mismatch.
Usage: midpoint_by_keyboard.py TESMAR
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def look(app, predicate, timeout):
    end = time.time() + timeout
    while time.time() < end:
        for node in walk(app):
            try:
                if predicate(node):
                    return node
            except Exception:
                pass
        time.sleep(0.2)
    return None


# The timeouts are generous: under the sanitizers, with the rest of the suite
# running beside it, the window takes seconds where it usually takes a blink.
def find(app, predicate, what, timeout=30.0):
    node = look(app, predicate, timeout)
    if node is None:
        fail("no " + what + " in the accessibility tree")
    return node


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return node.name


def wait_for(condition, what, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        value = condition()
        if value:
            return value
        # The bus's events come in through the main loop.
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        time.sleep(0.2)
    fail(what)


# The names objects were given while the run went on: what a screen reader
# announces.
announced = []


def on_name_changed(event):
    try:
        announced.append((event.source.getRoleName(), event.source.name))
    except Exception:
        pass


def keys(*args):
    subprocess.run(["xdotool", *args], check=True)


def main():
    tesmar = sys.argv[1]
    home = tempfile.mkdtemp()
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    process = subprocess.Popen([tesmar], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            if process.poll() is not None:
                fail("tesmar exited with status %d before it showed up" % process.returncode)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name.lower() == "tesmar":
                    return app
            return None

        app = wait_for(application, "tesmar never showed up on the accessibility bus (%r)" % [
            desktop.getChildAtIndex(i).name for i in range(desktop.childCount)], 30)
        pyatspi.Registry.registerEventListener(on_name_changed, "object:property-change:accessible-name")

        # Keys only from here: Help > Exercises..., the title's first letters
        # and Enter open the exercise.
        window = wait_for(lambda: subprocess.run(["xdotool", "search", "--name", " - Tesmar$"], capture_output=True,
                                                 text=True).stdout.split(), "no window")
        # A window that is still starting up may miss the first keys: then
        # the menu is closed and the keys are pressed again.
        dialog = None
        for attempt in range(6):
            keys("windowfocus", "--sync", window[0])
            keys("key", "alt+h")
            time.sleep(0.3)
            keys("key", "e")
            dialog = look(app, lambda n: n.name == "Exercises" and n.getRoleName() == "dialog",
                          15.0 if attempt == 0 else 8.0)
            if dialog is not None:
                break
            keys("key", "Escape")
        if dialog is None:
            fail("no Exercises dialog in the accessibility tree")
        time.sleep(0.5)
        keys("type", "--delay", "50", "Mid")
        keys("key", "Return")
        steps = find(app, lambda n: n.name == "Constructed steps", "step list")
        rows = wait_for(lambda: [c.name for c in walk(steps) if c.getRoleName() in ("list item", "table cell")],
                        "the step list has no rows")
        if rows[:2] != [" 1) pA   Give(0.00,0.00)", " 2) pB   Give(1.00,0.00)"]:
            fail("the rows read %r" % rows)
        pending = find(app, lambda n: n.name == "Pending step", "pending step")
        entry = find(app, lambda n: n.name == "Step input" and n.getRoleName() == "text", "input bar")
        state = find(app, lambda n: text_of(n).startswith("Not solved yet"), "exercise state")

        # Ctrl+L goes to the bar.
        keys("windowfocus", "--sync", window[0])
        keys("key", "ctrl+l")
        wait_for(lambda: entry.getState().contains(pyatspi.STATE_FOCUSED), "Ctrl+L did not focus the input bar")
        keys("type", "--delay", "20", "Circ(pA,pB)")
        keys("key", "Escape")
        wait_for(lambda: text_of(pending) == "Circ(pA,pB)", "the pending step reads %r" % text_of(pending))
        keys("key", "Return")
        # What the bar says of the step, and the status bar leaving the hint
        # of an empty construction, are announced.
        for role, name in [("label", "Made cAB: Circ(pA,pB)"), ("status bar", "Ready")]:
            wait_for(lambda: (role, name) in announced, "no announcement of %r by the %s among %r" % (
                name, role, announced[-8:]))
        for step in ["Circ(pB,pA)", "Point(cBA,cAB)", "Point(cAB,cBA)", "Line(pC,pD)", "Line(pA,pB)",
                     "Point(lCD,lAB)"]:
            keys("type", "--delay", "20", step)
            keys("key", "Escape", "Return")
        wait_for(lambda: [c.name for c in walk(steps) if c.getRoleName() in ("list item", "table cell")][8:9]
                 == [" 9) pE   Point(lCD,lAB)"], "the ninth row never read as the midpoint")
        verdict = wait_for(lambda: text_of(state) if text_of(state).startswith("Solved") else None,
                           "the exercise reads %r" % text_of(state))
        print("rows:", rows[:2], "pending: Circ(pA,pB)", "announced:", announced[:6], "verdict:", verdict)
    finally:
        process.terminate()
        process.wait(10)


main()
