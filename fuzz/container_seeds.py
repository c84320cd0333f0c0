#!/usr/bin/env python3
"""Writes the seeds of the tape and snapshot harnesses into corpus/container_<kind>/, built from
the formats' published layouts: a few valid little files and a few cut short. Run again after a
change here; the seeds are kept in the repository as it writes them."""
import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"
SCREEN_SIZE = 6912


def screen():
    """A screen with no long runs in its bitmap, so packing it leaves plain bytes and runs."""
    bitmap = bytes((i * 37 + i // 256) & 0xFF for i in range(6144))
    attributes = bytes([0x38] * 400 + [(i * 9) & 0x7F for i in range(368)])
    return bitmap + attributes


def tape_block(flag, data):
    checksum = flag
    for b in data:
        checksum ^= b
    return bytes([flag]) + data + bytes([checksum])


def header_block(length=SCREEN_SIZE, start=16384):
    return tape_block(0x00, bytes([3]) + b"picture   " + struct.pack("<HHH", length, start, 32768))


def tap(*blocks):
    return b"".join(struct.pack("<H", len(b)) + b for b in blocks)


def tzx(*blocks):
    return b"ZXTape!\x1a\x01\x14" + b"".join(blocks)


def tzx_standard(tape_bytes):
    return b"\x10" + struct.pack("<HH", 1000, len(tape_bytes)) + tape_bytes


def tzx_turbo(tape_bytes):
    timings = struct.pack("<6HBH", 2168, 667, 735, 855, 1710, 3223, 8, 1000)
    return b"\x11" + timings + struct.pack("<I", len(tape_bytes))[:3] + tape_bytes


def pack_z80(data):
    """ED ED count byte for runs of five or more, or of two or more EDs; never after a lone ED."""
    out = bytearray()
    i, after_lone_ed = 0, False
    while i < len(data):
        run = 1
        while i + run < len(data) and run < 255 and data[i + run] == data[i]:
            run += 1
        if not after_lone_ed and (run >= 5 or (data[i] == 0xED and run >= 2)):
            out += bytes([0xED, 0xED, run, data[i]])
            i += run
            after_lone_ed = False
        else:
            out.append(data[i])
            after_lone_ed = data[i] == 0xED
            i += 1
    return bytes(out)


def memory48():
    rest = bytes(0xED if (i // 300) % 3 == 0 else 0 for i in range(49152 - SCREEN_SIZE))
    return screen() + rest


def z80_header1(packed):
    header = bytearray(30)
    header[6:8] = struct.pack("<H", 0x8000)  # a program counter other than 0: version 1
    header[12] = 0x20 if packed else 0
    return bytes(header)


def z80_header23(extra_length, hardware_mode=0):
    extra = bytearray(extra_length)
    extra[0:3] = struct.pack("<HB", 0x8000, hardware_mode)
    return bytes(30) + struct.pack("<H", extra_length) + bytes(extra)


def z80_block(page, content, plain=False):
    body = content if plain else pack_z80(content)
    return struct.pack("<HB", 0xFFFF if plain else len(body), page) + body


def page_with_screen():
    return screen() + bytes([0x47]) * (16384 - SCREEN_SIZE)


def pzx(*blocks):
    """PZXT version 1.0, then a DATA block of ROM-timed bits for each block."""
    out = b"PZXT" + struct.pack("<I", 2) + bytes([1, 0])
    for b in blocks:
        body = struct.pack("<IHBB4H", 8 * len(b), 945, 2, 2, 855, 855, 1710, 1710) + b
        out += b"DATA" + struct.pack("<I", len(body)) + body
    return out


def szx(machine, pages, port7ffd):
    """ZXST 1.4 with port 0x7FFD in SPCR and plain RAMP chunks."""
    out = b"ZXST" + bytes([1, 4, machine, 0])
    out += b"SPCR" + struct.pack("<I", 8) + bytes([0, port7ffd, 0, 0, 0, 0, 0, 0])
    for page, content in pages:
        out += b"RAMP" + struct.pack("<IHB", 3 + len(content), 0, page) + content
    return out


def sp(memory, start=16384):
    return b"SP" + struct.pack("<HH", len(memory), start) + bytes(32) + memory


def rzx(snapshot, kind):
    """RZX 0.13 with one snapshot block, held plainly."""
    block = struct.pack("<I4sI", 0, kind, len(snapshot)) + snapshot
    return b"RZX!" + bytes([0, 13]) + struct.pack("<I", 0) + b"\x30" + \
        struct.pack("<I", 5 + len(block)) + block


def sna48_with_stack():
    """A 48K .sna whose stack pointer (0xFF00) is in RAM, as libspectrum wants it."""
    header = bytearray(27)
    header[23:25] = struct.pack("<H", 0xFF00)
    return bytes(header) + memory48()


def seeds():
    s = screen()
    header, data = header_block(), tape_block(0xFF, s)
    sna48 = sna48_with_stack()
    mem = memory48()
    page5, page2, page0 = mem[:16384], mem[16384:32768], mem[32768:]
    v1 = z80_header1(True) + pack_z80(memory48()) + b"\x00\xed\xed\x00"
    v2 = z80_header23(23) + z80_block(4, bytes(16384)) + z80_block(8, page_with_screen())
    v3 = z80_header23(54, 4) + z80_block(3, bytes([0xED]) * 16384) + z80_block(8, page_with_screen())
    return {
        "container_tap": {
            "screen.tap": tap(header, data),
            "screen-after-code.tap": tap(tape_block(0xFF, s), header_block(100, 32768),
                                         tape_block(0xFF, bytes(100)), header, data),
            "cut.tap": tap(header, data)[:-1],
            "no-screen.tap": tap(header_block(100, 32768), tape_block(0xFF, bytes(100))),
        },
        "container_tzx": {
            "standard.tzx": tzx(tzx_standard(header), tzx_standard(data)),
            "turbo.tzx": tzx(b"\x30\x05hello", tzx_standard(header), tzx_turbo(data)),
            "cut.tzx": tzx(tzx_standard(header), tzx_turbo(data))[:-1],
            "signature-only.tzx": tzx(),
        },
        "container_pzx": {
            "screen.pzx": pzx(header, data),
            "cut.pzx": pzx(header, data)[:-1],
        },
        "container_szx": {
            "48k.szx": szx(1, [(5, page5), (2, page2), (0, page0)], 0),
            "128k-page7.szx": szx(2, [(p, page_with_screen() if p in (5, 7) else bytes(16384))
                                      for p in range(8)], 0x08),
        },
        "container_sp": {
            "48k.sp": sp(mem),
            "screen-only.sp": sp(s),
            "cut.sp": sp(mem)[:100],
        },
        "container_snp": {
            "48k.snp": mem + bytes(31),
        },
        "container_zxs": {
            "riff.zxs": b"RIFF" + struct.pack("<I", 4) + b"SNAP",
        },
        "container_rzx": {
            "sna.rzx": rzx(sna48, b"SNA\x00"),
            "z80.rzx": rzx(z80_header1(True) + pack_z80(mem) + b"\x00\xed\xed\x00", b"Z80\x00"),
        },
        "container_sna": {
            "48k.sna": sna48,
            "cut.sna": sna48[:27 + SCREEN_SIZE],
        },
        "container_z80": {
            "version1.z80": v1,
            "version1-plain.z80": z80_header1(False) + memory48(),
            "version2.z80": v2,
            "version3.z80": v3,
            "version3-plain.z80": z80_header23(55) + z80_block(8, page_with_screen(), plain=True),
            "cut.z80": v2[:-1],
        },
    }


def main():
    for harness, files in seeds().items():
        folder = CORPUS / harness
        folder.mkdir(parents=True, exist_ok=True)
        for name, content in files.items():
            (folder / name).write_bytes(content)


if __name__ == "__main__":
    main()
