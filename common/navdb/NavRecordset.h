#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <memory>
#include <vector>

class QSqlQuery;

// A read-only snapshot of a query's rows, positioned on its first row. The
// caller reads columns by name (without regard to case), moves through the
// rows and may close it; the rows stay valid whatever happens to the
// database afterwards.
class NavRecordset {
public:
    // Rows kept elsewhere (the map's in-memory copy), read a value at a time.
    class RowSource {
    public:
        virtual ~RowSource() = default;
        virtual QVariant Cell(std::size_t row, std::size_t column) const = 0;
    };

    NavRecordset() = default;
    // Reads every row the executed query yields.
    static NavRecordset FromQuery(QSqlQuery& query);
    static NavRecordset FromRows(QStringList columns, QVector<QVector<QVariant>> rows);
    // The rows `rows` of `source`, which the recordset keeps alive: values
    // are made only as they are read.
    static NavRecordset FromSource(QStringList columns, std::shared_ptr<const RowSource> source,
                                   std::vector<uint32_t> rows);

    int Count() const { return static_cast<int>(Size()); }
    bool IsEnd() const { return pos_ >= Size(); }
    int Position() const { return static_cast<int>(pos_); }
    void MoveFirst() { pos_ = 0; }
    void MoveNext()
    {
        if (pos_ < Size())
            ++pos_;
    }
    void MoveLast() { pos_ = Size() == 0 ? 0 : Size() - 1; }
    void MoveTo(int row) { pos_ = row < 0 ? Size() : qMin<qsizetype>(row, Size()); }
    // The column of the current row; an invalid variant at the end or for an
    // unknown column.
    QVariant Value(const QString& column) const;
    const QStringList& Columns() const { return columns_; }
    // Every row with every value (made now for rows kept elsewhere).
    const QVector<QVector<QVariant>>& Rows() const;
    void Close();

private:
    qsizetype Size() const { return source_ ? static_cast<qsizetype>(sourceRows_.size()) : rows_.size(); }

    QStringList columns_;
    mutable QVector<QVector<QVariant>> rows_;
    std::shared_ptr<const RowSource> source_;
    std::vector<uint32_t> sourceRows_;
    qsizetype pos_ = 0;
};
