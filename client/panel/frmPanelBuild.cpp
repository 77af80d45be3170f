// The panel build: InitPanel reads the panel file, loads every gauge kind it
// enables, applies its [Panel] section and runs the closing initialisers.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include "client/panel/BoxStart.h"
#include "client/panel/IAGauges.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelCommandSet.h"
#include "client/panel/PanelFile.h"
#include "client/panel/TitleBar.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmPanelParts.h"
#include "client/state/ClientGlobals.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/control/UserTridomo.h"

using namespace PanelParts;

namespace {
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

int FmsTypeItem(const QString& aircraft)
{
    static const char* const kTypes[] = {"737-300", "737-400", "737-700-24K", "737-700-20K"};
    for (int i = 0; i < 4; ++i)
        if (aircraft == QLatin1String(kTypes[i]))
            return i;
    return -1;
}
}  // namespace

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
    InitCollections(/*withReadoutsAndTapes=*/true);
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

void frmPanel::InitCollections(bool withReadoutsAndTapes)
{
    InitAcf();
    InitNav();
    InitFuel();
    // Every box of a collection, not only the one chosen for editing.
    for (QWidget* w : Collection(PanelCollection::Misc))
        InitMisc(w);
    for (QWidget* w : Collection(PanelCollection::Eng))
        InitEng(w);
    if (withReadoutsAndTapes) {
        for (QWidget* w : Collection(PanelCollection::Dig))
            InitDigitals(w);
        for (QWidget* w : Collection(PanelCollection::Tape))
            InitTapes(w);
    }
    for (QWidget* w : Collection(PanelCollection::Radio))
        InitRadio(w);
}

void frmPanel::LoadKind(const PanelKind& kind, int engines)
{
    const QString control = QLatin1String(kind.control);
    if (kind.type == GaugeType::ThreeD) {
        if (kind.special == KindSpecial::Cdu && !hasMaster_) {
            if (!host_ || !host_->MasterShareSilent())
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
        // The set-up reads the master's folder: one that does not answer
        // leaves the CDU blank until the panel is built again.
        if (host_ && !host_->MasterShareAnswers()) {
            navModeFMS_ = true;
            return;
        }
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
