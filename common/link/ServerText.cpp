#include "common/link/ServerText.h"

namespace Link {

namespace {
const QString kStop = QStringLiteral("Xterm");
const QString kRefused = QStringLiteral("Refused by Kordex: ");
const QString kNote = QStringLiteral("Note from Kordex: ");
const QString kCheck = QStringLiteral(" check ");
constexpr int kCheckDigits = 16;

// What a reason or a note may hold: no backslash, no "Xterm".
QString Plain(const QString& text)
{
    QString r = text;
    r.replace('\\', '/');
    r.replace(QStringLiteral("Xterm"), QStringLiteral("xterm"), Qt::CaseSensitive);
    return r;
}
}  // namespace

ServerText ClassifyServerText(const QString& text)
{
    if (IsStopRequest(text))
        return ServerText::StopRequest;
    if (text.contains('\\'))
        return ServerText::ConfigurationReply;
    return ServerText::DataRecord;
}

QString WriteStopRequest() { return kStop; }

bool IsStopRequest(const QString& text) { return text.contains(kStop); }

QString WriteRefusal(const QString& reason) { return kRefused + Plain(reason); }

bool IsRefusal(const QString& text)
{
    return text.startsWith(kRefused) && ClassifyServerText(text) == ServerText::DataRecord;
}

QString RefusalReason(const QString& text) { return IsRefusal(text) ? text.mid(kRefused.size()) : QString(); }

QString WriteCheck(const QString& why, const QString& digits) { return WriteRefusal(why + kCheck + digits); }

QString CheckDigits(const QString& text)
{
    const QString reason = RefusalReason(text);
    if (reason.size() < kCheck.size() + kCheckDigits || !QStringView(reason).chopped(kCheckDigits).endsWith(kCheck))
        return {};
    const QString digits = reason.right(kCheckDigits);
    for (const QChar c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return {};
    return digits;
}

QString WriteNote(const QString& note) { return kNote + Plain(note); }

bool IsNote(const QString& text)
{
    return text.startsWith(kNote) && ClassifyServerText(text) == ServerText::DataRecord;
}

QString NoteText(const QString& text) { return IsNote(text) ? text.mid(kNote.size()) : QString(); }

}  // namespace Link
