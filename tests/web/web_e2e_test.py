#!/usr/bin/python3
"""The web page end to end in headless Chromium, served from this machine: the page loads and shows the
menu (a screenshot of many colours, the loading cover gone), a touch on スタート opens the table, a card is
played by touch and another by mouse, a reload puts the saved game back on the table. The page installs
(no installability errors, its service worker in control) and, with the server gone, starts and plays from
its cache. The demo (?demo=1) plays a whole game on stores of its own while the player's stay byte for byte
as they were; a second tab waits until it is asked to play and then gets the first tab's game, which stops
writing; stores cleared under a running game are written anew, and stores that cannot be written are told
on screen. Figures (load time, transferred size, frame cost of the deal) are printed for the build's note.
Screenshots stay in the output folder.

Usage: web_e2e_test.py --page BUILD_WEB_DIR --out OUTPUT_DIR [unittest arguments]"""
import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from devtools import Browser  # noqa: E402
from pngread import read_png  # noqa: E402

PAGE = None
OUT = None


class Server:
    """tools/web/serve.py on a free port of 127.0.0.1."""

    def __init__(self, root):
        serve = pathlib.Path(__file__).parents[2] / "tools" / "web" / "serve.py"
        self.process = subprocess.Popen([sys.executable, str(serve), "--root", str(root), "--port", "0"],
                                        stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline().split()[1])

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/talvane.html{query}"

    def close(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()


# Every file of the page's IndexedDB database (the player's stores): name to mode and contents.
DUMP_STORES = """new Promise((ok, fail) => {
  const open = indexedDB.open('/data');
  open.onerror = () => fail(String(open.error));
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); ok({}); return; }
    const out = {};
    db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor().onsuccess = (e) => {
      const c = e.target.result;
      if (!c) { db.close(); ok(out); return; }
      out[c.key] = [c.value.mode, c.value.contents ? Array.from(c.value.contents).join(',') : null];
      c.continue();
    };
  };
})"""
# The page's cover: its text, and the middle of its button when one shows.
COVER = """(() => {
  const cover = document.getElementById('loading'), button = document.getElementById('action');
  const r = button.getBoundingClientRect();
  return {shown: !cover.classList.contains('gone'), text: document.getElementById('status').textContent,
          button: button.hidden ? null : {x: r.x + r.width / 2, y: r.y + r.height / 2}};
})()"""


class PageTest(unittest.TestCase):
    def setUp(self):
        self.server = Server(PAGE)
        self.browser = Browser()

    def tearDown(self):
        self.browser.close()
        if self.server:
            self.server.close()

    # Steps shared by the cases; `tab` is the browser's first tab unless named.
    def open_menu(self, query="?lang=ja", tab=None):
        b = tab or self.browser
        b.navigate(self.server.url(query))
        return self.wait_for_menu(b)

    def wait_for_menu(self, tab=None):
        b = tab or self.browser
        b.wait_for("the menu", lambda: (b.ask("state") or {}).get("menu"), timeout=90)
        return b.ask("state")

    def start_table(self, tap, tab=None):
        b = tab or self.browser
        start = b.wait_for("the start button", lambda: b.ask("item startButtonMC"), timeout=10)
        tap(start["x"], start["y"])
        b.wait_for("the table", lambda: b.ask("state")["scene"] == "table", timeout=20)

    def wait_for_my_turn(self, timeout=120, tab=None):
        b = tab or self.browser
        b.wait_for("the human's turn", lambda: b.ask("state").get("input") == "discard", timeout=timeout)
        # The hand settles (cards slide into place) before it is touched.
        time.sleep(0.6)
        return b.ask("hand")

    def play_a_card(self, tap, tab=None):
        """Plays one card of the human's hand with `tap` (touch or mouse) for both the card and the button;
        passes (with the same input) on turns without a playable card. Answers the card played."""
        b = tab or self.browser
        for _ in range(30):
            hand = self.wait_for_my_turn(tab=b)
            playable = [c for c in hand if not c["gray"] and c["reachable"]]
            if not playable:
                # The pass button counts down once at most one pass is left; the last one asks first.
                labels = ["パ  ス", "パス(残り1回)", "パス(残り0回)"]
                label, passing = b.wait_for(
                    "the pass button",
                    lambda: next(((t, f) for t in labels if (f := b.ask("button " + t))), None), timeout=10)
                tap(passing["x"], passing["y"])
                if label == labels[-1]:
                    confirm = b.wait_for("the pass warning", lambda: b.ask("button パスする"), timeout=10)
                    tap(confirm["x"], confirm["y"])
                b.wait_for("the pass to be taken", lambda: b.ask("state").get("input") != "discard", timeout=10)
                continue
            card = playable[0]
            tap(card["at"]["x"], card["at"]["y"])
            play = b.wait_for("the play button", lambda: b.ask("button 出  す"), timeout=10)
            tap(play["x"], play["y"])
            b.wait_for("the card to leave the hand",
                       lambda: card["card"] not in [c["card"] for c in b.ask("hand")], timeout=10)
            return card["card"]
        self.fail("no card became playable in 30 turns")

    def wait_for_stores_copied(self, tab=None, failures_allowed=False):
        b = tab or self.browser
        b.wait_for("the stores' copy to IndexedDB", lambda: b.ask("state")["syncsPending"] == 0, timeout=20)
        state = b.ask("state")
        if not failures_allowed:
            self.assertEqual(state["syncsFailed"], 0)
        self.assertEqual(state["storageNote"], "")

    def test_menu_table_touch_mouse_and_reload(self):
        b = self.browser
        loaded_at = time.time()
        state = self.open_menu()
        load_seconds = time.time() - loaded_at
        self.assertTrue(state["persistent"], "IndexedDB should hold the stores")
        self.assertEqual(state["lang"], "ja")
        time.sleep(0.5)
        shot = b.screenshot(str(OUT / "menu-ja.png"))
        pixels = read_png(shot)
        colours = {p for row in pixels for p in row}
        self.assertGreater(len(colours), 500, "the menu should be drawn, not a blank canvas")
        # The page around the game is the table's edge colour, not white or black.
        self.assertEqual(b.evaluate("getComputedStyle(document.body).backgroundColor"), "rgb(11, 46, 27)")
        self.assertFalse(b.evaluate(COVER)["shown"], "the loading cover should be gone")
        # Every atlas the game asks for is packed (the four-colour decks too).
        self.assertFalse([line for line in b.console if "cannot" in line], b.console)
        self.assertEqual(b.evaluate("document.documentElement.lang"), "ja")
        sizes = b.evaluate(
            "performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))"
            ".reduce((n, e) => [n[0] + (e.transferSize || 0), n[1] + (e.decodedBodySize || 0), n[2] + 1], [0, 0, 0])")
        print(f"\nfigures: menu after {state['menuAtMs']:.0f} ms of page time ({load_seconds:.1f} s to the "
              f"test), {sizes[0] / 1e6:.2f} MB transferred in {sizes[2]} requests ({sizes[1] / 1e6:.2f} MB "
              f"unpacked)", file=sys.stderr)
        # A still menu steps its frames but draws none of them.
        idle = b.ask("frames")
        time.sleep(1.0)
        still = b.ask("frames")
        self.assertGreater(still["frames"], idle["frames"] + 10)
        self.assertEqual(still["drawn"], idle["drawn"])

        self.start_table(b.tap_touch)
        b.ask("frames reset")
        self.wait_for_my_turn()
        deal = b.ask("frames")
        print(f"figures: from the tap to the human's first turn (the deal, and the computers' turns before it) "
              f"{deal['frames']} frames, {deal['workMs'] / max(1, deal['frames']):.2f} ms "
              f"of work a frame on average, {deal['worstMs']:.1f} ms at worst, {deal['drawCalls']} draw calls "
              f"for {deal['quads']} quads", file=sys.stderr)
        b.screenshot(str(OUT / "table-ja.png"))

        # The first touch unlocked sound, and the sound files are decoded.
        self.assertEqual(b.evaluate("Module.talvaneAudio.ctx.state"), "running")
        b.wait_for("the sounds decoded",
                   lambda: b.evaluate("Module.talvaneAudio.sounds.every(s => s.buffer)"), timeout=20)

        # A card by touch with a second finger (a first one resting on the felt), then one by mouse.
        felt = b.ask("item startButtonMC") or {}
        self.assertEqual(felt, {}, "the menu's items are gone from the table")
        by_touch = self.play_a_card(b.tap_touch_holding(8, 380))
        b.release_holding()
        by_mouse = self.play_a_card(b.tap_mouse)
        self.assertNotEqual(by_touch, by_mouse)
        hand = [c["card"] for c in self.wait_for_my_turn()]
        self.assertNotIn(by_touch, hand)
        self.assertNotIn(by_mouse, hand)
        scores = b.ask("store Score")
        self.wait_for_stores_copied()

        # The reload shows the menu again; スタート puts the same game back on the table.
        b.reload()
        b.wait_for("the menu after the reload", lambda: (b.ask("state") or {}).get("menu"), timeout=90)
        self.assertEqual(b.ask("store Score"), scores)
        self.start_table(b.tap_mouse)
        self.assertEqual([c["card"] for c in self.wait_for_my_turn()], hand)
        b.screenshot(str(OUT / "table-restored.png"))

        # Escape and the browser's back button are the back key: the table goes back to the menu, and the
        # page stays.
        b.key("Escape", "Escape", 27)
        b.wait_for("the menu after Escape", lambda: b.ask("state")["scene"] == "menu", timeout=10)
        self.start_table(b.tap_touch)
        b.evaluate("history.back()")
        b.wait_for("the menu after the back button", lambda: b.ask("state")["scene"] == "menu", timeout=10)
        self.assertTrue(b.evaluate("location.pathname.endsWith('/talvane.html')"))
        self.assertFalse([line for line in b.console if line.startswith("exception")], b.console)

    def measure_the_deal(self, tab):
        """Taps スタート and records the page's frames until the human's first turn: the game's steps a second
        and the gaps between the browser's frames. Answers the figures' text."""
        tab.ask("frames reset")
        tab.evaluate("window.__frames = []; (function tick(t) { if (window.__frames) { __frames.push(t); "
                     "requestAnimationFrame(tick); } })(performance.now()); 1")
        started = time.time()
        self.start_table(tab.tap_touch, tab=tab)
        self.wait_for_my_turn(tab=tab)
        seconds = time.time() - started - 0.6
        stamps = tab.evaluate("(() => { const f = __frames; window.__frames = null; return f; })()")
        gaps = sorted(b - a for a, b in zip(stamps, stamps[1:]))
        deal = tab.ask("frames")
        return (f"{deal['frames'] / max(0.1, seconds):.0f} steps a second, {len(gaps)} browser frames, "
                f"{sum(g > 50 for g in gaps)} gaps over 50 ms, p95 {gaps[int(len(gaps) * 0.95)]:.0f} ms, "
                f"worst {gaps[-1]:.0f} ms; {deal['workMs'] / max(1, deal['frames']):.2f} ms of work a step, "
                f"canvas {deal['canvas'][0]}x{deal['canvas'][1]}")

    def test_installs_and_plays_offline(self):
        b = self.browser
        # A phone: 390 x 844 CSS pixels at 3 device pixels each, with touch.
        b.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
        b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        # The first visit over a phone's network (9 Mbit/s, 85 ms round trips) on a phone's CPU (4 times
        # slower), for the figures.
        b.call("Network.enable")
        b.call("Network.emulateNetworkConditions", offline=False, latency=85, downloadThroughput=9e6 / 8,
               uploadThroughput=2e6 / 8)
        b.call("Emulation.setCPUThrottlingRate", rate=4)
        state = self.open_menu()
        print(f"\nfigures: first visit at 9 Mbit/s, 85 ms RTT, CPU x4: menu after {state['menuAtMs']:.0f} ms "
              f"of page time", file=sys.stderr)
        b.call("Emulation.setCPUThrottlingRate", rate=1)
        b.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
               uploadThroughput=-1)
        # Every sound is decoded before the first touch, so none is silent at its first play.
        sounds = len(list((PAGE / "pack" / "sounds").glob("*.mp3")))
        b.wait_for("every sound decoded", lambda: b.evaluate(
            f"Module.talvaneAudio.sounds.length === {sounds} && Module.talvaneAudio.sounds.every(s => s.buffer)"),
            timeout=20)
        self.assertEqual(b.call("Page.getInstallabilityErrors")["installabilityErrors"], [])
        manifest = b.call("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [], manifest)
        # The worker takes control once it holds every file of this build.
        b.wait_for("the service worker in control", lambda: b.evaluate("!!navigator.serviceWorker.controller"),
                   timeout=60)
        cached = b.evaluate("caches.keys().then(names => names.filter(n => n.startsWith('talvane-')))")
        self.assertEqual(len(cached), 1, cached)
        # No server at all: the next start comes from the worker's cache, and a game plays.
        self.server.close()
        self.server = None
        b.navigate(b.evaluate("location.href"))
        b.wait_for("the page to start again", lambda: b.ask("state") is None or not b.ask("state")["menu"],
                   timeout=30)
        self.wait_for_menu()
        print(f"figures: the deal at DPR 3 (390x844): {self.measure_the_deal(b)}", file=sys.stderr)
        self.play_a_card(b.tap_touch)
        # Held sideways, the phone shows the game dimmed under a hint to turn it.
        self.assertEqual(b.evaluate("getComputedStyle(document.getElementById('turn')).display"), "none")
        b.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3, mobile=True,
               screenOrientation={"type": "landscapePrimary", "angle": 90})
        b.wait_for("the turn-your-phone hint",
                   lambda: b.evaluate("getComputedStyle(document.getElementById('turn')).display") == "flex")
        self.assertEqual(b.evaluate("document.getElementById('turn').textContent"), "端末を縦向きにしてください")
        b.screenshot(str(OUT / "landscape.png"))
        self.assertFalse([line for line in b.console if line.startswith("exception")], b.console)

    def test_a_new_build_waits_until_the_update_button(self):
        b = self.browser
        # A copy of the page's files, so that a new build can be put in its place.
        root = pathlib.Path(tempfile.mkdtemp(prefix="talvane-page-"))
        self.addCleanup(shutil.rmtree, root, True)
        for f in PAGE.iterdir():
            if f.is_file() and (f.name in ("talvane.html", "talvane-sw.js", "manifest.webmanifest") or
                                re.search(r"\.[0-9a-f]{12}\.", f.name)):
                shutil.copy(f, root / f.name)
        self.server.close()
        self.server = Server(root)
        self.open_menu()
        b.wait_for("the service worker in control", lambda: b.evaluate("!!navigator.serviceWorker.controller"),
                   timeout=60)
        old = b.evaluate("caches.keys()")
        # The new build: its worker's version differs. The next start still runs the old one, and offers
        # the new one.
        worker = root / "talvane-sw.js"
        worker.write_text(worker.read_text().replace("const VERSION = '", "const VERSION = 'next-"))
        b.navigate(self.server.url("?lang=ja"))
        self.wait_for_menu()
        self.assertEqual(b.evaluate("document.getElementById('update').textContent"), "新しい版にする")
        button = b.wait_for("the update button", lambda: b.evaluate(
            "(() => { const u = document.getElementById('update'); if (u.hidden) return null; "
            "const r = u.getBoundingClientRect(); return {x: r.x + r.width / 2, y: r.y + r.height / 2}; })()"),
            timeout=60)
        # The new build's files are in a cache of their own; the running page keeps the old one.
        self.assertEqual(len(b.evaluate("caches.keys()")), 2)
        b.tap_mouse(button["x"], button["y"])
        b.wait_for("the new build's cache alone",
                   lambda: (lambda keys: len(keys) == 1 and keys != old)(b.evaluate("caches.keys()")), timeout=30)
        self.wait_for_menu()

    def test_demo_plays_on_stores_of_its_own(self):
        b = self.browser
        self.open_menu()
        self.start_table(b.tap_touch)
        self.play_a_card(b.tap_touch)
        self.wait_for_my_turn()
        self.wait_for_stores_copied()
        stores = b.evaluate(DUMP_STORES)
        self.assertTrue(stores, "the player's stores should be in IndexedDB")
        scores = b.ask("store Score")

        demo = b.open_tab(self.server.url("?demo=1&lang=en"))
        self.wait_for_menu(demo)
        self.assertTrue(demo.ask("state")["demo"])
        self.assertEqual(demo.ask("state")["lang"], "en")
        self.assertEqual(demo.evaluate("document.documentElement.lang"), "en")
        self.assertEqual(demo.ask("setting gSpeed 300"), {"gSpeed": 300})
        # Like --demo, the page opens the table by itself, on a game of its own.
        demo.wait_for("the table by itself", lambda: demo.ask("state")["scene"] == "table", timeout=20)
        demo.wait_for("a whole game recorded",
                      lambda: demo.ask("store Score").get("mDic", {}).get("compNum", 0) > 0, timeout=240, step=1)
        demo.screenshot(str(OUT / "demo-table.png"))
        self.assertFalse(demo.evaluate(COVER)["shown"], "the demo never waits for the player's tab")

        self.wait_for_stores_copied()
        self.assertEqual(b.evaluate(DUMP_STORES), stores, "the demo changed the player's stores")
        self.assertEqual(b.ask("store Score"), scores)
        # A demo address with an empty value is the player's own game (here: open in the first tab); a
        # language code the game does not know, or an overlong one, gives way to the browser's (English).
        for lang in ("xx", "e" * 5000):
            demo.navigate(self.server.url("?demo=&lang=" + lang))
            cover = demo.wait_for("the other-tab cover", lambda: demo.evaluate(COVER)["button"] and
                                  demo.evaluate(COVER), timeout=90)
            self.assertEqual(cover["text"], "The game is open in another tab.")
            self.assertEqual(demo.evaluate("document.documentElement.lang"), "en")
        self.assertFalse([line for line in b.console + demo.console if line.startswith("exception")])

    def test_a_second_tab_takes_the_game_over(self):
        b = self.browser
        self.open_menu()
        self.start_table(b.tap_touch)
        self.play_a_card(b.tap_touch)
        hand = [c["card"] for c in self.wait_for_my_turn()]
        self.wait_for_stores_copied()

        second = b.open_tab(self.server.url("?lang=ja"))
        cover = second.wait_for("the other-tab cover", lambda: second.evaluate(COVER)["button"] and
                                second.evaluate(COVER), timeout=90)
        self.assertEqual(cover["text"], "このゲームは別のタブで開いています。")
        self.assertIn("error", second.ask("state"), "the second tab should not run the game yet")
        second.screenshot(str(OUT / "second-tab.png"))
        second.tap_mouse(cover["button"]["x"], cover["button"]["y"])

        b.wait_for("the first tab to hand over", lambda: b.ask("state")["handedOver"], timeout=20)
        self.wait_for_menu(second)
        self.assertEqual(b.evaluate(COVER)["text"], "ゲームは別のタブで続いています。")
        self.assertTrue(b.evaluate(COVER)["shown"])
        copies = b.ask("state")["syncsDone"]
        self.start_table(second.tap_mouse, tab=second)
        self.assertEqual([c["card"] for c in self.wait_for_my_turn(tab=second)], hand)
        self.play_a_card(second.tap_mouse, tab=second)
        self.wait_for_stores_copied(tab=second)
        self.assertEqual(b.ask("state")["syncsDone"], copies, "the first tab should write no more")

    def test_a_reload_keeps_the_last_play_and_lost_stores_are_told(self):
        b = self.browser
        origin = f"http://127.0.0.1:{self.server.port}"
        self.open_menu()
        self.start_table(b.tap_touch)
        # A reload right after a play keeps the play.
        played = self.play_a_card(b.tap_touch)
        b.reload(ignore_cache=False)
        self.wait_for_menu()
        self.start_table(b.tap_touch)
        self.assertNotIn(played, [c["card"] for c in self.wait_for_my_turn()])
        self.wait_for_stores_copied()
        # The site's data cleared in the middle of a game: the next turns write the stores anew.
        b.call("Storage.clearDataForOrigin", origin=origin, storageTypes="indexeddb")
        self.play_a_card(b.tap_touch)
        hand = [c["card"] for c in self.wait_for_my_turn()]
        self.wait_for_stores_copied(failures_allowed=True)
        b.reload()
        self.wait_for_menu()
        self.start_table(b.tap_touch)
        self.assertEqual([c["card"] for c in self.wait_for_my_turn()], hand)
        # IndexedDB gone for good: the storage note says that progress is not saved.
        b.evaluate("indexedDB.open = () => { throw new DOMException('IndexedDB is gone', 'UnknownError'); }")
        b.call("Storage.clearDataForOrigin", origin=origin, storageTypes="indexeddb")
        self.play_a_card(b.tap_touch)
        note = b.wait_for("the storage note", lambda: b.ask("state")["storageNote"], timeout=40)
        self.assertEqual(note, "進行状況を保存できません")
        b.screenshot(str(OUT / "storage-lost.png"))


def main():
    global PAGE, OUT
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--out", required=True)
    args, rest = parser.parse_known_args()
    PAGE = pathlib.Path(args.page)
    OUT = pathlib.Path(args.out)
    OUT.mkdir(parents=True, exist_ok=True)
    if not (PAGE / "talvane.html").exists() or not (PAGE / "talvane-sw.js").exists():
        print(f"{PAGE}: no web page built (make web)", file=sys.stderr)
        return 1
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
