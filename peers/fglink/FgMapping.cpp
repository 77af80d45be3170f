#include "peers/fglink/FgMapping.h"
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include "common/simwire/OffsetImage.h"
#include "common/simwire/SimOffsets.h"

namespace {

using Type = MappingRow::Type;
using Unit = MappingRow::Unit;

struct UnitName {
    Unit unit;
    const char* name;
};
constexpr UnitName kUnits[] = {
    {Unit::None, "-"},
    {Unit::FtM, "ft-m"},
    {Unit::KtMs, "kt-ms"},
    {Unit::FpsMs, "fps-ms"},
    {Unit::DegFDegC, "degf-degc"},
    {Unit::DegFDegR, "degf-degr"},
    {Unit::InHgHpa, "inhg-hpa"},
    {Unit::Bool, "bool"},
    {Unit::Com, "com"},
    {Unit::Adf, "adf"},
    {Unit::AdfTenths, "adf-tenths"},
    {Unit::AdfThousands, "adf-thousands"},
    {Unit::Dme, "dme"},
    {Unit::Digits, "digits"},
    {Unit::Reciprocal, "reciprocal"},
};

// The ADF frequency's three fields: main digits (2 bytes BCD), tenths and
// thousands (one plain byte each), for ADF 1 and ADF 2.
struct AdfLayout {
    uint32_t main, tenths, thousands;
};
constexpr AdfLayout kAdf[] = {{SimOffset::AdfFrequency, SimOffset::AdfExtended, SimOffset::AdfExtended + 1},
                              {SimOffset::Adf2Frequency, SimOffset::Adf2Extended, SimOffset::Adf2Extended + 1}};

const AdfLayout* AdfOf(uint32_t offset)
{
    for (const AdfLayout& a : kAdf)
        if (offset == a.main || offset == a.tenths || offset == a.thousands)
            return &a;
    return nullptr;
}

int64_t Bcd(const OffsetImage& image, uint32_t offset, uint32_t size, bool* ok)
{
    int64_t value = 0;
    for (uint32_t i = size; i-- > 0;) {
        const uint8_t b = image.U8(offset + i);
        if ((b >> 4) > 9 || (b & 15) > 9)
            *ok = false;
        value = value * 100 + (b >> 4) * 10 + (b & 15);
    }
    return value;
}

// The property's number in the offset's unit.
double ToOffsetUnit(Unit unit, double v)
{
    switch (unit) {
        case Unit::FtM:
            return v * 0.3048;
        case Unit::KtMs:
            return v * 1852.0 / 3600.0;
        case Unit::FpsMs:
            return v * 0.3048;
        case Unit::DegFDegC:
            return (v - 32) * 5.0 / 9.0;
        case Unit::DegFDegR:
            return v + 459.67;
        case Unit::InHgHpa:
            return v * 33.8639;
        case Unit::Bool:
            return v != 0 ? 1 : 0;
        case Unit::Com:
            return (v - 100) * 100;
        case Unit::Adf:
            return std::fmod(std::floor(v), 1000.0);
        case Unit::AdfTenths:
            return std::round((v - std::floor(v)) * 10);
        case Unit::AdfThousands:
            return std::floor(v / 1000);
        case Unit::Reciprocal:
            return std::fmod(std::fmod(v + 180, 360.0) + 360, 360.0);
        default:
            return v;
    }
}

double ToPropertyUnit(Unit unit, double v)
{
    switch (unit) {
        case Unit::FtM:
            return v / 0.3048;
        case Unit::KtMs:
            return v * 3600.0 / 1852.0;
        case Unit::FpsMs:
            return v / 0.3048;
        case Unit::DegFDegC:
            return v * 9.0 / 5.0 + 32;
        case Unit::DegFDegR:
            return v - 459.67;
        case Unit::InHgHpa:
            return v / 33.8639;
        case Unit::Bool:
            return v != 0 ? 1 : 0;
        case Unit::Com:
            return 100 + v / 100;
        case Unit::Reciprocal:
            return std::fmod(std::fmod(v + 180, 360.0) + 360, 360.0);
        default:
            return v;
    }
}

// A whole number for an integer field; values beyond 64 bits are held at its
// ends (the field keeps the low bytes anyway).
int64_t Whole(double x)
{
    if (!std::isfinite(x))
        return 0;
    if (x >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (x <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::nearbyint(x));
}

QString Where(const QString& file, int line) { return QStringLiteral("%1:%2: ").arg(file).arg(line); }

bool SizeFits(Type type, uint32_t size)
{
    switch (type) {
        case Type::U:
        case Type::S:
            return size == 1 || size == 2 || size == 4 || size == 8;
        case Type::F:
            return size == 4 || size == 8;
        case Type::Bcd:
            return size == 1 || size == 2;
        case Type::Fixed:
            return size == 8;
        case Type::Text:
            return size >= 1 && size <= 32;
    }
    return false;
}

}  // namespace

std::vector<uint8_t> MappingRow::Encode(double value) const
{
    std::vector<uint8_t> out(size, 0);
    const double x = ToOffsetUnit(unit, value) * scale;
    switch (type) {
        case Type::U:
        case Type::S: {
            const auto bits = static_cast<uint64_t>(Whole(x));
            for (uint32_t i = 0; i < size; ++i)
                out[i] = static_cast<uint8_t>(bits >> (8 * i));
            break;
        }
        case Type::F:
            if (size == 8) {
                std::memcpy(out.data(), &x, 8);
            } else {
                const auto f = static_cast<float>(x);
                std::memcpy(out.data(), &f, 4);
            }
            break;
        case Type::Bcd: {
            int64_t n = std::max<int64_t>(0, Whole(x));
            for (uint32_t i = 0; i < size; ++i) {
                const auto pair = static_cast<uint8_t>(n % 100);
                out[i] = static_cast<uint8_t>((pair / 10) << 4 | (pair % 10));
                n /= 100;
            }
            break;
        }
        case Type::Fixed: {
            const auto bits = static_cast<uint64_t>(Whole(x * 4294967296.0));
            for (uint32_t i = 0; i < 8; ++i)
                out[i] = static_cast<uint8_t>(bits >> (8 * i));
            break;
        }
        case Type::Text: {
            char text[40] = {};
            if (unit == Unit::Digits) {
                // A clock's field: "08"; what the field cannot hold is held at its ends.
                const double top = std::pow(10.0, size) - 1;
                const double v = std::isfinite(x) ? std::clamp(std::floor(x), 0.0, top) : 0.0;
                std::snprintf(text, sizeof text, "%0*.0f", static_cast<int>(size), v);
                for (uint32_t i = 0; i < size && text[i]; ++i)
                    out[i] = static_cast<uint8_t>(text[i]);
                break;
            }
            // Distance as the DME shows it: "12.3", "123." beyond 99.9.
            const double v = std::isfinite(x) ? std::clamp(std::fabs(x), 0.0, 9999.0) : 0.0;
            if (v < 99.95)
                std::snprintf(text, sizeof text, "%4.1f", v);
            else
                std::snprintf(text, sizeof text, "%3.0f.", std::min(v, 999.0));
            for (uint32_t i = 0; i < size && text[i]; ++i)
                out[i] = static_cast<uint8_t>(text[i]);
            break;
        }
    }
    return out;
}

bool MappingRow::Angle() const
{
    if ((type != Type::U && type != Type::S) || size > 4)
        return false;
    const double span = std::ldexp(1.0, static_cast<int>(8 * size));
    return std::fabs(std::fabs(scale) * 360.0 - span) <= span * 1e-9;
}

MappingRow::Fit MappingRow::Fits(double value) const
{
    if (!(value >= low && value <= high))
        return Fit::Implausible;
    const double x = ToOffsetUnit(unit, value) * scale;
    if (!std::isfinite(x))
        return Fit::BeyondField;
    const double bits = 8.0 * size;
    switch (type) {
        case Type::U:
            if (Angle())
                return Fit::Good;
            return std::nearbyint(x) >= 0 && std::nearbyint(x) <= std::ldexp(1.0, static_cast<int>(bits)) - 1
                       ? Fit::Good
                       : Fit::BeyondField;
        case Type::S: {
            if (Angle())
                return Fit::Good;
            const double half = std::ldexp(1.0, static_cast<int>(bits) - 1);
            return std::nearbyint(x) >= -half && std::nearbyint(x) <= half - 1 ? Fit::Good : Fit::BeyondField;
        }
        case Type::F:
            return size == 8 || std::fabs(x) <= std::numeric_limits<float>::max() ? Fit::Good : Fit::BeyondField;
        case Type::Bcd: {
            const double n = std::nearbyint(x);
            return n >= 0 && n < std::pow(100.0, size) ? Fit::Good : Fit::BeyondField;
        }
        case Type::Fixed:
            return std::fabs(x) < 2147483648.0 ? Fit::Good : Fit::BeyondField;
        case Type::Text:
            return Fit::Good;  // the DME's text holds any distance, shown at its ends
    }
    return Fit::BeyondField;
}

std::optional<double> MappingRow::Decode(const OffsetImage& image) const
{
    if (const AdfLayout* adf =
            (unit == Unit::Adf || unit == Unit::AdfTenths || unit == Unit::AdfThousands) ? AdfOf(offset) : nullptr) {
        bool ok = true;
        const int64_t main = Bcd(image, adf->main, 2, &ok);
        if (!ok)
            return std::nullopt;
        return main + 1000.0 * image.U8(adf->thousands) + image.U8(adf->tenths) / 10.0;
    }
    double x = 0;
    switch (type) {
        case Type::U:
        case Type::S: {
            uint64_t bits = 0;
            for (uint32_t i = 0; i < size; ++i)
                bits |= uint64_t(image.U8(offset + i)) << (8 * i);
            if (type == Type::S && size < 8 && (bits >> (8 * size - 1)) & 1)
                bits |= ~uint64_t(0) << (8 * size);
            x = type == Type::S ? static_cast<double>(static_cast<int64_t>(bits)) : static_cast<double>(bits);
            break;
        }
        case Type::F:
            if (size == 8) {
                x = image.F64(offset);
            } else {
                const uint32_t raw = image.U32(offset);
                float f;
                std::memcpy(&f, &raw, 4);
                x = f;
            }
            if (!std::isfinite(x))
                return std::nullopt;
            break;
        case Type::Bcd: {
            bool ok = true;
            x = static_cast<double>(Bcd(image, offset, size, &ok));
            if (!ok)
                return std::nullopt;
            break;
        }
        case Type::Fixed: {
            uint64_t bits = 0;
            for (uint32_t i = 0; i < 8; ++i)
                bits |= uint64_t(image.U8(offset + i)) << (8 * i);
            x = static_cast<double>(static_cast<int64_t>(bits)) / 4294967296.0;
            break;
        }
        case Type::Text:
            return std::nullopt;
    }
    return ToPropertyUnit(unit, x / scale);
}

QString MappingTable::UnitName(MappingRow::Unit unit)
{
    for (const auto& u : kUnits)
        if (u.unit == unit)
            return QString::fromLatin1(u.name);
    return {};
}

QStringList MappingTable::Properties(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList properties;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The property is the seventh field; an eighth, the range of values
        // the property can have in flight, may follow it.
        const QStringList f = line.split(blanks);
        if ((f.size() == 7 || f.size() == 8) && f[6].startsWith(QLatin1Char('/')) && !properties.contains(f[6]))
            properties << f[6];
    }
    return properties;
}

