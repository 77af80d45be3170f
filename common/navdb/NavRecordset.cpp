#include "common/navdb/NavRecordset.h"
#include <QSqlQuery>
#include <QSqlRecord>

NavRecordset NavRecordset::FromQuery(QSqlQuery& query)
{
    NavRecordset set;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        set.columns_.append(record.fieldName(i));
    while (query.next()) {
        QVector<QVariant> row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row.append(query.value(i));
        set.rows_.append(std::move(row));
    }
    return set;
}

NavRecordset NavRecordset::FromRows(QStringList columns, QVector<QVector<QVariant>> rows)
{
    NavRecordset set;
    set.columns_ = std::move(columns);
    set.rows_ = std::move(rows);
    return set;
}

NavRecordset NavRecordset::FromSource(QStringList columns, std::shared_ptr<const RowSource> source,
                                      std::vector<uint32_t> rows)
{
    NavRecordset set;
    set.columns_ = std::move(columns);
    set.source_ = std::move(source);
    set.sourceRows_ = std::move(rows);
    return set;
}

QVariant NavRecordset::Value(const QString& column) const
{
    if (pos_ >= Size())
        return {};
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) {
            if (source_)
                return source_->Cell(sourceRows_[static_cast<std::size_t>(pos_)], static_cast<std::size_t>(i));
            return rows_[pos_].value(i);
        }
    }
    return {};
}

const QVector<QVector<QVariant>>& NavRecordset::Rows() const
{
    if (source_ && rows_.size() != static_cast<qsizetype>(sourceRows_.size())) {
        rows_.clear();
        for (const uint32_t r : sourceRows_) {
            QVector<QVariant> row;
            for (qsizetype c = 0; c < columns_.size(); ++c)
                row.append(source_->Cell(r, static_cast<std::size_t>(c)));
            rows_.append(std::move(row));
        }
    }
    return rows_;
}

void NavRecordset::Close()
{
    rows_.clear();
    source_.reset();
    sourceRows_.clear();
    pos_ = 0;
}
