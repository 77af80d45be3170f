-- Built once after all rows are in. SQLite index names are global, so each
-- carries its table's name. The ident indexes are on the form the queries
-- compare (rtrim(Id) COLLATE NOCASE) so that an ident search uses them. The
-- latitude indexes carry the longitude too: the map window's longitude test
-- then runs inside the index and only rows in the window are read.
CREATE INDEX Airports_IdNdx ON Airports (rtrim(Id) COLLATE NOCASE);
CREATE INDEX Airports_LatNdx ON Airports (Lat, Lon);
CREATE INDEX Runways_IdNdx ON Runways (rtrim(Id) COLLATE NOCASE);
CREATE INDEX Runways_LatNdx ON Runways (Lat, Lon);
CREATE INDEX Runways_NameNdx ON Runways (Name);
CREATE INDEX Navaids_IdNdx ON Navaids (rtrim(Id) COLLATE NOCASE);
CREATE INDEX Navaids_LatNdx ON Navaids (Lat, Lon);
CREATE INDEX Navaids_NameNdx ON Navaids (Name);
CREATE INDEX Navaids_DblNdx ON Navaids (Id, Name, Lat, Lon, Type);
CREATE INDEX Fixes_IdNdx ON Fixes (rtrim(Id) COLLATE NOCASE);
CREATE INDEX Fixes_LatNdx ON Fixes (Lat, Lon);
CREATE INDEX Fixes_NameNdx ON Fixes (Name);
CREATE INDEX Fixes_DblNdx ON Fixes (Id, Name, Lat, Lon);
CREATE INDEX Routes_IdNdx ON Routes (rtrim(Id) COLLATE NOCASE);
CREATE INDEX Routes_FixNdx ON Routes (rtrim(FixId) COLLATE NOCASE);
CREATE INDEX Routes_IdFixNdx ON Routes (rtrim(Id) COLLATE NOCASE, rtrim(FixId) COLLATE NOCASE);
CREATE INDEX Routes_IdPosNdx ON Routes (rtrim(Id) COLLATE NOCASE, Pos);
CREATE INDEX IF NOT EXISTS World_IdNdx ON World (rtrim(Id) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS World_LatNdx ON World (Lat);
