#!/usr/bin/env bash
# Renders the program icon's PNG sizes from the drawings in this folder. The
# PNGs are kept in the repository, so a build needs no SVG renderer; run this
# again after changing a drawing (needs rsvg-convert, Debian's librsvg2-bin).
#
# The small sizes have drawings of their own on their own pixel grid, and 48
# is the 24-pixel drawing doubled: the 32-unit drawing would put its lines on
# half pixels there and blur them. 32 and its multiples come from the
# scalable drawing.
set -euo pipefail
cd "$(dirname "$0")"

render() {
  local drawing=$1 size=$2
  mkdir -p "${size}x${size}"
  rsvg-convert --width "$size" --height "$size" "$drawing" --output "${size}x${size}/tivora.png"
}

render tivora-16.svg 16
render tivora-22.svg 22
render tivora-24.svg 24
render tivora-24.svg 48
for size in 32 64 128 256; do
  render tivora.svg "$size"
done
