// The page offline: every file listed in files.json is kept in one cache per version
// ("ceilcalc-<version>"), answered from there first and from the network otherwise.

const PREFIX = 'ceilcalc-';
let current = null;  // the version this worker installed or last found

async function readList() {
  const res = await fetch('files.json', { cache: 'no-store' });
  if (!res.ok) throw new Error(`files.json: ${res.status}`);
  const list = await res.json();
  if (!list || list.version === undefined || !Array.isArray(list.files)) throw new Error('files.json: no version or files');
  return { version: String(list.version), files: list.files };
}

// Fills the version's cache; the page's start address answers with index.html.
async function fill({ version, files }) {
  const cache = await caches.open(PREFIX + version);
  try {
    await cache.addAll(files.map((f) => new Request(f, { cache: 'reload' })));
  } catch (err) {
    await caches.delete(PREFIX + version);  // a cache is there only when complete
    throw err;
  }
  if (files.includes('index.html')) {
    const index = await cache.match('index.html');
    if (index) await cache.put('./', index.clone());
  }
  current = version;
}

async function dropOthers() {
  if (current === null) return;
  const names = await caches.keys();
  await Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== PREFIX + current).map((n) => caches.delete(n)));
}

self.addEventListener('install', (event) => {
  event.waitUntil(readList().then(fill).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    if (current === null) {
      // The worker was stopped between install and activate: ask the list again.
      try { current = (await readList()).version; } catch { /* offline: keep every cache */ }
    }
    await dropOthers();
    await self.clients.claim();
  })());
});

// sw.js stays the same from version to version, so the browser would never install a new
// one: the page asks at each start, and a new list replaces the cache once it is complete.
self.addEventListener('message', (event) => {
  if (event.data !== 'check-version') return;
  event.waitUntil((async () => {
    try {
      const list = await readList();
      if (await caches.has(PREFIX + list.version)) current = list.version;
      else await fill(list);
      await dropOthers();
    } catch { /* offline or a broken list: the cache in hand stays */ }
  })());
});

async function answer(request) {
  const own = current !== null ? await caches.open(PREFIX + current) : null;
  const hit = own ? await own.match(request) : await caches.match(request);
  if (hit) return hit;
  try {
    return await fetch(request);
  } catch (err) {
    // Offline and not cached: a page address still opens the calculator.
    if (request.mode === 'navigate') {
      const index = own ? await own.match('./') : await caches.match('./');
      if (index) return index;
    }
    throw err;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (new URL(request.url).pathname.endsWith('/files.json')) return;  // always the network's
  event.respondWith(answer(request));
});
