"""A small client of Chromium's DevTools protocol for the web page's tests: starts headless Chromium with a
fresh profile, opens a page (and more tabs on the same profile), runs JavaScript in them, sends touch and mouse input, takes screenshots and
collects the console's lines. Needs Debian's chromium and python3-websocket."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class Tab:
    """One page of the browser, driven over its own DevTools connection."""

    def __init__(self, ws_url, width, height, scale):
        self.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=False)

    def close_connection(self):
        try:
            self.ws.close()
        except Exception:
            pass

    def _record(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details["text"]))

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._record(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def ask(self, question):
        """The page's console hook; None until the game answers."""
        text = self.evaluate(f"window.talvane && window.talvane.ask ? talvane.ask({json.dumps(question)}) : ''")
        return json.loads(text) if text else None

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self, ignore_cache=True):
        """Reloads the page; with ignore_cache (as shift and reload) the service worker is passed by too."""
        self.call("Page.reload", ignoreCache=ignore_cache)

    def wait_for(self, what, condition, timeout=60.0, step=0.1):
        deadline = time.time() + timeout
        last = None
        while time.time() < deadline:
            try:
                last = condition()
            except (RuntimeError, ValueError) as e:
                last = e
                condition_met = False
            else:
                condition_met = bool(last)
            if condition_met:
                return last
            time.sleep(step)
        raise AssertionError(f"timed out waiting for {what}; last: {last}; console: {self.console[-10:]}")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path

    def tap_touch(self, x, y, hold=0.08):
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(hold)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def tap_touch_holding(self, hold_x, hold_y):
        """A tap function whose taps are a second finger, while a first one rests at (hold_x, hold_y): the
        page must tell the fingers apart. The first finger lifts with release_holding()."""
        rest = {"x": hold_x, "y": hold_y, "id": 1}
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[rest])

        def tap(x, y, hold=0.08):
            self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[rest, {"x": x, "y": y, "id": 2}])
            time.sleep(hold)
            # Chromium lifts the points a touch end lists (all of them when it lists none).
            self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[{"x": x, "y": y, "id": 2}])

        return tap

    def release_holding(self):
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def tap_mouse(self, x, y, hold=0.08):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        time.sleep(hold)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=key_code)


class Browser(Tab):
    FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
             "--use-angle=swiftshader", "--mute-audio", "--autoplay-policy=user-gesture-required"]

    def __init__(self, chromium="chromium", width=432, height=768, scale=1):
        self.profile = tempfile.mkdtemp(prefix="talvane-chromium-")
        flags = list(self.FLAGS) + [f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                                    f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([chromium] + flags + ["about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        port = self._wait_for_port()
        self.port = port
        self.size = (width, height, scale)
        self.tabs = []
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        Tab.__init__(self, page["webSocketDebuggerUrl"], width, height, scale)

    def open_tab(self, url):
        """A second page of the same browser (same profile, same storage) showing `url`."""
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
        page = next(t for t in targets if t.get("id") == target)
        tab = Tab(page["webSocketDebuggerUrl"], *self.size)
        tab.navigate(url)
        self.tabs.append(tab)
        return tab

    def _wait_for_port(self):
        path = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if os.path.exists(path):
                with open(path) as f:
                    text = f.read().split()
                if text:
                    return int(text[0])
            if self.process.poll() is not None:
                raise RuntimeError("chromium exited at start")
            time.sleep(0.05)
        raise RuntimeError("chromium did not open its DevTools port")

    def close(self):
        for tab in self.tabs:
            tab.close_connection()
        self.close_connection()
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
