#!/usr/bin/python3
"""Makes the unusual asset files the start-up test feeds the game: pictures, sounds and fonts
that are well formed but unfit, which the shell alone cannot write.

    broken_assets.py png FILE WIDTH HEIGHT          a valid black-and-white PNG of that size
    broken_assets.py wav FILE FORMAT BITS [RATE [FRAMES]]
                                                    a short WAV in another format (1 PCM, 3 float,
                                                    6 A-law, 65534 extensible), at another rate
                                                    (44100) or with another number of frames (4410)
    broken_assets.py wav-claims FILE BYTES          a WAV whose data chunk declares BYTES
    broken_assets.py font-scramble FILE             a font with random outlines and locations
    broken_assets.py font-keep FILE space|latin1    a font whose character map keeps only those

And valid files of unusual shape, which the game must play:
    broken_assets.py wav-padded FILE                the same sound with odd-sized chunks, padded,
                                                    before its format and between format and sound
    broken_assets.py wav-odd-format FILE            the same sound with a 17-byte format, padded
    broken_assets.py collection FILE OTHER          a TrueType collection: FILE's font, then OTHER's
"""
import random
import struct
import sys
import zlib


def png(path, width, height):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    row = b"\0" + b"\0" * ((width + 7) // 8)
    pixels = zlib.compress(row * height, 9)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height,
                                                                     1, 0, 0, 0, 0)) +
                  chunk(b"IDAT", pixels) + chunk(b"IEND", b""))


def wav(path, tag, bits, rate=44100, frames=4410):
    channels = 1
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, (rate * block) & 0xFFFFFFFF, block, bits)
    if tag == 0xFFFE:
        fmt += struct.pack("<HHI", 22, bits, 4) + struct.pack("<IHH", 1, 0, 0x10) + \
            b"\x80\x00\x00\xaa\x00\x38\x9b\x71"
    data = bytes(frames * block)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + \
        struct.pack("<I", len(data)) + data
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def wav_claims(path, size):
    with open(path, "r+b") as f:
        content = f.read()
        f.seek(content.index(b"data") + 4)
        f.write(struct.pack("<I", size))


def font_tables(content):
    count = struct.unpack(">H", content[4:6])[0]
    tables = {}
    for t in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", content[12 + 16 * t: 28 + 16 * t])
        tables[tag] = (offset, length)
    return tables


def font_scramble(path):
    content = bytearray(open(path, "rb").read())
    rng = random.Random(7)
    for tag in (b"glyf", b"loca"):
        offset, length = font_tables(content)[tag]
        content[offset:offset + length] = bytes(rng.randrange(256) for _ in range(length))
    open(path, "wb").write(content)


def unicode_map(content, cmap):
    """Character → glyph from the font's Windows Unicode (format 4) map."""
    count = struct.unpack(">H", content[cmap + 2:cmap + 4])[0]
    for r in range(count):
        platform, encoding, offset = struct.unpack(">HHI", content[cmap + 4 + 8 * r:
                                                                   cmap + 12 + 8 * r])
        table = cmap + offset
        if (platform, encoding) == (3, 1) and struct.unpack(">H", content[table:table + 2])[0] == 4:
            break
    else:
        raise SystemExit("no format 4 Unicode map")
    segments = struct.unpack(">H", content[table + 6:table + 8])[0] // 2
    def array(start):
        return struct.unpack(">%dH" % segments, content[start:start + 2 * segments])
    ends = array(table + 14)
    starts = array(table + 16 + 2 * segments)
    deltas = array(table + 16 + 4 * segments)
    range_at = table + 16 + 6 * segments
    ranges = array(range_at)
    glyphs = {}
    for s in range(segments):
        for c in range(starts[s], ends[s] + 1):
            if ranges[s] == 0:
                glyph = (c + deltas[s]) & 0xFFFF
            else:
                at = range_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                glyph = struct.unpack(">H", content[at:at + 2])[0]
                glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
            if glyph:
                glyphs[c] = glyph
    return glyphs


def font_keep(path, keep):
    content = bytearray(open(path, "rb").read())
    offset, length = font_tables(content)[b"cmap"]
    glyphs = unicode_map(content, offset)
    chars = [0x20] if keep == "space" else list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))
    chars = [c for c in chars if c in glyphs] + [0xFFFF]
    segments = len(chars)
    ends = starts = chars
    deltas = [(glyphs.get(c, 1) - c) & 0xFFFF for c in chars]
    subtable = struct.pack(">HHHHHHH", 4, 16 + 8 * segments, 0, 2 * segments, 0, 0, 0)
    subtable += struct.pack(">%dH" % segments, *ends) + b"\0\0"
    subtable += struct.pack(">%dH" % segments, *starts)
    subtable += struct.pack(">%dH" % segments, *deltas)
    subtable += bytes(2 * segments)
    table = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable
    assert len(table) <= length
    content[offset:offset + length] = table + bytes(length - len(table))
    open(path, "wb").write(content)


def riff_chunks(content):
    """The chunks of a RIFF file, as (tag, body), RIFF's padding taken into account."""
    chunks, at = [], 12
    while at + 8 <= len(content):
        tag, size = content[at:at + 4], struct.unpack("<I", content[at + 4:at + 8])[0]
        chunks.append((tag, content[at + 8:at + 8 + size]))
        at += 8 + size + (size & 1)
    return chunks


def write_riff(path, chunks):
    body = b"WAVE"
    for tag, data in chunks:
        body += tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def wav_padded(path):
    chunks = dict(riff_chunks(open(path, "rb").read()))
    write_riff(path, [(b"LIST", b"INFOISFT\x03\0\0\0ab\0"), (b"fmt ", chunks[b"fmt "][:16]),
                      (b"junk", b"x"), (b"data", chunks[b"data"])])


def wav_odd_format(path):
    chunks = dict(riff_chunks(open(path, "rb").read()))
    write_riff(path, [(b"fmt ", chunks[b"fmt "][:16] + b"\0"), (b"data", chunks[b"data"])])


def collection(path, other):
    fonts = [open(path, "rb").read(), open(other, "rb").read()]
    header = b"ttcf" + struct.pack(">II", 0x00010000, len(fonts))
    out = bytearray(header + bytes(4 * len(fonts)))
    for f, font in enumerate(fonts):
        out += bytes(-len(out) % 4)
        start = len(out)
        struct.pack_into(">I", out, 12 + 4 * f, start)
        font = bytearray(font)
        for t in range(struct.unpack(">H", font[4:6])[0]):
            at = 12 + 16 * t + 8
            struct.pack_into(">I", font, at, struct.unpack(">I", font[at:at + 4])[0] + start)
        out += font
    open(path, "wb").write(out)


def main():
    command, path, *rest = sys.argv[1:]
    if command == "png":
        png(path, int(rest[0]), int(rest[1]))
    elif command == "wav":
        wav(path, *map(int, rest))
    elif command == "wav-claims":
        wav_claims(path, int(rest[0]))
    elif command == "font-scramble":
        font_scramble(path)
    elif command == "font-keep":
        font_keep(path, rest[0])
    elif command == "wav-padded":
        wav_padded(path)
    elif command == "wav-odd-format":
        wav_odd_format(path)
    elif command == "collection":
        collection(path, rest[0])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
