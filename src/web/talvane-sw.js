// The page's service worker: keeps one build's files (the page, its manifest and its versioned files) in a
// cache named after the build, and answers the page's requests from it, so the game starts and plays
// without the network. A new build is found when the browser checks this script (at each start); its files
// are fetched in the background into a cache of its own, and it takes over at the next start, when no
// page of the old build is open, or at once when the page's "update" button asks: a page never mixes the
// files of two builds. Older caches then go.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'talvane-' + VERSION;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

// The page's "update" button: the new build takes over now, and the page starts again on it.
self.addEventListener('message', (event) => {
    if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
                        .then((names) => Promise.all(names.filter((n) => n.startsWith('talvane-') && n !== CACHE)
                                                         .map((n) => caches.delete(n))))
                        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET') return;
    const url = new URL(request.url);
    if (url.origin !== self.location.origin) return;
    // The page is the same whatever its query (?lang, ?demo); the other files are asked for by name.
    const page = url.pathname.endsWith('/talvane.html') || (request.mode === 'navigate' && url.pathname.endsWith('/'));
    event.respondWith(caches.open(CACHE).then((cache) =>
        cache.match(page ? 'talvane.html' : request, { ignoreSearch: page })
            .then((hit) => hit || fetch(request))));
});
