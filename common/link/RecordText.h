#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

#include "common/link/LinkResult.h"

namespace Link {

// The data record as a whole: "Data " + the groups of words (each word
// followed by one blank, see RecordWords) + "end ". No length, no checksum,
// no line end.
QByteArray WriteRecord(const std::vector<std::string_view>& groups);

// A record split into its words by position: Words[0] is "0", Words[1]
// "Data", then every word up to and including "end". Two blanks in a row
// give an empty word.
struct RecordFields {
    QStringList Words;

    // The position of "end".
    int Last() const { return static_cast<int>(Words.size()) - 1; }
    // The word at `position`, empty outside 0..Last().
    QString At(int position) const { return position >= 0 && position < Words.size() ? Words[position] : QString(); }
};

// Words before the first "Data" are skipped, words after "end" ignored.
// Refused: a text without the word "Data" (error 5), a record whose words
// run out before "end" or whose "end" lies beyond position 512 (error 9, as
// the client's field array 0..512 overflows).
LinkResult<RecordFields> SplitRecord(const QString& text);

}  // namespace Link
