#!/usr/bin/env bash
# Builds the Debian package build-package/tesselink_<version>-1_<arch>.deb
# from a clean build of this tree, then checks it with lintian and the
# AppStream metadata with appstreamcli.
#
#   scripts/package.sh [OUTPUT-FOLDER]      (default: build-package)
#
# The tree's files (tracked and new, not ignored ones) are copied to a fresh
# temporary folder with packaging/debian as its debian/, and dpkg-buildpackage
# builds the binary package there with debhelper. File dates come from the
# last commit (SOURCE_DATE_EPOCH), so two runs on the same tree give the same
# bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
out=$(realpath -m "${1:-build-package}")

# What the build needs, and the packaging tools.
scripts/setup-deps.sh dpkg-dev debhelper lintian appstream

# The package's version is the project's, with Debian revision 1.
version=$(sed -n 's/^project(Tesselink VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packaged=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
if [ "$packaged" != "$version-1" ]; then
  echo "package.sh: packaging/debian/changelog is at $packaged, the project at $version: add a changelog entry" >&2
  exit 1
fi
# Every date in the package is that of the last commit (of the changelog
# entry outside a git checkout).
export LC_ALL=C.UTF-8 TZ=UTC
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if git rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/debian/changelog -S Timestamp)
  fi
  export SOURCE_DATE_EPOCH
fi

stage=$(mktemp -d "${TMPDIR:-/tmp}/tesselink-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
src=$stage/tesselink-$version
mkdir "$src"
if git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$src"
fi
rm -rf "$src/debian"
cp -r packaging/debian "$src/debian"
# Files installed as they are (data, pages, metadata) keep their dates in the
# package, and a checkout's dates are those of the checkout: all take the
# commit's; dpkg-deb brings anything newer back to it.
find "$src" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$out"
echo "Building the package in $src (log: $out/build.log)"
(cd "$src" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1 || {
  tail -40 "$out/build.log" >&2
  exit 1
}
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=tesselink_${version}-1_${arch}.deb
# The package, and its debug symbols (dh_strip's automatic -dbgsym package).
rm -f "$out"/tesselink_*.deb "$out"/tesselink-dbgsym_*.deb
cp "$stage"/tesselink_*.deb "$stage"/tesselink-dbgsym_*.deb "$out/"
echo "Built $out/$deb"

# The checks a Debian package and a software-centre listing are held to.
appstreamcli validate --no-net packaging/org.tesselink.Tesselink.metainfo.xml
lintian --fail-on error "$out/$deb"
echo "lintian: no errors"
