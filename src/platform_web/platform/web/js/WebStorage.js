// The page side of WebStorage: the IDBFS folder and the chain of copies to IndexedDB (Module.talvaneSync).
mergeInto(LibraryManager.library, {
    talvane_storage_mount: function(folder) {
        var dir = UTF8ToString(folder);
        Module.talvaneSync = { running: false, again: false, done: 0, failed: 0 };
        try {
            FS.mkdirTree(dir);
            FS.mount(IDBFS, {}, dir);
        } catch (e) {
            _talvane_storage_ready(0);
            return;
        }
        FS.syncfs(true, function(err) { _talvane_storage_ready(err ? 0 : 1); });
    },

    talvane_storage_sync: function() {
        var s = Module.talvaneSync;
        if (!s) return;
        if (s.running) {
            s.again = true;
            return;
        }
        var run = function() {
            s.running = true;
            s.again = false;
            FS.syncfs(false, function(err) {
                s.running = false;
                if (err) s.failed++; else s.done++;
                if (s.again) run();
            });
        };
        run();
    },

    // 0: copies done, 1: copies failed, 2: copies running or waiting.
    talvane_storage_count: function(which) {
        var s = Module.talvaneSync;
        if (!s) return 0;
        if (which === 0) return s.done;
        if (which === 1) return s.failed;
        return (s.running ? 1 : 0) + (s.again ? 1 : 0);
    },
});
