// The page side of WebStorage: the IDBFS folder, the chain of copies to IndexedDB (Module.talvaneSync), the
// journal in localStorage that bridges a change and its copy, and the one tab that owns them. Ownership is the Web Lock "talvane-stores", held for the tab's life; a tab that
// finds it held asks the page to offer "play here", and then asks the owner over the BroadcastChannel of the
// same name to hand over: the owner saves, makes its last copy, stops copying and lets the lock go.
mergeInto(LibraryManager.library, {
    $talvaneStores__deps: ['$FS', '$IDBFS'],
    $talvaneStores: {
        NAME: 'talvane-stores',
        JOURNAL: 'talvane-stores-journal',
        // Milliseconds a copy may take before it counts as failed (an IndexedDB that never answers).
        TIMEOUT_MS: 15000,
        state: null,

        // Runs `then` once no copy runs or waits.
        settle: function(then) {
            var s = talvaneStores.state;
            if (s.running || s.again) s.idle.push(then);
            else then();
        },

        // A copy that failed or never finished tells the game once; a later good one tells it again.
        report: function(ok, why) {
            var s = talvaneStores.state;
            if (ok === s.ok) return;
            s.ok = ok;
            var text = talvaneNewString(ok ? '' : String(why || 'IndexedDB failed'));
            _talvane_storage_status(ok ? 1 : 0, text);
        },

        // A database the browser closed (the site's data cleared) or another version wants is opened
        // anew at the next copy.
        watch: function() {
            var s = talvaneStores.state;
            var db = IDBFS.dbs[s.dir];
            if (!db || db.talvaneWatched) return;
            db.talvaneWatched = true;
            var forget = function() {
                if (IDBFS.dbs[s.dir] === db) delete IDBFS.dbs[s.dir];
            };
            db.onclose = forget;
            db.onversionchange = function() {
                db.close();
                forget();
            };
        },

        run: function() {
            var s = talvaneStores.state;
            s.running = true;
            s.again = false;
            var changes = s.changes;
            var finished = false;
            var done = function(err) {
                if (finished) return;
                finished = true;
                clearTimeout(timer);
                s.running = false;
                if (err) {
                    s.failed++;
                    // The next copy opens the database again; a first failure is tried again at once, a
                    // second in a row is told.
                    delete IDBFS.dbs[s.dir];
                    if (++s.streak === 1) s.again = true;
                    else talvaneStores.report(false, err.message || err.name || err);
                } else {
                    s.done++;
                    s.streak = 0;
                    if (s.changes === changes) {
                        try {
                            localStorage.removeItem(talvaneStores.JOURNAL);
                        } catch (e) {
                        }
                    }
                    talvaneStores.report(true);
                    talvaneStores.watch();
                }
                if (s.again && !s.stopped) {
                    talvaneStores.run();
                } else {
                    s.again = false;
                    var idle = s.idle;
                    s.idle = [];
                    idle.forEach(function(f) { f(); });
                }
            };
            var timer = setTimeout(function() { done(new Error('IndexedDB did not answer')); },
                                   talvaneStores.TIMEOUT_MS);
            try {
                FS.syncfs(false, function(err) { done(err); });
            } catch (e) {
                done(e);
            }
        },

        // Mounts the folder and fills it from IndexedDB, then tells the game (persistent or not).
        fill: function() {
            var s = talvaneStores.state;
            try {
                FS.mkdirTree(s.dir);
                FS.mount(IDBFS, {}, s.dir);
            } catch (e) {
                _talvane_storage_ready(0);
                return;
            }
            FS.syncfs(true, function(err) {
                if (!err) talvaneStores.watch();
                if (talvaneStores.replay()) talvaneStores.sync();
                _talvane_storage_ready(err ? 0 : 1);
            });
        },

        // The folder's files (path to base64 of their bytes), written to localStorage at each change: unlike
        // a copy to IndexedDB it is done before the call returns, so a page closed or reloaded right after a
        // change keeps it. It goes once a copy that began after the change has finished.
        journal: function() {
            var s = talvaneStores.state;
            var files = {};
            (function walk(dir) {
                FS.readdir(dir).forEach(function(name) {
                    if (name === '.' || name === '..') return;
                    var path = dir + '/' + name;
                    var mode = FS.stat(path).mode;
                    if (FS.isDir(mode)) {
                        walk(path);
                    } else if (FS.isFile(mode)) {
                        var bytes = FS.readFile(path);
                        var text = '';
                        for (var i = 0; i < bytes.length; i += 8192)
                            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
                        files[path] = btoa(text);
                    }
                });
            })(s.dir);
            ++s.changes;
            try {
                localStorage.setItem(talvaneStores.JOURNAL, JSON.stringify(files));
            } catch (e) {
                // No room or no localStorage: the copies to IndexedDB alone keep the stores, and an older
                // journal must not come back over them.
                try {
                    localStorage.removeItem(talvaneStores.JOURNAL);
                } catch (e2) {
                }
            }
        },

        // Files of a journal that outlived its page go back into the folder (they are newer than IndexedDB's);
        // true when there were some.
        replay: function() {
            var text = null;
            try {
                text = localStorage.getItem(talvaneStores.JOURNAL);
            } catch (e) {
                return false;
            }
            if (!text) return false;
            var files = JSON.parse(text);
            Object.keys(files).forEach(function(path) {
                var bytes = Uint8Array.from(atob(files[path]), function(c) { return c.charCodeAt(0); });
                FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
                FS.writeFile(path, bytes);
            });
            return true;
        },

        // One more copy: now, or after the one running.
        sync: function() {
            var s = talvaneStores.state;
            if (!s || s.stopped) return;
            talvaneStores.journal();
            if (s.running) {
                s.again = true;
                return;
            }
            talvaneStores.run();
        },

        // This tab holds the lock: it listens for a tab that wants to play, and fills the folder.
        own: function(release) {
            var s = talvaneStores.state;
            s.release = release;
            if (s.channel) {
                s.channel.onmessage = function(e) {
                    if (e.data === 'take-over' && !s.stopped) talvaneStores.handOver();
                };
            }
            if (Module.talvanePage) Module.talvanePage.owned();
            talvaneStores.fill();
        },

        handOver: function() {
            var s = talvaneStores.state;
            _talvane_storage_hand_over();
            talvaneStores.sync();
            talvaneStores.settle(function() {
                s.stopped = true;
                if (s.release) s.release();
                if (Module.talvanePage) {
                    Module.talvanePage.otherTab('moved', function() {
                        sessionStorage.setItem(talvaneStores.NAME, 'take-over');
                        location.reload();
                    });
                }
            });
        },

        // Waits for the lock (the owner was asked to let it go), then owns it for the tab's life.
        takeOver: function() {
            var s = talvaneStores.state;
            if (s.channel) s.channel.postMessage('take-over');
            navigator.locks.request(talvaneStores.NAME, function() {
                return new Promise(function(release) { talvaneStores.own(release); });
            });
        },
    },

    talvane_storage_mount__deps: ['$talvaneStores'],
    talvane_storage_mount: function(folder) {
        var s = { dir: UTF8ToString(folder), running: false, again: false, stopped: false, done: 0, failed: 0, streak: 0, changes: 0,
                  ok: true, idle: [], release: null,
                  channel: typeof BroadcastChannel === 'function' ? new BroadcastChannel(talvaneStores.NAME) : null };
        talvaneStores.state = s;
        Module.talvaneSync = s;
        if (!navigator.locks) {
            talvaneStores.fill();
            return;
        }
        var asked = sessionStorage.getItem(talvaneStores.NAME) === 'take-over';
        sessionStorage.removeItem(talvaneStores.NAME);
        navigator.locks.request(talvaneStores.NAME, { ifAvailable: true }, function(lock) {
            if (!lock) {
                if (asked || !Module.talvanePage) {
                    talvaneStores.takeOver();
                } else {
                    Module.talvanePage.otherTab('busy', talvaneStores.takeOver);
                }
                return null;
            }
            return new Promise(function(release) { talvaneStores.own(release); });
        });
    },

    talvane_storage_sync__deps: ['$talvaneStores'],
    talvane_storage_sync: function() { talvaneStores.sync(); },

    // 0: copies done, 1: copies failed, 2: copies running or waiting, 3: 1 when another tab owns the
    // stores now.
    talvane_storage_count__deps: ['$talvaneStores'],
    talvane_storage_count: function(which) {
        var s = talvaneStores.state;
        if (!s) return 0;
        if (which === 0) return s.done;
        if (which === 1) return s.failed;
        if (which === 3) return s.stopped ? 1 : 0;
        return (s.running ? 1 : 0) + (s.again ? 1 : 0);
    },
});
