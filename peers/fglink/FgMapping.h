#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

class OffsetImage;

// The mapping table: which FlightGear property answers which offset of the
// simulator interface, and how its number becomes the offset's bytes. One
// row per line, fields separated by blanks:
//
//   <offset> <size> <type> <scale> <unit> <direction> <property>
//   0x02BC   4      u      128     -      r           /velocities/airspeed-kt
//
// offset     0x0000..0xFFFF (hexadecimal with 0x, or decimal)
// size       bytes at the offset; what fits the type: u and s 1, 2, 4 or 8;
//            f 4 or 8; bcd 1 or 2; fixed 8; text 1..32
// type       u unsigned and s signed whole number (low bytes first; a value
//            beyond the field keeps its low bytes, so angles wrap), f IEEE
//            floating point, bcd decimal digits two per byte, fixed a signed
//            32.32 fixed-point number, text ASCII characters
// scale      the offset's value = unit(property) x scale
// unit       a conversion applied before the scale: - none, ft-m, kt-ms,
//            fps-ms, degf-degc, degf-degr, inhg-hpa, bool (any non-zero is
//            1), com (MHz to the digits without the leading 1: 118.30 is
//            1830), adf (kHz to the hundreds, tens and units), adf-tenths,
//            adf-thousands (the ADF frequency's other digits), dme (nautical
//            miles as four characters, "12.3"), digits (a whole number as
//            the field's characters, leading zeros: hour 8 is "08"),
//            reciprocal (a course's opposite, degrees + 180 in 0..360: the
//            localizer's course as the runway's inverse heading)
// direction  r FlightGear to the offset, w the server's writes to
//            FlightGear, rw both
// property   a property that the protocol file sends, or =<number>, a value
//            the offset always reads (direction r)
//
// plausible an optional eighth field <low>..<high>: the values the
//            property can take in flight, in its own unit (-90..90 for a
//            latitude); a value outside keeps the offset's last good value
//
// A value beyond what its field holds keeps the last good value as well; only
// an angle wraps (a whole-number row whose scale turns 360 into the field's
// whole span: heading 370 is heading 10, a west variation a high one).
//
// Blank lines and lines starting with "#" are skipped. A row's byte range
// may not overlap another row's. A file with any bad line is refused whole.
struct MappingRow {
    enum class Type { U, S, F, Bcd, Fixed, Text };
    enum class Unit {
        None,
        FtM,
        KtMs,
        FpsMs,
        DegFDegC,
        DegFDegR,
        InHgHpa,
        Bool,
        Com,
        Adf,
        AdfTenths,
        AdfThousands,
        Dme,
        Digits,
        Reciprocal
    };

    uint32_t offset = 0;
    uint32_t size = 0;
    Type type = Type::U;
    double scale = 1;
    Unit unit = Unit::None;
    bool read = false;   // FlightGear -> offset
    bool write = false;  // server's write -> FlightGear
    QString property;    // "" for a constant row
    double constant = 0;
    int line = 0;
    int field = -1;  // the property's place in the protocol's frame; -1 for a constant
    double low = -std::numeric_limits<double>::infinity();  // the plausible values
    double high = std::numeric_limits<double>::infinity();

    enum class Fit { Good, BeyondField, Implausible };
    // Whether a property value may go into the offset: within the row's
    // plausible range and within what the field holds (an angle row wraps).
    Fit Fits(double value) const;
    // True for a whole-number row whose scale turns 360 into its field's span.
    bool Angle() const;

    // The offset's bytes for a property value (`size` bytes).
    std::vector<uint8_t> Encode(double value) const;
    // The property value that the offset's bytes in `image` stand for; the
    // ADF rows read their sibling digits from the image as well. nullopt when
    // the bytes hold no number (a BCD nibble above 9).
    std::optional<double> Decode(const OffsetImage& image) const;
    bool Overlaps(uint32_t at, uint32_t length) const { return at < offset + size && offset < at + length; }
};

class MappingTable {
public:
    // Reads the table; `protocolProperties` are the properties of the
    // protocol file in frame order. On any bad line the errors name it
    // ("<file>:<line>: <why>") and nothing is returned.
    static std::optional<MappingTable> Parse(const QString& text, const QString& fileName,
                                             const QStringList& protocolProperties, QStringList* errors);

    // The properties that the rows of a table's text name, in file order,
    // each once (lines that are no row are passed over; Parse judges them).
    static QStringList Properties(const QString& text);

    const std::vector<MappingRow>& Rows() const { return rows_; }

    static QString UnitName(MappingRow::Unit unit);

private:
    std::vector<MappingRow> rows_;  // in offset order
};
