#!/usr/bin/env bash
# Draws the renderer's own scene under a virtual display and checks the picture is not blank.
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" "$out/render_scene.png" --size 540x960
python3 - "$out/render_scene.png" <<'PY'
import sys, zlib, struct
def pixels(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    pos, idat, w, h = 8, b'', 0, 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos+8]); body = data[pos+8:pos+8+n]; pos += 12 + n
        if kind == b'IHDR': w, h = struct.unpack('>II', body[:8])
        elif kind == b'IDAT': idat += body
    raw = zlib.decompress(idat)
    return w, h, raw
w, h, raw = pixels(sys.argv[1])
distinct = len(set(raw[i:i+3] for i in range(1, len(raw) - 3, 4 * 97)))
print(f'{sys.argv[1]}: {w}x{h}, {distinct} sampled colours')
assert distinct > 40, 'the picture looks blank'
PY
