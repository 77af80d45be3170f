#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// The performance tables beside an aircraft file, read item by item: where
// items sit on lines does not matter, only their order. Every file starts
// with two header items, each ending at a comma or a line end.
//
// Matrix table: H1 columns, H2 rows (at most 6); H1 column keys ascending;
// H2 rows of a row key and H1 values. Pair table: N rows, an unused number;
// N rows of key and value, keys ascending. Profile (climb and descent): two
// header items, then rows of level, speed, speed up to the end (at most 17).
//
// A failure raises RuntimeError with the table's path in its description:
// 53 missing file, 13 an item that is no number, 6 beyond its range, 62
// fewer items than announced, 9 too many rows.
namespace PerfTables {

struct Matrix {
    std::vector<int32_t> columnKeys;
    std::vector<int32_t> rowKeys;
    std::vector<std::vector<int32_t>> values;  // [row][column]
};
struct Pair {
    int32_t key = 0;
    int32_t value = 0;
};
struct ProfileRow {
    int16_t level = 0;
    float speed2 = 0, speed3 = 0;
};

inline constexpr int kMaxMatrixRows = 6;
inline constexpr int kMaxProfileRows = 17;

Matrix ParseMatrix(const QByteArray& bytes, const QString& name);
std::vector<Pair> ParsePairs(const QByteArray& bytes, const QString& name);
std::vector<ProfileRow> ParseProfile(const QByteArray& bytes, const QString& name);
// The file's bytes; RuntimeError 53 when it cannot be read.
QByteArray ReadTableFile(const QString& path);

// The column rule: a key below the first column key takes the first column,
// one on a column key that column, one above the last the last; a key
// strictly between two column keys the mean of the column above it and the
// next one, unless the column above is the last or the key below it is 0 or
// less (then the column above alone). Each column is a least-squares
// parabola over the row keys, evaluated at `arg`.
float LookupMatrix(const Matrix& table, int32_t key, float arg);
// A key on a row gives its value; strictly between two rows, with averaging,
// the mean of both (the lower key above 0), else the upper row's value;
// below the first row the first value, above the last the last.
float LookupPairs(const std::vector<Pair>& rows, int32_t key, bool average);

}  // namespace PerfTables
