-- The exchange database of the FMS master: the client copies empty.mdb over
-- temp.mdb at every start; the planner, the FMS and the server's flight
-- guidance share its tables.
CREATE TABLE Waypoints (
  id TEXT, name TEXT, Freq REAL, var REAL, Type TEXT, Color INTEGER,
  Lat REAL, Lon REAL, Hdg REAL, lgt REAL, Nr INTEGER, LinkTo INTEGER,
  IsMod INTEGER, IsDisc INTEGER
);
CREATE TABLE PerfData (
  ClimbN1 REAL, MaxCruiseAlt INTEGER, CruiseAlt INTEGER, CruiseIAS INTEGER,
  FuelReserve REAL, TripFuel REAL, ZeroFuelWeight REAL, LandingWeight REAL, TakeoffWeight REAL,
  TakeoffN1 REAL, Velocity1 INTEGER, Velocity2 INTEGER, VelocityR INTEGER, VelocityRef INTEGER,
  vft0 INTEGER, vft1 INTEGER, vft2 INTEGER, vft5 INTEGER, vft10 INTEGER, vft15 INTEGER,
  VGD INTEGER, FMCspeed INTEGER, apias0 INTEGER, apias1 INTEGER, apias2 INTEGER, fias INTEGER,
  ClimbMach REAL, DescentMach REAL
);
CREATE TABLE Runways (
  id TEXT, name TEXT, rwy TEXT, Lat REAL, Lon REAL, var INTEGER, Hdg INTEGER,
  Elev INTEGER, Len INTEGER, IsDisc INTEGER, IsMod INTEGER
);
CREATE TABLE FMCMsg (
  Id INTEGER, msg TEXT
);
-- The FMS messages by the number the server's guidance sends.
INSERT INTO FMCMsg (Id, msg) VALUES (1, 'NOT ON INTERCEPT HEADING');
INSERT INTO FMCMsg (Id, msg) VALUES (2, 'CHECK FMC FUEL QUANTITY');
INSERT INTO FMCMsg (Id, msg) VALUES (3, 'UNABLE CRZ ALT');
INSERT INTO FMCMsg (Id, msg) VALUES (4, 'END OF ROUTE');
INSERT INTO FMCMsg (Id, msg) VALUES (5, 'DISCONTINUITY');
INSERT INTO FMCMsg (Id, msg) VALUES (6, 'RESET MCP ALT');
INSERT INTO FMCMsg (Id, msg) VALUES (7, 'DRAG REQUIRED');
INSERT INTO FMCMsg (Id, msg) VALUES (8, 'VERIFY POSITION');
