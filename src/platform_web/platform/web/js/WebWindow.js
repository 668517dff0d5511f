// The page side of WebWindow: the canvas's listeners and the page around the game. Pointer events on the
// canvas (mouse and fingers alike, captured so a drag that leaves the canvas still ends), keys and the
// back button on the window, visibility, size and the WebGL context. Coordinates are CSS pixels from the
// canvas's top-left.
mergeInto(LibraryManager.library, {
    talvane_web_listen: function() {
        var canvas = document.getElementById('canvas');
        var fingers = new Map();
        var nextFinger = 1;
        var mouseDown = false;
        function at(e) {
            var r = canvas.getBoundingClientRect();
            return [e.clientX - r.left, e.clientY - r.top];
        }
        function keyCode(e) {
            if (e.key === 'Escape') return -1;
            return e.key.length === 1 ? e.key.toLowerCase().charCodeAt(0) : e.keyCode;
        }
        canvas.addEventListener('pointerdown', function(e) {
            var id = 0;
            if (e.pointerType === 'mouse') {
                if (e.button !== 0) return;
                mouseDown = true;
            } else {
                id = nextFinger++;
                fingers.set(e.pointerId, id);
            }
            try { canvas.setPointerCapture(e.pointerId); } catch (x) {}
            var p = at(e);
            _talvane_web_pointer(0, id, p[0], p[1]);
            e.preventDefault();
        });
        canvas.addEventListener('pointermove', function(e) {
            var p = at(e);
            if (e.pointerType === 'mouse') {
                if (mouseDown) _talvane_web_pointer(1, 0, p[0], p[1]);
                canvas.style.cursor = _talvane_web_hover(p[0], p[1]) ? 'pointer' : 'default';
            } else if (fingers.has(e.pointerId)) {
                _talvane_web_pointer(1, fingers.get(e.pointerId), p[0], p[1]);
            }
            e.preventDefault();
        });
        canvas.addEventListener('pointerup', function(e) {
            var p = at(e);
            if (e.pointerType === 'mouse') {
                if (!mouseDown || e.button !== 0) return;
                mouseDown = false;
                _talvane_web_pointer(2, 0, p[0], p[1]);
            } else if (fingers.has(e.pointerId)) {
                var id = fingers.get(e.pointerId);
                fingers.delete(e.pointerId);
                if (fingers.size === 0) nextFinger = 1;
                _talvane_web_pointer(2, id, p[0], p[1]);
            }
            e.preventDefault();
        });
        canvas.addEventListener('pointercancel', function() {
            // The browser took the gesture over: every touch in progress is dropped, none ends in a tap.
            fingers.clear();
            nextFinger = 1;
            mouseDown = false;
            _talvane_web_pointer_cancel();
        });
        canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
        canvas.addEventListener('wheel', function(e) {
            var p = at(e);
            var unit = e.deltaMode === 1 ? 3 : (e.deltaMode === 2 ? 0.1 : 100);
            _talvane_web_wheel(p[0], p[1], -e.deltaX / unit, -e.deltaY / unit);
            e.preventDefault();
        }, { passive: false });
        window.addEventListener('keydown', function(e) {
            var code = keyCode(e);
            _talvane_web_key(1, code, e.repeat ? 1 : 0);
            if (code === -1) e.preventDefault();
        });
        window.addEventListener('keyup', function(e) { _talvane_web_key(0, keyCode(e), 0); });
        // The back button: one history entry of our own stands in front of the page; going back from it is
        // the back key, and the entry is put back unless nobody wanted the key (then the page is left).
        if (!(history.state && history.state.talvane)) history.pushState({ talvane: 1 }, '');
        window.addEventListener('popstate', function() {
            if (_talvane_web_back()) {
                history.pushState({ talvane: 1 }, '');
            } else {
                history.back();
            }
        });
        document.addEventListener('visibilitychange', function() {
            _talvane_web_visibility(document.visibilityState === 'visible' ? 1 : 0);
        });
        window.addEventListener('pagehide', function() { _talvane_web_pagehide(); });
        window.addEventListener('resize', function() { _talvane_web_resize(); });
        canvas.addEventListener('webglcontextlost', function(e) {
            e.preventDefault();
            _talvane_web_context(0);
        });
        canvas.addEventListener('webglcontextrestored', function() { _talvane_web_context(1); });
    },

    talvane_web_css_width: function() {
        return document.getElementById('canvas').getBoundingClientRect().width;
    },

    talvane_web_css_height: function() {
        return document.getElementById('canvas').getBoundingClientRect().height;
    },

    // 0: the canvas's left edge, 1: its top edge, CSS pixels from the viewport's top-left.
    talvane_web_css_origin: function(which) {
        var r = document.getElementById('canvas').getBoundingClientRect();
        return which === 0 ? r.left : r.top;
    },

    // The page around the game takes the colour of its surroundings.
    talvane_web_page_color: function(rgb) {
        var css = '#' + ('000000' + rgb.toString(16)).slice(-6);
        document.documentElement.style.background = css;
        document.body.style.background = css;
        var meta = document.querySelector('meta[name=theme-color]');
        if (meta) meta.setAttribute('content', css);
    },

    // The page's cover stays until the game says it is ready (WebPageHook::ready).
    talvane_web_first_frame: function() {
        if (Module.onFirstFrame) Module.onFirstFrame();
    },
});
