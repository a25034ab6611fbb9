#!/usr/bin/env bash
# `tesselink-cli theme` against making the same X cursor files by hand, side
# by side (A B A B ..., median of the pair ratios, bench/paired.py):
#
#   A: tesselink-cli theme of a 17-role pack of 16/24/32/48/64-pixel .cur files
#   B: per file, `icotool -x` (every image as a PNG) then `xcursorgen`
#
# then the time of `theme` for a pack of two 18-frame animations at 5 sizes.
#
#   bench/theme-speed.sh [RUNS]   (default 21; needs a build in ./build)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-21}
CLI=$PWD/build/tesselink-cli
command -v icotool >/dev/null && command -v xcursorgen >/dev/null || scripts/setup-deps.sh
[ -x "$CLI" ] || scripts/build.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The packs: .cur and .ani files the converter itself writes from PNGs.
python3 - "$work" <<'PY'
import struct, sys, zlib, os
work = sys.argv[1]
def png(size, shade):
    rows = b''.join(b'\0' + bytes((x * 7 + shade) % 256 if c < 3 else (255 if (x + y) % 5 else 0)
                                  for x in range(size) for c in range(4)) for y in range(size))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
os.makedirs(f'{work}/png')
for shade in range(18):
    for size in (16, 24, 32, 48, 64):
        open(f'{work}/png/{shade}-{size}.png', 'wb').write(png(size, shade))
PY
roles="pointer help work busy cross text hand unavailable vert horz dgn1 dgn2 move alternate link pin person"
mkdir "$work/pack" "$work/anipack"
i=0; maps=()
for role in $roles; do
  # A 5-size .cur: one X cursor per size, back to .cur (every size in one file).
  cfg="$work/png/$i.cfg"; : > "$cfg"
  for s in 16 24 32 48 64; do echo "$s 1 1 $work/png/$i-$s.png" >> "$cfg"; done
  xcursorgen "$cfg" "$work/png/$i.x"
  "$CLI" convert "$work/png/$i.x" "$work/pack/$role.cur"
  maps+=(--map "$role=$work/pack/$role.cur")
  i=$((i + 1))
done
cfg="$work/png/anim.cfg"; : > "$cfg"
for f in $(seq 0 17); do for s in 16 24 32 48 64; do echo "$s 1 1 $work/png/$f-$s.png 50" >> "$cfg"; done; done
xcursorgen "$cfg" "$work/png/anim.x"
"$CLI" convert "$work/png/anim.x" "$work/anipack/busy.ani"
cp "$work/anipack/busy.ani" "$work/anipack/work.ani"

cat > "$work/by-hand.sh" <<SH
#!/bin/sh
# What one does by hand: every image of each .cur as PNGs, then xcursorgen.
set -e
cd "$work"; rm -rf hand; mkdir hand
for f in pack/*.cur; do
  n=\$(basename "\$f" .cur); mkdir "hand/\$n"
  icotool -x -o "hand/\$n" "\$f"
  : > "hand/\$n.cfg"
  for p in "hand/\$n"/*.png; do
    s=\$(echo "\$p" | sed 's/.*_\([0-9]*\)x[0-9]*x[0-9]*\.png/\1/')
    echo "\$s 1 1 \$p" >> "hand/\$n.cfg"
  done
  xcursorgen "hand/\$n.cfg" "hand/\$n.x"
done
SH
chmod +x "$work/by-hand.sh"
"$work/by-hand.sh"
ls "$work/hand"/*.x | wc -l | xargs echo "X cursors made by hand:"

python3 - "$CLI" "$work" "$RUNS" "${maps[@]}" <<'PY'
import sys

sys.path.insert(0, "bench")
from paired import alone, compare

cli, work, runs, maps = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
compare("theme of 17 five-size cursors vs icotool -x + xcursorgen per file",
        [cli, "theme", f"{work}/pack", f"{work}/out", *maps], ["sh", f"{work}/by-hand.sh"], runs)
alone("theme of two 18-frame animations at 5 sizes",
      [cli, "theme", f"{work}/anipack", f"{work}/out2",
       "--map", f"busy={work}/anipack/busy.ani", "--map", f"work={work}/anipack/work.ani"], runs)
PY
