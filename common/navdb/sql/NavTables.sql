-- The navigation database zentavo.mdb. Texts have no length in SQLite: the
-- import cuts or refuses a text longer than its column (Name 40, Id 4 or 5,
-- Rwy 3, Type 11, Freq 7, Pos 3). Lat, Lon, Hdg, Var and ILSHdg hold values
-- already rounded to 32-bit floats. Idents compare as the classic database
-- did: without regard to case or trailing blanks (rtrim + NOCASE, indexed).
CREATE TABLE Airports (
  Nr INTEGER PRIMARY KEY, Name TEXT, Id TEXT, Rwy TEXT, Len INTEGER, Hdg REAL,
  Lat REAL, Lon REAL, Var REAL, Freq TEXT, ILSHdg REAL, Elev INTEGER
);
CREATE TABLE Runways (
  Nr INTEGER PRIMARY KEY, Name TEXT, Id TEXT, Rwy TEXT, Len INTEGER, Hdg REAL,
  Lat REAL, Lon REAL, Var REAL, Freq TEXT, ILSHdg REAL, Elev INTEGER
);
CREATE TABLE Navaids (
  Nr INTEGER PRIMARY KEY, Name TEXT, Id TEXT, Type TEXT, Lat REAL, Lon REAL,
  Var REAL, Elev INTEGER, Freq TEXT, Range INTEGER
);
CREATE TABLE Fixes (
  Nr INTEGER PRIMARY KEY, Id TEXT, Name TEXT, Lat REAL, Lon REAL
);
CREATE TABLE Routes (
  Nr INTEGER PRIMARY KEY, Id TEXT, Pos TEXT, FixId TEXT, Lat REAL, Lon REAL
);
CREATE TABLE IF NOT EXISTS World (
  Id TEXT, Lat REAL, Lon REAL, Var REAL, Elev INTEGER, Range INTEGER
);
CREATE TABLE IF NOT EXISTS Props (
  Version TEXT
);
