#!/usr/bin/env python3
"""A plain Python sqlite3 load of the five AIRAC files, the yardstick of the
client's import: the same tables, the same World lookups (the nearest World
row in the 0.2-degree box, the navaid's with its ident), the same indexes and
the Props row, written into a new file beside the database and renamed over
it. Lines it cannot read are skipped, as the import skips them.

    airac_import.py DATA_FOLDER DATABASE NAV_TABLES.sql NAV_INDEXES.sql
"""
import math
import os
import sqlite3
import struct
import sys


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def number(text):
    t = text.strip()
    if not t:
        raise ValueError("blank")
    v = float(t)
    if not math.isfinite(v):
        raise ValueError("not finite")
    return v


def degrees(text, limit):
    v = number(text)
    if abs(v) > limit:
        raise ValueError("out of range")
    return single(v)


def int16(text):
    v = int(text.strip())
    if v < -32768 or v > 32767:
        raise ValueError("out of range")
    return v


def freq(text):
    v = number(text)
    if v < 0 or v >= 10000:
        raise ValueError("bad frequency")
    return "%06.2f" % single(v)


RANGE_OF_CLASS = {"U": 100, "H": 100, "N": 100, "L": 25, "T": 18, "0": 0}


class World:
    """World rows in one-degree cells, for the nearest row in a box."""

    def __init__(self, rows):
        self.cells = {}
        for wid, lat, lon, var, elev, rng in rows:
            self.cells.setdefault((math.floor(lat), math.floor(lon)), []).append(
                (wid.rstrip().upper(), lat, lon, var, elev, rng))

    def nearest(self, lat, lon, ident=None):
        best = None
        best_d = 0.0
        lo_lat, hi_lat = single(lat - 0.2), single(lat + 0.2)
        lo_lon, hi_lon = single(lon - 0.2), single(lon + 0.2)
        key = ident.rstrip().upper() if ident is not None else None
        for cy in range(math.floor(lo_lat), math.floor(hi_lat) + 1):
            for cx in range(math.floor(lo_lon), math.floor(hi_lon) + 1):
                for row in self.cells.get((cy, cx), ()):
                    if not (lo_lat < row[1] < hi_lat and lo_lon < row[2] < hi_lon):
                        continue
                    if key is not None and row[0] != key:
                        continue
                    d = (row[1] - lat) ** 2 + (row[2] - lon) ** 2
                    if best is None or d < best_d:
                        best, best_d = row, d
        return best


def lines(path):
    with open(path, "r", encoding="cp1252", newline="") as f:
        data = f.read().split("\n")
    if data and data[-1] == "":
        data.pop()
    for line in data[1:]:
        if line.endswith("\r"):
            line = line[:-1]
        if line.startswith(";"):
            continue
        yield line


def navaids(folder, world):
    for line in lines(os.path.join(folder, "wpNavAid.txt")):
        try:
            if len(line) < 61:
                continue
            code = line[29:33]
            if code == "-999":
                continue
            ident = line[24:29][:4]
            kind = {"ILSD": "DME-ILS", "VORD": "VOR-DME"}.get(code, code)
            lat = degrees(line[33:43], 90)
            lon = degrees(line[43:54], 180)
            f = freq(line[54:60])
        except ValueError:
            continue
        w = world.nearest(lat, lon, ident)
        yield (line[0:24], ident, kind, lat, lon, w[3] if w else 0.0, w[4] if w else 0, f,
               w[5] if w else RANGE_OF_CLASS.get(line[60], 0))


def airports(folder):
    for line in lines(os.path.join(folder, "airports.dat")):
        try:
            if len(line) < 24:
                continue
            yield (line[0:4], degrees(line[4:14], 90), degrees(line[14:24], 180))
        except ValueError:
            continue


def runways(folder, world):
    for line in lines(os.path.join(folder, "wpNavApt.txt")):
        try:
            if len(line) < 74 or not line[24:28].strip():
                continue
            lat = degrees(line[39:49], 90)
            lon = degrees(line[49:60], 180)
            row = (line[0:24], line[24:28], line[28:31], int16(line[31:36]), int16(line[36:39]), lat, lon,
                   freq(line[60:66]), int16(line[66:69]), int16(line[69:74]))
        except ValueError:
            continue
        w = world.nearest(lat, lon)
        yield row[:7] + (w[3] if w else 0.0,) + row[7:]


def fixes(folder):
    for line in lines(os.path.join(folder, "wpNavFix.txt")):
        try:
            if len(line) < 50:
                continue
            yield (line[24:29], line[0:24].strip(), degrees(line[29:39], 90), degrees(line[39:50], 180))
        except ValueError:
            continue


def routes(folder):
    for line in lines(os.path.join(folder, "wpNavRTE.txt")):
        items = line.split()
        if len(items) != 5:
            continue
        try:
            yield (items[0], items[1], items[2], degrees(items[3], 90), degrees(items[4], 180))
        except ValueError:
            continue


def main():
    if len(sys.argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    folder, database, tables_sql, indexes_sql = sys.argv[1:]
    old = sqlite3.connect("file:%s?mode=ro" % database, uri=True)
    world_rows = old.execute("SELECT Id, Lat, Lon, Var, Elev, Range FROM World").fetchall()
    old.close()
    world = World(world_rows if not os.environ.get("KX_PY_NO_WORLD") else [])

    fresh = database + ".py.new"
    if os.path.exists(fresh):
        os.remove(fresh)
    db = sqlite3.connect(fresh, isolation_level=None)
    db.execute("PRAGMA journal_mode=OFF")
    db.execute("PRAGMA synchronous=OFF")
    db.executescript(open(tables_sql).read())
    db.execute("BEGIN")
    db.executemany("INSERT INTO World (Id, Lat, Lon, Var, Elev, Range) VALUES (?, ?, ?, ?, ?, ?)", world_rows)
    db.executemany("INSERT INTO Navaids (Name, Id, Type, Lat, Lon, Var, Elev, Freq, Range) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", navaids(folder, world))
    db.executemany("INSERT INTO Airports (Id, Lat, Lon) VALUES (?, ?, ?)", airports(folder))
    db.executemany("INSERT INTO Runways (Name, Id, Rwy, Len, Hdg, Lat, Lon, Var, Freq, ILSHdg, Elev) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", runways(folder, world))
    db.executemany("INSERT INTO Fixes (Id, Name, Lat, Lon) VALUES (?, ?, ?, ?)", fixes(folder))
    db.executemany("INSERT INTO Routes (Id, Pos, FixId, Lat, Lon) VALUES (?, ?, ?, ?, ?)", routes(folder))
    db.execute("COMMIT")
    db.executescript(open(indexes_sql).read())
    db.execute("DELETE FROM Props")
    db.execute("INSERT INTO Props (Version) VALUES ('7.0')")
    db.close()
    os.replace(fresh, database + ".py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
