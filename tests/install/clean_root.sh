#!/usr/bin/env bash
# The package as a new user meets it: installed with apt into a clean Debian
# 12 root made from Debian's own packages, and every program started there
# by a fresh user with no options at all.
#
#   clean_root.sh PACKAGE.deb CACHE_FOLDER SCRATCH_FOLDER
#
# The clean root is made by mmdebstrap with the package's dependencies (and
# nothing else) and kept as a tarball in CACHE_FOLDER, named by the hash of
# the dependency line: later runs unpack it and need no network, so they take
# the same time and give the same answer every run. A changed dependency line
# makes a new one. The root runs in namespaces of its own (mounts and
# network), so its server's ports meet no other program of the machine.
set -euo pipefail
deb=$(realpath "$1")
cache=$2
scratch=$3
failures=0
fail() { echo "FAIL (clean root): $*"; failures=$((failures + 1)); }
phase() { echo "[${SECONDS} s] clean root: $*"; }

if [ "$(id -u)" -ne 0 ]; then
  echo "clean root: not root, the package is not installed into a clean root"
  exit 0
fi
command -v mmdebstrap > /dev/null || {
  echo "FAIL (clean root): mmdebstrap is not installed (scripts/packages.sh installs it)"
  exit 1
}

# The dependencies as apt reads them: "a (>= 1), b | c" -> "a (>= 1)", "b | c".
depends=$(dpkg-deb -f "$deb" Depends)
include=$(echo "$depends" | sed -e 's/ *([^)]*)//g' -e 's/ *| */|/g' -e 's/, */,/g' -e 's/|[^,]*//g')
key=$(printf 'bookworm\n%s\n' "$include" | sha256sum | cut -c1-16)
mkdir -p "$cache"
tarball="$cache/bookworm-$key.tar"
if [ ! -s "$tarball" ]; then
  phase "making the clean root (once per dependency line: downloads from Debian)"
  rm -f "$cache"/bookworm-*.tar  # the roots of older dependency lines
  # The name ends in .tar: mmdebstrap chooses what to make by it.
  partial="$cache/partial-$key.tar"
  if ! timeout 1200 mmdebstrap --quiet --variant=apt --include="$include,passwd" bookworm "$partial" \
    http://deb.debian.org/debian > "$scratch/mmdebstrap.log" 2>&1; then
    tail -20 "$scratch/mmdebstrap.log"
    rm -rf "$partial"
    echo "FAIL (clean root): mmdebstrap could not make the clean root (see above)"
    exit 1
  fi
  mv "$partial" "$tarball"
fi

phase "unpacking the clean root"
root="$scratch/clean-root"
mkdir -p "$root"
tar -xf "$tarball" -C "$root"
cp "$deb" "$root/tmp/"
# The check the user of that root would run, inside it.
cat > "$root/tmp/first-start.sh" << 'EOF'
#!/bin/sh
# Runs inside the clean root, as root: installs the package as the README
# says, then starts every program as a fresh user with no options.
set -u
deb=$1
fail() { echo "FAIL (clean root): $*"; failures=$((failures + 1)); }
failures=0
export LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive
# The clean root holds the dependencies already: apt installs the package
# alone (the root has no network here).
if ! apt-get install -y -q "$deb" > /tmp/apt.log 2>&1; then
  tail -20 /tmp/apt.log
  echo "FAIL (clean root): apt-get install ./package.deb"
  exit 1
fi
grep -q "^Setting up cockpitsuite" /tmp/apt.log || fail "apt did not set the package up"
getent passwd kordex > /dev/null || fail "the package made no user kordex for the service"

