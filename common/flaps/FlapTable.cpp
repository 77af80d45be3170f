#include "common/flaps/FlapTable.h"
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/ini/IniBatch.h"
#include "common/log/Log.h"

namespace Flaps {

void FromStep(FlapDetentArray& table, int flapStep, int* maxFlapAngle)
{
    const int n = CInt(16384.0 / flapStep + 1);
    FlapDetentArray t = table;
    SpreadDetents(t, n);
    for (int d = 2; d <= n && t[d].FlapAngle > 0; ++d)
        *maxFlapAngle = t[d].FlapAngle;
    table = t;
}

void SpreadDetents(FlapDetentArray& table, int n)
{
    if (n < 2 || n > kMaxFlapDetents)
        throw RuntimeError(ErrSubscript);
    FlapDetentArray t = table;
    t[0].FlapAngle = static_cast<int16_t>(n);
    const int step = 16383 / (n - 1);
    t[0].LeverPosition = 0;
    t[0].SwitchPoint = 0;
    // Detent d sits at lever (d - 1) * step; its band ends one step higher.
    // Its switch point lies halfway between it and the detent before, so the
    // switch points stay inside the lever's travel.
    for (int d = 1; d <= n; ++d) {
        t[d].LeverPosition = static_cast<int16_t>(t[d - 1].LeverPosition + step);
        t[d].SwitchPoint = d == 1 ? 0 : CInt((d - 1.5) * step);
    }
    t[n].LeverPosition = 16383;
    table = t;
}

void FromAngles(FlapDetentArray& table, const QString& line, int* maxFlapAngle)
{
    const QStringList items = line.split(',');
    if (items.size() > kMaxFlapDetents - 1)
        throw RuntimeError(ErrSubscript);
    FlapDetentArray t = table;
    int last = 0;
    for (int i = 0; i < items.size(); ++i) {
        // A fraction would be rounded by the conversion; the detents hold
        // whole degrees, so "2.5" is as wrong as "x".
        static const QRegularExpression whole(QStringLiteral("^[ \\t]*[-+]?[0-9]+[ \\t]*$"));
        if (!whole.match(items[i]).hasMatch())
            throw RuntimeError(ErrTypeMismatch);
        last = CInt(items[i]);  // error 6 beyond the 16-bit range
        t[i + 2].FlapAngle = static_cast<int16_t>(last);
    }
    t[0].FlapAngle = static_cast<int16_t>(items.size() + 1);
    table = t;
    *maxFlapAngle = last;
}

bool WriteFlapIndicator(const FlapDetentArray& table, int maxFlapAngle, const QString& file)
{
    IniBatch rw(file);
    const int n = table[0].FlapAngle;
    const float x = n > 1 ? static_cast<float>(maxFlapAngle) / static_cast<float>(n - 1) : 0.0f;
    rw.WriteKey("Scale0", "ScaleMaxValue", Variant::FromLong(maxFlapAngle));
    rw.WriteKey("Tic0", "TicStartValue", Variant::FromLong(0));
    rw.WriteKey("Tic0", "TicStopValue", Variant::FromLong(maxFlapAngle));
    rw.WriteKey("Tic0", "TicLabels", Variant::FromLong(n));
    rw.WriteKey("Tic0", "LabelValue0", Variant::FromText(QString()));
    for (int i = 1; i <= n - 1; ++i)
        rw.WriteKey("Tic0", "LabelValue" + QString::number(i), Variant::FromLong(table[i + 1].FlapAngle));
    if (n > 1)
        rw.WriteKey("Tic0", "TicDelta", Variant::FromSingle(x));
    for (int i = 1; i <= n; ++i) {
        const QString sec = "Annular" + QString::number(i);
        rw.WriteKey(sec, "AnnularID", Variant::FromLong(i));
        rw.WriteKey(sec, "AnnularOn", Variant::FromBool(true));
        rw.WriteKey(sec, "AnnularColor", Variant::FromLong(16777215));
        rw.WriteKey(sec, "AnnularFloatOffset", Variant::FromLong(0));
        rw.WriteKey(sec, "AnnularInnerRadius", Variant::FromSingle(12.8f));
        rw.WriteKey(sec, "AnnularOuterRadius", Variant::FromSingle(13.9f));
        rw.WriteKey(sec, "AnnularScaleID", Variant::FromLong(0));
        rw.WriteKey(sec, "AnnularStartValue", Variant::FromSingle(static_cast<float>(i - 1) * x - 0.5f));
        rw.WriteKey(sec, "AnnularStopValue", Variant::FromSingle(static_cast<float>(i - 1) * x + 0.5f));
        rw.WriteKey(sec, "AnnularNormal", Variant::FromLong(0));
        rw.WriteKey(sec, "AnnularOffset", Variant::FromLong(0));
    }
    rw.WriteKey("Meta", "Annulars", Variant::FromLong(n + 1));
    rw.WriteKey("Annular0", "AnnularStopValue", Variant::FromLong(maxFlapAngle));
    return rw.Commit();
}

bool WriteFlapLine(const QString& file, const QString& line, QString* why)
{
    QByteArray rest;
    QFile old(file);
    if (old.open(QIODevice::ReadOnly)) {
        const QByteArray all = old.readAll();
        const qsizetype eol = all.indexOf('\n');
        if (eol >= 0)
            rest = all.mid(eol + 1);
    }
    QString refusal, failure;
    if (WriteFileAtomically(file, ToCp1252(line.trimmed()) + "\r\n" + rest, &refusal, &failure))
        return true;
    if (!refusal.isEmpty())
        WriteLog(refusal);
    if (why)
        *why = !refusal.isEmpty() ? refusal : !failure.isEmpty() ? failure : QStringLiteral("unknown error");
    return false;
}

}  // namespace Flaps
