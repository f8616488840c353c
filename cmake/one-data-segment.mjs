// Rewrites a linked WebAssembly module's data as one segment: the optimiser splits the
// data around every run of zeros, which saves raw bytes, but the offsets and lengths of
// thousands of segments are what brotli compresses worst, and the zeros it saves it would
// have packed into almost nothing. Only a module whose segments are all active, at constant
// offsets into memory 0, and without a data count section (so no instruction names a
// segment) is rewritten; any other is left as it is. Later segments overwrite earlier ones
// where they overlap, as instantiation writes them.
//
//   node one-data-segment.mjs MODULE.wasm

import { readFileSync, renameSync, writeFileSync } from "node:fs";

const path = process.argv[2];
if (!path) {
  console.error("usage: one-data-segment.mjs MODULE.wasm");
  process.exit(2);
}
const bytes = readFileSync(path);

function readU(at) {
  let value = 0, shift = 0, byte;
  do {
    byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  return [value, at];
}
function readS32(at) {
  let value = 0, shift = 0, byte;
  do {
    byte = bytes[at++];
    value |= (byte & 0x7f) << shift;
    shift += 7;
  } while (byte & 0x80);
  if (shift < 32 && byte & 0x40) value |= -1 << shift;
  return [value, at];
}
function u(value) {
  const out = [];
  do {
    let byte = value % 128;
    value = Math.floor(value / 128);
    if (value > 0) byte |= 0x80;
    out.push(byte);
  } while (value > 0);
  return Buffer.from(out);
}
function s32(value) {
  const out = [];
  for (;;) {
    const byte = value & 0x7f;
    value >>= 7;
    if ((value === 0 && !(byte & 0x40)) || (value === -1 && byte & 0x40)) {
      out.push(byte);
      return Buffer.from(out);
    }
    out.push(byte | 0x80);
  }
}

// The sections, as [id, start of body, end of body].
const sections = [];
for (let at = 8; at < bytes.length;) {
  const id = bytes[at];
  const [size, body] = readU(at + 1);
  sections.push([id, at, body, body + size]);
  at = body + size;
}
const leave = (why) => {
  console.log(`one-data-segment: ${path} left as it is (${why})`);
  process.exit(0);
};
if (sections.some(([id]) => id === 12)) leave("it has a data count section");
const data = sections.find(([id]) => id === 11);
if (!data) leave("it has no data");

const segments = [];
let [count, at] = readU(data[2]);
for (let i = 0; i < count; i++) {
  const [flags, next] = readU(at);
  if (flags !== 0 || bytes[next] !== 0x41) leave("a segment is passive or not at a constant offset");
  const [offset, afterOffset] = readS32(next + 1);
  if (bytes[afterOffset] !== 0x0b) leave("a segment's offset is not a lone constant");
  const [length, start] = readU(afterOffset + 1);
  segments.push({ offset: offset >>> 0, data: bytes.subarray(start, start + length) });
  at = start + length;
}
if (segments.length <= 1) leave("its data is one segment already");

const low = Math.min(...segments.map((s) => s.offset));
const high = Math.max(...segments.map((s) => s.offset + s.data.length));
const memory = Buffer.alloc(high - low);
for (const s of segments) s.data.copy(memory, s.offset - low);
const body = Buffer.concat([u(1), Buffer.from([0x00, 0x41]), s32(low | 0), Buffer.from([0x0b]), u(memory.length), memory]);
const out = Buffer.concat([bytes.subarray(0, data[1]), Buffer.from([11]), u(body.length), body, bytes.subarray(data[3])]);
if (!WebAssembly.validate(out)) leave("the rewritten module does not validate");
writeFileSync(path + ".tmp", out);
renameSync(path + ".tmp", path);
