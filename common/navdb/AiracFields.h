#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Field helpers shared by the AIRAC line readers. Every reader cuts its fields
// by position (first character counted from 1, blanks included) and refuses
// the line when a field is missing or does not convert; nothing here throws.
namespace AiracFields {

struct Column {
    int First;  // 1-based
    int Width;
};

// The field, or nothing when the line ends before the field does.
std::optional<QString> Cut(const QString& line, Column column);
// The same field without a copy, for fields that are only converted: it
// must not outlive `line`.
std::optional<QStringView> View(const QString& line, Column column);

// A number written with "." or with the regional decimal separator, blanks
// around it allowed; nothing for a blank, non-numeric or non-finite text.
std::optional<double> Number(QStringView field);

// A whole number that fits 16 bits (the classic Integer).
std::optional<int16_t> Int16(QStringView field);

// Signed decimal degrees within their range.
std::optional<float> Latitude(QStringView field);
std::optional<float> Longitude(QStringView field);

// A frequency as the database stores it: "000.00", always with ".".
QString FormatFreq(double value);

// Writing a line: a text in `width` characters, cut or filled with blanks.
QString Text(const QString& text, int width);
// A number right-aligned in `width` characters with as many of `decimals`
// decimals as fit (a longitude of -179.5 takes one character more than
// 52.3); "#" across the column when not even the whole number fits.
QString Fixed(double value, int width, int decimals);

}  // namespace AiracFields
