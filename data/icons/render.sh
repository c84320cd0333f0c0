#!/usr/bin/env bash
# Renders the PNG icons from quillmark.svg (rsvg-convert comes with librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" quillmark.svg -o "quillmark-$size.png"
done
