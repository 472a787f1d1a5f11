// Offline service worker. The build fills in VERSION and FILES.
const VERSION = 'lab-000000000000';
const FILES = [];
const SHARED = 'shared-scenes';
const PAGE_FILES = { help: 'help.html', 'help-en': 'help-en.html', guide: 'guide.html', 'guide-en': 'guide-en.html' };

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(VERSION);
    // One by one, so that one missing file does not keep the others out.
    for (const file of FILES) {
      try {
        const response = await fetch(new Request(file, { cache: 'reload' }));
        if (response.ok) await cache.put(file, response);
      } catch {
        // skipped: offline use goes without this file
      }
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('lab-') && name !== VERSION) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (url.pathname.startsWith('/api/scenes/')) event.respondWith(sharedScene(request));
  else if (url.pathname.startsWith('/api/')) return;
  else if (request.mode === 'navigate') event.respondWith(navigation(request, url));
  else if (url.pathname.includes('/trapeza/')) event.respondWith(bankFile(request));
  else event.respondWith(stored(request));
});

async function sharedScene(request) {
  try {
    const response = await fetch(request);
    if (response.ok) {
      const cache = await caches.open(SHARED);
      await cache.put(request, response.clone());
    }
    return response;
  } catch {
    const cache = await caches.open(SHARED);
    return (await cache.match(request)) || Response.error();
  }
}

async function navigation(request, url) {
  try {
    return await fetch(request);
  } catch {
    const cache = await caches.open(VERSION);
    const last = url.pathname.split('/').pop();
    if (PAGE_FILES[last]) {
      const page = await cache.match(PAGE_FILES[last]);
      if (page) return page;
    }
    return (await cache.match(request, { ignoreSearch: true })) || (await cache.match('./')) || Response.error();
  }
}

async function bankFile(request) {
  const cache = await caches.open(VERSION);
  try {
    const response = await fetch(request, { cache: 'no-store' });
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch {
    return (await cache.match(request, { ignoreSearch: true })) || Response.error();
  }
}

async function stored(request) {
  const cache = await caches.open(VERSION);
  return (await cache.match(request, { ignoreSearch: true })) || fetch(request);
}
