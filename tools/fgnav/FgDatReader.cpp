#include "tools/fgnav/FgDatReader.h"
#include <QLocale>
#include <cmath>

int FgTally::RefusedCount() const
{
    int n = 0;
    for (const int c : Refused)
        n += c;
    return n;
}

FgDatReader::FgDatReader(QString file) { tally_.File = std::move(file); }

void FgDatReader::Line(int number, const QByteArray& line)
{
    if (!error_.isEmpty())
        return;
    QByteArray text = line.simplified();
    switch (part_) {
        case Part::Mark:
            // "I" or "A"; FlightGear's own nav.dat leaves that line empty, and an
            // editor may put a byte-order mark in front.
            if (text.startsWith("\xEF\xBB\xBF"))
                text = text.mid(3);
            if (text.isEmpty() || text == "I" || text == "A") {
                part_ = Part::Version;
                return;
            }
            if (!text.contains(" Version")) {
                error_ = QStringLiteral(
                             "%1 is no FlightGear data file (its first lines are not \"I\" or \"A\" and a version)")
                             .arg(tally_.File);
                return;
            }
            part_ = Part::Version;
            [[fallthrough]];
        case Part::Version: {
            const qsizetype blank = text.indexOf(' ');
            if (!Whole(text.left(blank < 0 ? text.size() : blank), &version_)) {
                error_ = QStringLiteral("%1 line %2: no version number").arg(tally_.File).arg(number);
                return;
            }
            versionText_ = QString::fromUtf8(text.left(200));
            if (!Knows(version_))
                error_ = QStringLiteral("%1: format version %2 is not one fgnav reads").arg(tally_.File).arg(version_);
            part_ = Part::Data;
            return;
        }
        case Part::Data:
            if (text.isEmpty())
                return;
            if (!pending_.isEmpty()) {
                ++tally_.DataLines;
                Data(pendingNumber_, pending_.simplified().split(' '), pending_);
                pending_.clear();
            }
            if (text == "99") {
                ended_ = true;
                part_ = Part::After;
                return;
            }
            pendingNumber_ = number;
            pending_ = line;
            return;
        case Part::After:
            if (!text.isEmpty())
                tally_.Refuse(number, QStringLiteral("after the closing \"99\" line"), line);
            return;
    }
}

void FgDatReader::Finish()
{
    if (!error_.isEmpty())
        return;
    if (part_ == Part::Mark || part_ == Part::Version)
        error_ = QStringLiteral("%1 is empty or has no header").arg(tally_.File);
    else if (!ended_) {
        tally_.Refuse(0, QStringLiteral("the file ends without its closing \"99\" line (cut off?)"), {});
        if (!pending_.isEmpty()) {
            ++tally_.DataLines;
            tally_.Refuse(pendingNumber_, QStringLiteral("last line of a file cut off before its \"99\" line"),
                          pending_);
        }
    }
}

bool FgDatReader::Number(const QByteArray& field, double* value)
{
    bool ok = false;
    *value = QLocale::c().toDouble(QString::fromLatin1(field), &ok);
    return ok && std::isfinite(*value);
}

bool FgDatReader::Whole(const QByteArray& field, int* value)
{
    bool ok = false;
    *value = field.toInt(&ok, 10);
    return ok;
}

QByteArray FgDatReader::Rest(const QList<QByteArray>& fields, qsizetype first)
{
    QByteArray out;
    for (qsizetype i = first; i < fields.size(); ++i) {
        if (!out.isEmpty())
            out.append(' ');
        out.append(fields[i]);
    }
    return out;
}
