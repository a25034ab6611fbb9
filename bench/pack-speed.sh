#!/usr/bin/env bash
# `tesselink-cli pack` of a 1024 x 1024 PNG into 16, 24, 32, 48, 64 and 256
# against ImageMagick making the same six sizes with icon:auto-resize, side by
# side: the commands alternate (A B A B ...) so that a drifting machine
# affects both alike, and the median of the per-pair ratios is printed.
# The goal is a ratio of at most 0.5.
#
#   bench/pack-speed.sh [RUNS]        (default 31 pairs; needs a build in ./build)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
CLI=$PWD/build/tesselink-cli
dpkg-query -W -f='${Status}' imagemagick 2>/dev/null | grep -q "install ok installed" || scripts/setup-deps.sh
[ -x "$CLI" ] || scripts/build.sh
# Debian's ImageMagick, even where another "convert" comes first on PATH.
MAGICK=/usr/bin/convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A picture with detail at every scale, as an application's artwork has:
# smooth shading with fine grain, the same on every run.
python3 - "$work/big.png" <<'PY'
import struct, sys, zlib
side = 1024
rows, grain = bytearray(), 12345
for y in range(side):
    rows.append(0)
    for x in range(side):
        grain = (grain * 1103515245 + 12345) & 0x7FFFFFFF
        g = (grain >> 16) % 48
        rows += bytes(((x // 4 + g) % 256, (y // 4 + g) % 256, ((x + y) // 8 + g) % 256))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(sys.argv[1], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))
PY

python3 - "$CLI" "$work" "$RUNS" "$MAGICK" <<'PY'
import sys

sys.path.insert(0, "bench")
from paired import compare

cli, work, runs, magick = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

big = f"{work}/big.png"
compare("pack 1024 -> 16,24,32,48,64,256 vs ImageMagick icon:auto-resize",
        [cli, "pack", f"{work}/ours.ico", big],
        [magick, big, "-define", "icon:auto-resize=256,64,48,32,16,24", f"{work}/theirs.ico"], runs, check=True)
PY
