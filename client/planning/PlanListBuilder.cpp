#include "client/planning/PlanListBuilder.h"
#include <algorithm>
#include <cmath>
#include "client/planning/PerfMath.h"
#include "client/planning/RouteLegs.h"
#include "common/files/MarkedSaveFile.h"
#include "common/helpers/modClientHelpers.h"
#include "common/locale/modLocale.h"

namespace {

constexpr double kPi = 3.14159265358979;

const QString kPseudo = QStringLiteral("PRF    ");

float HalfUp(double value) { return static_cast<float>(PerfMath::HalfUp(value)); }

// Minutes of a leg; no speed, no time.
float Minutes(float distance, float speed)
{
    if (speed == 0)
        return 0;
    const float hours = distance / speed;
    const float whole = std::trunc(hours);
    return whole * 60 + (hours - whole) * 60;
}

// The record one flat-earth step from `from` along `track` degrees.
void StepFrom(const RouteRecord& from, float track, float distance, RouteRecord& to)
{
    const double t = track * kPi / 180;
    to.Lat = static_cast<float>(from.Lat + distance * std::cos(t) / 60);
    to.Lon = static_cast<float>(from.Lon + distance * std::sin(t) / (60 * std::cos(from.Lat * kPi / 180)));
}

QString Regional(QString text)
{
    const QString decimal = modMain::GetDecimalSeparator();
    if (!decimal.isEmpty() && decimal != QLatin1String("."))
        text.replace(QLatin1Char('.'), decimal);
    return text;
}

// A number's general text: up to seven significant digits, no exponent
// for the figures of a plan.
QString General(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 7);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(value, 'f', 0);
    return Regional(text);
}

QString Column(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

QString Line(const RouteRecord& r)
{
    QString freq = QString::number(static_cast<double>(r.Freq), 'f', 2);
    const bool negative = freq.startsWith(QLatin1Char('-'));
    if (negative)
        freq.remove(0, 1);
    freq = freq.rightJustified(6, QLatin1Char('0'));
    if (negative)
        freq.prepend(QLatin1Char('-'));
    return Column(r.Ident.trimmed(), 10) + Column(r.Name.trimmed().left(16), 16) +
           Column(Regional(freq) + QLatin1Char(' '), 7) + Column(General(r.Alt), 6) + Column(General(r.TT), 4) +
           Column(General(r.WCA), 4) + Column(General(r.Var), 4) + Column(General(r.MH), 4) +
           Column(General(r.DxInt), 6) + Column(General(r.DxAc), 6) + Column(General(r.Time), 5) +
           Column(General(r.TmAc), 5) + Column(General(r.GS), 5) + Column(General(r.TAS), 5) +
           Column(General(modClient::RoundToDecimals(r.Lat, 4)), 10) +
           Column(General(modClient::RoundToDecimals(r.Lon, 4)), 10);
}

int32_t Even32(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int32_t>(std::clamp(std::rint(value), -2147483648.0, 2147483647.0));
}

}  // namespace

const QString PlanListBuilder::kHeader =
    QStringLiteral("Name                 Freq   Alt   TT  WCA Var MH  DxInt DxAc  Time TmAc GS   TAS Lat     Lon ");

