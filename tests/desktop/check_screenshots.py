#!/usr/bin/env python3
"""Checks screenshots: each is a real RGBA PNG that is not blank; with --differ, each pair
differs in a good share of its pixels.   check_screenshots.py [--differ] A.png B.png ..."""
import sys, zlib, struct

def decode(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ' is not a PNG'
    pos, idat = 8, b''
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype == 6, 'expected 8-bit RGBA'
        elif kind == b'IDAT':
            idat += body
    raw = zlib.decompress(idat)
    stride, bpp = w * 4, 4
    out, prev = bytearray(), bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        prev = line
    return w, h, out

args = sys.argv[1:]
differ = '--differ' in args
args = [a for a in args if a != '--differ']
images = {}
for path in args:
    w, h, px = decode(path)
    # A coarse grid of samples: enough to tell a drawn frame from an empty one.
    samples = [tuple(px[(y * w + x) * 4:(y * w + x) * 4 + 3]) for y in range(0, h, 16) for x in range(0, w, 16)]
    colours = len(set(samples))
    print(f'{path}: {w}x{h}, {colours} distinct colours in {len(samples)} samples')
    assert colours >= 60, f'{path} looks blank'
    images[path] = samples

if not differ:
    sys.exit(0)
paths = list(images)
for i in range(len(paths)):
    for j in range(i + 1, len(paths)):
        a, b = images[paths[i]], images[paths[j]]
        changed = sum(1 for p, q in zip(a, b) if sum(abs(x - y) for x, y in zip(p, q)) > 30) / len(a)
        print(f'{paths[i]} vs {paths[j]}: {changed:.0%} of samples differ')
        assert changed >= 0.05, f'{paths[i]} and {paths[j]} look the same'
print('screenshots OK')
