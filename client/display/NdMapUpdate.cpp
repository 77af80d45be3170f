#include "client/display/NdMapUpdate.h"
#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "client/display/INdMapControl.h"
#include "client/display/NdMapData.h"
#include "client/display/NdMapRules.h"
#include "client/display/PlanStepText.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"

NdMapUpdate::NdMapUpdate(NdMapData& data, std::vector<RouteRecord>& legs, std::unique_ptr<NdShareReader> reader)
    : data_(data), legs_(legs), reader_(reader ? std::move(reader) : std::make_unique<NdShareReader>())
{
}

void NdMapUpdate::ReportOnce(const QString& text, QString& last)
{
    // Told only once shown: a fault met while the link is down is told when
    // it comes up.
    if (text == last)
        return;
    if (turn_.Report(text))
        last = text;
}

void NdMapUpdate::Poll()
{
    if (std::optional<NdShareReader::Result> r = reader_->Take())
        Apply(*r);
    if (!turn_.View.HasMaster || reader_->Busy())
        return;
    NdShareReader::Request request;
    request.share = turn_.View.FMCShare;
    request.ndFile = turn_.View.NDFile;
    request.flag = !turn_.View.IsMaster;
    const qint64 now = clock_ ? clock_() : QDateTime::currentMSecsSinceEpoch();
    request.execRetry = execRetry_ && !turn_.View.IsMaster && now >= retryAfterMs_;
    request.execAtStart = startRead_ && !turn_.View.IsMaster;
    request.seenExec = seenExec_;
    request.seenProf = seenProf_;
    request.step = wantStep_;
    if (!turn_.View.IsMaster)
        request.tripMirror = tripMirror_;
    if (request.flag || request.step)
        reader_->Start(request);
}

void NdMapUpdate::Apply(NdShareReader::Result& r)
{
    // A planted flag is polled on every tick: told once until it changes.
    if (!r.flagError.isEmpty())
        ReportOnce(QStringLiteral("UpdateNdMap: ") + r.flagError, lastFlagError_);
    else
        lastFlagError_.clear();
    if (!r.flagResetError.isEmpty())
        ReportOnce(QStringLiteral("UpdateNdMap: ") + r.flagResetError, lastFlagResetError_);
    else if (r.flagSeen)
        lastFlagResetError_.clear();
    // Until the master's folder has been seen, every look is the first.
    if (r.atStart && r.folderSeen)
        startRead_ = false;
    if (r.execTried) {
        seenExec_ = r.execStamp;
        seenProf_ = r.profStamp;
        if (r.execOk) {
            legs_.swap(r.legs);
            // Once per plan the master executed: a log shows what each PC flies.
            if (r.flagSeen || r.planChanged || r.atStart) {
                QStringList idents;
                for (const RouteRecord& leg : legs_)
                    if (!leg.TrimmedIdent().isEmpty())
                        idents << leg.TrimmedIdent();
                // The crew never executes an empty route: an empty plan is
                // the master's start having cleared the last run's.
                turn_.Do.MasterRouteMissing = idents.isEmpty();
                WriteLog(QString::fromLatin1(r.flagSeen || r.planChanged
                                                 ? "ND: route of the FMS master taken: "
                                                 : "ND: route the FMS master executed before this start taken: ") +
                         (idents.isEmpty() ? QStringLiteral("none") : idents.join(' ')));
            }
            turn_.Do.Executed = true;
            turn_.SetUpdateMap(true);
            pickedUp_ = true;
            execRetry_ = false;
            retryFailures_ = 0;
            retryAfterMs_ = 0;
            lastExecError_.clear();
        } else {
            // The legs read before stay; a later read tries again once the
            // files changed. A new plan's flag is read at once; a failed
            // retry waits longer each time.
            if (execRetry_ && !r.flagSeen) {
                const qint64 now = clock_ ? clock_() : QDateTime::currentMSecsSinceEpoch();
                retryAfterMs_ = now + std::min(kMaxBackoffMs, kFirstBackoffMs << std::min(retryFailures_, 16));
                ++retryFailures_;
            }
            execRetry_ = true;
            execErrorText_ = QStringLiteral("UpdateNdMap: ") + r.execError;
        }
    }
    // Told once it can be shown, even when the file is not read again.
    if (execRetry_)
        ReportOnce(execErrorText_, lastExecError_);
    if (r.stepRead && wantStep_)
        Step(r.stepText);
}

NdMapActions NdMapUpdate::PlanStepTick(const NdMapView& view)
{
    Begin(view);
    wantStep_ = true;
    Poll();
    return End();
}

