#!/usr/bin/env bash
# The install tree and the Debian package of a build folder:
# - `cmake --install` with DESTDIR puts every program, the data, the man
#   pages, the desktop entries, the icons, the service and the udev rule in
#   place, and nothing outside the scratch root;
# - `cpack -G DEB` makes a package whose dependencies come from the libraries
#   the programs link, which unpacks into a scratch root;
# - every program there answers --help from the unpacked tree alone, and the
#   windowed ones, started with a fresh HOME and no --home, make their own
#   program folder from the installed sample and say so in their log;
# - the service unit passes `systemd-analyze verify` where the machine has it.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
suite=cockpitsuite
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kx-install.XXXXXX")
cpack_pid=""
trap '[ -z "$cpack_pid" ] || kill -- -"$cpack_pid" 2> /dev/null || true; wait; rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
phase() { echo "[${SECONDS} s] $*"; }
programs=(kordex vantrel mervale pelorin standin fglink fgnav mkdb mkairac mkgauges gaugeshot gaugeimages mkwav
  perfcalc mcpunit fgtune)

phase "cmake --install"
# 1. cmake --install into a scratch root.
dest="$scratch/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr > "$scratch/install.log"
# DESTDIR is honoured: nothing went to the real /usr (every line names the scratch root).
if grep -E '^-- (Installing|Up-to-date): ' "$scratch/install.log" | grep -v -- "$dest/" | head -3 | grep -q .; then
  fail "cmake --install wrote outside DESTDIR: $(grep -v -- "$dest/" "$scratch/install.log" | head -3)"
