#!/usr/bin/env bash
# The AIRAC import's instructions beside its yardstick's, counted by
# callgrind in one run: `mkairac import` and the plain Python sqlite3 load
# (airac_import.py) on the same world-sized generated set, each into a copy
# of the same database holding the World table, every thread counted.
# Instruction counts do not depend on the machine's load; the load average
# is printed beside them all the same.
#
#   bash bench/common/airac_import_instructions.sh [BUILD_FOLDER] [SEED]
#
# BUILD_FOLDER is a release build (default build/bench). Needs valgrind.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/bench}" && pwd)
seed=${2:-1}
mkairac=$build/tools/mkairac/mkairac
command -v valgrind >/dev/null || { echo "airac_import_instructions: needs valgrind" >&2; exit 1; }
[ -x "$mkairac" ] || { echo "airac_import_instructions: no $mkairac (build the mkairac target)" >&2; exit 1; }
# The interpreter itself, not a launcher script in front of it.
python=$(python3 -c 'import sys; print(sys.executable)')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$mkairac" generate "$seed" "$work/Data" "$work/world.sql" >/dev/null
"$python" - "$work/world.sql" "$work/base.mdb" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[2])
db.executescript(open(sys.argv[1]).read())
db.commit()
db.close()
EOF

# Instructions of one command, all its threads, from callgrind's summary.
count() {
    local out=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >"$out.log" 2>&1 ||
        { cat "$out.log" >&2; exit 1; }
    sed -n 's/^summary: *//p' "$out"
}

sql=$here/common/navdb/sql
printf '%-8s %16s %16s %7s\n' load import script ratio
for turn in 1 2; do
    cp "$work/base.mdb" "$work/import.mdb"
    cp "$work/base.mdb" "$work/script.mdb"
    load=$(cut -d' ' -f1 /proc/loadavg)
    import=$(count "$work/import.cg" "$mkairac" import "$work/Data" "$work/import.mdb")
    script=$(count "$work/script.cg" "$python" "$here/bench/common/airac_import.py" "$work/Data" "$work/script.mdb" \
        "$sql/NavTables.sql" "$sql/NavIndexes.sql")
    printf '%-8s %16s %16s %7.3f\n' "$load" "$import" "$script" "$(awk -v a="$import" -v b="$script" 'BEGIN { print a / b }')"
done
