#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

// The command table of the hardware interface: names and codes from the
// client's butsort.txt (its first entry never stored), localsort.txt and
// anasort.txt, numbered on across the three in this order. Client-local
// commands carry 2000 plus their local code.
class HwCommandTable {
public:
    struct Row {
        QString name;  // upper case, "#" removed
        int16_t code = 0;
    };

    static constexpr int kMaxRows = 32767;
    static const QStringList& FileNames();

    // Reads the three files of the folder into a fresh table; the table is
    // replaced only when all three read. The error names the file: "<path>
    // not found", or "<path> line <n>: <reason>".
    bool Load(const QString& folder, QString* error);

    // The entries of one file's text, appended to `rows`; false with the
    // reason and the line ("line 4: ...") at the first entry that cannot be
    // read.
    static bool ReadEntries(const QByteArray& bytes, QList<Row>* rows, QString* error);

    void SetRows(QList<Row> rows);
    const QList<Row>& Rows() const { return rows_; }

    // The code of the first row whose name matches, 0 when none does. Both
    // sides are compared upper-cased and without leading or trailing blanks,
    // so a name written with a stray blank in a table or a caller still finds
    // its row.
    int16_t Lookup(const QString& name) const;
    bool Contains(const QString& name) const;

private:
    static QString Key(const QString& name);

    QList<Row> rows_;
    QHash<QString, int16_t> first_;
};