fi
for f in "${programs[@]/#/usr/bin/}" \
  "usr/lib/$suite/libtridomo.so" \
  "usr/share/$suite/fonts/kx-fonts.conf" "usr/share/$suite/Kordex/Kordex.ini" "usr/share/$suite/Vantrel/Vantrel.ini" \
  "usr/share/$suite/Vantrel/FMS/db/empty.mdb" "usr/share/$suite/Vantrel/FMS/db/zentavo.mdb" \
  "usr/share/$suite/Kordex/Cockpits/Default/sound/rumble.wav" "usr/share/$suite/standin/airliner.txt" \
  "usr/share/$suite/fglink/c172p.map" usr/share/doc/$suite/{copyright,changelog.gz,README.md} \
  "${programs[@]/#/usr/share/man/man1/}" \
  usr/share/applications/{kordex,vantrel,mervale}.desktop \
  usr/share/icons/hicolor/scalable/apps/{kordex,vantrel,mervale}.svg \
  usr/lib/systemd/system/kordex.service usr/lib/udev/rules.d/60-kx-mcp.rules; do
  case "$f" in usr/share/man/man1/*) f="$f.1.gz" ;; esac
  [ -e "$dest/$f" ] || fail "not installed: /$f"
done
# Each man page is written for its program (what it does, its options, files,
# exit status, examples, where the rest is), compressed, and reads without
# a warning.
for p in "${programs[@]}"; do
  page="$dest/usr/share/man/man1/$p.1.gz"
  text=$(zcat "$page" 2> /dev/null) || { fail "man page $p.1.gz is no gzip file"; continue; }
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -q "^\.SH \"\?$section" <<< "$text" || fail "man page $p.1 has no $section"
  done
  grep -q "^$p \\\\- " <<< "$text" || fail "man page $p.1: its NAME line does not name $p"
  grep -qi "manual page for" <<< "$text" && fail "man page $p.1 is a help2man copy"
  if warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z <<< "$text" 2>&1) && [ -n "$warnings" ]; then
    fail "man page $p.1: $warnings"
  fi
done
if command -v desktop-file-validate > /dev/null; then
  for d in "$dest"/usr/share/applications/*.desktop; do
    desktop-file-validate "$d" || fail "desktop entry $(basename "$d")"
  done
fi
if command -v xmllint > /dev/null; then
  for i in "$dest"/usr/share/icons/hicolor/scalable/apps/*.svg; do
    xmllint --noout "$i" || fail "icon $(basename "$i") is no well-formed SVG"
  done
fi
# The programs find the suite's own library through their RPATH, never the build's.
for p in vantrel mervale gaugeshot kordex; do
  rpath=$(readelf -d "$dest/usr/bin/$p" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p; s/.*(RPATH).*\[\(.*\)\]$/\1/p')
  [ "$rpath" = "\$ORIGIN/../lib/$suite" ] || fail "$p: RPATH '$rpath'"
done

phase "the service unit"
# 2. The service unit, checked by systemd itself where the machine has it
# (the ExecStart program named as it lies in the scratch root).
if command -v systemd-analyze > /dev/null; then
  sed "s|^ExecStart=/usr/bin/|ExecStart=$dest/usr/bin/|" "$dest/usr/lib/systemd/system/kordex.service" \
    > "$scratch/kordex.service"
  # Its Documentation= page is looked up among the installed ones.
  if ! MANPATH="$dest/usr/share/man" systemd-analyze verify "$scratch/kordex.service" > "$scratch/verify.log" 2>&1; then
    fail "systemd-analyze verify kordex.service: $(cat "$scratch/verify.log")"
  fi
  grep -q '^Restart=on-failure$' "$dest/usr/lib/systemd/system/kordex.service" || fail "kordex.service: no Restart=on-failure"
else
  echo "systemd-analyze is not on this machine: the unit is not verified"
fi

# 3. The Debian package, made in the background while the installed tree is
# tried (stripped and quickly compressed: the test build's programs are
# large, and dpkg-shlibdeps takes minutes over them).
pkg="$scratch/pkg"
mkdir -p "$pkg"
# A process group of its own, ended whole if this test ends first.
(cd "$build" && exec setsid cpack -G DEB -B "$pkg" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -D CPACK_STRIP_FILES=ON \
  > "$scratch/cpack.log" 2>&1) &
cpack_pid=$!
run_home="$scratch/home"
mkdir -p "$run_home"
clean_env=(env -u LD_LIBRARY_PATH -u XDG_DATA_HOME -u FONTCONFIG_FILE HOME="$run_home")
phase "first starts"
# 4. The windowed programs of the installed tree, without --home, make their
# folder from the sample.
# The server finds no simulator here: it ends with status 1 (a failed run).
status=0
"${clean_env[@]}" XDG_RUNTIME_DIR="$scratch/run" timeout 120 "$dest/usr/bin/kordex" --sim-link "$scratch/nobody.sock" \
  > "$scratch/kordex.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "kordex without a simulator ended with status $status (1 expected)"
kordex_home="$run_home/.local/share/kordex"
[ -f "$kordex_home/Kordex.ini" ] || fail "kordex made no program folder $kordex_home"
grep -q "Program folder $kordex_home made from the sample folder $dest/usr/share/$suite/Kordex" \
  "$kordex_home/log.txt" 2> /dev/null || fail "kordex's log does not say where its folder came from"
[ -w "$kordex_home/Kordex.ini" ] || fail "the user cannot write the copied Kordex.ini"

"${clean_env[@]}" timeout 120 "$dest/usr/bin/vantrel" --run-for 1500 > "$scratch/vantrel.out" 2>&1 ||
  fail "vantrel from the installed tree: $(tail -5 "$scratch/vantrel.out")"
vantrel_home="$run_home/.local/share/vantrel"
grep -q "Program folder $vantrel_home made from the sample folder" "$vantrel_home/txt/log.txt" 2> /dev/null ||
  fail "vantrel's log does not say where its folder came from"
# A second start takes the folder it made, and keeps the first run's log.
"${clean_env[@]}" timeout 120 "$dest/usr/bin/vantrel" --run-for 1500 > "$scratch/vantrel2.out" 2>&1 ||
  fail "vantrel's second start: $(tail -5 "$scratch/vantrel2.out")"
grep -q "Program folder $vantrel_home (the user's own" "$vantrel_home/txt/log.txt" 2> /dev/null ||
  fail "vantrel's second start did not take its own folder"
grep -q "made from the sample folder" "$vantrel_home/txt/log.txt.1" 2> /dev/null ||
  fail "vantrel's first run's log was not kept as log.txt.1"

# Mervale edits the client's cockpits: a fresh HOME gets the client's folder.
editor_home="$scratch/editor-home"
mkdir -p "$editor_home"
env -u LD_LIBRARY_PATH -u XDG_DATA_HOME -u FONTCONFIG_FILE HOME="$editor_home" timeout 120 \
  "$dest/usr/bin/mervale" --run-for 1500 > "$scratch/mervale.out" 2>&1 ||
  fail "mervale from the installed tree: $(tail -5 "$scratch/mervale.out")"
[ -d "$editor_home/.local/share/vantrel/Cockpits" ] || fail "mervale made no program folder"
grep -q "made from the sample folder" "$editor_home/.local/share/vantrel/txt/mervale.log" 2> /dev/null ||
  fail "mervale's log does not say where its folder came from"

# --home as before: the named folder, nothing made under the user's own.
other_home="$scratch/other-home"
mkdir -p "$other_home"
cp -r "$dest/usr/share/$suite/Vantrel" "$scratch/own"
env -u LD_LIBRARY_PATH -u XDG_DATA_HOME HOME="$other_home" timeout 120 "$dest/usr/bin/vantrel" \
  --home "$scratch/own" --run-for 1000 > "$scratch/vantrel3.out" 2>&1 || fail "vantrel --home from the installed tree"
[ ! -e "$other_home/.local/share/vantrel" ] || fail "vantrel --home still made the user's own folder"
[ -s "$scratch/own/txt/log.txt" ] || fail "vantrel --home did not log into the named folder"

phase "waiting for the package"
status=0
wait "$cpack_pid" || status=$?
cpack_pid=""
if [ "$status" -ne 0 ]; then
  cat "$scratch/cpack.log"
  fail "cpack -G DEB"
  exit 1
fi
deb=$(ls "$pkg"/*.deb)
phase "package made"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in libqt6core6 libqt6widgets6 libqt6sql6 libqt6serialport6 libqt6opengl6 libsdl2 libqt6sql6-sqlite \
  fonts-dejavu-core zlib1g adduser; do
  [[ "$depends" == *"$d"* ]] || fail "the package does not depend on $d"
done
# FlightGear on the simulator PC only: suggested, never pulled in.
[ "$(dpkg-deb -f "$deb" Suggests)" = "flightgear" ] || fail "the package does not suggest flightgear"
[ -z "$(dpkg-deb -f "$deb" Recommends)" ] || fail "the package recommends $(dpkg-deb -f "$deb" Recommends)"
[[ "$depends" != *flightgear* ]] || fail "the package depends on flightgear"
[ "$(dpkg-deb -f "$deb" Section)" = "misc" ] || fail "the package's section is $(dpkg-deb -f "$deb" Section)"
[[ "$(dpkg-deb -f "$deb" Maintainer)" != *localhost* ]] || fail "the maintainer's address is on localhost"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 5 ] || fail "the package has no long description"
# The package's version is the changelog's newest entry: a package of new
# contents carries a new version, or a repository never offers it.
changelog_version=$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$source_dir/data/install/changelog")
[ "$(dpkg-deb -f "$deb" Version)" = "$changelog_version" ] ||
  fail "the package's version $(dpkg-deb -f "$deb" Version) is not the changelog's newest, $changelog_version"
dpkg-deb -c "$deb" > "$scratch/contents"
for p in "${programs[@]}"; do
  grep -q " ./usr/bin/$p\$" "$scratch/contents" || fail "the package lacks /usr/bin/$p"
done
grep -q " ./usr/lib/systemd/system/kordex.service$" "$scratch/contents" || fail "the package lacks kordex.service"
grep -q " ./usr/share/$suite/Vantrel/Vantrel.ini$" "$scratch/contents" || fail "the package lacks the client's sample"
dpkg-deb -e "$deb" "$scratch/control"
grep -q "adduser --system" "$scratch/control/postinst" || fail "the package makes no user for the service"

root="$scratch/root"
dpkg -x "$deb" "$root"

phase "--help from the package"
# 5. Every program answers --help from the unpacked package, with a fresh HOME
# and nothing of the build on its library path.
help_home="$scratch/help-home"
mkdir -p "$help_home"
for p in "${programs[@]}"; do
  if ! out=$(env -u LD_LIBRARY_PATH -u XDG_DATA_HOME -u FONTCONFIG_FILE HOME="$help_home" "$root/usr/bin/$p" --help 2>&1); then
    fail "$p --help from the installed tree: $out"
  fi
  ldd "$root/usr/bin/$p" | grep -q "not found" && fail "$p: $(ldd "$root/usr/bin/$p" | grep 'not found')"
  ldd "$root/usr/bin/$p" | grep -q -- "$build" && fail "$p loads a library of the build folder"
done

phase "lintian"
# 6. Debian's own checks: no error and no warning.
if command -v lintian > /dev/null; then
  lintian --no-tag-display-limit --fail-on error,warning "$deb" > "$scratch/lintian.log" 2>&1 ||
    fail "lintian: $(grep -E '^[EW]: ' "$scratch/lintian.log" | head -20; tail -3 "$scratch/lintian.log")"
  grep -E '^[EWI]: ' "$scratch/lintian.log" | head -20 || true
else
  fail "lintian is not installed (scripts/packages.sh installs it)"
fi

# 7. Installed with apt into a clean Debian root, every program started there.
bash "$source_dir/tests/install/clean_root.sh" "$deb" "$build/clean-root" "$scratch" ||
  fail "the package in a clean root"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "install tree and package: all checks passed"
