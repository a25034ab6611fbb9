#!/usr/bin/env bash
# Compares two folders of screenshots (as scripts/screenshots.sh writes them)
# pixel for pixel.
#
#   scripts/compare-screenshots.sh DIR_A DIR_B
#
# Prints one line per picture: its name and the number of pixels that
# differ (ImageMagick's compare -metric AE), or what keeps it from being
# compared (different sizes, missing from one folder, unreadable). Ends with
# status 0 when every picture of either folder is in the other and alike,
# else 1 (2 for wrong usage).
set -euo pipefail

if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
    echo "usage: $0 DIR_A DIR_B (two folders of PNG screenshots)" >&2
    exit 2
fi
command -v compare >/dev/null || { echo "$0: ImageMagick's compare is missing" >&2; exit 2; }
A=$1
B=$2

names() { find "$1" -maxdepth 1 -type f -name '*.png' -printf '%f\n' | LC_ALL=C sort; }

mapfile -t in_a < <(names "$A")
mapfile -t in_b < <(names "$B")
if [ "${#in_a[@]}" -eq 0 ]; then
    echo "$0: no PNG files in $A" >&2
    exit 1
fi

bad=0
while IFS= read -r name; do
    if [ ! -e "$B/$name" ]; then
        printf '%-32s missing from %s\n' "$name" "$B"
        bad=$((bad + 1))
        continue
    fi
    if [ ! -e "$A/$name" ]; then
        printf '%-32s missing from %s\n' "$name" "$A"
        bad=$((bad + 1))
        continue
    fi
    size_a=$(identify -format '%wx%h' "$A/$name" 2>/dev/null) || size_a=unreadable
    size_b=$(identify -format '%wx%h' "$B/$name" 2>/dev/null) || size_b=unreadable
    if [ "$size_a" != "$size_b" ] || [ "$size_a" = unreadable ]; then
        printf '%-32s sizes differ: %s and %s\n' "$name" "$size_a" "$size_b"
        bad=$((bad + 1))
        continue
    fi
    # compare writes the count to standard error (large ones as 1.2e+06)
    # and ends with 1 when the pictures differ, 2 when it fails.
    status=0
    count=$(compare -metric AE "$A/$name" "$B/$name" null: 2>&1) || status=$?
    count=${count%% *}
    if [ "$status" -gt 1 ] || ! [[ "$count" =~ ^[0-9][0-9.e+]*$ ]]; then
        printf '%-32s not compared: %s\n' "$name" "$count"
        bad=$((bad + 1))
    elif [ "$count" != 0 ]; then
        printf '%-32s %s pixels differ\n' "$name" "$count"
        bad=$((bad + 1))
    else
        printf '%-32s 0\n' "$name"
    fi
done < <(printf '%s\n' "${in_a[@]}" "${in_b[@]}" | LC_ALL=C sort -u)

total=$(printf '%s\n' "${in_a[@]}" "${in_b[@]}" | LC_ALL=C sort -u | wc -l)
if [ "$bad" -ne 0 ]; then
    echo "$bad of $total screenshots differ or are missing"
    exit 1
fi
echo "all $total screenshots alike"
