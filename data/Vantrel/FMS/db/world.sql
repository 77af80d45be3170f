-- The delivered World table of the sample navigation database: magnetic
-- variation (degrees, east positive), elevation (feet) and reception range
-- (NM) by ident and position. The run command imports the sample AIRAC
-- files of the server's Data folder on top of it.
CREATE TABLE World (
  Id TEXT, Lat REAL, Lon REAL, Var REAL, Elev INTEGER, Range INTEGER
);
INSERT INTO World VALUES ('AML', 52.331389, 4.711944, 1.5, 10, 130);
INSERT INTO World VALUES ('SPY', 52.540278, 4.853611, 1.5, 10, 130);
INSERT INTO World VALUES ('PAM', 52.334444, 5.091944, 1.5, 10, 130);
INSERT INTO World VALUES ('WHL', 51.826667, 4.486667, 1.5, 10, 40);
INSERT INTO World VALUES ('RTV', 51.955, 4.4475, 1.5, 10, 40);
INSERT INTO World VALUES ('BRA', 51.615, 4.938333, 1.5, 10, 130);
INSERT INTO World VALUES ('NSH', 53.1, 4.8, 1.5, 10, 40);
INSERT INTO World VALUES ('IHV', 52.3, 4.76, 1.5, 10, 40);
INSERT INTO World VALUES ('ELB', 52.08, 6.03, 2.0, 150, 130);
INSERT INTO World VALUES ('EHAM', 52.308056, 4.764167, 1.5, 0, 0);
INSERT INTO World VALUES ('EHRD', 51.956944, 4.437222, 1.5, 0, 0);
INSERT INTO World VALUES ('EHEH', 51.450278, 5.374444, 1.5, 0, 0);
INSERT INTO World VALUES ('EHGG', 53.119722, 6.579444, 2.0, 0, 0);
INSERT INTO World VALUES ('EHLE', 52.460278, 5.527222, 2.0, 0, 0);
INSERT INTO World VALUES ('EHTW', 52.270278, 6.874167, 2.0, 0, 0);
