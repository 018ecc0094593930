#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the programs, the desktop entry and
# both icon sizes land where a Linux desktop looks for them.
# Usage: install_test.sh BUILD_DIR
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "cmake --install"; }
rm -f "$prefix.log"

for program in bin/ceilcalc bin/ceilcalc-cli; do
    [ -x "$prefix/$program" ] || fail "$program is missing or not executable"
done
desktop=$prefix/share/applications/ceilcalc.desktop
[ -f "$desktop" ] || fail "share/applications/ceilcalc.desktop is missing"
grep -qx 'Exec=ceilcalc' "$desktop" || fail "the desktop entry does not start ceilcalc"
grep -qx 'Icon=ceilcalc' "$desktop" || fail "the desktop entry does not name the ceilcalc icon"

# A PNG of the given size: the signature, then width and height in the IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 32 128; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/ceilcalc.png
    [ -f "$icon" ] || fail "${size}x${size} icon is missing"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
    echo "desktop-file-validate is not installed: the desktop entry's syntax is not checked"
fi
echo "installed and checked under $prefix"
