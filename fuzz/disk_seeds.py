#!/usr/bin/env python3
"""Writes the seeds of the TR-DOS disk harnesses into corpus/disk_<format>/, built from the
formats' published layouts: a few valid little files and a few cut short. Run again after a
change here; the seeds are kept in the repository as it writes them."""
import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def screen(size, seed):
    return bytes((i * seed + i // 256) & 0xFF for i in range(size))


def padded(data):
    return data + bytes(-len(data) % 256)


def header(name, kind, start, data):
    """The 13 bytes TR-DOS keeps for a file before its place on disk."""
    sectors = (len(data) + 255) // 256
    return name.ljust(8).encode() + kind + struct.pack("<HHB", start, len(data), sectors)


def trd(files):
    """A double-sided 80-track disk cut after its last file."""
    catalogue = b""
    body = b""
    sector = 16
    for name, kind, start, data in files:
        catalogue += header(name, kind, start, data) + bytes([sector % 16, sector // 16])
        body += padded(data)
        sector += len(padded(data)) // 256
    info = bytearray(256)
    info[0xE1:0xE8] = bytes([sector % 16, sector // 16, 0x16, len(files)]) + struct.pack(
        "<H", 2560 - sector) + b"\x10"
    info[0xEA:0xF3] = b" " * 9
    info[0xF5:0xFD] = b"fuzzdisk"
    track0 = catalogue.ljust(2048, b"\0") + bytes(info) + bytes(7 * 256)
    return track0 + body


def scl(files):
    out = b"SINCLAIR" + bytes([len(files)])
    out += b"".join(header(*f) for f in files)
    out += b"".join(padded(f[3]) for f in files)
    return out + struct.pack("<I", sum(out) & 0xFFFFFFFF)


def hobeta(name, data):
    head = header(name, b"C", 16384, data)[:13] + bytes([0, (len(data) + 255) // 256])
    checksum = (sum(head) * 257 + sum(range(15))) & 0xFFFF
    return head + struct.pack("<H", checksum) + padded(data)


def main():
    normal = ("pic", b"C", 16384, screen(6912, 37))
    files = [("boot", b"B", 10, screen(200, 3)), normal, ("bitmap", b"C", 16384, screen(6144, 5))]
    seeds = {
        "disk_trd": {"screen.trd": trd([normal]), "files.trd": trd(files),
                     "cut.trd": trd(files)[:4096 + 3000], "empty.trd": trd([])},
        "disk_scl": {"screen.scl": scl([normal]), "files.scl": scl(files),
                     "cut.scl": scl(files)[:2000], "empty.scl": scl([])},
        "disk_hobeta": {"screen.$c": hobeta("pic", normal[3]),
                        "bitmap.$c": hobeta("bitmap", screen(6144, 5)),
                        "cut.$c": hobeta("pic", normal[3])[:3000]},
    }
    for folder, files_of in seeds.items():
        (CORPUS / folder).mkdir(parents=True, exist_ok=True)
        for name, data in files_of.items():
            (CORPUS / folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
