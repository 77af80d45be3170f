#!/bin/sh
# gzip-n.sh SOURCE OUT.gz: compresses as Debian's policy asks for man pages
# and changelogs (best compression, no name or time stamp: the same bytes
# every build).
set -e
gzip -9n -c "$1" > "$2.tmp"
mv "$2.tmp" "$2"
