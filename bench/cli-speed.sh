#!/usr/bin/env bash
# Whole-process speed of the converter against the small tools, measured
# side by side: the commands alternate (A B A B ...) so that a drifting
# machine affects both alike, and the median of the per-pair ratios is
# printed.
#
#   bench/cli-speed.sh [RUNS]        (default 31 pairs; needs a build in ./build)
#
# 1. convert: one 32 x 32 PNG to a 24-bit icon, tesselink-cli / icotool -c
# 2. convert: the same, tesselink-cli / ImageMagick's convert
# 3. batch: 300 such PNGs in one call / a shell loop running icotool per file
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
CLI=$PWD/build/tesselink-cli

need=()
command -v icotool >/dev/null || need+=(icoutils)
dpkg-query -W -f='${Status}' imagemagick 2>/dev/null | grep -q "install ok installed" || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
[ -x "$CLI" ] || scripts/build.sh
# Debian's ImageMagick, even where another "convert" comes first on PATH.
MAGICK=/usr/bin/convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$MAGICK" -size 32x32 gradient:red-blue -alpha set -channel A -fx 'i<4&&j<4?0:1' "PNG32:$work/in.png"
mkdir "$work/many" "$work/out-ours" "$work/out-icotool"
for i in $(seq 1 300); do cp "$work/in.png" "$work/many/p$i.png"; done

python3 - "$CLI" "$work" "$RUNS" "$MAGICK" <<'PY'
import glob, os, sys

sys.path.insert(0, "bench")
from paired import compare

cli, work, runs, magick = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

png = os.path.join(work, "in.png")
compare("convert vs icotool -c", [cli, "convert", png, f"{work}/a.ico", "--depth", "24"],
        ["icotool", "-c", "-o", f"{work}/b.ico", png], runs)
compare("convert vs ImageMagick convert", [cli, "convert", png, f"{work}/a.ico", "--depth", "24"],
        [magick, png, f"{work}/c.ico"], runs)
many = sorted(glob.glob(f"{work}/many/*.png"))
loop = f"for f in {work}/many/*.png; do n=${{f##*/}}; icotool -c -o {work}/out-icotool/${{n%.png}}.ico \"$f\"; done"
compare("batch of 300 vs icotool loop", [cli, "batch", "--to", "ico", "--depth", "24", "--out-dir", f"{work}/out-ours"] + many,
        ["sh", "-c", loop], min(runs, 11))
PY
