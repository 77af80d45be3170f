// The panel tick: the newest record decoded, what it asks of the panel done
// in the record's order, and the display pass over every instrument.
#include <QGuiApplication>
#include <QLabel>
#include <QRegion>
#include <QTimer>
#include <vector>
#include "client/display/GlassDisplays.h"
#include "client/display/Instruments.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelInstruments.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordDecoder.h"
#include "common/classic/RuntimeError.h"
#include "platform/agauge/IAGauge.h"
#include "tridomo/control/UserTridomo.h"

namespace {
// Gauges whose frames are put off until Release (see UserTridomo::DrawLater).
class DrawnLater {
public:
    DrawnLater() = default;
    ~DrawnLater() { Release(); }
    DrawnLater(const DrawnLater&) = delete;
    DrawnLater& operator=(const DrawnLater&) = delete;

    void Add(UserTridomo* g)
    {
        g->DrawLater(true);
        later_.push_back(g);
    }
    bool Any() const { return !later_.empty(); }
    void Release()
    {
        for (UserTridomo* g : later_)
            g->DrawLater(false);
        later_.clear();
    }

private:
    std::vector<UserTridomo*> later_;
};

// The drawings of the gauges other than the map put off while it lives
// (see PanelInstruments::PutOffDrawing), drawn at Draw or at its end.
class PutOff {
public:
    PutOff(PanelInstruments* instruments, const UserTridomo* drawnNow) : instruments_(instruments)
    {
        if (instruments_)
            instruments_->PutOffDrawing(drawnNow);
    }
    ~PutOff() { Draw(); }
    PutOff(const PutOff&) = delete;
    PutOff& operator=(const PutOff&) = delete;

    void Draw()
    {
        if (instruments_)
            instruments_->DrawPutOff();
        instruments_ = nullptr;
    }

private:
    PanelInstruments* instruments_;
};

}  // namespace

// One tick or display pass of the panel window while it lives on the stack.
class PanelPass {
public:
    explicit PanelPass(frmPanel& panel) : panel_(panel) { ++panel_.passes_; }
    ~PanelPass()
    {
        if (--panel_.passes_ == 0 && panel_.deleteAfterPass_)
            panel_.deleteLater();
    }
    PanelPass(const PanelPass&) = delete;
    PanelPass& operator=(const PanelPass&) = delete;

private:
    frmPanel& panel_;
};

namespace {
QString DescriptionOf(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const RuntimeError*>(&e))
        return r->Description();
    return QString::fromUtf8(e.what());
}
}  // namespace

void frmPanel::InitLiveUpdate()
{
    instruments_ = std::make_unique<PanelInstruments>(*this);
    InitGlassDisplays();
}

void frmPanel::ReportData(const QString& description)
{
    TellLiveFailure(QStringLiteral("Kordex data Error: ") + description);
}

bool frmPanel::TellLiveFailure(const QString& text)
{
    // Failures are told only while records come in; a link that is down
    // forgets what was told, so its return tells every failure again.
    if (!ServerConnected()) {
        liveTold_.clear();
        return false;
    }
    // Told in the pass's order, after the drawings put off before it.
    if (instruments_ && instruments_->TellsLater()) {
        instruments_->TellLater([this, text] { TellLiveFailure(text); });
        return true;
    }
    // The source: what stands before the last ": " ("Kordex data Error",
    // "Kordex data Error: Altimeter"), else before the first ","
    // ("DisplayEng Error"), else the whole text.
    qsizetype end = text.lastIndexOf(QLatin1String(": "));
    if (end < 0)
        end = text.indexOf(QLatin1Char(','));
    QString& told = liveTold_[end < 0 ? text : text.left(end)];
    if (told == text)
        return true;
    told = text;
    Report(QString(), text);
    return true;
}

void frmPanel::RenderAllGauges()
{
    // Gauges no instrument drives yet show the frame their files give.
    for (const auto& collection : collections_) {
        for (QWidget* w : collection) {
            auto* g = qobject_cast<UserTridomo*>(w);
            if (!g || !g->isEnabled() || !g->property("built").toBool())
                continue;
            try {
                g->Render();
            } catch (const RuntimeError& e) {
                g->setProperty("built", false);
                Report(QStringLiteral("Init panel: "), g->objectName() + ": " + e.Description());
            }
        }
    }
}