useradd --create-home --uid 4242 pilot
mkdir -m 700 -p /run/user/4242
chown pilot:pilot /run/user/4242
# A user's session: a home, a runtime folder, no display.
as_pilot() {
  setpriv --reuid=pilot --regid=pilot --init-groups env -i HOME=/home/pilot PATH=/usr/bin:/bin \
    XDG_RUNTIME_DIR=/run/user/4242 QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=0 LC_ALL=C.UTF-8 "$@"
}
# Waits up to $3 tenths of a second for the pattern $2 in the file $1 while
# the process $4 runs.
wait_for() {
  i=0
  while [ "$i" -lt "$3" ]; do
    grep -q -- "$2" "$1" 2> /dev/null && return 0
    kill -0 "$4" 2> /dev/null || { grep -q -- "$2" "$1" 2> /dev/null; return $?; }
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

for p in kordex vantrel mervale pelorin standin fglink fgnav mkdb mkairac mkgauges gaugeshot gaugeimages mkwav \
  perfcalc mcpunit fgtune; do
  as_pilot "/usr/bin/$p" --help > /tmp/help.out 2>&1 || fail "$p --help: $(tail -3 /tmp/help.out)"
  as_pilot "/usr/bin/$p" --version > /tmp/version.out 2>&1 || fail "$p --version: $(tail -3 /tmp/version.out)"
  grep -q '7\.1' /tmp/version.out || fail "$p --version names no version: $(cat /tmp/version.out)"
done

# The simulator end, the server and the client started with no options: they
# find each other (the link socket, the share root, the ports).
as_pilot /usr/bin/standin --run-for 120000 > /tmp/standin.out 2>&1 &
standin=$!
wait_for /tmp/standin.out LISTENING 600 "$standin" || fail "standin did not listen: $(tail -3 /tmp/standin.out)"
as_pilot /usr/bin/kordex --run-for 60000 > /tmp/kordex.out 2>&1 &
kordex=$!
server_log=/home/pilot/.local/share/kordex/log.txt
wait_for "$server_log" '^[0-9T:.-]* OK' 1200 "$kordex" ||
  fail "kordex with no options did not meet standin: $(tail -5 "$server_log" /tmp/kordex.out 2> /dev/null)"
echo "kordex's log: $(grep -m1 ' OK' "$server_log")"
grep -q "No simulator answered" "$server_log" && fail "kordex: $(grep 'No simulator answered' "$server_log")"
as_pilot /usr/bin/vantrel --run-for 30000 > /tmp/vantrel.out 2>&1 &
vantrel=$!
# The server accepts the client's call once it can read the master's plan
# through the share root the two share.
wait_for "$server_log" 'Connection on IP' 1200 "$kordex" ||
  fail "kordex heard no client: $(tail -5 "$server_log")"
grep -q "Couldn't  read from" "$server_log" && fail "kordex refused the client: $(grep "Couldn't  read" "$server_log")"
echo "kordex's log: $(grep -m1 'Connection on IP' "$server_log")"
# The client is served: the server's configuration reached it.
client_log=/home/pilot/.local/share/vantrel/txt/log.txt
wait_for "$client_log" 'Link up: Kordex at' 1200 "$vantrel" ||
  fail "vantrel with no options was not served: $(tail -5 "$client_log")"
echo "vantrel's log: $(grep -m1 'Link up: Kordex at' "$client_log")"
wait "$vantrel" || fail "vantrel with no options ended with status $? ($(tail -3 /tmp/vantrel.out))"
# The editor on the client's folder, fglink's table checked where it is
# installed, the tools on the installed samples.
as_pilot /usr/bin/mervale --run-for 3000 > /tmp/mervale.out 2>&1 || fail "mervale: $(tail -3 /tmp/mervale.out)"
as_pilot /usr/bin/fglink --check > /tmp/fglink.out 2>&1 || fail "fglink --check: $(tail -3 /tmp/fglink.out)"
kill "$kordex" "$standin" 2> /dev/null
wait "$kordex" 2> /dev/null
wait "$standin" 2> /dev/null

# Purge leaves the user's own folders alone.
apt-get purge -y -q cockpitsuite > /tmp/purge.log 2>&1 || fail "apt-get purge: $(tail -3 /tmp/purge.log)"
[ -f /home/pilot/.local/share/vantrel/Vantrel.ini ] || fail "purge removed the user's program folder"
# ... and the system user kordex, as Debian's practice for system users asks.
getent passwd kordex > /dev/null || fail "purge removed the system user kordex"
[ ! -e /var/lib/kordex ] || fail "purge left /var/lib/kordex"
exit "$failures"
EOF

phase "installing and starting the programs"
status=0
timeout 600 unshare --mount --net --pid --fork --propagation private sh -c '
  ip link set lo up
  mount --rbind /dev "$1/dev"
  mount -t proc proc "$1/proc"
  mount -t tmpfs tmpfs "$1/run"
  exec chroot "$1" sh /tmp/first-start.sh "/tmp/$2"' sh "$root" "$(basename "$deb")" || status=$?
[ "$status" -eq 0 ] || fail "the first start in the clean root failed ($status)"
phase "done"
rm -rf "$root"
exit "$failures"
