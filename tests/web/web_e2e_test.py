#!/usr/bin/python3
"""The web page end to end in headless Chromium, served from this machine: the page loads and shows the
menu (a screenshot of many colours, the loading text gone), a touch on スタート opens the table, a card is
played by touch and another by mouse, a reload puts the saved game back on the table, and the demo mode
(?demo=1) plays a whole game whose score record a reload keeps. Figures (load time, transferred size, frame
cost of the deal) are printed for the build's note. Screenshots stay in the output folder.

Usage: web_e2e_test.py --page BUILD_WEB_DIR --out OUTPUT_DIR [unittest arguments]"""
import argparse
import json
import os
import pathlib
import subprocess
import sys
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


class PageTest(unittest.TestCase):
    def setUp(self):
        self.server = Server(PAGE)
        self.browser = Browser()

    def tearDown(self):
        self.browser.close()
        self.server.close()

    # Steps shared by the cases.
    def open_menu(self, query="?lang=ja"):
        b = self.browser
        b.navigate(self.server.url(query))
        b.wait_for("the menu", lambda: (b.ask("state") or {}).get("menu"), timeout=90)
        return b.ask("state")

    def start_table(self, tap):
        b = self.browser
        start = b.wait_for("the start button", lambda: b.ask("item startButtonMC"), timeout=10)
        tap(start["x"], start["y"])
        b.wait_for("the table", lambda: b.ask("state")["scene"] == "table", timeout=20)

    def wait_for_my_turn(self, timeout=120):
        b = self.browser
        b.wait_for("the human's turn", lambda: b.ask("state").get("input") == "discard", timeout=timeout)
        # The hand settles (cards slide into place) before it is touched.
        time.sleep(0.6)
        return b.ask("hand")

    def play_a_card(self, tap):
        """Plays one card of the human's hand with `tap` (touch or mouse) for both the card and the button;
        passes (with the same input) on turns without a playable card. Answers the card played."""
        b = self.browser
        for _ in range(30):
            hand = self.wait_for_my_turn()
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

    def wait_for_stores_copied(self):
        b = self.browser
        b.wait_for("the stores' copy to IndexedDB", lambda: b.ask("state")["syncsPending"] == 0, timeout=20)
        self.assertEqual(b.ask("state")["syncsFailed"], 0)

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
        self.assertFalse(b.evaluate("!!document.getElementById('loading')"), "the loading text should be gone")
        transferred = b.evaluate(
            "performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))"
            ".reduce((n, e) => n + (e.encodedBodySize || 0), 0)")
        print(f"\nfigures: menu after {state['menuAtMs']:.0f} ms of page time ({load_seconds:.1f} s to the "
              f"test), {transferred / 1e6:.2f} MB transferred", file=sys.stderr)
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

    def test_demo_plays_a_whole_game_and_a_reload_keeps_its_record(self):
        b = self.browser
        self.open_menu("?demo=1&lang=ja")
        self.assertEqual(b.ask("setting gSpeed 300"), {"gSpeed": 300})
        before = b.ask("store Score").get("mDic", {}).get("compNum", 0)
        # Like --demo, the page opens the table by itself.
        b.wait_for("the table by itself", lambda: b.ask("state")["scene"] == "table", timeout=20)
        b.wait_for("a whole game recorded",
                   lambda: b.ask("store Score").get("mDic", {}).get("compNum", 0) > before, timeout=240, step=1)
        b.screenshot(str(OUT / "demo-table.png"))
        self.wait_for_stores_copied()
        scores = b.ask("store Score")
        b.reload()
        b.wait_for("the menu after the reload", lambda: (b.ask("state") or {}).get("menu"), timeout=90)
        after = b.ask("store Score")
        self.assertGreaterEqual(after["mDic"]["compNum"], before + 1)
        self.assertEqual(after["mDic"]["compNum"], scores["mDic"]["compNum"])
        self.assertFalse([line for line in b.console if line.startswith("exception")], b.console)


def main():
    global PAGE, OUT
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--out", required=True)
    args, rest = parser.parse_known_args()
    PAGE = pathlib.Path(args.page)
    OUT = pathlib.Path(args.out)
    OUT.mkdir(parents=True, exist_ok=True)
    if not (PAGE / "talvane.html").exists() or not (PAGE / "talvane.wasm").exists():
        print(f"{PAGE}: no web page built (make web)", file=sys.stderr)
        return 1
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