void frmPanel::ShowDrawnGauges()
{
    // One painting of the window shows every gauge drawn so far: a software
    // OpenGL finishes their drawing in one go, its drawing threads are woken
    // once for all of them rather than once per gauge, and the window goes
    // to the display server once rather than once per gauge.
    QRegion drawn;
    for (const auto& collection : collections_)
        for (QWidget* w : collection)
            if (auto* g = qobject_cast<UserTridomo*>(w))
                drawn += g->UnshownPlace(this);
    if (!drawn.isEmpty())
        repaint(drawn);
}

void frmPanel::StartPanel(const QString& record)
{
    // An unloaded window is ticked no more.
    if (unloading_)
        return;
    const PanelPass pass(*this);
    ClientGlobals& g = Globals();
    // A stop request is no record: the tick ends without drawing.
    if (record == QLatin1String("Xterm"))
        return;
    // The record in this PC's number form, whatever the server's is.
    const QString message = g.FromServerNumbers(record);
    if (message.isEmpty())
        return;

    RecordDecoder::Context context;
    context.IsMaster = isMaster_;
    context.NavModeFMS = navModeFMS_;
    context.RadioFrequencies = radioFrequencies_;
    context.FmsMessageId = state_.Fms.MessageId;
    context.FlapStep = g.FlapStep;
    context.ActiveWaypoint = activeWaypoint_;
    auto decoded = RecordDecoder::Decode(message, recordFields_, state_, context);
    if (!decoded) {
        // The last good record stays on the panel.
        ReportData(decoded.Error().Message);
        return;
    }
    recordFields_ = decoded->Fields;
    state_ = decoded->State;
    // The lever position is the panel's property; others may have set it.
    state_.FlapIndex = static_cast<int16_t>(flapIndex_);
    const RecordDecoder::Actions& act = decoded->Do;
    // The clocks of the other windows keep the simulator's time too.
    g.TimeHours = state_.LocalTimeHours;
    g.TimeMinutes = state_.LocalTimeMinutes;
    g.TimeSeconds = state_.LocalTimeSeconds;
    SetNdRange(state_.NdRange);
    FeedFromRecord();
    mapLat_ = state_.MapLat;
    mapLon_ = state_.MapLon;
    gmt_ = state_.GMT;
    fuelOnBoard_ = state_.FuelOnBoard;
    grossWeight_ = state_.GrossWeight;

    try {
        // A display without the line (the jet display has a row per radio it
        // shows) passes it over.
        const auto show = [this](int display, int line, const QString& text) {
            auto* radio = dynamic_cast<IAGauge*>(Control(QStringLiteral("NavCom"), display));
            if (!radio || line > radio->NeedleUpperBound())
                return;
            radio->SetNeedleID(line);
            radio->SetNeedleValue(text);
        };
        for (const RecordDecoder::RadioWrite& w : act.Radios) {
            show(w.Display, w.Line, w.Text);
            if (w.JetRow >= 0)
                show(5, w.JetRow, w.Text);
        }
        if (act.PanelLightsChanged && host_) {
            if (state_.PanelLights == 1)
                host_->SetNight();
            else
                host_->SetDay();
        }
        const FmsRecordValues& f = state_.Fms;
        // The FMS takes the record's values; without one these do nothing.
        Fms().SetRecordGuidance(f.LnavCriteria, f.CrossingLat, f.CrossingLon);
        if (act.NewMessageId)
            Fms().TakeRecordMessage(f.MessageId);
        Fms().SetRecordPhase(f.PhaseOfFlightEnum, f.DxToActiveWaypoint, f.CrsToActiveWaypoint);
        if (act.NdModeChanged)
            SwitchMode(act.NdModeText);
        if (act.BatteryChanged && BlackCockpit >= 1) {
            SetGaugePowerBlank(state_.BatterySwitch == 0 ? 1 : 0);
            SetRadioDigitBrightness(state_.BatterySwitch);
            PowerVBControls(state_.BatterySwitch);
            PowerTapes(state_.BatterySwitch);
            PowerDigitals(state_.BatterySwitch);
            PowerMisc(state_.BatterySwitch);
        }
        if (act.FlapStepChanged) {
            g.FlapStep = act.NewFlapStep;
            UserTridomo* flaps = Gauge3D(QStringLiteral("FlapInd"));
            if (flaps && flaps->ControlInitialised()) {
                flaps->SetControlInitialised(false);
                if (host_)
                    host_->DoFlaps();
                if (Init3DGauge(flaps, 0, QString()))
                    InitAcfGauge(flaps);
            }
        }
        if (act.NewActiveWaypoint && host_)
            host_->ReCalcFlightplanAndperfdata();
        if (UserTridomo* nd = Gauge3D(QStringLiteral("ND"));
            nd && nd->HasNavMap() && nd->Mode() == QLatin1String("PLAN") && StepWaypoints)
            // The map reads STEP off the window thread itself: a dead share
            // never holds the tick.
            StepWaypoints(QString());
        if (host_)
            host_->ShowAutopilot(AutopilotBoxes::From(
                state_, Fms().IsInitialised() ? Fms().PhaseOfFlight() : FlightPhaseName(f.PhaseOfFlightEnum)));

        const int swap = state_.PanelSwap;
        if (swap > 0 && swap != 1 && g.PanelSwitchingOn == 1 && host_ && !switchQueued_) {
            // The switch rebuilds this window: never inside its own tick.
            switchQueued_ = true;
            QTimer::singleShot(0, this, [this, swap] {
                switchQueued_ = false;
                if (swap < 4)
                    host_->SelectSubPanel(swap - 2);
                else
                    host_->SelectSubpanelByAxis(swap);
            });
        }
        // Every client follows the lever, so the older simulators' flap
        // displays move on all of them; only the master recalculates.
        if (state_.FlapHandle != state_.FlapIndex) {
            state_.FlapIndex = state_.FlapHandle;
            flapIndex_ = state_.FlapIndex;
            if (isMaster_ && host_)
                host_->ReCalcFlightplanAndperfdata();
        }
    } catch (const std::exception& e) {
        ReportData(DescriptionOf(e));
        return;
    }
    display();
}

