#include "common/navdb/MapIndex.h"
#include <QSqlQuery>
#include <QSqlRecord>

bool MapIndex::Load(QSqlDatabase& db, const QString& table)
{
    loaded_ = false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY Lat, Lon").arg(table)))
        return false;
    const QSqlRecord record = q.record();
    columns_.clear();
    for (int i = 0; i < record.count(); ++i)
        columns_.append(record.fieldName(i));
    lat_ = static_cast<int>(columns_.indexOf(QStringLiteral("Lat")));
    lon_ = static_cast<int>(columns_.indexOf(QStringLiteral("Lon")));
    if (lat_ < 0 || lon_ < 0)
        return false;
    const std::size_t width = static_cast<std::size_t>(columns_.size());
    cells_.clear();
    kinds_.clear();
    texts_.clear();
    rowCount_ = 0;
    std::vector<Kind> kinds;
    while (q.next()) {
        for (std::size_t c = 0; c < width; ++c) {
            const QVariant v = q.value(static_cast<int>(c));
            Slot cell{};
            Kind kind = Null;
            switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
                case QMetaType::UnknownType:
                    break;
                case QMetaType::LongLong:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::Bool:
                    kind = Integer;
                    cell.integer = v.toLongLong();
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    kind = Real;
                    cell.real = v.toDouble();
                    break;
                default: {
                    const QString text = v.toString();
                    kind = Text;
                    cell.text.start = static_cast<uint32_t>(texts_.size());
                    cell.text.length = static_cast<uint32_t>(text.size());
                    texts_.append(text);
                    break;
                }
            }
            cells_.push_back(cell);
            kinds.push_back(kind);
        }
        // A row without a position is never inside a window: it is not kept.
        const std::size_t first = kinds.size() - width;
        const auto numeric = [&](int c) {
            const Kind k = kinds[first + static_cast<std::size_t>(c)];
            return k == Integer || k == Real;
        };
        if (!numeric(lat_) || !numeric(lon_)) {
            cells_.resize(first);
            kinds.resize(first);
            continue;
        }
        ++rowCount_;
    }
    // Most tables keep one kind per column: then the kinds are kept per column.
    columnKinds_.assign(width, Null);
    bool uniform = true;
    for (std::size_t i = 0; i < kinds.size() && uniform; ++i) {
        Kind& column = columnKinds_[i % width];
        if (i < width)
            column = kinds[i];
        else if (column != kinds[i])
            uniform = false;
    }
    if (!uniform)
        kinds_ = std::move(kinds);
    cells_.shrink_to_fit();
    kinds_.shrink_to_fit();
    texts_.squeeze();
    loaded_ = true;
    return true;
}

QVariant MapIndex::Cell(std::size_t row, std::size_t column) const
{
    const std::size_t at = row * static_cast<std::size_t>(columns_.size()) + column;
    const Slot& cell = cells_[at];
    switch (kinds_.empty() ? columnKinds_[column] : kinds_[at]) {
        case Integer:
            return QVariant(cell.integer);
        case Real:
            return QVariant(cell.real);
        case Text:
            return QVariant(QString(texts_.constData() + cell.text.start, static_cast<qsizetype>(cell.text.length)));
        case Null:
            break;
    }
    return {};
}

double MapIndex::Number(std::size_t row, int column) const
{
    // Rows kept have a numeric position.
    const std::size_t at = row * static_cast<std::size_t>(columns_.size()) + static_cast<std::size_t>(column);
    switch (kinds_.empty() ? columnKinds_[static_cast<std::size_t>(column)] : kinds_[at]) {
        case Integer:
            return static_cast<double>(cells_[at].integer);
        case Real:
            return cells_[at].real;
        case Text:
        case Null:
            break;
    }
    return 0;
}

NavRecordset MapIndex::Window(const std::shared_ptr<const MapIndex>& self, double south, double north, double west1,
                              double east1, double west2, double east2)
{
    const MapIndex& m = *self;
    std::vector<uint32_t> found;
    // Rows are in latitude order: the first row at or above `south`.
    std::size_t lo = 0, hi = m.rowCount_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (m.Number(mid, m.lat_) < south)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (std::size_t r = lo; r < m.rowCount_ && m.Number(r, m.lat_) < north; ++r) {
        const double lon = m.Number(r, m.lon_);
        if ((lon >= west1 && lon < east1) || (lon >= west2 && lon < east2))
            found.push_back(static_cast<uint32_t>(r));
    }
    return NavRecordset::FromSource(m.columns_, self, std::move(found));
}

std::size_t MapIndex::Bytes() const
{
    return cells_.capacity() * sizeof(Slot) + kinds_.capacity() * sizeof(Kind) +
           static_cast<std::size_t>(texts_.capacity()) * sizeof(QChar) + columnKinds_.capacity() * sizeof(Kind);
}
