// The project's server keeps to its root: only the files under it, as they are, a 404 for
// anything else (the game page never stands in), links that lead out of the root as good
// as missing, a 400 for a malformed address, nothing of its own errors told to a visitor,
// and a clear word for options it cannot use.

import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { repo } from "../support/browser.mjs";

const script = join(repo, "web/tools/serve.mjs");

test("serves the files under its root and nothing else", async () => {
  const work = mkdtempSync(join(tmpdir(), "slapduel-serve-"));
  const root = join(work, "root");
  mkdirSync(join(root, "sub"), { recursive: true });
  writeFileSync(join(root, "index.html"), "<p>the game</p>\n");
  writeFileSync(join(root, "a.txt"), "inside\n");
  writeFileSync(join(work, "secret.txt"), "outside\n");
  symlinkSync("a.txt", join(root, "in-link"));
  symlinkSync("../secret.txt", join(root, "out-link"));
  symlinkSync("/etc", join(root, "etc"));
  const server = spawn(process.execPath, [script, "--root", root, "--port", "0"], { stdio: ["ignore", "pipe", "pipe"] });
  try {
    const url = await new Promise((ok, fail) => {
      server.stdout.on("data", (d) => {
        const m = /at (http:\/\/\S+)/.exec(String(d));
        if (m) ok(m[1]);
      });
      server.on("exit", (code) => fail(new Error(`exited ${code}`)));
    });
    const cases = [
      ["/", 200, "<p>the game</p>"],
      ["/a.txt", 200, "inside"],
      ["/in-link", 200, "inside"],
      ["/out-link", 404, "not found"],
      ["/etc/hostname", 404, "not found"],
      ["/%2e%2e/secret.txt", 404, "not found"],
      ["/no/such/page", 404, "not found"],
      ["/sub", 404, "not found"],
      ["/sub/", 404, "not found"],
      ["/a.txt%00", 404, "not found"],
      ["/%zz", 400, "bad request"],
      ["/%E0%A4%A", 400, "bad request"],
    ];
    for (const [path, status, body] of cases) {
      const r = await fetch(url.replace(/\/$/, "") + path);
      assert.equal(r.status, status, path);
      assert.equal((await r.text()).trim(), body, path);
    }
    assert.equal((await fetch(url + "a.txt", { method: "POST" })).status, 405);
  } finally {
    server.kill();
    rmSync(work, { recursive: true, force: true });
  }
});

test("options it cannot use are refused with a clear word, not a stack", () => {
  const cases = [
    [["--port", "abc"], /--port takes a number from 0 to 65535/],
    [["--port", "99999"], /--port takes a number from 0 to 65535/],
    [["--port", "-1"], /--port takes a number from 0 to 65535/],
    [["--root", "/no/such/folder"], /no folder to serve at \/no\/such\/folder/],
  ];
  for (const [args, said] of cases) {
    const r = spawnSync(process.execPath, [script, ...args], { encoding: "utf8", timeout: 10000 });
    assert.equal(r.status, 2, args.join(" "));
    assert.match(r.stderr, said);
    assert.ok(!/\n\s+at /.test(r.stderr), r.stderr);
  }
});
