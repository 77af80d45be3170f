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

QVariant NavRecordset::Value(const QString& column) const
{
    if (pos_ >= rows_.size())
        return {};
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0)
            return rows_[pos_].value(i);
    }
    return {};
}

void NavRecordset::Close()
{
    rows_.clear();
    pos_ = 0;
}
