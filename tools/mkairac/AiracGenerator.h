#pragma once
#include <QString>
#include <cstdint>

// A seeded, world-sized AIRAC set: the five source files with their World
// rows, for the import's benchmark and for trying the map on a full load.
// The same seed gives the same files.
struct AiracSetSize {
    int Fixes = 120000, Navaids = 20000, AirwaySegments = 70000, Runways = 34000, Airports = 12000;
};

namespace AiracGenerator {
// Writes wpNavAid.txt, airports.dat, wpNavApt.txt, wpNavFix.txt, wpNavRTE.txt,
// fmc_ident.TXT and cycle_info.txt into `folder`, and the World table as SQL
// statements into `worldSql`. False with the reason in *error.
bool Write(const QString& folder, const QString& worldSql, uint32_t seed, const AiracSetSize& size, QString* error);
}  // namespace AiracGenerator
