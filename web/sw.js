// Keeps the page, the module and the exercises for a visit without a
// network. Every address is relative to this file, so the site works from
// any folder of a server. The network is asked first, so a new version shows
// as soon as it is there; the kept copy answers when the network does not.
const CACHE = 'tesmar-v2';
const FILES = ['./', 'index.html', 'style.css', 'boot.js', 'app.js', 'view.js', 'share.js', 'keep.js', 'settings.js', 'texts.js',
  'tesmar-core.js',
  'tesmar-core.wasm', 'manifest.webmanifest', 'icon.svg', 'exercises/index.json', 'lang/index.json',
  'manual/manual.html', 'manual/manual_de.html', 'manual/manual_fr.html', 'manual/manual.css', 'tools/index.json'];

// The exercises the index names, as app.js reads them: plain file names.
async function exerciseFiles(cache) {
  const response = await cache.match('exercises/index.json');
  if (!response)
    return [];
  const json = await response.json();
  const list = Array.isArray(json) ? json : Array.isArray(json && json.exercises) ? json.exercises : [];
  return list.map((item) => (typeof item === 'string' ? item : item && item.file))
    .filter((file) => typeof file === 'string' && /^[A-Za-z0-9._-]+\.tsme$/.test(file))
    .map((file) => `exercises/${file}`);
}

// The tool files tools/index.json names.
async function toolFiles(cache) {
  const response = await cache.match('tools/index.json');
  if (!response)
    return [];
  const json = await response.json();
  const list = json && Array.isArray(json.tools) ? json.tools : [];
  return list.filter((file) => typeof file === 'string' && /^[A-Za-z0-9._-]+\.tsmt$/.test(file))
    .map((file) => `tools/${file}`);
}

// The catalogues of texts lang/index.json names ("de" for lang/de.json).
async function languageFiles(cache) {
  const response = await cache.match('lang/index.json');
  if (!response)
    return [];
  const json = await response.json();
  const list = json && Array.isArray(json.languages) ? json.languages : [];
  return list.filter((language) => typeof language === 'string' && /^[a-z]{2,3}(_[A-Z]{2})?$/.test(language))
    .map((language) => `lang/${language}.json`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES);
    await cache.addAll(await exerciseFiles(cache));
    await cache.addAll(await languageFiles(cache));
    await cache.addAll(await toolFiles(cache));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name !== CACHE)
        await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      // A copy the cache refuses (its quota full, a partial answer) leaves
      // the network's answer as it is.
      if (response.ok)
        await cache.put(request, response.clone()).catch(() => {});
      return response;
    } catch (error) {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept)
        return kept;
      throw error;
    }
  })());
});