void PlanListBuilder::FillPlanlist(const Inputs& in, float ClimbDx, float DescentDx, float InitialCruiseTas,
                                   float FinalCruiseTas, float Clbgemtas, float Dscgemtas, int16_t& fp_top)
{
    std::vector<RouteRecord>& legs = RouteLegs();
    int n = fp_top;
    if (n < 0)
        return;
    if (static_cast<int>(legs.size()) < n + 2)
        legs.resize(static_cast<std::size_t>(n) + 2);
    const auto at = [&](int i) -> RouteRecord& { return legs[static_cast<std::size_t>(i)]; };

    if (ClimbDx > 0 && n >= 1) {
        ++n;
        int b = 1;
        float sum = at(1).DxInt;
        while (!(sum > ClimbDx) && b < n - 2) {
            ++b;
            sum += at(b).DxInt;
        }
        const RouteRecord displaced = at(b);
        legs.insert(legs.begin() + b, displaced);
        RouteRecord& tc = at(b);
        const RouteRecord& before = at(b - 1);
        tc.SetIdent(QStringLiteral("T/C "));
        tc.Name = QStringLiteral("Top Of Climb") + QString(23, QLatin1Char(' '));
        tc.Freq = tc.CrsOut = tc.CrsIn = 0;
        tc.TT = before.TT;
        tc.Var = before.Var;
        tc.MH = before.MH;
        tc.DxAc = HalfUp(ClimbDx);
        tc.DxInt = tc.DxAc - before.DxAc;
        StepFrom(before, before.TT, tc.DxInt, tc);
        tc.Type = kPseudo;
        at(b + 1).DxInt = at(b + 1).DxAc - HalfUp(ClimbDx);
    }

    if (DescentDx > 0 && n >= 1) {
        const int m = n;
        ++n;
        int i = m;
        float sum = at(m).DxInt;
        while (!(sum > DescentDx) && i > 1) {
            --i;
            sum += at(i).DxInt;
        }
        const RouteRecord displaced = at(i);
        legs.insert(legs.begin() + i, displaced);
        RouteRecord& td = at(i);
        const RouteRecord& before = at(i - 1);
        const float former = td.DxInt;
        td.SetIdent(QStringLiteral("T/D "));
        td.Name = QStringLiteral("Top Of Descent") + QString(21, QLatin1Char(' '));
        td.Freq = td.CrsOut = td.CrsIn = 0;
        td.TT = before.TT;
        td.Var = before.Var;
        td.MH = before.MH;
        td.Type = kPseudo;
        td.Color = before.Color;
        RouteRecord& after = at(i + 1);
        after.DxInt = HalfUp(DescentDx) - (at(n).DxAc - after.DxAc);
        td.DxInt = former - after.DxInt;
        td.DxAc = before.DxAc + td.DxInt;
        StepFrom(before, before.TT, td.DxInt, td);
    }

    const float cruiseTas = HalfUp(double(InitialCruiseTas) + FinalCruiseTas) / 2;
    float speed = Clbgemtas;
    int tc = 0, td = 0;
    for (int k = 1; k <= n; ++k) {
        RouteRecord& r = at(k);
        const QString id = r.Ident.trimmed();
        if (id == QLatin1String("T/C")) {
            r.Time = HalfUp(Minutes(r.DxInt, cruiseTas));
            r.GS = r.TAS = HalfUp(speed);
            speed = cruiseTas;
            tc = k;
        } else if (id == QLatin1String("T/D") || id == QLatin1String("E/D")) {
            r.Time = HalfUp(Minutes(r.DxInt, speed));
            r.GS = r.TAS = HalfUp(speed);
            speed = Dscgemtas;
            if (id == QLatin1String("T/D"))
                td = k;
        } else {
            r.Time = HalfUp(Minutes(r.DxInt, speed));
            r.GS = r.TAS = HalfUp(speed);
        }
        r.TmAc = at(k - 1).TmAc + r.Time;
    }

    const int32_t cruiseAltFt = in.finalCruiseFL * 100;
    if (tc > 0) {
        for (int k = tc; k <= td; ++k)
            at(k).Alt = cruiseAltFt;
    } else if (td > 0) {
        for (int k = 1; k <= td; ++k)
            at(k).Alt = cruiseAltFt;
    }
    const float climbSpan = at(tc).DxAc - at(0).DxAc;
    for (int j = 1; j <= tc - 1; ++j) {
        const float a = in.currentAlt ? in.currentAlt() : 0.0f;
        // A top of climb on the start point leaves no slope to climb.
        at(j).Alt =
            climbSpan == 0 ? cruiseAltFt : Even32(HalfUp((cruiseAltFt - a) * at(j).DxAc / climbSpan) + double(a));
    }
    at(0).Alt = in.depElevation;
    at(n).Alt = in.desElevation;

    const int32_t descentStart = td == 0 ? SavedAlt1 : cruiseAltFt;
    double toLose = double(descentStart) - in.desElevation;
    if (n >= 1 && at(n - 1).Type == QLatin1String("CUS"))
        toLose = double(descentStart) - at(n - 1).Alt;
    int e = 0;
    for (int k = 1; k < static_cast<int>(legs.size()); ++k) {
        if (at(k).Ident.trimmed() == QLatin1String("E/D")) {
            e = k;
            break;
        }
    }
    for (int k = td + 1; k <= e - 1; ++k) {
        const float span = td == 0 ? at(n).DxAc - SavedDxAc1 : at(n).DxAc - at(td).DxAc;
        const bool sloped = td == 0 || at(k).TmAc - at(td).TmAc > 0;
        if (sloped && span != 0)
            at(k).Alt = static_cast<int32_t>(descentStart - HalfUp((1 - (at(n).DxAc - at(k).DxAc) / span) * toLose));
        else
            at(k).Alt = at(k - 1).Alt;
    }

    if (n >= 1) {
        SavedAlt1 = at(1).Alt;
        SavedDxAc1 = at(1).DxAc;
    }

    lines_.append(kHeader);
    for (int k = 0; k <= n + 1 && k < static_cast<int>(legs.size()); ++k)
        lines_.append(Line(at(k)));

    int16_t vors = 0, ndbs = 0;
    for (int k = 0; k <= n - 1; ++k) {
        if (at(k).Type == QLatin1String("VOR    "))
            at(k).NavaidNr = ++vors;
        else if (at(k).Type == QLatin1String("NDB    "))
            at(k).NavaidNr = ++ndbs;
    }
    if (n >= 1 && at(n - 1).Type == QLatin1String("APT    "))
        at(n).NavaidNr = static_cast<int16_t>(vors + 1);

    fp_top = static_cast<int16_t>(n);
}

QString PlanListBuilder::PlanTitle(int16_t fp_top)
{
    const std::vector<RouteRecord>& legs = RouteLegs();
    if (fp_top < 0 || static_cast<int>(legs.size()) <= fp_top)
        return {};
    const RouteRecord& from = legs.front();
    const RouteRecord& to = legs[static_cast<std::size_t>(fp_top)];
    return QStringLiteral("From:   ") + from.Ident + QLatin1Char(' ') + from.Name.left(16) +
           QStringLiteral("   to:    ") + to.Ident + QLatin1Char(' ') + to.Name.left(16);
}

bool PlanListBuilder::SaveFP(const QString& title, const QString& file, QString* error) const
{
    MarkedSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Could not write ") + file;
        return false;
    }
    QByteArray bytes = title.toLatin1() + "\r\n";
    for (const QString& line : lines_)
        bytes += line.toLatin1() + "\r\n";
    out.write(bytes);
    if (!out.commit()) {
        if (error)
            *error = QStringLiteral("Could not write ") + file;
        return false;
    }
    return true;
}
