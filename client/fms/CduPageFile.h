#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One CDU page layout file (init/<Page>.txt of an aircraft): the title, then
// label/text pairs up to a label "END" (blanks around it ignored) or the end
// of the file. Fields end at a comma or a line end; a field in double quotes
// may hold commas. Items 1..6 are the left column, 7..12 the right, 13..18
// the centre; at most 25 pairs are held.
//
// A damaged file is read as far as it is valid: a quote left open on its
// line, a file cut short after a label, or more than 25 pairs end the items
// there, and the reason is kept in Problems.
struct CduLayout {
    static constexpr int kMaxItems = 25;
    struct Item {
        QString label, text;
    };
    QString title;
    std::vector<Item> items;  // item 1 is items[0]
    QStringList problems;

    // Item n (1-based); an empty item beyond those read.
    Item At(int n) const;

    // Texts beginning "CEN", "RSK" or "<LSK" stand for a field the FMS fills.
    static bool IsPlaceholderText(const QString& text);

    static CduLayout Parse(const QByteArray& bytes);
};
