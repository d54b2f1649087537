#!/usr/bin/env bash
# Builds the Debian package and checks what it ships, without installing it:
#   - lintian on the .deb (no errors, no warnings; info tags are listed)
#   - desktop-file-validate on the shipped desktop entry
#   - appstreamcli validate-tree --no-net on the unpacked package (metainfo, the desktop
#     entry it launches, the icons)
#   - the sandbox programs among its dependencies (bubblewrap, xdg-dbus-proxy), the German
#     dictionary among its recommendations
#   - the files that must be in the package, and a stripped executable
#   - for a package built for a portal on this machine (http://127.0.0.1:PORT): the unpacked
#     program, started by an unprivileged user with a display and session bus of its own,
#     once on X11 and once on Wayland, shows a stand-in portal's page (the engine's sandbox uses user namespaces, which behave
#     differently for such a user than for root)
#
#   packaging/check-package.sh [CMAKE_ARGS...]
#   e.g. packaging/check-package.sh -DZELTIR_PORTAL_HOST=portal.example.com
#
# The build folder is build/package (BUILD_DIR overrides it). Prints one line per check
# and exits non-zero if any check fails; the package is left in the build folder.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build/package}
failed=0

report() {  # name status
  if [ "$2" -eq 0 ]; then
    echo "check-package: PASS $1"
  else
    echo "check-package: FAIL $1"
    failed=1
  fi
}

cpack_log=$(mktemp)
tree=$(mktemp -d)
trap 'rm -rf "$cpack_log" "$tree"' EXIT

# Built the way a Debian build would: optimised, with Debian's hardening flags (run from the
# source root, so that -ffile-prefix-map keeps build paths out of the binary).
cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DZELTIR_WINDOW=ON -DZELTIR_TESTS=OFF "$@" >/dev/null &&
  cmake --build "$build" &&
  (cd "$build" && cpack --config CPackConfig.cmake >"$cpack_log")
report "build the package" $?
deb=$(sed -nE 's/^CPack: - package: (.*\.deb) generated\.$/\1/p' "$cpack_log")
[ $failed -eq 0 ] && [ -f "$deb" ] || { cat "$cpack_log"; exit 1; }
echo "check-package: $deb"

# lintian warns on stderr when run as root; that is no finding about the package.
lintian --display-info --fail-on error,warning "$deb" 2> >(grep -v "root privileges" >&2)
report "lintian" $?

dpkg-deb -x "$deb" "$tree"

# The engine's sandbox: without these the application does not start.
depends=$(dpkg-deb -f "$deb" Depends)
sandbox=0
for package in bubblewrap xdg-dbus-proxy; do
  grep -qE "(^|, )$package(,|$| )" <<<"$depends" || { echo "check-package: Depends lacks $package"; sandbox=1; }
done
report "sandbox dependencies" $sandbox

# The dictionary of the German spell-checking.
grep -qE "(^|, )hunspell-de-de(,|$| )" <<<"$(dpkg-deb -f "$deb" Recommends)"
report "Recommends hunspell-de-de" $?

desktop-file-validate "$tree/usr/share/applications/de.zeltir.hub.desktop"
report "desktop-file-validate" $?

appstreamcli validate-tree --no-net "$tree"
report "appstreamcli validate-tree --no-net" $?

missing=0
for path in \
  usr/bin/zeltir-hub \
  usr/share/applications/de.zeltir.hub.desktop \
  usr/share/metainfo/de.zeltir.hub.metainfo.xml \
  usr/share/icons/hicolor/32x32/apps/de.zeltir.hub.png \
  usr/share/icons/hicolor/128x128/apps/de.zeltir.hub.png \
  usr/share/icons/hicolor/256x256/apps/de.zeltir.hub.png \
  usr/share/icons/hicolor/scalable/apps/de.zeltir.hub.svg \
  usr/share/man/man1/zeltir-hub.1.gz \
  usr/share/doc/zeltir-hub/copyright \
  usr/share/doc/zeltir-hub/changelog.gz; do
  [ -e "$tree/$path" ] || { echo "check-package: missing /$path"; missing=1; }
done
report "expected files" $missing

file "$tree/usr/bin/zeltir-hub" | grep -q ', stripped'
report "stripped executable" $?

portal_setting() {  # name: the value the package was built with
  sed -nE "s/^$1:STRING=(.*)$/\1/p" "$build/CMakeCache.txt"
}
if [ "$(portal_setting ZELTIR_PORTAL_SCHEMA)" = http ] && [ "$(portal_setting ZELTIR_PORTAL_HOST)" = 127.0.0.1 ]; then
  port=$(portal_setting ZELTIR_PORTAL_PORT)
  site=$(mktemp -d)
  chmod 755 "$site"  # the user reads the portal's log
  # The image is asked for only by a web process that got the page and parsed it.
  printf '<!DOCTYPE html><title>Portal</title><img src="/gesehen.svg">' >"$site/index.html"
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>' >"$site/gesehen.svg"
  python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" 2>>"$site/log" >/dev/null &
  portal=$!
  as_user=()
  [ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 755 "$tree"
  # On X11 and on Wayland (weston, which runs as any user): each is a run of
  # its own, so the second run's image request is its own too.
  for display in x11 wayland; do
    : >"$site/log"
    display_args=()
    [ $display = x11 ] || display_args=(--wayland weston)
    "${as_user[@]}" "$root/tests/window/xvfb-run-test.sh" "${display_args[@]}" -- sh -c '
      "$1" & program=$!
      tries=0
      until grep -q "GET /gesehen.svg" "$2" || [ $tries -ge 600 ]; do tries=$((tries + 1)); sleep 0.1; done
      kill $program
      grep -q "GET /gesehen.svg" "$2"' sh "$tree/usr/bin/zeltir-hub" "$site/log"
    report "runs as an unprivileged user on $display and shows the portal's page" $?
  done
  kill $portal
  rm -rf "$site"
else
  echo "check-package: SKIP running it (the portal is not on this machine)"
fi

[ $failed -eq 0 ] && echo "check-package: all checks passed"
exit $failed
