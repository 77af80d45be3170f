#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

// A read-only snapshot of a query's rows, positioned on its first row. The
// caller reads columns by name (without regard to case), moves through the
// rows and may close it; the rows stay valid whatever happens to the
// database afterwards.
class NavRecordset {
public:
    NavRecordset() = default;
    // Reads every row the executed query yields.
    static NavRecordset FromQuery(QSqlQuery& query);
    static NavRecordset FromRows(QStringList columns, QVector<QVector<QVariant>> rows);

    int Count() const { return static_cast<int>(rows_.size()); }
    bool IsEnd() const { return pos_ >= rows_.size(); }
    int Position() const { return static_cast<int>(pos_); }
    void MoveFirst() { pos_ = 0; }
    void MoveNext()
    {
        if (pos_ < rows_.size())
            ++pos_;
    }
    void MoveLast() { pos_ = rows_.isEmpty() ? 0 : rows_.size() - 1; }
    void MoveTo(int row) { pos_ = row < 0 ? rows_.size() : qMin<qsizetype>(row, rows_.size()); }
    // The column of the current row; an invalid variant at the end or for an
    // unknown column.
    QVariant Value(const QString& column) const;
    const QStringList& Columns() const { return columns_; }
    const QVector<QVector<QVariant>>& Rows() const { return rows_; }
    void Close();

private:
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
    qsizetype pos_ = 0;
};
