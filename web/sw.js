// Offline play, one build at a time. At install the page and what it loads at start are
// fetched and checked against this build's digests: all of them, or the install fails and
// the build before stays. Each is asked of the host, never taken on the browser's own
// guess of freshness: the browser's copy only where the host says it is current, and the
// host's whole file where even that copy is not this build's (a host's dates can be wrong).
// The page and the build's own files are then served from the cache first; the build's
// other files (the home-screen icons, the install prompt's screenshots, a language's pack)
// are cached when first fetched, checked alike, and the packs the build before had cached
// are fetched with this build's install, so the player's language still plays offline. Nothing else is touched: another address, a query, a
// request that asks to bypass caches, all go to the network as they are. A new build
// changes the version below, which installs a fresh cache, takes over at once and drops
// the old one; the page offers a restart into it.
const VERSION = "__SLAPDUEL_VERSION__";
const CACHE = "slapduel-" + VERSION;
const PRECACHED = __SLAPDUEL_PRECACHED__;
const LATER = __SLAPDUEL_LATER__;
const INTEGRITY = __SLAPDUEL_INTEGRITY__;

const scope = self.registration.scope;
const address = (file) => new URL(file, scope).href;
const own = new Map([...PRECACHED, ...LATER].map((f) => [address(f), f]));
const pages = new Set([address("./"), address("index.html")]);

// One of the build's files from the host, only if it is that file to the byte.
const asked = (file, cache) => fetch(new Request(address(file), { cache, credentials: "same-origin", integrity: INTEGRITY[file] }));
const fetchOwn = (file) => asked(file, "no-cache").catch(() => asked(file, "reload"));

self.addEventListener("install", (event) => {
  // Where the browser offers static routes, it answers the precached files from the cache
  // itself, without starting this worker first: a second visit waits for no worker. Only
  // the exact addresses: anything else (a query, a miss) still comes to the fetch handler.
  if (event.addRoutes && typeof URLPattern === "function") {
    const routes = PRECACHED.map((f) => ({
      condition: { urlPattern: new URLPattern({ pathname: new URL(address(f)).pathname, search: "" }), requestMethod: "get" },
      source: "cache",
    }));
    event.addRoutes(routes).catch((e) => console.warn("offline worker: no static routes: " + e));
  }
  event.waitUntil((async () => {
    const responses = await Promise.all(PRECACHED.map(fetchOwn));
    if (!responses.every((r) => r.ok)) throw new Error("the host did not serve every file of the build");
    await caches.delete(CACHE);  // whatever an install that failed half-way left
    const cache = await caches.open(CACHE);
    await Promise.all(PRECACHED.map((f, i) => cache.put(address(f), responses[i])));
    const packs = new Set();
    for (const key of await caches.keys())
      if (key.startsWith("slapduel-") && key !== CACHE)
        for (const r of await (await caches.open(key)).keys()) if (own.get(r.url)?.startsWith("lang/")) packs.add(own.get(r.url));
    for (const f of packs) {
      const r = await fetchOwn(f).catch(() => null);
      if (r?.ok) await cache.put(address(f), r);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("slapduel-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The page asks which build the worker holds, to offer a restart into a newer one.
self.addEventListener("message", (event) => {
  if (event.data === "version" && event.source) event.source.postMessage({ slapduelBuild: VERSION });
});

// Which of the build's files a request is for, if any.
function fileOf(request) {
  if (request.method !== "GET" || request.cache === "reload" || request.cache === "no-store") return null;
  const url = new URL(request.url);
  url.hash = "";
  if (request.mode === "navigate") {
    // The page's own address, with whatever query a link gave it, is the page.
    url.search = "";
    return pages.has(url.href) ? "./" : null;
  }
  return own.get(url.href) ?? null;
}

self.addEventListener("fetch", (event) => {
  const file = fileOf(event.request);
  if (!file) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(address(file));
    if (hit) return hit;
    try {
      const response = await fetchOwn(file);
      if (response.ok) await cache.put(address(file), response.clone());
      return response;
    } catch {
      // Not this build's file after all (or no network): the page gets what the network
      // gives, and the cache keeps nothing of it.
      return fetch(event.request);
    }
  })());
});
