#include "client/panel/frmPanel.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include "client/display/NdModeText.h"
#include "client/panel/AGaugeHost.h"
#include "client/panel/BoxStart.h"
#include "client/panel/GaugePlacement.h"
#include "client/panel/IAGauges.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/LabelSettings.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/NdModes.h"
#include "client/panel/NoDataMark.h"
#include "client/panel/PanelCommandSet.h"
#include "client/panel/PanelFile.h"
#include "client/panel/PanelInstruments.h"
#include "client/panel/PanelMouse.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/TapeSettings.h"
#include "client/panel/TitleBar.h"
#include "client/state/ClientGlobals.h"
#include "client/state/LabelColourPair.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniDocument.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/control/UserTridomo.h"

namespace {
constexpr int kTwipsPerPixel = 15;

QColor Colour(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

int Pixels(double v) { return static_cast<int>(std::lround(v)); }

void SetTagOf(QWidget* w, const QString& tag) { w->setProperty("Tag", tag); }

// The hourglass covers a build and goes however the build ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A [Panel] colour value: below 12 a position in the colour list, else the
// colour itself.
int32_t SelectColour(int32_t v, const int32_t* table, size_t size)
{
    if (v >= 0 && v < 12)
        return static_cast<size_t>(v) < size ? table[v] : table[0];
    return v;
}

QString GaugesFolder()
{
    const ClientGlobals& g = Globals();
    if (!g.GaugesFolder.isEmpty())
        return g.GaugesFolder;
    return QStringLiteral("gauges") + g.PanelFileName.right(1);
}

int FmsTypeItem(const QString& aircraft)
{
    static const char* const kTypes[] = {"737-300", "737-400", "737-700-24K", "737-700-20K"};
    for (int i = 0; i < 4; ++i)
        if (aircraft == QLatin1String(kTypes[i]))
            return i;
    return -1;
}
}  // namespace

frmPanel::frmPanel(IPanelHost* host, QWidget* parent)
    : QWidget(parent, Qt::Window),
      host_(host),
      noFms_(std::make_unique<NoFms>()),
      agauges_(std::make_unique<AGaugeHost>()),
      presets_([this] { return static_cast<OleColor>(colours_.PanelGaugeColor); })
{
    fms_ = noFms_.get();
    InitLiveUpdate();
    setObjectName(QStringLiteral("frmPanel"));
    setWindowTitle(QStringLiteral("Panel"));
    const ClientGlobals& g = Globals();
    setGeometry(g.PanelLeft / kTwipsPerPixel, g.PanelTop / kTwipsPerPixel, g.PanelWidth / kTwipsPerPixel,
                g.PanelHeight / kTwipsPerPixel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    tick_ = new QTimer(this);
    tick_->setObjectName(QStringLiteral("PanelTick"));
    tick_->setTimerType(Qt::PreciseTimer);
    connect(tick_, &QTimer::timeout, this, [this] {
        // A tick brought by a record puts the interval back with half an
        // interval more: while records come at the server's pace, each one
        // brings its own tick rather than finding the timer's tick just gone
        // and waiting; when they stop, the timer ticks at its interval again.
        const int interval = Globals().PanelTickInterval;
        tick_->start(recordTick_ ? interval + interval / 2 : interval);
        recordTick_ = false;
        lastTick_.start();
        if (host_)
            host_->PanelTick();
    });
    ndMap_ = std::make_unique<PanelNdMap>(*this);
    InitNavData = [this](float range, int& symbols, int& lines) {
        symbols = 0;
        lines = -1;
        if (UserTridomo* nd = Gauge3D(QStringLiteral("ND")))
            ndMap_->InitGlassMap(*nd, range, ndMapOriginX_, ndMapOriginY_, symbols, lines);
    };
    CycleWaypoints = [this](int step) { ndMap_->CycleWaypoints(step); };
    commands_ = std::make_unique<PanelCommandSet>(*this);
    mouse_ = new PanelMouse(*this);
}

frmPanel::~frmPanel() { ForgetCdu(); }

void frmPanel::ForgetCdu()
{
    // The FMS lives for the whole run; this window's CDU does not.
    if (cdu_ && fms_)
        fms_->CduDisplayGone(cdu_);
    cdu_ = nullptr;
}

bool frmPanel::ServerConnected() const { return host_ && host_->LinkConnected(); }

void frmPanel::SetFmsLink(IFmsLink* fms) { fms_ = fms ? fms : noFms_.get(); }

void frmPanel::SetAGauges(std::unique_ptr<IAGauges> gauges)
{
    agauges_ = gauges ? std::move(gauges) : std::make_unique<AGaugeHost>();
}

void frmPanel::SetFMC(const QString& host)
{
    fmc_ = host;
    fmcShare_ = "\\\\" + host + "\\Vantrel\\FMS\\";
    fmcFile_ = "ND_" + host.toUpper();
    ndFile_ = "ND_" + QHostInfo::localHostName().toUpper();
}

void frmPanel::Report(const QString& tag, const QString& text)
{
    // The host's second status panel keeps the log too.
    if (host_)
        host_->SetStatusText(2, tag + text);
    else
        WriteLog(tag + text);
}

QWidget* frmPanel::Control(const QString& name, int index) const
{
    const auto it = arrays_.find(name);
    if (it == arrays_.end() || index < 0 || static_cast<size_t>(index) >= it->second.size())
        return nullptr;
    return it->second[static_cast<size_t>(index)];
}

int frmPanel::ControlCount(const QString& name) const
{
    const auto it = arrays_.find(name);
    return it == arrays_.end() ? 0 : static_cast<int>(it->second.size());
}

UserTridomo* frmPanel::Gauge3D(const QString& name, int index) const
{
    return qobject_cast<UserTridomo*>(Control(name, index));
}

int frmPanel::CheckValue(const QString& key) const
{
    const auto it = checks_.find(key);
    return it == checks_.end() ? 0 : it->second;
}

QWidget* frmPanel::LoadGaugeCopy(const QString& name, int index, GaugeType type)
{
    std::vector<QWidget*>& array = arrays_[name];
    if (array.size() <= static_cast<size_t>(index))
        array.resize(static_cast<size_t>(index) + 1, nullptr);
    QWidget*& slot = array[static_cast<size_t>(index)];
    if (!slot) {
        if (type == GaugeType::ThreeD) {
            auto* g = new UserTridomo(this);
            g->setObjectName(name);
            slot = g;
        } else {
            slot = agauges_->Create(name, index, this);
        }
        slot->setProperty("index", index);
        slot->hide();
        slot->setEnabled(false);
    }
    return slot;
}

bool frmPanel::Init3DGauge(UserTridomo* gauge, int index, const QString& mode)
{
    if (gauge->ControlInitialised())
        return true;
    const ClientGlobals& g = Globals();
    const QString file = gauge->objectName() + (index > 0 ? QString::number(index) : mode);
    try {
        gauge->SetControlID(static_cast<int16_t>(index - 1));
        gauge->SetVantrelPath(ProgramPaths::ProgramFolder());
        gauge->SetCockpitPath("Cockpits\\" + g.CockpitName + "\\" + GaugesFolder());
        gauge->SetQuadSize(2);
        gauge->SetRelativeResolution(2.0f);
        gauge->SetGaugeBorderStyle(ShowBorder);
        gauge->ReadIniFile(file);
    } catch (const RuntimeError& e) {
        // The control has told the user of a missing file; the panel names
        // it as well. The gauge stays out of the panel and the build goes on.
        if (e.Number() == ErrFileNotFound)
            MsgBox(GaugeFilePath(file) + " not found", MsgButtons::Ok, MsgIcon::Exclamation,
                   QStringLiteral("File error"));
        Report(QStringLiteral("Init panel: "), file + ".ini: " + e.Description());
        gauge->hide();
        gauge->setEnabled(false);
        return false;
    }
    gauge->setProperty("defFile", file);
    gauge->setEnabled(true);
    gauge->setVisible(true);
    SetTagOf(gauge, gauge->GaugeName());
    gauge->setToolTip(gauge->GaugeName());
    gauge->SetShowNames(host_ && host_->ShowGaugeNames());
    gauge->SetControlInitialised(true);
    return true;
}

// ---- Panel build ----------------------------------------------------------

QString PanelsSharingGauges(const QString& cockpitDir, const QString& panelFileName)
{
    QStringList others;
    const QStringList panels =
        QDir(cockpitDir).entryList({QStringLiteral("panel*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : panels) {
        const QString name = file.chopped(4);
        if (name.compare(panelFileName, Qt::CaseInsensitive) != 0 && name.right(1) == panelFileName.right(1))
            others << file;
    }
    return others.join(QStringLiteral(", "));
}

bool frmPanel::InitPanel()
{
    ClientGlobals& g = Globals();
    WriteLog(QStringLiteral("Init panel"));
    built_ = false;
    colours_.DefaultTextColor = 0x00FFFFFF;
    setWindowTitle("Panel: " + g.CockpitName + (g.LockControls > 0 ? " - Gauges are locked" : ""));
    if (g.NoBorder == 1)
        ToggleTitleBar(this);
    WaitCursor hourglass;
    colours_.LampOnColor = 0x0000FF00;
    colours_.LampCautionColor = 0x0040A2FF;
    colours_.LampWarningColor = 0x000000FF;
    colours_.LampOffColor = 0x00608080;
    SetNdRange(5);
    Efis().NdModeCode = 1;
    // Each build starts with the power on, the first ND mode and no fuel
    // selector; the fuel-flow dial divides by 1 until told otherwise. The
    // gauges are new, so their failures are told again, and the first
    // record is shown as it is, not reached by smoothing from the values
    // of before.
    state_.BatterySwitch = 1;
    state_.NdMode = 1;
    state_.NdRange = 5;
    state_.FuelSelectors = {};
    state_.SmoothingStarted = false;
    memory_.FuelFlowDivisor = 1;
    memory_.Reported.clear();
    memory_.RestartSmoothing();
    // The radios of this panel say again whether they show digits only.
    radioDigitsOnly_ = false;

    const QString path = QDir(g.CockpitDir).filePath(g.PanelFileName + ".ini");
    const PanelFile file = PanelFile::Load(ProgramPaths::ToLocalPath(path));
    for (const QString& problem : file.Problems())
        Report(QStringLiteral("Init panel: "), g.PanelFileName + ".ini " + problem);
    // A panel's gauges folder is named by the last character of the panel
    // file's name, so panel1 and panel11 edit the same gauges: kept, but said.
    const QString shared = PanelsSharingGauges(ProgramPaths::ToLocalPath(g.CockpitDir), g.PanelFileName);
    if (!shared.isEmpty())
        Report(QStringLiteral("Init panel: "), g.PanelFileName + ".ini shares its gauges folder with " + shared);

    if (host_) {
        host_->SetConversionMenuChecks(ConversionMenuItem(file.XRes, file.YRes));
        // A panel without a name keeps "No name" rather than a blank.
        host_->SetPanelName(QStringLiteral("No name"));
        if (!file.Name.isEmpty())
            host_->SetPanelName(file.Name);
    }
    if (file.Engines)
        g.EngineCount = *file.Engines;
    const int engines = g.EngineCount;

    for (const PanelKind& kind : PanelKinds()) {
        const QString key = QLatin1String(kind.key);
        const GaugeSwitch sw = file.Switch(key);
        checks_[key] = sw.check;
        if (sw.load)
            LoadKind(kind, engines);
        if (kind.special == KindSpecial::Nd)
            navModeFMS_ = false;
        if (key == QLatin1String("RTrimInd"))
            LoadCustoms(file);
    }
    LoadLabels(file);
    ApplyPanelSection(file);

    // Closing steps: the common colours, then every initialiser, collection
    // by collection. The colour the previous build applied outlives its
    // window.
    SetGaugeBackColors(g.PreviousGaugeBackColour, colours_.PanelGaugeColor);
    g.PreviousGaugeBackColour = LastAppliedGaugeColor = colours_.PanelGaugeColor;
    for (QWidget* w : Collection(PanelCollection::VB))
        InitVBControls(qobject_cast<QLabel*>(w));
    InitGlass(QString());
    InitAcf();
    InitNav();
    InitFuel();
    for (QWidget* w : Collection(PanelCollection::Misc))
        InitMisc(w);
    for (QWidget* w : Collection(PanelCollection::Eng))
        InitEng(w);
    for (QWidget* w : Collection(PanelCollection::Dig))
        InitDigitals(w);
    for (QWidget* w : Collection(PanelCollection::Tape))
        InitTapes(w);
    for (QWidget* w : Collection(PanelCollection::Radio))
        InitRadio(w);
    SetClockHands();
    // What the build gave each gauge beyond its file (the panel's colours,
    // its data items) is no change of the gauge: a save without one writes
    // the file it read. A gauge kept from the last build shows the next
    // record as it is, as a new one does.
    for (const auto& collection : collections_)
        for (QWidget* w : collection)
            if (auto* gauge = qobject_cast<UserTridomo*>(w)) {
                gauge->RestartNeedleSmoothing();
                gauge->MarkSaved();
            }
    built_ = true;
    RenderAllGauges();
    return true;
}

void frmPanel::LoadKind(const PanelKind& kind, int engines)
{
    const QString control = QLatin1String(kind.control);
    if (kind.type == GaugeType::ThreeD) {
        if (kind.special == KindSpecial::Cdu && !hasMaster_) {
            MsgBox(QStringLiteral("CDU not loaded due to missing FMC machine"), MsgButtons::Ok);
            return;
        }
        const int count = CopyCount(kind, engines);
        for (int i = 0; i < count; ++i) {
            auto* g = static_cast<UserTridomo*>(LoadGaugeCopy(control, i, GaugeType::ThreeD));
            const int index = kind.copies == GaugeCopies::One ? 0 : i + 1;
            const QString mode = kind.special == KindSpecial::Nd ? QStringLiteral("1") : QString();
            if (!Init3DGauge(g, index, mode))
                continue;
            Add(kind.collection, g);
            if (kind.special == KindSpecial::Pfd)
                SetUpPfd(g);
            else if (kind.special == KindSpecial::Nd)
                SetUpNd(g);
            else if (kind.special == KindSpecial::Cdu)
                SetUpCdu();
        }
        return;
    }

    // 2D kinds: all copies first, then each one named and started.
    const bool radio = kind.special == KindSpecial::Radio;
    const int first = radio ? kind.checkIndex : 0;
    const int last = radio ? kind.checkIndex : CopyCount(kind, engines) - 1;
    std::vector<QWidget*> boxes;
    for (int i = first; i <= last; ++i)
        boxes.push_back(LoadGaugeCopy(control, i, GaugeType::TwoD));
    for (size_t n = 0; n < boxes.size(); ++n) {
        QWidget* box = boxes[n];
        box->setProperty("array", kind.copies != GaugeCopies::One || radio);
        Add(kind.collection, box);
        box->setEnabled(true);
        box->setVisible(true);
        QString tag = QLatin1String(kind.tagText);
        if (kind.copies == GaugeCopies::PerEngine)
            tag += QString::number(n + 1);
        SetTagOf(box, tag);
        agauges_->SetStart(box, StartSteps(kind, box->property("index").toInt(), colours_));
        if (control == QLatin1String("GenAnn"))
            AutobrakeSetting = 1;
        box->setToolTip(tag);
    }
}

void frmPanel::LoadCustoms(const PanelFile& file)
{
    for (const PanelFile::Custom& c : file.Customs()) {
        checks_[QStringLiteral("Custom%1").arg(c.number)] = c.value.check;
        for (std::vector<float>& row : memory_.CustomNeedleSmooth)
            if (row.size() < static_cast<size_t>(c.number) + 1)
                row.resize(static_cast<size_t>(c.number) + 1, 0.0f);
        if (!c.value.load)
            continue;
        auto* g = static_cast<UserTridomo*>(LoadGaugeCopy(QStringLiteral("Custom"), c.number - 1, GaugeType::ThreeD));
        if (Init3DGauge(g, c.number, QString()))
            Add(PanelCollection::Fuel, g);
    }
}

void frmPanel::LoadLabels(const PanelFile& file)
{
    const auto load = [this](const QString& name, int index, const QString& tag, bool tip) {
        std::vector<QWidget*>& array = arrays_[name];
        if (array.size() <= static_cast<size_t>(index))
            array.resize(static_cast<size_t>(index) + 1, nullptr);
        QWidget*& slot = array[static_cast<size_t>(index)];
        if (!slot) {
            auto* label = new QLabel(this);
            label->setObjectName(name);
            // Texts of label files are shown as they stand, never as markup.
            label->setTextFormat(Qt::PlainText);
            label->setProperty("index", index);
            label->setProperty("array", true);
            slot = label;
        }
        Add(PanelCollection::VB, slot);
        slot->setEnabled(true);
        slot->setVisible(true);
        SetTagOf(slot, tag);
        if (tip)
            slot->setToolTip(tag);
        return slot;
    };
    const std::vector<QString>& fixed = FixedLabelCaptions();
    for (size_t i = 0; i < file.FixedLabels.size() && i < fixed.size(); ++i) {
        checks_[QStringLiteral("MfdLabel%1").arg(i + 1)] = file.FixedLabels[i].check;
        if (file.FixedLabels[i].load)
            load(QStringLiteral("MfdLabel"), static_cast<int>(i), fixed[i], true);
    }
    const std::vector<QString>& active = ActiveLabelCaptions();
    for (size_t i = 0; i < file.ActiveLabels.size() && i < active.size(); ++i) {
        checks_[QStringLiteral("MfdActiveLbl%1").arg(i + 1)] = file.ActiveLabels[i].check;
        if (file.ActiveLabels[i].load) {
            load(QStringLiteral("MfdActiveLbl"), static_cast<int>(i), active[i], true);
            load(QStringLiteral("MfdActiveVal"), static_cast<int>(i), active[i], true);
        }
    }
    for (size_t i = 0; i < file.CustomLabels.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        checks_[QStringLiteral("CustomLbl%1").arg(n)] = file.CustomLabels[i].check;
        if (!file.CustomLabels[i].load)
            continue;
        const QString caption = QStringLiteral("Custom label %1").arg(n);
        load(QStringLiteral("CustomLbl"), n - 1, n == 1 ? QStringLiteral("CustomLbl1") : caption, true);
        load(QStringLiteral("CustomVal"), n - 1, caption, false);
    }
}

void frmPanel::ApplyPanelSection(const PanelFile& file)
{
    const ColourPresets& presets = Presets();
    colours_.PanelBackColor =
        SelectColour(file.PanelColor, presets.PanelDayColours.data(), presets.PanelDayColours.size());
    colours_.PanelFrameColor =
        SelectColour(file.FrameColor, presets.FrameDayColours.data(), presets.FrameDayColours.size());
    colours_.PanelGaugeColor =
        SelectColour(file.GaugeColor, presets.GaugeDayColours.data(), presets.GaugeDayColours.size());
    QPalette p = palette();
    p.setColor(QPalette::Window, Colour(colours_.PanelBackColor));
    const ClientGlobals& g = Globals();
    const QString frame = QDir(g.CockpitDir).filePath("frame" + g.PanelFileName.right(1) + ".bmp");
    if (file.FrameBitmap == 1 && QFileInfo::exists(ProgramPaths::ToLocalPath(frame))) {
        const QPixmap picture(ProgramPaths::ToLocalPath(frame));
        if (!picture.isNull())
            p.setBrush(QPalette::Window, QBrush(picture));
    }
    setPalette(p);
    checks_[QStringLiteral("FrameBitmap")] = file.FrameBitmap;
    FrameOn = file.FrameOn;
    if (file.ShowBorder)
        ShowBorder = *file.ShowBorder;
    BlackCockpit = file.BlackCockpit;
    CommonChoice.BackColours = file.CommonBackColours == 1;
    CommonChoice.FrameColours = file.CommonFrameColours == 1;
    CommonChoice.Border = ShowBorder == 1;
    CommonChoice.ShowBorder = ShowBorder;
    CommonChoice.FrameOn = FrameOn == 1;
    CommonChoice.GaugeColour = colours_.PanelGaugeColor;
    CommonChoice.FrameColour = colours_.PanelFrameColor;
    dayPanelColour_ = colours_.PanelBackColor;
    dayFrameColour_ = colours_.PanelFrameColor;
}

void frmPanel::SetUpPfd(UserTridomo* pfd)
{
    try {
        for (int bug = 4; bug <= 16; ++bug) {
            pfd->SetBugID(static_cast<int16_t>(bug));
            pfd->SetBugOn(false);
            pfd->SetBugValue(0);
        }
        const std::pair<int, bool> tics[] = {{44, true}, {45, false}, {41, true}, {43, true}};
        for (const auto& [tic, on] : tics) {
            pfd->SetTicID(static_cast<int16_t>(tic));
            pfd->SetTicON(on);
        }
        pfd->SetIconID(3);
        pfd->SetIconOn(true);
        for (int caption : {9, 10, 11, 28, 29, 14, 26, 27}) {
            pfd->SetCaptionID(static_cast<int16_t>(caption));
            pfd->SetCaption(QString());
        }
    } catch (const RuntimeError& e) {
        Report(QStringLiteral("Init panel: "), "PFD: " + e.Description());
    }
}

void frmPanel::SetUpNd(UserTridomo* nd)
{
    nd->SetModeId(QStringLiteral("1"));
    QString shown = QStringLiteral("1");
    if (nd->CodeBase() == QLatin1String("Collins")) {
        SwitchMode(QStringLiteral("4"));
        shown = QStringLiteral("4");
    }
    nd->SetModeId(GetNdModeCode());
    // The other cockpits follow the mode this ND shows.
    if (host_)
        host_->WriteMasterFile(QStringLiteral("NDMODE"), shown);
}

void frmPanel::SetUpCdu()
{
    UserTridomo* cdu = Gauge3D(QStringLiteral("CDU"));
    cdu_ = cdu;
    if (!fms_->IsInitialised()) {
        fms_->ConfigFms(false);
        if (host_)
            host_->CheckFmsType(FmsTypeItem(fms_->Aircraft()));
        fms_->SetCduDisplay(cdu);
        fms_->Initialise(true);
    } else {
        // A rebuilt panel has a new CDU: the running FMS writes to it.
        fms_->SetCduDisplay(cdu);
        fms_->Initialise(false);
    }
    navModeFMS_ = true;
}

void frmPanel::SetClockHands()
{
    UserTridomo* clock = Gauge3D(QStringLiteral("Clock1"));
    if (!clock || !clock->isEnabled())
        return;
    try {
        const ClientGlobals& g = Globals();
        clock->SetNeedleID(0);
        clock->SetNeedleValue(clock->NeedleScalar() * g.TimeHours * 0.2);
        clock->SetNeedleID(1);
        clock->SetNeedleValue(clock->NeedleScalar() * g.TimeMinutes);
    } catch (const RuntimeError& e) {
        Report(QStringLiteral("Init Acf: "), e.Description());
    }
}

// ---- 3D gauge placement ---------------------------------------------------

QString frmPanel::GaugeFilePath(const QString& fileName) const
{
    return ProgramPaths::ToLocalPath(QDir(Globals().CockpitDir).filePath(GaugesFolder() + "/" + fileName + ".ini"));
}

bool frmPanel::PlaceAndBuild(UserTridomo* gauge, const QString& fileName, bool frameColour, QString& error,
                             const std::function<void()>& setUp)
{
    const QString path = GaugeFilePath(fileName);
    if (!QFileInfo::exists(path)) {
        MsgBox(path + " not found", MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"));
        gauge->hide();
        gauge->setEnabled(false);
        error = path + " not found";
        return false;
    }
    try {
        if (frameColour)
            gauge->SetFrameColor(colours_.PanelFrameColor);
        GaugePlacement p;
        if (!GaugePlacement::Read(path, p, error))
            return false;
        gauge->SetAspectRatio(p.AspectRatio);
        gauge->setGeometry(Pixels(p.Left), Pixels(p.Top), Pixels(p.Width), Pixels(p.Height));
        gauge->SetDirectionX(static_cast<int16_t>(p.DirectionX));
        gauge->SetDirectionY(static_cast<int16_t>(p.DirectionY));
        gauge->SetControlTop(static_cast<int16_t>(gauge->y()));
        gauge->SetControlLeft(static_cast<int16_t>(gauge->x()));
        gauge->SetControlHeight(static_cast<int16_t>(gauge->height()));
        gauge->SetControlWidth(static_cast<int16_t>(gauge->width()));
        gauge->SetRenderHeight(static_cast<int16_t>(p.RenderSide));
        gauge->SetRenderWidth(static_cast<int16_t>(p.RenderSide));
        if (setUp)
            setUp();
        gauge->setProperty("built", false);
        gauge->Initialise();
        gauge->InitScale();
        gauge->setProperty("built", true);
    } catch (const RuntimeError& e) {
        error = e.Description();
        return false;
    }
    return true;
}

void frmPanel::InitGlass(const QString& controlname)
{
    for (QWidget* w : Collection(PanelCollection::Glass)) {
        auto* g = qobject_cast<UserTridomo*>(w);
        if (!g || !g->isEnabled())
            continue;
        const QString name = g->objectName();
        const QString file = name == QLatin1String("ND") ? "ND" + g->ModeId() : name;
        const auto setUp = [&] {
            if (controlname == QLatin1String("ND")) {
                if (g->HasNavMap())
                    MapSetUp(g);
                return;
            }
            if (!controlname.isEmpty())
                return;
            if (name == QLatin1String("PFD")) {
                if (g->Family() == QLatin1String("Boeing")) {
                    g->SetIconID(g->Icons() < 10 ? 1 : 10);
                    g->SetIconOn(false);
                }
                for (int tic : {20, 21}) {
                    g->SetTicID(static_cast<int16_t>(tic));
                    for (int label : {0, 5, 10, 15})
                        g->SetLabelValue(Variant::FromInteger(static_cast<int16_t>(label)), QStringLiteral("00"));
                }
            } else if (name == QLatin1String("ND") && g->HasNavMap()) {
                MapSetUp(g);
            }
        };
        QString error;
        // One gauge that fails leaves the others to be built.
        if (!PlaceAndBuild(g, file, false, error, setUp))
            Report(QStringLiteral("Init Glass: "), error);
    }
}

void frmPanel::MapSetUp(UserTridomo* nd)
{
    nd->InitData();
    ndMapFactor_ = NdModes::MapFactor(nd->DispType(), nd->Mode());
    ndMapRadius_ = NdModes::MapRadius(NdRange(), ndMapFactor_, nd->DispType());
    nd->SetScaleID(0);
    ndMapOriginX_ = 19 + nd->ScaleOriginX();
    ndMapOriginY_ = 19 - nd->ScaleOriginY();
    int symbols = 0, lines = 0;
    if (InitNavData)
        InitNavData(ndMapRadius_, symbols, lines);
}

void frmPanel::InitAcfGauge(UserTridomo* g)
{
    if (!g || !g->isEnabled())
        return;
    const auto setUp = [&] {
        if (g->objectName() == QLatin1String("Asi")) {
            // An indicator without the TAS or Mach window has no icon for it.
            for (int icon = 0; icon < 2; ++icon) {
                AsiWindowState[icon] = 0;
                if (icon < g->Icons()) {
                    g->SetIconID(static_cast<int16_t>(icon));
                    AsiWindowState[icon] = g->IconOn() ? 1 : 0;
                }
            }
        }
    };
    QString error;
    if (!PlaceAndBuild(g, g->property("defFile").toString(), true, error, setUp))
        Report(QStringLiteral("Init Acf: "), error);
}

void frmPanel::InitAcf()
{
    for (QWidget* w : Collection(PanelCollection::Acf))
        InitAcfGauge(qobject_cast<UserTridomo*>(w));
}

void frmPanel::InitNav()
{
    for (QWidget* w : Collection(PanelCollection::Nav)) {
        auto* g = qobject_cast<UserTridomo*>(w);
        if (!g || !g->isEnabled())
            continue;
        const QString file = g->property("defFile").toString();
        const auto setUp = [&] {
            if (g->objectName() == QLatin1String("HSInd")) {
                IniDocument doc;
                doc.Load(GaugeFilePath(file));
                HsiTimeToGo = doc.Get(QStringLiteral("Caption2"), QStringLiteral("Caption")) == QLatin1String("TTG");
            }
        };
        QString error;
        if (!PlaceAndBuild(g, file, true, error, setUp))
            Report(QStringLiteral("Init Nav: "), error);
    }
}

void frmPanel::InitFuel()
{
    for (QWidget* w : Collection(PanelCollection::Fuel)) {
        auto* g = qobject_cast<UserTridomo*>(w);
        if (!g || !g->isEnabled())
            continue;
        QString error;
        if (!PlaceAndBuild(g, g->property("defFile").toString(), true, error, {}))
            Report(QStringLiteral("Init Fuel: "), error);
    }
}

void frmPanel::InitEng(QWidget* gauge)
{
    const QString name = gauge->objectName();
    if (name == QLatin1String("EngInd") || name == QLatin1String("EngAnn")) {
        InitEngIndicators(gauge);
        return;
    }
    auto* g = qobject_cast<UserTridomo*>(gauge);
    if (!g || !g->isEnabled())
        return;
    QString error;
    if (!PlaceAndBuild(g, g->property("defFile").toString(), true, error, {}))
        Report(QStringLiteral("Init Eng: "), error);
}

void frmPanel::RemoveElements(UserTridomo* g, bool switchOn)
{
    try {
        for (int i = 0; i < g->Captions(); ++i) {
            g->SetCaptionID(static_cast<int16_t>(i));
            g->SetCaptionOn(switchOn);
        }
        for (int i = 0; i < g->tics(); ++i) {
            g->SetTicID(static_cast<int16_t>(i));
            g->SetTicON(switchOn);
        }
        for (int i = 0; i < g->Annulars(); ++i) {
            g->SetAnnularID(static_cast<int16_t>(i));
            g->SetAnnularOn(switchOn);
        }
        const QString name = g->objectName();
        if (name == QLatin1String("Asi")) {
            // The TAS and Mach windows follow their own switches.
            const struct {
                int icon, first, second, state;
            } windows[] = {{1, 3, 4, AsiWindowState[1]}, {0, 1, 2, AsiWindowState[0]}};
            // An indicator without these windows has nothing to show.
            for (const auto& w : windows) {
                if (w.icon >= g->Icons())
                    continue;
                g->SetIconID(static_cast<int16_t>(w.icon));
                g->SetIconOn(w.state == 1);
                for (int c : {w.first, w.second}) {
                    g->SetCaptionID(static_cast<int16_t>(c));
                    g->SetCaptionOn(w.state == 1);
                }
            }
        } else if (name == QLatin1String("Alti")) {
            g->SetCaptionID(0);
            g->SetCaptionOn(true);
        }
    } catch (const RuntimeError& e) {
        Report(QStringLiteral("Rem Elements: "), e.Description());
    }
}

// ---- ND modes ---------------------------------------------------------------

QString frmPanel::GetNdModeCode() const
{
    const UserTridomo* nd = Gauge3D(QStringLiteral("ND"));
    if (!nd)
        return {};
    return NdModes::ModeCode(nd->DispType(), nd->Mode());
}

void frmPanel::SwitchMode(const QString& requested)
{
    // The code names a gauge file: only "1" to "7" may.
    const QString mode = NdModeText::Parse(requested);
    if (mode.isEmpty()) {
        QString shown = requested.left(16);
        shown.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        Report(QStringLiteral("SwitchMode: "), "no ND mode: " + shown);
        return;
    }
    for (QWidget* w : Collection(PanelCollection::Glass)) {
        auto* nd = qobject_cast<UserTridomo*>(w);
        if (!nd || nd->objectName() != QLatin1String("ND"))
            continue;
        nd->SetControlInitialised(false);
        if (Init3DGauge(nd, 0, mode)) {
            // The placement reads the file of the mode just loaded.
            nd->SetModeId(mode);
            InitGlass(QStringLiteral("ND"));
            if (ServerConnected() && nd->CodeBase() == QLatin1String("Boeing") && CycleWaypoints)
                CycleWaypoints(0);
        }
        break;
    }
    if (host_)
        host_->WriteMasterFile(QStringLiteral("NDMODE"), mode);
}

// ---- 2D boxes and labels ----------------------------------------------------

QString frmPanel::BoxFilePath(QWidget* box) const
{
    QString name = box->objectName();
    if (box->property("array").toBool())
        name += QString::number(box->property("index").toInt() + 1);
    return ProgramPaths::ToLocalPath(QDir(Globals().CockpitDir).filePath(GaugesFolder() + "/" + name + ".cfg"));
}

bool frmPanel::ReadBoxFile(QWidget* box, QByteArray& bytes)
{
    const QString path = BoxFilePath(box);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // One missing file leaves its box out; the rest of the panel builds.
        MsgBox(path + " not found", MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"));
        box->hide();
        box->setEnabled(false);
        return false;
    }
    bytes = f.read(1024 * 1024);
    return true;
}

void frmPanel::InitEngIndicators(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    const ReadoutSettings s = ReadoutSettings::ParseIndicator(bytes);
    const QString refused = agauges_->ApplyIndicator(box, s, colours_);
    if (!s.PictureRefused.isEmpty())
        Report(QStringLiteral("Init EngInd: "),
               "BmpFile: " + s.PictureRefused + " is not a picture of the image folders");
    if (!refused.isEmpty() || !s.Error.isEmpty())
        Report(QStringLiteral("Init EngInd: "), refused.isEmpty() ? s.Error : refused);
}

void frmPanel::InitDigitals(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    const ReadoutSettings s = ReadoutSettings::ParseReadout(bytes, agauges_->Fonts(box));
    const QString refused = agauges_->ApplyReadout(box, s, colours_);
    if (!s.PictureRefused.isEmpty())
        Report(QStringLiteral("Init Dig: "), "BmpFile: " + s.PictureRefused + " is not a picture of the image folders");
    if (!refused.isEmpty() || !s.Error.isEmpty())
        Report(QStringLiteral("Init Dig: "), refused.isEmpty() ? s.Error : refused);
}

void frmPanel::InitTapes(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    static const QStringList engineTapes = {"tpEPR", "tpN1", "tpN2", "tpEGT"};
    const TapeSettings s = TapeSettings::Parse(bytes, engineTapes.contains(box->objectName()), agauges_->Fonts(box));
    const QString refused = agauges_->ApplyTape(box, s, colours_);
    if (!refused.isEmpty() || !s.Error.isEmpty())
        Report(QStringLiteral("Init Tapes: "), refused.isEmpty() ? s.Error : refused);
}

void frmPanel::InitMisc(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    const MiscSettings s = MiscSettings::Parse(bytes, box->objectName(), agauges_->Fonts(box));
    const QString refused = agauges_->ApplyMisc(box, s, colours_);
    if (!refused.isEmpty() || !s.Error.isEmpty())
        Report(QStringLiteral("Init Misc: "), refused.isEmpty() ? s.Error : refused);
}

void frmPanel::InitRadio(QWidget* box)
{
    QByteArray bytes;
    if (!ReadBoxFile(box, bytes))
        return;
    const RadioSettings s = RadioSettings::Parse(bytes, agauges_->Fonts(box));
    const QString refused = agauges_->ApplyRadio(box, s, colours_);
    // The normal layout takes its height from the width; the file's height
    // is the box's own (its digits-only height), which the savers keep as
    // long as the box stands at the height its layout gave it.
    box->setProperty("fileHeight", s.Height ? QVariant(double(*s.Height)) : QVariant());
    box->setProperty("layoutHeight", box->height());
    const QString tag = box->property("Tag").toString();
    // The marker lamps and the jet frequency display have no digits-only
    // layout; any other box that has it turns the panel's flag on.
    if (s.DigitsOnly && *s.DigitsOnly == 1 && tag != QLatin1String("Markers") &&
        tag != QLatin1String("Jet frequency display"))
        radioDigitsOnly_ = true;
    if (s.Offset && refused.isEmpty()) {
        radioOffset_ = s.RadioOffset();
        box->setProperty("radioOffset", radioOffset_);  // each radio saves its own
    }
    if (!refused.isEmpty() || !s.Error.isEmpty()) {
        Report(QStringLiteral("Init Radio: "), refused.isEmpty() ? s.Error : refused);
        return;
    }
    // Whichever box was set up, the standby frequencies start from these.
    static constexpr std::pair<int, float> standby[] = {
        {9, 119.0f}, {10, 109.0f}, {11, 108.0f}, {12, 201.0f}, {17, 119.0f}};
    for (const auto& [entry, frequency] : standby)
        radioFrequencies_[size_t(entry)] = frequency;
}

void frmPanel::InitVBControls(QLabel* label)
{
    if (!label)
        return;
    QByteArray bytes;
    if (!ReadBoxFile(label, bytes))
        return;
    const LabelSettings s = LabelSettings::Parse(bytes);
    const auto px = [](float v) { return std::isfinite(v) ? Pixels(v) : 0; };
    if (s.Tag)
        SetTagOf(label, *s.Tag);
    QRect r = label->geometry();
    if (s.Top)
        r.moveTop(px(*s.Top));
    if (s.Left)
        r.moveLeft(px(*s.Left));
    if (s.Height)
        r.setHeight(px(*s.Height));
    if (s.Width)
        r.setWidth(px(*s.Width));
    label->setGeometry(r);
    QFont font = label->font();
    if (s.Font) {
        font.setFamily(s.Font->Name);
        if (s.Font->Size > 0 && s.Font->Size < 1000)
            font.setPointSizeF(s.Font->Size);
        font.setBold(s.Font->Bold);
        font.setItalic(s.Font->Italic);
        font.setStrikeOut(s.Font->Strikethru);
        font.setUnderline(s.Font->Underline);
    } else if (s.FontSize && *s.FontSize > 0 && *s.FontSize < 1000) {
        font.setPointSizeF(*s.FontSize);
    }
    label->setFont(font);
    QPalette p = label->palette();
    if (s.ForeColor)
        p.setColor(QPalette::WindowText, Colour(*s.ForeColor));
    if (s.BackColor) {
        p.setColor(QPalette::Window, Colour(*s.BackColor));
        label->setAutoFillBackground(true);
    }
    label->setPalette(p);
    if (s.Caption)
        label->setText(*s.Caption);
    // An empty pair takes back a pair the label showed, but leaves the tag
    // the build gave it as its tool tip.
    if (s.ActiveColor && (!s.ActiveColor->isEmpty() || LabelColourPair::IsPair(label->toolTip())))
        label->setToolTip(*s.ActiveColor);
    if (!s.Error.isEmpty())
        Report(QStringLiteral("Init VBC: "), s.Error);
}

// ---- Tick and lifecycle -----------------------------------------------------

void frmPanel::Unload()
{
    ClientGlobals& g = Globals();
    const QRect r = geometry();
    g.PanelWidth = r.width() * kTwipsPerPixel;
    g.PanelHeight = r.height() * kTwipsPerPixel;
    g.PanelTop = r.top() * kTwipsPerPixel;
    g.PanelLeft = r.left() * kTwipsPerPixel;
    tick_->stop();
    ForgetCdu();
    for (QWidget* w : Collection(PanelCollection::Acf)) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    for (auto& c : collections_)
        c.clear();
    unloading_ = true;
    close();
    deleteLater();
}

void frmPanel::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    // The user's close box ends the program the short way.
    event->ignore();
    if (host_)
        QTimer::singleShot(0, this, [host = host_] { host->QuitDirectly(); });
}

void frmPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    StartTick();
    keyPreview_ = Globals().KeyCommandsOn == 1;
}

void frmPanel::StartTick()
{
    // A configuration reply starts the tick again: the link is back.
    liveTold_.clear();
    recordTick_ = false;
    tick_->start(Globals().PanelTickInterval);
}

void frmPanel::StopTick() { tick_->stop(); }

void frmPanel::RecordArrived()
{
    if (!tick_->isActive())
        return;
    // The tick is queued rather than run here, so it stays a message of its
    // own after the socket's. A record at the pace this client asked the
    // server for is ticked at once, even where that pace is faster than the
    // panel's own interval; faster records than either wait.
    const ClientGlobals& g = Globals();
    const qint64 interval = std::clamp<qint64>(g.TalkToFsInterval, 1, g.PanelTickInterval);
    const qint64 since = lastTick_.isValid() ? lastTick_.elapsed() : interval;
    tick_->start(TickDelayForRecord(since, interval));
    recordTick_ = true;
}

void frmPanel::ShowNoData(bool noData)
{
    if (!noData) {
        if (noDataMark_)
            noDataMark_->hide();
        return;
    }
    if (!noDataMark_)
        noDataMark_ = new NoDataMark(this);
    noDataMark_->setGeometry(rect());
    noDataMark_->raise();
    noDataMark_->show();
}

bool frmPanel::NoDataShown() const { return noDataMark_ && !noDataMark_->isHidden(); }

int frmPanel::TickDelayForRecord(qint64 sinceLastTickMs, qint64 intervalMs)
{
    const qint64 soonest = intervalMs - intervalMs / 4;
    return static_cast<int>(std::clamp<qint64>(soonest - sinceLastTickMs, 0, soonest));
}

bool frmPanel::TickRunning() const { return tick_->isActive(); }