NdMapActions NdMapUpdate::UpdateNdMap(INdMapControl& nd, const NdMapView& view)
{
    Begin(view);
    try {
        // A display without a map still takes the master's plan: the map
        // drawn on the switch back, and the CDU, show the route executed
        // meanwhile.
        if (!nd.HasNavMap()) {
            if (turn_.View.HasMaster && !turn_.View.IsMaster)
                Poll();
            wantStep_ = false;
            return End();
        }
        // 1. Movement since the last rebuild; the plan map stays north-up.
        const bool plan = nd.Mode() == QLatin1String("PLAN");
        if (!plan)
            wantStep_ = false;
        float crs = 0, dX = 0, dY = 0;
        if (!plan) {
            const NavMapSource& nav = data_.MapNav();
            crs = -(turn_.View.HeadingSmooth + turn_.View.MagVariation);
            dX = NdMapRules::LonDelta(builtLon_, static_cast<float>(turn_.View.MapLon)) * nav.CosMidLatitude() *
                 nav.ZoomFactor();
            dY = (builtLat_ - static_cast<float>(turn_.View.MapLat)) * nav.ZoomFactor();
        }
        nd.SetMapTransformationXYR(dX, dY, crs);

        // 2. Whether the picture would drift visibly, or shows another range
        // than the one selected (a range the record brings is no command
        // that asks for a new map).
        const float threshold = turn_.View.NdRange / 100.0f;
        if (std::fabs(dY) > threshold || std::fabs(dX) > threshold || std::fabs(crs - builtCourse_) > 1 || plan ||
            turn_.View.NdRange != builtRange_)
            turn_.SetUpdateMap(true);

        // 3. Where the plan comes from.
        bool useRouteLegs = false;
        if (turn_.View.HasMaster) {
            if (turn_.View.IsMaster) {
                useRouteLegs = true;
            } else {
                Poll();
                useRouteLegs = pickedUp_;
            }
        }

        // 4. The rebuild.
        if (turn_.View.UpdateMap || !turn_.View.MainWindowLoaded) {
            Rebuild(nd, plan, crs, useRouteLegs);
            pickedUp_ = false;
        }
        lastMapError_.clear();
    } catch (const RuntimeError& e) {
        ReportOnce(QStringLiteral("UpdateNdMap: ") + e.Description(), lastMapError_);
    } catch (const std::exception& e) {
        ReportOnce(QStringLiteral("UpdateNdMap: ") + QString::fromUtf8(e.what()), lastMapError_);
    }
    return End();
}

void NdMapUpdate::Rebuild(INdMapControl& nd, bool plan, float crs, bool useRouteLegs)
{
    turn_.SetUpdateMap(false);
    const float divisor = nd.DispType() == QLatin1String("EXP") ? 4.0f : 2.0f;
    mapRange_ = static_cast<float>(turn_.View.NdRange) * turn_.View.MapScaleFactor / divisor;

    NdMapData::Request request;
    request.useRouteLegs = useRouteLegs;
    request.range = mapRange_;
    request.boxX = turn_.View.MapBoxX;
    request.boxY = turn_.View.MapBoxY;
    request.aircraftLat = static_cast<float>(turn_.View.MapLat);
    request.aircraftLon = static_cast<float>(turn_.View.MapLon);
    request.centreLat = plan ? turn_.View.PlanLat : request.aircraftLat;
    request.centreLon = plan ? turn_.View.PlanLon : request.aircraftLon;
    const NdMapData::Result built = data_.InitNavData(nd, request, turn_.View);
    turn_.Take(built.Do);

    builtLat_ = static_cast<float>(turn_.View.MapLat);
    builtLon_ = static_cast<float>(turn_.View.MapLon);
    builtCourse_ = crs;
    builtRange_ = turn_.View.NdRange;

    const NdMapArrays& a = data_.Arrays();
    if (built.symbolCount > 0 || built.lineBound >= 0) {
        nd.SetSymbols_6(a, crs);
        nd.SetMapLabels(a, crs);
    } else {
        nd.ClearSymbols();
        nd.ClearMapLabels();
    }
    if (built.lineBound < 0)
        nd.ClearLines();
    else
        nd.SetLines_6(a);
    nd.SetMapTransformationXYR(0, 0, crs);
    // The aircraft symbol last: a display without it still shows the plan.
    if (plan && !nd.SetPlanIcon(turn_.View.HeadingSmooth + turn_.View.MagVariation, built.iconX, built.iconY))
        ReportOnce(QStringLiteral("UpdateNdMap: the plan display has no icon 2 for the aircraft symbol"),
                   lastIconError_);
}

NdMapActions NdMapUpdate::CycleWaypoints(int step, const NdMapView& view)
{
    Begin(view);
    const std::vector<RouteRecord>& route = data_.MapRoute();
    const int upper = static_cast<int>(route.size()) - 1;
    if (upper <= 0)
        return End();
    if (step > 0) {
        ++planIndex_;
        planStepForward_ = 1;
        if (planIndex_ > upper - 1)
            planIndex_ = 0;
    } else if (step < 0) {
        --planIndex_;
        planStepForward_ = 0;
        if (planIndex_ < 0)
            planIndex_ = upper - 1;
    } else {
        planIndex_ = 1;
    }
    if (planIndex_ >= 0 && planIndex_ <= upper &&
        route[static_cast<size_t>(planIndex_)].Type.trimmed() == QLatin1String("PRF"))
        planIndex_ += planStepForward_ == 1 ? 1 : -1;
    // The skip does not wrap; it must still name a point of the plan.
    planIndex_ = std::clamp(planIndex_, 0, upper);
    const RouteRecord& p = route[static_cast<size_t>(planIndex_)];
    turn_.SetPlanPoint(p.Lat, p.Lon);
    turn_.SetUpdateMap(true);
    shownIndex_ = planIndex_;
    turn_.WriteMasterFile(QStringLiteral("STEP"), QString::number(planIndex_));
    return End();
}

NdMapActions NdMapUpdate::StepWaypoints(const QString& value, const NdMapView& view)
{
    Begin(view);
    Step(value);
    return End();
}

void NdMapUpdate::Step(const QString& value)
{
    const std::optional<int> parsed = PlanStepText::Parse(value);
    if (!parsed) {
        // No STEP yet is no fault: the point shown stays.
        if (!value.trimmed().isEmpty()) {
            QString shown = value.left(16);
            shown.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
            ReportOnce(QStringLiteral("StepWaypoints: STEP names no plan point: ") + shown, lastStepError_);
        }
        return;
    }
    lastStepError_.clear();
    const std::vector<RouteRecord>& route = data_.MapRoute();
    int i = *parsed;
    if (i > static_cast<int>(route.size()) - 2)
        i = 0;
    const RouteRecord& p = route[static_cast<size_t>(i)];
    turn_.SetPlanPoint(p.Lat, p.Lon);
    turn_.SetUpdateMap(true);
    shownIndex_ = i;
}
