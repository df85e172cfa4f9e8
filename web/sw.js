// The page's service worker: keeps the game's files for offline play and
// starts every later visit from them. The build stamps VERSION from the
// files' contents, so a new build replaces the whole set at once and a
// page never mixes the script of one build with the code of another.
'use strict';
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'tamberlo-' + VERSION;

self.addEventListener('install', (e) => {
  // no-cache: the browser's own cache may revalidate, never hand back old files.
  e.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tamberlo-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(e.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(e.request)));
});
