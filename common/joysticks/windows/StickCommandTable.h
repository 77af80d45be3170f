#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;

// A command code table (anasort.txt, togsort.txt, butsort.txt, encoder.txt):
// pairs of a quoted name and a whole-number code, read up to the end of the
// file. A pair whose code is not a 16-bit whole number is left out and
// recorded; the rest of the table still reads.
class StickCommandTable {
public:
    struct Entry {
        QString name;
        int code = 0;
    };

    // `skipHashNames`: names beginning with "#" are headings, not commands.
    static StickCommandTable Parse(const QByteArray& bytes, bool skipHashNames, const QString& fileName = {});
    // A missing file gives an empty table and "<path> not found" in Errors().
    static StickCommandTable Read(const QString& path, bool skipHashNames);

    const std::vector<Entry>& Entries() const { return entries_; }
    const QStringList& Errors() const { return errors_; }
    bool Found() const { return found_; }

    // Fills a list: one entry per pair, showing the name, carrying the code.
    void Fill(QComboBox* box) const;

private:
    std::vector<Entry> entries_;
    QStringList errors_;
    bool found_ = true;
};

// The four tables of a stick's set-up window, from one folder.
struct StickCommandTables {
    StickCommandTable analog;    // anasort.txt
    StickCommandTable toggles;   // togsort.txt
    StickCommandTable buttons;   // butsort.txt
    StickCommandTable encoders;  // encoder.txt

    static StickCommandTables Read(const QString& folder, bool skipHashInAnalog);
    QStringList Errors() const;
};

// Makes the first entry whose code equals `code` the list's current entry,
// or the last entry when none does, without running the list's reactions.
void ChooseByCode(QComboBox* box, int code);