DisplaySettings frmPanel::CurrentDisplaySettings() const
{
    const ClientGlobals& g = Globals();
    DisplaySettings s;
    s.SimulatorVersion = g.SimulatorVersion;
    s.FlapScheduleVersion = 2;
    s.FlapDetents = g.FlapDetentTable;
    s.MaxFlapAngle = g.MaxFlapAngle;
    s.FlapStep = g.FlapStep;
    s.GaugeBackColour = colours_.PanelGaugeColor;
    s.LampGreen = colours_.LampOnColor;
    s.LampAmber = colours_.LampCautionColor;
    s.LampRed = colours_.LampWarningColor;
    s.LampOff = colours_.LampOffColor;
    s.DefaultLampColour = colours_.DefaultTextColor;
    s.FuelMainAux = CheckValue(QStringLiteral("Fuel")) != 0;
    s.FuelSides = CheckValue(QStringLiteral("SFuel")) != 0;
    s.LampStyle = g.CntlsInvertColors;
    s.CntlsBoxTable = g.CntlsBoxTable;
    s.AnnColor = g.Eng.AnnColor();
    return s;
}

void frmPanel::display()
{
    // A dialog's redraw inside a pass would run the pass twice at once.
    // An unloaded window is drawn no more.
    if (inDisplay_ || !built_ || unloading_)
        return;
    const PanelPass pass(*this);
    inDisplay_ = true;
    state_.FlapIndex = static_cast<int16_t>(flapIndex_);
    const DisplaySettings settings = CurrentDisplaySettings();
    DisplayContext c{state_,  recordFields_, *instruments_,
                     memory_, settings,      [this](const QString& text) { return TellLiveFailure(text); }};
    // The glass and navigation displays trap nothing of their own; a failure
    // there is told as the tick tells a bad record, whoever started the pass.
    const auto hook = [this](const std::function<void()>& f) {
        if (!f)
            return;
        try {
            f();
        } catch (const std::exception& e) {
            ReportData(DescriptionOf(e));
        }
    };
    UserTridomo* pfd = Gauge3D(QStringLiteral("PFD"));
    UserTridomo* nd = Gauge3D(QStringLiteral("ND"));
    const bool ndOn = nd && nd->isEnabled();
    // The map is drawn and shown first. The dials and the PFD take their
    // values in the pass's order, but their drawing is put off until the map
    // is on the screen, and their frames are drawn after it: a software
    // OpenGL draws in the order it is asked, so the map's picture would
    // otherwise wait for theirs. What the pass tells keeps its order.
    DrawnLater later;
    PutOff putOff(ndOn ? instruments_.get() : nullptr, nd);
    if (ndOn)
        for (const auto& collection : collections_)
            for (QWidget* w : collection)
                if (auto* g = qobject_cast<UserTridomo*>(w); g && g != nd)
                    later.Add(g);
    Instruments::Displaylabel(c);
    Instruments::DisplayAcf(c);
    // Without a map, the dials are on the screen now, before the glass
    // displays are drawn.
    if (!later.Any())
        ShowDrawnGauges();
    if (pfd && pfd->isEnabled() && pfd->Family() == QLatin1String("Boeing")) {
        // The PFD shows the drift the ND works out from this record, not the
        // one the last pass's ND left.
        if (ndOn)
            hook([this, nd] { RunGlass([nd](GlassContext& g) { Instruments::WorkOutDrift(g, *nd); }); });
        hook(DisplayPFD);
    }
    if (ndOn) {
        hook(DisplayND);
        // The display server takes the map's picture before this thread
        // draws on: left to take it while the dials are drawn, it puts it
        // on the screen later.
        if (nd->ShowNow())
            QGuiApplication::sync();
        // The events let in may have unloaded this window (a rebuild): the
        // pass ends here.
        if (unloading_) {
            inDisplay_ = false;
            return;
        }
        // The dials and the PFD next, before the pass goes on.
        putOff.Draw();
        later.Release();
        ShowDrawnGauges();
    }
    if (UserTridomo* cdu = Gauge3D(QStringLiteral("CDU")); cdu && cdu->isEnabled())
        hook(DisplayCDU);
    hook(DisplayNav);
    Instruments::DisplayEng(c);
    Instruments::DisplayRadio(c);
    Instruments::DisplayMiscv(c);
    Instruments::DisplayAP(c);
    if (QWidget* bar = Control(QStringLiteral("Cntls")); bar && !bar->isHidden())
        Instruments::DisplayCntls(c);
    inDisplay_ = false;
}

