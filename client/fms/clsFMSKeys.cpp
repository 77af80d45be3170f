#include <map>

#include "client/commands/LocalCodes.h"
#include "client/fms/FmsText.h"
#include "client/fms/IFmsPanel.h"
#include "client/fms/clsFMS.h"
#include "common/classic/RuntimeError.h"
#include "common/commands/CommandCodes.h"

// Function keys, the scratchpad, page words and the page change by phase.

namespace {

using Builder = void (clsFMS::*)(int&);

const std::map<QString, Builder>& PageWords()
{
    static const std::map<QString, Builder> words = {
        {QStringLiteral("DEPARR"), &clsFMS::ShowDeparrPage},
        {QStringLiteral("DES"), &clsFMS::ShowDesPage},
        {QStringLiteral("CRZ"), &clsFMS::ShowCrzPage},
        {QStringLiteral("Cdu_MENU"), &clsFMS::ShowMenuPage},
        {QStringLiteral("N1_LIMIT"), &clsFMS::ShowN1LimitPage},
        {QStringLiteral("NAV_DATA"), &clsFMS::ShowNavDataPage},
        {QStringLiteral("LEGS"), &clsFMS::ShowLegsPage},
        {QStringLiteral("APPROACH"), &clsFMS::ShowApproachPage},
        {QStringLiteral("FLT_PLNS"), &clsFMS::ShowFltPlnsPage},
        {QStringLiteral("IDENT"), &clsFMS::ShowIdentPage},
        {QStringLiteral("INDEX"), &clsFMS::ShowInitRefPage},
        {QStringLiteral("PERF_INIT"), &clsFMS::ShowPerfInitPage},
        {QStringLiteral("PERF"), &clsFMS::ShowPerfInitPage},
        {QStringLiteral("POS"), &clsFMS::ShowPosPage},
        {QStringLiteral("POS_INIT"), &clsFMS::ShowPosPage},
        {QStringLiteral("ROUTE"), &clsFMS::ShowRtePage},
        {QStringLiteral("RTE_DATA"), &clsFMS::ShowRtePage},
        {QStringLiteral("TAKEOFF"), &clsFMS::ShowTakeoffPage},
    };
    return words;
}

// Link words with no page behind them: a press does nothing.
bool IsDeadWord(const QString& word)
{
    static const QStringList words{
        QStringLiteral("FIX"),         QStringLiteral("INIT_REF"),   QStringLiteral("HOLD"),
        QStringLiteral("ABEAM_PTS"),   QStringLiteral("ACARS"),      QStringLiteral("ALT_DEST"),
        QStringLiteral("ALTN_DEST"),   QStringLiteral("ARM"),        QStringLiteral("AUTO"),
        QStringLiteral("CON"),         QStringLiteral("ENG_OUT"),    QStringLiteral("FORECAST"),
        QStringLiteral("GA"),          QStringLiteral("LOGOFF"),     QStringLiteral("LRC"),
        QStringLiteral("MAINT"),       QStringLiteral("MAX_ANGLE"),  QStringLiteral("MAX_RATE"),
        QStringLiteral("NAV_OPTIONS"), QStringLiteral("NAV_STATUS"), QStringLiteral("OFFSET"),
        QStringLiteral("OTHER"),       QStringLiteral("PATH"),       QStringLiteral("PROGRESS"),
        QStringLiteral("RTA"),         QStringLiteral("SPD")};
    return words.contains(word);
}

QString StripArrows(QString word)
{
    word.remove(QLatin1Char('<'));
    word.remove(QLatin1Char('>'));
    return word;
}

}  // namespace

bool clsFMS::PageWordHasPage(const QString& word) const { return PageWords().count(StripArrows(word)) > 0; }

void clsFMS::CduPage(const QString& fnText, int& isImpl)
{
    const QString word = StripArrows(fnText);
    const auto it = PageWords().find(word);
    if (isImpl != 0) {
        // A probe only asks: nothing is built, saved or changed.
        if (it != PageWords().end())
            isImpl = 0;
        return;
    }
    if (it != PageWords().end()) {
        (this->*(it->second))(isImpl);
        return;
    }
    if (word == QLatin1String("FMC")) {
        ShowLastPage();
        return;
    }
    if (word == QLatin1String("SAVE")) {
        SaveRoute();
        return;
    }
    if (IsDeadWord(word))
        return;
    DoCduAction(word);
}

void clsFMS::DoCduAction(const QString& word)
{
    if (word == QLatin1String("ACTIVATE"))
        ActivateRoute(true);
    else if (word == QLatin1String("REVERSE"))
        ReverseRoute();
    else if (word == QLatin1String("STEP"))
        Cdu_STEP();
    else if (word == QLatin1String("TO"))
        SelectDerateTO();
    else if (word == QLatin1String("TO-1"))
        SelectDerateTO1();
    else if (word == QLatin1String("TO-2"))
        SelectDerateTO2();
    else if (word == QLatin1String("CLB"))
        SelectDerateCLB();
    else if (word == QLatin1String("CLB-1"))
        SelectDerateCLB1();
    else if (word == QLatin1String("CLB-2"))
        SelectDerateCLB2();
    else if (word == QLatin1String("ERASE"))
        EraseModification();
}

