#!/usr/bin/env python3
"""Checks screenshots: each is a real RGBA PNG that is not blank; with --differ, each pair
differs in a good share of its pixels. Regions are fractions of the picture (x0 y0 x1 y1),
which is the reference frame when the window has its shape.

    check_screenshots.py [--differ] A.png B.png ...
        [--colour FILE X0 Y0 X1 Y1 RRGGBB TOL SHARE]  at least SHARE of the region within TOL
                                                       of the colour (a negative SHARE: at most)
        [--same A B X0 Y0 X1 Y1 SHARE]                 at most SHARE of the region differs"""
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

decoded = {}
def picture(path):
    if path not in decoded: decoded[path] = decode(path)
    return decoded[path]

def region(path, x0, y0, x1, y1, step=2):
    w, h, px = picture(path)
    return [tuple(px[(y * w + x) * 4:(y * w + x) * 4 + 3])
            for y in range(int(y0 * h), int(y1 * h), step) for x in range(int(x0 * w), int(x1 * w), step)]

args = sys.argv[1:]
checks = []
for option, count in (('--colour', 8), ('--same', 7)):
    while option in args:
        i = args.index(option)
        checks.append((option, args[i + 1:i + 1 + count]))
        del args[i:i + 1 + count]
differ = '--differ' in args
args = [a for a in args if a != '--differ']

images = {}
for path in args:
    w, h, px = picture(path)
    # A coarse grid of samples: enough to tell a drawn frame from an empty one.
    samples = [tuple(px[(y * w + x) * 4:(y * w + x) * 4 + 3]) for y in range(0, h, 16) for x in range(0, w, 16)]
    colours = len(set(samples))
    print(f'{path}: {w}x{h}, {colours} distinct colours in {len(samples)} samples')
    assert colours >= 60, f'{path} looks blank'
    images[path] = samples

if differ:
    paths = list(images)
    for i in range(len(paths)):
        for j in range(i + 1, len(paths)):
            a, b = images[paths[i]], images[paths[j]]
            changed = sum(1 for p, q in zip(a, b) if sum(abs(x - y) for x, y in zip(p, q)) > 30) / len(a)
            print(f'{paths[i]} vs {paths[j]}: {changed:.0%} of samples differ')
            assert changed >= 0.05, f'{paths[i]} and {paths[j]} look the same'

for option, v in checks:
    if option == '--colour':
        path, box, hexa, tol, want = v[0], [float(f) for f in v[1:5]], v[5], int(v[6]), float(v[7])
        target = tuple(int(hexa[k:k + 2], 16) for k in (0, 2, 4))
        pts = region(path, *box)
        share = sum(1 for p in pts if max(abs(a - b) for a, b in zip(p, target)) <= tol) / len(pts)
        print(f'{path} {box}: {share:.2%} near #{hexa}')
        if want >= 0: assert share >= want, f'{path}: too little #{hexa} in {box} ({share:.2%} < {want:.2%})'
        else: assert share <= -want, f'{path}: #{hexa} in {box} where none belongs ({share:.2%})'
    else:
        a, b, box, most = v[0], v[1], [float(f) for f in v[2:6]], float(v[6])
        pa, pb = region(a, *box), region(b, *box)
        changed = sum(1 for p, q in zip(pa, pb) if max(abs(x - y) for x, y in zip(p, q)) > 24) / len(pa)
        print(f'{a} vs {b} {box}: {changed:.1%} differs')
        assert changed <= most, f'{a} and {b} differ in {box} ({changed:.1%} > {most:.1%})'
print('screenshots OK')
