#include "common/joysticks/StickFile.h"
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include "common/classic/Cp1252.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/files/MarkedSaveFile.h"

namespace {

const char* const kAxisLabels[] = {"X-Axis", "Y-Axis", "Z-Axis", "R-Axis"};

struct LineFault {
    QString text;
};

QString Describe(int lineNo, const QString& what) { return QStringLiteral("line %1: %2").arg(lineNo).arg(what); }

int WholeNumber(const QString& field, int lineNo)
{
    static const QRegularExpression whole(QStringLiteral("^[ \\t]*[-+]?[0-9]+[ \\t]*$"));
    if (!whole.match(field).hasMatch())
        throw LineFault{Describe(lineNo, RuntimeErrorDescription(ErrTypeMismatch))};
    bool ok = false;
    const int v = field.trimmed().toInt(&ok);
    if (!ok || v < -32768 || v > 32767)
        throw LineFault{Describe(lineNo, RuntimeErrorDescription(ErrOverflow))};
    return v;
}

// Codes, null zones and accelerations are kept as the text of their whole
// number, in plain decimal.
QString WholeText(const QString& field, int lineNo) { return QString::number(WholeNumber(field, lineNo)); }

// The single's text keeps seven digits, and near some powers of two the
// text of a value reads back to a neighbouring value with another text: the
// value kept is one whose text reads back to it, so that what is written
// reads and writes again the same.
float CurveNumber(const QString& field, int lineNo)
{
    bool ok = false;
    float v = QLocale::c().toFloat(field.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        throw LineFault{Describe(lineNo, RuntimeErrorDescription(ErrTypeMismatch))};
    for (int i = 0; i < 4; ++i) {
        const float back = QLocale::c().toFloat(SingleDotText(v), &ok);
        if (!ok || !std::isfinite(back) || back == v)
            break;
        v = back;
    }
    return v;
}

void ReadAxis(AxisSetting& a, const QString& line, int lineNo)
{
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() < 4)
        throw LineFault{Describe(lineNo, RuntimeErrorDescription(ErrInputPastEnd))};
    // Older files end after the damping; lines cut anywhere else would lose
    // half a curve, so they are refused rather than guessed at.
    if (f.size() != 4 && f.size() != 12 && f.size() != 13)
        throw LineFault{Describe(lineNo, QStringLiteral("%1 fields").arg(f.size()))};
    a = AxisSetting{};
    a.CommandCode = WholeText(f[1], lineNo);
    const int nullZone = WholeNumber(f[2], lineNo);
    if (nullZone < 0)
        throw LineFault{Describe(lineNo, RuntimeErrorDescription(ErrInvalidPropertyValue))};
    a.NullZone = QString::number(nullZone);
    a.Damping = WholeNumber(f[3], lineNo) != 0 ? 1 : 0;
    if (f.size() >= 12) {
        a.EncoderPair = WholeText(f[4], lineNo);
        a.Acceleration = WholeText(f[5], lineNo);
        a.Curve.y1 = CurveNumber(f[6], lineNo);
        a.Curve.x2 = CurveNumber(f[7], lineNo);
        a.Curve.x3 = CurveNumber(f[8], lineNo);
        a.Curve.m1 = CurveNumber(f[9], lineNo);
        a.Curve.m2 = CurveNumber(f[10], lineNo);
        a.Curve.m3 = CurveNumber(f[11], lineNo);
    }
    if (f.size() == 13)
        a.Invert = WholeNumber(f[12], lineNo) != 0 ? 1 : 0;
}

void ReadButton(ButtonSetting& b, const QString& line, int lineNo)
{
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() < 3)
        throw LineFault{Describe(lineNo, RuntimeErrorDescription(ErrInputPastEnd))};
    b.CommandCode = WholeNumber(f[1], lineNo);
    b.ButtonKind = WholeNumber(f[2], lineNo);
    // The acceleration is the rest of the line after the kind.
    b.Acceleration = f.size() > 3 ? WholeNumber(f.mid(3).join(QLatin1Char(',')), lineNo) : 1;
}

int ReadExtra(const QString& line, int lineNo)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw LineFault{Describe(lineNo, RuntimeErrorDescription(ErrInputPastEnd))};
    return WholeNumber(line.mid(comma + 1), lineNo);
}

}  // namespace

namespace StickFile {

ReadResult Parse(const QByteArray& bytes)
{
    QString text = FromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    StickSettings s;
    try {
        auto line = [&](int i) -> const QString& {
            if (i >= lines.size())
                throw LineFault{Describe(i + 1, RuntimeErrorDescription(ErrInputPastEnd))};
            return lines[i];
        };
        for (int i = 0; i < StickSettings::kAxes; ++i)
            ReadAxis(s.axes[static_cast<size_t>(i)], line(i), i + 1);
        for (int i = 0; i < StickSettings::kButtons; ++i)
            ReadButton(s.buttons[static_cast<size_t>(i)], line(4 + i), 5 + i);
        for (int i = 0; i < StickSettings::kExtraButtons; ++i)
            s.extraButtonCodes[static_cast<size_t>(i)] = ReadExtra(line(8 + i), 9 + i);
    } catch (const LineFault& fault) {
        return {std::nullopt, fault.text};
    }
    return {s, QString()};
}

ReadResult Read(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return {std::nullopt, path + QStringLiteral(" not found")};
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, path + QStringLiteral(": ") + RuntimeErrorDescription(ErrPermissionDenied)};
    // A stick file is 19 short lines; anything far larger is not one.
    const QByteArray bytes = file.read(1 << 20);
    return Parse(bytes);
}

QByteArray Format(const StickSettings& s)
{
    QString out;
    const QString comma = QStringLiteral(",");
    for (int i = 0; i < StickSettings::kAxes; ++i) {
        const AxisSetting& a = s.axes[static_cast<size_t>(i)];
        const ResponseCurve& c = a.Curve;
        out += QLatin1String(kAxisLabels[i]) + QStringLiteral(", ") + a.CommandCode + comma + a.NullZone + comma +
               QString::number(a.Damping) + comma + a.EncoderPair + comma + a.Acceleration + comma +
               SingleDotText(c.y1) + comma + SingleDotText(c.x2) + comma + SingleDotText(c.x3) + comma +
               SingleDotText(c.m1) + comma + SingleDotText(c.m2) + comma + SingleDotText(c.m3) + comma +
               QString::number(a.Invert) + QStringLiteral("\r\n");
    }
    for (int i = 0; i < StickSettings::kButtons; ++i) {
        const ButtonSetting& b = s.buttons[static_cast<size_t>(i)];
        out += QStringLiteral("Button-%1,%2,%3,%4\r\n")
                   .arg(i + 1)
                   .arg(b.CommandCode)
                   .arg(b.ButtonKind)
                   .arg(b.Acceleration);
    }
    for (int i = 0; i < StickSettings::kExtraButtons; ++i)
        out += QStringLiteral("Button-%1,%2\r\n").arg(i + 5).arg(s.extraButtonCodes[static_cast<size_t>(i)]);
    return ToCp1252(out);
}

QString Write(const QString& path, const StickSettings& settings)
{
    if (!QFileInfo(path).isFile())
        return path + QStringLiteral(" not found");
    MarkedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Format(settings)) < 0 || !file.commit())
        return path + QStringLiteral(": ") + file.errorString();
    return {};
}

QString PathFor(const QString& cockpitDir, int stick)
{
    return cockpitDir + QStringLiteral("stick/stick%1.cfg").arg(stick);
}

}  // namespace StickFile