void clsFMS::Guarded(const std::function<void()>& body)
{
    // A database or file failure ends the key's work; the crew sees it in
    // the status line and the client goes on.
    try {
        body();
    } catch (const RuntimeError& e) {
        if (services_.report)
            services_.report(QStringLiteral("FMS: ") + e.Description());
    } catch (const std::exception& e) {
        if (services_.report)
            services_.report(QStringLiteral("FMS: ") + QString::fromLocal8Bit(e.what()));
    }
}

void clsFMS::TypeSpecificCduCommands(int code)
{
    Guarded([&] { FunctionKey(code); });
}

void clsFMS::FunctionKey(int code)
{
    int isImpl = 0;
    switch (code) {
        case LocalCode::CduInitRef:
            ShowInitRefPage(isImpl);
            break;
        case LocalCode::CduRte:
            ShowRtePage(isImpl);
            break;
        case LocalCode::CduClimb:
            ShowClbPage(isImpl);
            break;
        case LocalCode::CduCrz:
            ShowCrzPage(isImpl);
            break;
        case LocalCode::CduDes:
            ShowDesPage(isImpl);
            break;
        case LocalCode::CduMenu:
            ShowMenuPage(isImpl);
            break;
        case LocalCode::CduLegs:
            ShowLegsPage(isImpl);
            break;
        case LocalCode::CduDepArr:
            ShowDeparrPage(isImpl);
            break;
        case LocalCode::CduHold:
            ShowHoldPage(isImpl);
            break;
        case LocalCode::CduProg:
            ShowProgPage(isImpl);
            break;
        case LocalCode::CduN1Limit:
            ShowN1LimitPage(isImpl);
            break;
        case LocalCode::CduFix:
            ShowFixPage(isImpl);
            break;
        case LocalCode::CduPrevPage:
            Cdu_PrevPage();
            break;
        case LocalCode::CduNextPage:
            Cdu_NextPage();
            break;
        case LocalCode::CduExec:
            if (!RouteActivated || !ModificationPending || DiscontinuityCount != 0)
                break;
            // A route without one entry publishes nothing: the other PCs
            // and the server would take an empty plan for the new one.
            if (!IsRouteComplete()) {
                isError_ = true;
                sp_[2] = QStringLiteral("NO ROUTE");
                RedrawScratchpad();
                // Nothing is there to execute: a lamp lit before the route
                // was emptied goes out, and the server keeps the plan it flies.
                if (execLampLit_)
                    QueueExecLight(QStringList{QStringLiteral("T %1 0 ").arg(Commands::ToggleCode::CduExecLamp)});
                break;
            }
            ExecuteModification();
            break;
        case LocalCode::CduClr:
            Cdu_Clr();
            break;
        case LocalCode::CduDel:
            Cdu_Del();
            break;
        case LocalCode::CduRebuild:
            Cdu_Reload_Sit();
            break;
        default:
            break;
    }
}

void clsFMS::TypeScratchpad(int code)
{
    // A message in the scratchpad has been read once the pilot types: it
    // goes, so the letters show as they are typed rather than pile up
    // unseen behind it. An entry error stays until CLR.
    if (isMess_) {
        sp_[3].clear();
        isMess_ = false;
        routeMissing_ = false;
    }
    if (deletePending_) {
        sp_[1].clear();
        deletePending_ = false;
    }
    if (sp_[1].size() < 16)
        sp_[1].append(QChar(code));
    RedrawScratchpad();
}

void clsFMS::Cdu_Del()
{
    sp_[1] = QStringLiteral("DELETE");
    deletePending_ = true;
    RedrawScratchpad();
}

void clsFMS::Cdu_Clr()
{
    if (isMess_) {
        sp_[3].clear();
        isMess_ = false;
        routeMissing_ = false;
    } else if (isError_) {
        sp_[2].clear();
        isError_ = false;
    } else {
        if (!sp_[1].isEmpty())
            sp_[1].chop(1);
        deletePending_ = false;
    }
    RedrawScratchpad();
}

void clsFMS::Cdu_PrevPage() { MovePage(-1); }
void clsFMS::Cdu_NextPage() { MovePage(1); }

void clsFMS::MovePage(int step)
{
    if (!CduActive || CduActive->PAGES() <= 1)
        return;
    clsCDU& page = *CduActive;
    const int pages = page.PAGES();
    int n = page.PAGE().toInt() + step;
    if (n < 1)
        n = pages;
    else if (n > pages)
        n = 1;
    page.SetPAGE(QString::number(n));
    if (page.name == QLatin1String("Legs")) {
        if (StepIndex > 0) {
            const int k = StepIndex - 1;
            page.SetCENAll((k / 5) * 6 + (k % 5) + 1, QString());
        }
        page.SetCEN(1, StepMarkerText);
        StepIndex = (n - 1) * 5 + 1;
        if (!StepMarkerText.isEmpty())
            Panel().WriteMasterFile(QStringLiteral("STEP"), QString::number(StepIndex));
    }
    page.WriteToGauge();
}

void clsFMS::SetCduPageForFlightPhase()
{
    if (phaseOfFlight_ == OldFlightPhase)
        return;
    int isImpl = 0;
    switch (phaseOfFlight_) {
        case TAKEOFF:
            ShowTakeoffPage(isImpl);
            break;
        case CLIMB:
            ShowClbPage(isImpl);
            break;
        case CRUISE:
        case PREDESCENT:
            ShowCrzPage(isImpl);
            break;
        case DESCENT:
            ShowDesPage(isImpl);
            break;
        case APPROACH:
            ShowApproachPage(isImpl);
            break;
        default:
            break;
    }
    OldFlightPhase = phaseOfFlight_;
}