// ---- Display power ----------------------------------------------------------

void frmPanel::SetGaugePowerBlank(int blank)
{
    for (PanelCollection c : {PanelCollection::Glass, PanelCollection::Acf, PanelCollection::Nav, PanelCollection::Fuel,
                              PanelCollection::Eng}) {
        for (QWidget* w : Collection(c)) {
            if (auto* g = qobject_cast<UserTridomo*>(w))
                g->SetRenderBlank(static_cast<int16_t>(blank));
            else if (w->objectName() == QLatin1String("EngAnn"))
                w->setVisible(blank == 0);
        }
    }
    for (PanelCollection c : {PanelCollection::Misc, PanelCollection::Dig, PanelCollection::Tape, PanelCollection::VB})
        for (QWidget* w : Collection(c))
            w->setVisible(blank == 0);
}

void frmPanel::SetRadioDigitBrightness(int state)
{
    for (int k : {0, 1, 2, 3, 4, 5, 6, 8}) {
        auto* radio = dynamic_cast<IAGauge*>(Control(QStringLiteral("NavCom"), k));
        if (!radio)
            continue;
        for (int line = 0; line <= radio->NeedleUpperBound(); ++line) {
            radio->SetNeedleID(line);
            radio->SetNeedleDigitalBrightness(state > 0 ? 255 : 0);
        }
    }
}

void frmPanel::PowerVBControls(int state)
{
    for (QWidget* w : Collection(PanelCollection::VB)) {
        if (state <= 0) {
            w->move(w->x(), -999);
        } else {
            InitVBControls(qobject_cast<QLabel*>(w));
            w->setVisible(true);
        }
    }
}

void frmPanel::PowerTapes(int state)
{
    for (QWidget* w : Collection(PanelCollection::Tape)) {
        if (state <= 0) {
            w->move(w->x(), -999);
        } else {
            InitTapes(w);
            w->setVisible(true);
        }
    }
}

void frmPanel::PowerDigitals(int state)
{
    for (QWidget* w : Collection(PanelCollection::Dig)) {
        if (state <= 0) {
            w->move(w->x(), -999);
        } else {
            InitDigitals(w);
            w->setVisible(true);
        }
    }
}

void frmPanel::PowerMisc(int state)
{
    if (state <= 0) {
        for (const char* name : {"GenAnn", "GearInd", "ModeInd"})
            if (QWidget* w = Control(QLatin1String(name)))
                w->move(w->x(), -999);
        return;
    }
    for (QWidget* w : Collection(PanelCollection::Misc)) {
        InitMisc(w);
        w->setVisible(true);
    }
}
