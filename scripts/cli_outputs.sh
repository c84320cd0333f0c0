#!/usr/bin/env bash
# Runs every quillmark-cli command and option over a fixed set of generated inputs and prints
# one line per run: the arguments, the exit status, and checksums of the output file, standard
# output and standard error. Compare two runs' lists to show a change left every output alone.
#   bash scripts/cli_outputs.sh [path/to/quillmark-cli] > list.txt
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${1:-$root/build/quillmark-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - <<'PY'
import random, struct
r = random.Random(1234)
def blob(n): return bytes(r.randrange(256) for _ in range(n))
open("a.scr", "wb").write(blob(6912))
open("b.gsc", "wb").write(blob(13824))
open("c.lce", "wb").write(blob(13824))
mask = bytes(r.choice([0, 1, 2, 3, 7]) for _ in range(192))
open("d.icr", "wb").write(blob(13824) + mask + blob(64))
open("e.icr", "wb").write(blob(13824) + mask)
open("short.scr", "wb").write(blob(100))
open("pal.dat", "wb").write(blob(64))
open("badpal.dat", "wb").write(blob(10))
# A 24-bit BMP of 300 x 200 and a 1-bit one of 64 x 48.
def bmp24(w, h):
    row = (w * 3 + 3) & ~3
    data = b"".join(bytes(r.randrange(256) for _ in range(w * 3)) + b"\0" * (row - w * 3) for _ in range(h))
    return b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54) + struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0) + data
open("p.bmp", "wb").write(bmp24(300, 200))
open("q.bmp", "wb").write(bmp24(64, 48))
open("junk.bmp", "wb").write(blob(500))
PY

run() {
  rm -f out.*
  "$cli" "$@" >stdout.txt 2>stderr.txt
  local status=$?
  local made
  made=$(ls out.* 2>/dev/null | head -1)
  local sum="-"
  [ -n "$made" ] && sum="$made:$(sha1sum <"$made" | cut -c1-12)"
  echo "$* | exit $status | $sum | out $(sha1sum <stdout.txt | cut -c1-12) | err $(sha1sum <stderr.txt | cut -c1-12)"
}

run
run --help
run nosuch
for f in a.scr b.gsc c.lce d.icr e.icr short.scr missing.scr; do
  run info "$f"
  for view in edit preview; do
    for hide in none 1 2 both; do
      run render "$f" -o out.bmp --view "$view" --hide "$hide"
      run render "$f" -o out.bmp --view "$view" --hide "$hide" --grid
    done
  done
  for depth in 8 16 24 32; do run render "$f" -o out.bmp --depth "$depth"; done
  run render "$f" -o out.png
  run render "$f" -o out.bmp --enlarge
  run render "$f" -o out.bmp --enlarge --filter
  run render "$f" -o out.bmp --palette pal.dat
  run render "$f" -o out.bmp --palette badpal.dat
done
run info d.icr --format gsc
run render a.scr -o out.bmp --format icr
run render a.scr -o out.bmp --format xyz
run render a.scr -o out.bmp --filter
run render a.scr -o out.bmp --depth 12
run render a.scr
for img in p.bmp q.bmp junk.bmp missing.bmp; do
  for m in bw diffusion diffusion2 chunks2x2 chunks4x4; do run import "$img" -o out.scr --method "$m"; done
  run import "$img" -o out.scr --weights 10,200,255 --channels rb --ink 2 --paper 5 --bright 1
  run import "$img" -o out.scr --channels none
done
run import p.bmp -o out.scr --method nope
run import p.bmp -o out.scr --weights 1,2
run import p.bmp
for f in a.scr short.scr missing.scr; do
  run chunk "$f" -o out.scr --size 2
  run chunk "$f" -o out.scr --size 4
done
run chunk a.scr -o out.scr --size 3
