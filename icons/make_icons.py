#!/usr/bin/env python3
"""Draws the application icon (a plate on a dark tile) and writes the icon set:
32x32.png, 128x128.png, 128x128@2x.png, icon.ico and icon.icns.
Uses only the standard library; run it from this folder."""
import math
import struct
import zlib

TILE = (0x00, 0x1E, 0x2B)
PLATE = (0xF9, 0xFA, 0xFB)
ACCENT = (0xF5, 0x9E, 0x0B)


def coverage(size, x, y):
    """Colour of pixel (x, y) as RGBA, 4x4 supersampled."""
    acc = [0.0, 0.0, 0.0, 0.0]
    n = 4
    for sy in range(n):
        for sx in range(n):
            u = (x + (sx + 0.5) / n) / size
            v = (y + (sy + 0.5) / n) / size
            colour = sample(u, v)
            if colour is None:
                continue
            for i in range(3):
                acc[i] += colour[i]
            acc[3] += 1
    if acc[3] == 0:
        return (0, 0, 0, 0)
    return (round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(255 * acc[3] / (n * n)))


def sample(u, v):
    # Rounded tile.
    r = 0.2
    dx = max(abs(u - 0.5) - (0.5 - r), 0)
    dy = max(abs(v - 0.5) - (0.5 - r), 0)
    if dx * dx + dy * dy > r * r:
        return None
    d = math.hypot(u - 0.5, v - 0.5)
    if 0.27 <= d <= 0.36:
        return PLATE
    if d <= 0.17:
        return ACCENT
    return TILE


def png(size):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row.extend(coverage(size, x, y))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(images):
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for size, data in images:
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset + len(body))
        body += data
    return out + body


def icns(entries):
    body = b"".join(kind + struct.pack(">I", len(data) + 8) + data for kind, data in entries)
    return b"icns" + struct.pack(">I", len(body) + 8) + body


if __name__ == "__main__":
    p32, p64, p128, p256 = png(32), png(64), png(128), png(256)
    for name, data in (("32x32.png", p32), ("128x128.png", p128), ("128x128@2x.png", p256),
                       ("icon.ico", ico([(32, p32), (128, p128), (256, p256)])),
                       ("icon.icns", icns([(b"ic11", p64), (b"ic07", p128), (b"ic08", p256)]))):
        with open(name, "wb") as f:
            f.write(data)
