// Reads the pixels of a PNG, as Chromium's screenshots are (8 bits a channel, RGB or RGBA,
// not interlaced), so a test can look at what the page shows.

import { inflateSync } from "node:zlib";

export function decodePng(bytes) {
  if (bytes.subarray(1, 4).toString() !== "PNG") throw new Error("not a PNG");
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < bytes.length) {
    const n = bytes.readUInt32BE(pos);
    const kind = bytes.subarray(pos + 4, pos + 8).toString();
    const body = bytes.subarray(pos + 8, pos + 8 + n);
    pos += 12 + n;
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], type = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (type !== 2 && type !== 6)) throw new Error(`unread PNG kind ${depth}/${type}/${interlace}`);
      channels = type === 6 ? 4 : 3;
    } else if (kind === "IDAT") {
      data.push(body);
    }
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = new Uint8Array(width * height * 4);
  let prev = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixel: (x, y) => Array.from(out.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)) };
}
