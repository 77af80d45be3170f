#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <array>

// What an AIRAC import must show before its new database may replace the one
// in use. A half-copied or garbled folder on the server's share would
// otherwise wipe every cockpit's map and FMS: the import refuses the swap,
// keeps the old database and its cycle, and says why.
namespace AiracChecks {

// The five navigation tables in import order.
constexpr int kTables = 5;
const std::array<const char*, kTables>& TableNames();
// The source file of each table, in the same order.
const std::array<const char*, kTables>& FileNames();

// A table's new rows next to what its file held and what the old database had.
struct TableCount {
    int oldRows = -1;  // -1: no old database or no such table in it
    int newRows = 0;
    int dataLines = 0;  // lines after the header, comments left out
    int skipped = 0;    // lines refused by the line reader
};

// More than this share of all data lines skipped refuses the swap (a
// current AIRAC set has none; a few odd lines are borne). A set of fewer
// than kSkipFloor skipped lines is judged only by the empty-table rule, so a
// small hand-made set with a few bad lines still imports.
constexpr int kMaxSkippedPercent = 1;
constexpr int kSkipFloor = 10;

// A table of the database in use that would lose more than this share of
// its rows refuses the swap, unless the user takes the smaller set on
// purpose (a cut download would otherwise make a smaller world).
constexpr int kMaxLostPercent = 50;

// The rows of each navigation table of an open database; -1 for a table
// that is not there.
std::array<int, kTables> Rows(QSqlDatabase& db);

// "" when the new database may replace the old one; otherwise the reason,
// as the box and the log give it. `acceptSmaller` lets tables lose rows
// (never come out empty); `shrunk`, when given, is set when the shrink
// rule alone refused.
QString SwapRefusal(const std::array<TableCount, kTables>& tables, bool acceptSmaller = false, bool* shrunk = nullptr);

// "" for a file that may be a source file; otherwise why not ("is not a
// text file"). `bytes` is the file's content.
QString TextRefusal(const QByteArray& bytes);

}  // namespace AiracChecks
