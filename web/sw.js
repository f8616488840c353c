// Offline play: the files the page loads are cached at install, and served from the cache
// first, so a second visit plays without a network; anything else fetched later (the large
// icons, when the app is installed, a language's pack) is cached as it comes. A new build
// changes the version below, which installs a fresh cache and drops the old one; the
// language packs the old one held are fetched again with it, so the player's language still
// plays offline.
const VERSION = "__SLAPDUEL_VERSION__";
const CACHE = "slapduel-" + VERSION;
const FILES = __SLAPDUEL_FILES__;

self.addEventListener("install", (event) => {
  // Where the browser offers static routes, it answers the precached files from the cache
  // itself, without starting this worker first: a second visit waits for no worker. Only
  // the exact addresses: anything else (a query, a miss) still comes to the fetch handler.
  if (event.addRoutes && typeof URLPattern === "function") {
    const routes = FILES.map((f) => ({
      condition: { urlPattern: new URLPattern({ pathname: new URL(f, self.registration.scope).pathname, search: "" }),
                   requestMethod: "get" },
      source: "cache",
    }));
    event.addRoutes(routes).catch((e) => console.warn("offline worker: no static routes: " + e));
  }
  event.waitUntil((async () => {
    const packs = new Set();
    for (const key of await caches.keys()) {
      if (!key.startsWith("slapduel-") || key === CACHE) continue;
      for (const r of await (await caches.open(key)).keys()) if (new URL(r.url).pathname.includes("/lang/")) packs.add(r.url);
    }
    await (await caches.open(CACHE)).addAll([...FILES, ...packs]);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("slapduel-") && k !== CACHE)
                                      .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === "navigate" ? "./" : request;
    const hit = await cache.match(key, { ignoreSearch: true });
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone());
    return response;
  })());
});
