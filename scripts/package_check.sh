#!/usr/bin/env bash
# Builds the Debian package from the Release build in build/ and checks it on this machine, as
# a user would meet it: installs an older version, then this one over it with apt-get (so the
# dependencies resolve), runs both installed programs (the window offscreen), checks the manual
# pages, the bash completion, the desktop entry, the AppStream metainfo and lintian, then
# purges the package and checks that nothing of it is left under /usr. The package is purged
# even when a step fails. Needs root (or sudo); refuses to run where ceilcalc is installed
# already, so it never removes someone's own installation.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
BUILD_DIR=${BUILD_DIR:-build}
started=$SECONDS

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

section() { echo "== $* == (at $((SECONDS - started)) s)"; }
fail() { echo "package check: FAIL: $*" >&2; exit 1; }
installed_version() { dpkg-query -W -f='${db:Status-Status} ${Version}' ceilcalc 2>/dev/null | sed -n 's/^installed //p'; }

if [[ -n $(installed_version) ]]; then
  fail "ceilcalc $(installed_version) is installed already; purge it first (apt-get purge ceilcalc)"
fi

work=$(mktemp -d)
chmod 755 "$work"  # apt reads the local packages as its unprivileged user
cleanup() {
  status=$?
  if dpkg-query -W ceilcalc >/dev/null 2>&1; then
    echo "== purging ceilcalc after the check ==" >&2
    $SUDO apt-get purge -y -q ceilcalc >/dev/null || status=1
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

section "building the package"
deb=$(bash scripts/package.sh | tail -n1)
deb=$(realpath "$deb")
version=$(dpkg-deb -f "$deb" Version)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

section "lintian"
# As root lintian says it is not recommended and goes on; it only unpacks into a temporary folder.
lintian --display-info --fail-on error "$deb" | tee "$work/lintian.txt"
[[ -s $work/lintian.txt ]] || echo "(no findings)"

# An older version of the same package, with one file that the current version no longer has:
# installing the current one over it must upgrade it in place and take that file away.
section "installing an older version, then this one over it"
older_version="$version~older"
stale=/usr/share/doc/ceilcalc/stale-file-of-the-older-version
dpkg-deb -R "$deb" "$work/older"
sed -i "s/^Version: .*/Version: $older_version/" "$work/older/DEBIAN/control"
echo "left by an older version" >"$work/older$stale"
(cd "$work/older" && find usr -type f -printf '%P\0' | sort -z |
  (cd usr && xargs -0 md5sum | sed 's#  #  usr/#') >DEBIAN/md5sums)
dpkg-deb --root-owner-group -Zxz -b "$work/older" "$work/ceilcalc_older.deb" >/dev/null

$SUDO apt-get install -y -q "$work/ceilcalc_older.deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "installing the older version"; }
[[ $(installed_version) == "$older_version" ]] || fail "the older version is not installed"
[[ -f $stale ]] || fail "the older version did not install $stale"
$SUDO apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "installing $deb over the older version"; }
[[ $(installed_version) == "$version" ]] || fail "after the upgrade the installed version is '$(installed_version)', not $version"
[[ ! -e $stale ]] || fail "the upgrade left $stale behind"
dpkg-query -L ceilcalc >"$work/files"

section "the installed programs"
for program in /usr/bin/ceilcalc /usr/bin/ceilcalc-cli; do
  [[ -x $program ]] || fail "$program is missing"
  file -L "$program" | grep -q ', stripped' || fail "$program is not stripped"
done
/usr/bin/ceilcalc-cli --version | tee "$work/version"
grep -qF "$version" "$work/version" || fail "ceilcalc-cli --version does not name $version"

# The calculator as one web page, as the browser build wrote it.
page=/usr/share/ceilcalc/ceilcalc.html
[[ -f $page ]] || fail "$page is missing"
cmp -s "$page" "${WEB_BUILD_DIR:-build-web}/ceilcalc.html" || fail "$page is not the browser build's ceilcalc.html"
grep -q '<script type="module">' "$page" || fail "$page carries no inline script"
echo "$page: $(stat -c %s "$page") bytes"

# The README's first example, from /usr/bin, must print what the build prints.
example=$(sed -n 's#^\$ \(build/src/cli/\)\{0,1\}ceilcalc-cli \(.*\)$#\2#p' README.md | head -n1)
[[ -n $example ]] || fail "no ceilcalc-cli example found in README.md"
read -ra example_args <<<"$example"
echo "\$ ceilcalc-cli $example"
/usr/bin/ceilcalc-cli "${example_args[@]}" >"$work/installed.out" || fail "the README example exits with $?"
"$BUILD_DIR/src/cli/ceilcalc-cli" "${example_args[@]}" >"$work/built.out"
cmp -s "$work/installed.out" "$work/built.out" || { diff "$work/built.out" "$work/installed.out"; fail "the installed ceilcalc-cli prints something else than the build"; }
head -n3 "$work/installed.out"

# The window: shown offscreen, closed through its normal close path after the first paint. Run
# from an empty folder, so no sound file of the working tree is picked up, and without the
# caller's display and buses.
(cd "$work" && QT_QPA_PLATFORM=offscreen CEILCALC_QUIT_AFTER_SHOW=1 timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY \
   -u XAUTHORITY -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS /usr/bin/ceilcalc) ||
  fail "the installed window exits with $?"
echo "the window opened offscreen and closed with status 0"

section "manual pages, completion, desktop entry, metainfo"
for page in ceilcalc ceilcalc-cli; do
  [[ $(man -w "$page") == /usr/share/man/man1/$page.1.gz ]] || fail "man -w $page gives '$(man -w "$page" 2>&1)'"
  [[ $(man -L ru -w "$page") == /usr/share/man/ru/man1/$page.1.gz ]] || fail "man -L ru -w $page gives '$(man -L ru -w "$page" 2>&1)'"
  for path in /usr/share/man/man1/$page.1.gz /usr/share/man/ru/man1/$page.1.gz; do
    # Render as man does, with groff's warnings on: any warning fails.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$path" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$path: $warnings"
  done
done
man -w ceilcalc-cli
bash -c 'source /usr/share/bash-completion/bash_completion && _completion_loader ceilcalc-cli; complete -p ceilcalc-cli' ||
  fail "bash-completion does not load the completion of ceilcalc-cli"
desktop-file-validate /usr/share/applications/ceilcalc.desktop || fail "desktop-file-validate"
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' "$work/files") || fail "no metainfo file in the package"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"

section "purging"
$SUDO apt-get purge -y -q ceilcalc >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
dpkg-query -W ceilcalc >/dev/null 2>&1 && fail "dpkg still knows ceilcalc after the purge"
# Every file of the package is gone; a folder of it may stay only where another package owns it.
while IFS= read -r path; do
  if [[ -d $path && ! -L $path ]]; then
    dpkg-query -S "$path" >/dev/null 2>&1 || fail "the purge left the folder $path"
  elif [[ -e $path || -L $path ]]; then
    fail "the purge left $path"
  fi
done <"$work/files"
# /usr/local is not the package's: a build installed by hand may live there.
left=$(find /usr -path /usr/local -prune -o -name '*ceilcalc*' -print)
[[ -z $left ]] || fail "left under /usr after the purge: $left"
echo "package check passed in $((SECONDS - started)) s"
