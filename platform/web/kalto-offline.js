// The service worker of the pages' folder: at its installation it keeps
// every file of the folder (the list is the build's), and it answers each
// request from the network when there is one, keeping what comes back, and
// from what it keeps when there is none, so that the pages open and play
// offline after one visit.
'use strict';
const KEPT = 'kalto-pages';
const FILES = [@KALTO_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(KEPT).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(KEPT).then((cache) => cache.put(request, copy)));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});
