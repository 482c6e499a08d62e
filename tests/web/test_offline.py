#!/usr/bin/python3
"""The page without a network, served from a sub-path, in headless chromium.

The site is served under /sub/tesmar/; a first visit lets its service worker
keep the page, the module and the exercises; then the server is shut down
(the network cut for real) and a second visit opens the page, lists the
exercises and solves one.

Usage: /usr/bin/python3 tests/web/test_offline.py [--site DIR] [unittest args]
"""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Browser, Page, QuietHandler, Shared, Site, build, main, wait_for  # noqa: E402
from test_page import H  # noqa: E402

MIDPOINT = [("Circ(pA,pB)", [(0, 0), (1, 0)], (0, 1)), ("Circ(pB,pA)", [(1, 0), (0, 0)], (1, 1)),
            ("Point(cAB,cBA)", [(0.5, -H)], (0.5, -H)), ("Point(cBA,cAB)", [(0.5, H)], (0.5, H)),
            ("Line(pC,pD)", [(0.5, -H), (0.5, H)], (0.5, 1.5)), ("Line(pA,pB)", [(0, 0), (1, 0)], (-1.5, 0)),
            ("Point(lAB,lCD)", [(0.5, 0)], (0.5, 0))]


class SubPath:
    """The site as http://127.0.0.1:port/sub/tesmar/."""

    def __init__(self, folder):
        self.root = tempfile.TemporaryDirectory(prefix="tesmar-subpath-")
        os.makedirs(os.path.join(self.root.name, "sub"))
        os.symlink(os.path.abspath(folder), os.path.join(self.root.name, "sub", "tesmar"))
        # Served from the folder that holds the sub-path (Site wants an index).
        open(os.path.join(self.root.name, "index.html"), "w").close()
        self.server = Site(self.root.name)
        self.url = self.server.url + "sub/tesmar/"

    def close(self):
        if self.server:
            self.server.close()
            self.server = None
        self.root.cleanup()


class Uncacheable(QuietHandler):
    """Marks one file as a response no cache may keep (Vary: *)."""

    def end_headers(self):
        if self.path.endswith("/README.md"):
            self.send_header("Vary", "*")
        super().end_headers()


class Offline(unittest.TestCase):
    def setUp(self):
        self.served = SubPath(Shared.folder)
        self.browser = Browser()

    def tearDown(self):
        self.browser.close()
        self.served.close()

    def test_a_second_visit_without_a_network_solves_an_exercise(self):
        page = Page(self.browser, self.served)
        page.load()
        manifest = page.js("return document.querySelector('link[rel=manifest]').href")
        self.assertTrue(manifest.startswith(self.served.url), manifest)
        # The worker is ready and has kept every file the site needs.
        kept = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(async registration => {
                const names = await caches.keys();
                const cache = await caches.open(names[0]);
                done({scope: registration.scope, files: (await cache.keys()).map(r => r.url)});
            }).catch(e => done({error: String(e)}));
        """)
        self.assertEqual(kept.get("scope"), self.served.url, kept)
        for name in ("index.html", "tesmar-core.wasm", "exercises/index.json", "exercises/05-midpoint.tsme",
                     "lang/index.json", "lang/de.json", "lang/fr.json", "manual/manual_de.html",
                     "manual/manual.css"):
            self.assertIn(self.served.url + name, kept["files"])
        # Every file the page itself loaded (its scripts, modules, styles and
        # icons), so that a script added to the page cannot be missing offline.
        loaded = page.js("""
            return performance.getEntriesByType('resource').map(e => e.name.split('#')[0].split('?')[0])
                .filter(u => u.startsWith(location.origin) && !u.endsWith('/sw.js'));
        """)
        self.assertIn(self.served.url + "keep.js", loaded)
        self.assertEqual(sorted(set(loaded) - set(kept["files"])), [])
        with open(os.path.join(Shared.folder, "manifest.webmanifest")) as f:
            fields = json.load(f)
        self.assertEqual(fields["display"], "standalone")
        self.assertTrue(fields["name"] and fields["icons"])

        # The network cut: nothing answers at that address any more.
        self.served.server.close()
        self.served.server = None
        page.load()
        page.choose_exercise("05-midpoint.tsme")
        build(page, MIDPOINT)
        self.assertEqual(page.step_count(), 2 + len(MIDPOINT))
        wait_for("the exercise to be solved", lambda: page.exercise_state() == "Solved!")
        self.assertEqual(page.seen()["errors"], [])

    def test_what_the_cache_refuses_still_comes_from_the_network(self):
        served = Site(Shared.folder, Uncacheable)
        try:
            page = Page(self.browser, served)
            page.load()
            answer = self.browser.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                (async () => {
                    await navigator.serviceWorker.ready;
                    while (!navigator.serviceWorker.controller)
                        await new Promise(r => setTimeout(r, 50));
                    const response = await fetch('README.md');
                    return [response.status, (await response.text()).length > 0];
                })().then(done, e => done(String(e)));
            """)
            self.assertEqual(answer, [200, True])
        finally:
            served.close()


if __name__ == "__main__":
    main()
