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
});