std::optional<MappingTable> MappingTable::Parse(const QString& text, const QString& fileName,
                                                const QStringList& protocolProperties, QStringList* errors)
{
    MappingTable table;
    const int errorsBefore = static_cast<int>(errors->size());
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int n = i + 1;
        const QString at = Where(fileName, n);
        const QStringList f = line.split(blanks);
        if (f.size() != 7 && f.size() != 8) {
            *errors << at + "expected <offset> <size> <type> <scale> <unit> <direction> <property> [<low>..<high>]";
            continue;
        }
        MappingRow row;
        row.line = n;
        bool ok = false;
        const uint32_t offset = f[0].startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? f[0].mid(2).toUInt(&ok, 16)
                                                                                          : f[0].toUInt(&ok, 10);
        if (!ok || offset > 0xFFFF) {
            *errors << at + "bad offset " + f[0].left(20) + " (0x0000..0xFFFF)";
            continue;
        }
        row.offset = offset;
        static const QStringList types = {"u", "s", "f", "bcd", "fixed", "text"};
        const auto type = types.indexOf(f[2]);
        if (type < 0) {
            *errors << at + "unknown type " + f[2].left(20) + " (u, s, f, bcd, fixed, text)";
            continue;
        }
        row.type = static_cast<Type>(type);
        row.size = f[1].toUInt(&ok);
        if (!ok || !SizeFits(row.type, row.size)) {
            *errors << at + "size " + f[1].left(20) + " does not fit type " + f[2];
            continue;
        }
        if (row.offset + row.size > 0x10000) {
            *errors << at + "bad offset: the value runs past 0xFFFF";
            continue;
        }
        row.scale = f[3].toDouble(&ok);
        if (!ok || !std::isfinite(row.scale) || row.scale == 0) {
            *errors << at + "bad scale " + f[3].left(20) + " (a number other than 0)";
            continue;
        }
        const auto unit = std::find_if(std::begin(kUnits), std::end(kUnits),
                                       [&](const auto& u) { return f[4] == QLatin1String(u.name); });
        if (unit == std::end(kUnits)) {
            *errors << at + "unknown unit " + f[4].left(20);
            continue;
        }
        row.unit = unit->unit;
        const bool adfUnit = row.unit == Unit::Adf || row.unit == Unit::AdfTenths || row.unit == Unit::AdfThousands;
        const bool textUnit = row.unit == Unit::Dme || row.unit == Unit::Digits;
        if (textUnit != (row.type == Type::Text) || (row.unit == Unit::Digits && row.size > 9) ||
            (row.unit == Unit::Com && row.type != Type::Bcd) ||
            (row.unit == Unit::Adf && (row.type != Type::Bcd || row.size != 2)) ||
            ((row.unit == Unit::AdfTenths || row.unit == Unit::AdfThousands) &&
             (row.type != Type::U || row.size != 1))) {
            *errors << at + "unit " + f[4] + " does not fit type " + f[2] + " and size " + f[1];
            continue;
        }
        if (adfUnit) {
            const AdfLayout* adf = AdfOf(row.offset);
            const uint32_t expected = !adf                          ? 0
                                      : row.unit == Unit::Adf       ? adf->main
                                      : row.unit == Unit::AdfTenths ? adf->tenths
                                                                    : adf->thousands;
            if (expected != row.offset) {
                *errors << at + "bad offset for unit " + f[4] +
                               " (the ADF fields are 0x034C, 0x0356, 0x0357 "
                               "and 0x02D4, 0x02D6, 0x02D7)";
                continue;
            }
        }
        if (f[5] != "r" && f[5] != "w" && f[5] != "rw") {
            *errors << at + "direction " + f[5].left(20) + " is not r, w or rw";
            continue;
        }
        row.read = f[5].contains(QLatin1Char('r'));
        row.write = f[5].contains(QLatin1Char('w'));
        if (row.write && row.type == Type::Text) {
            *errors << at + "a text row cannot be written";
            continue;
        }
        if (f[6].startsWith(QLatin1Char('='))) {
            row.constant = f[6].mid(1).toDouble(&ok);
            if (!ok || !std::isfinite(row.constant)) {
                *errors << at + "bad constant " + f[6].left(20);
                continue;
            }
            if (row.write) {
                *errors << at + "a constant can only be read (direction r)";
                continue;
            }
        } else {
            row.field = static_cast<int>(protocolProperties.indexOf(f[6]));
            if (row.field < 0) {
                *errors << at + "unknown property " + f[6].left(120) + " (not in the protocol file)";
                continue;
            }
            row.property = f[6];
        }
        if (f.size() == 8) {
            const QStringList ends = f[7].split(QStringLiteral(".."));
            bool lowOk = false, highOk = false;
            if (ends.size() == 2) {
                row.low = ends[0].toDouble(&lowOk);
                row.high = ends[1].toDouble(&highOk);
            }
            if (!lowOk || !highOk || !std::isfinite(row.low) || !std::isfinite(row.high) || row.low > row.high) {
                *errors << at + "bad plausible range " + f[7].left(40) + " (<low>..<high>, two numbers, low first)";
                continue;
            }
            if (row.field < 0) {
                *errors << at + "a constant has no plausible range";
                continue;
            }
        }
        const auto clash = std::find_if(table.rows_.begin(), table.rows_.end(),
                                        [&](const MappingRow& r) { return r.Overlaps(row.offset, row.size); });
        if (clash != table.rows_.end()) {
            *errors << at + QStringLiteral("duplicate: offset 0x%1 overlaps the row of line %2")
                                .arg(row.offset, 4, 16, QLatin1Char('0'))
                                .arg(clash->line);
            continue;
        }
        table.rows_.push_back(row);
    }
    if (errors->size() > errorsBefore)
        return std::nullopt;
    std::sort(table.rows_.begin(), table.rows_.end(),
              [](const MappingRow& a, const MappingRow& b) { return a.offset < b.offset; });
    return table;
}
