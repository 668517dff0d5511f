// The page side of WebPageHook: window.talvane.ask and the console.
mergeInto(LibraryManager.library, {
    talvane_hook_define: function() {
        window.talvane = window.talvane || {};
        window.talvane.ask = function(question) {
            var q = talvaneNewString(String(question));
            var r = _talvane_web_ask(q);
            _free(q);
            var text = UTF8ToString(r);
            _free(r);
            return text;
        };
    },

    talvane_hook_log: function(line) { console.log(UTF8ToString(line)); },

    talvane_hook_now: function() { return performance.now(); },

    // The page around the game (Module.talvanePage, from talvane.html); a page without one has its
    // "#loading" element removed.
    talvane_hook_ready: function() {
        if (Module.talvanePage) {
            Module.talvanePage.ready();
        } else {
            var loading = document.getElementById('loading');
            if (loading) loading.remove();
        }
    },

    talvane_hook_language: function(code) {
        var text = UTF8ToString(code);
        if (Module.talvanePage) Module.talvanePage.language(text);
        else document.documentElement.lang = text;
    },
});
