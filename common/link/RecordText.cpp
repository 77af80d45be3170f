#include "common/link/RecordText.h"

#include "common/classic/RuntimeError.h"
#include "common/link/RecordField.h"

namespace Link {

QByteArray WriteRecord(const std::vector<std::string_view>& groups)
{
    QByteArray record("Data ");
    for (std::string_view group : groups)
        record.append(group.data(), static_cast<qsizetype>(group.size()));
    record.append("end ");
    return record;
}

LinkResult<RecordFields> SplitRecord(const QString& text)
{
    // Each word is the text before the next blank; the last piece, with no
    // blank after it, is a word too but never leaves the text, so only an
    // "end" may stand there.
    QStringView rest(text);
    bool cut = false;
    auto next = [&rest, &cut] {
        const qsizetype blank = rest.indexOf(' ');
        if (blank < 0) {
            cut = false;
            return rest;
        }
        const QStringView word = rest.left(blank);
        rest = rest.mid(blank + 1);
        cut = true;
        return word;
    };
    for (;;) {
        if (next() == u"Data")
            break;
        if (!cut)
            return LinkError{ErrInvalidCall, QStringLiteral("Record without \"Data\"")};
    }
    RecordFields fields;
    fields.Words.reserve(RecordWordCount(kMaxEngineBlocks) + 1);
    fields.Words << QStringLiteral("0") << QStringLiteral("Data");
    for (int position = 2;; ++position) {
        if (position > kMaxRecordField)
            return LinkError{ErrSubscript, RuntimeErrorDescription(ErrSubscript)};
        const QStringView word = next();
        if (word == u"end")
            break;
        if (!cut)
            return LinkError{ErrSubscript, QStringLiteral("Record ends before \"end\"")};
        fields.Words << word.toString();
    }
    fields.Words << QStringLiteral("end");
    return fields;
}

}  // namespace Link
