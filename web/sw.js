// The web edition's service worker: on the first visit it caches every file of the site (the
// list and the cache's name are written above by the exporter), then answers from the cache,
// so the book opens offline. A new export changes the cache's name: the old one goes.
'use strict';
self.addEventListener('install', (event) => {
  // Fetched past the browser's own cache, which may still hold the files of an earlier export.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const prefix = CACHE.slice(0, CACHE.lastIndexOf('-') + 1);
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(prefix) && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The site's folder itself is its title page.
  const url = new URL(event.request.url);
  const request = url.pathname.endsWith('/') ? new URL('index.html', url).href : event.request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
