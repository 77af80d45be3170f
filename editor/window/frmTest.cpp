#include "editor/window/frmTest.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>
#include "common/classic/RuntimeError.h"
#include "common/ini/clsIniRw.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "editor/core/GaugeSizing.h"
#include "editor/core/Stagger.h"
#include "editor/window/frmInput.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/control/UserTridomo.h"

namespace {

frmTest* g_instance = nullptr;
const QString kTitle = QStringLiteral("Mervale");

int Px(double twips) { return GaugeSizing::RoundEven(twips / GaugeSizing::kTwipsPerPixel); }

// The hourglass for the length of a block.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

frmTest::frmTest(const QString& programFolder, std::function<void()> endProgram, FrameCounter::Clock clock)
    : folders_(programFolder), endProgram_(std::move(endProgram)), frames_(std::move(clock))
{
    g_instance = this;
    if (!endProgram_)
        endProgram_ = [] { QCoreApplication::exit(0); };
    setObjectName(QStringLiteral("frmTest"));
    setWindowTitle(QStringLiteral("Kordex - Gauge Editor"));
    // 12810 x 12180 twips, fixed border.
    setFixedSize(Px(12810), Px(12180));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

    UC3D = new UserTridomo(this);
    UC3D->setObjectName(QStringLiteral("UC3D"));
    SizeControl(7680, 7680);

    SliderX = new QSlider(Qt::Horizontal, this);
    SliderY = new QSlider(Qt::Vertical, this);
    for (QSlider* s : {SliderX, SliderY}) {
        s->setRange(-100, 100);
        s->setValue(0);
    }
    // The minimum at the top, as the classic vertical slider had it.
    SliderY->setInvertedAppearance(true);
    SliderX->setFixedHeight(Px(420));
    SliderY->setFixedWidth(Px(420));
    connect(SliderX, &QSlider::valueChanged, this, &frmTest::SliderX_Change);
    connect(SliderY, &QSlider::valueChanged, this, &frmTest::SliderY_Change);

    const int row1 = Px(10800);
    const int row2 = Px(11280);
    const int row3 = Px(11700);
    cboDir = new QComboBox(this);
    cboDir->setToolTip(QStringLiteral("When disconnected, change a/c"));
    cboDir->setGeometry(Px(120), row1, Px(3000), Px(315));
    cboSub = new QComboBox(this);
    cboSub->setToolTip(QStringLiteral("Change panel"));
    cboSub->setGeometry(Px(120), row2, Px(3000), Px(315));
    cboGauges = new QComboBox(this);
    cboGauges->setEditable(true);
    cboGauges->setInsertPolicy(QComboBox::NoInsert);
    cboGauges->setGeometry(Px(3240), row1, Px(3000), Px(315));
    connect(cboDir, &QComboBox::activated, this, &frmTest::cboDir_Click);
    connect(cboSub, &QComboBox::activated, this, &frmTest::cboSub_Click);
    connect(cboGauges, &QComboBox::activated, this, &frmTest::cboGauges_Click);
    lblSaved = new QLabel(this);
    lblSaved->setObjectName(QStringLiteral("lblSaved"));
    lblSaved->setGeometry(Px(3240), row2, Px(3120), Px(315));

    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        l->move(x, y);
    };
    label(QStringLiteral("Cam X"), Px(10200), Px(7800));
    label(QStringLiteral("Cam Y"), Px(10200), Px(8280));
    txtX = new QLineEdit(QStringLiteral("0"), this);
    txtY = new QLineEdit(QStringLiteral("0"), this);
    txtX->setGeometry(Px(11000), Px(7800), Px(1200), Px(315));
    txtY->setGeometry(Px(11000), Px(8280), Px(1200), Px(315));
    chkTransp = new QCheckBox(QStringLiteral("Labels transparant"), this);
    chkTransp->setGeometry(Px(6480), row1, Px(2800), Px(315));
    chkNonlin = new QCheckBox(QStringLiteral("Draw non-lin tics"), this);
    chkNonlin->setGeometry(Px(6480), row2, Px(2800), Px(315));

    label(QStringLiteral("FPS"), Px(120), row3 + 4);
    Text1 = new QLineEdit(QStringLiteral("0"), this);
    Text1->setReadOnly(true);
    Text1->setGeometry(Px(720), row3, Px(900), Px(360));
    int x = Px(1800);
    auto button = [this, &x, row3](const QString& text, void (frmTest::*handler)()) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(x, row3, Px(1500), Px(360));
        x += Px(1620);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    button(QStringLiteral("Reset"), &frmTest::Command3_Click);
    button(QStringLiteral("Stagger..."), &frmTest::cmdStagger_Click);
    button(QStringLiteral("Small"), &frmTest::Command4_Click);
    button(QStringLiteral("Default"), &frmTest::Command5_Click);
    cmdSave = button(QStringLiteral("Save"), &frmTest::cmdSave_Click);
    cmdSave->setDefault(true);
    cmdSave->setAutoDefault(true);
    button(QStringLiteral("Exit"), &frmTest::Command1_Click);
    PlaceSliders();

    renderTimer_.setInterval(0);
    connect(&renderTimer_, &QTimer::timeout, this, &frmTest::RenderRound);
}

frmTest::~frmTest()
{
    if (editDialog.close)
        editDialog.close();
    if (g_instance == this)
        g_instance = nullptr;
}

frmTest* frmTest::Instance() { return g_instance; }

void frmTest::Warn(const QString& text) { MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, kTitle, this); }

void frmTest::Start()
{
    move(x(), Px(1500));
    ControlState state;
    QString fault;
    const ControlCfg::Result read =
        ControlCfg::Read(folders_.ProgramFolder() + QStringLiteral("/Control.cfg"), &state, &fault);
    if (read != ControlCfg::Result::Read) {
        WriteLog(QStringLiteral("Control.cfg %1: starting on the first cockpit, panel and gauge").arg(fault));
        if (read == ControlCfg::Result::BadName)
            Warn(QStringLiteral("Control.cfg %1; starting on the first cockpit, panel and gauge.").arg(fault));
        // A file far larger than any Control.cfg is no state of this editor:
        // it stays on the disk as it is, and this run's state is not saved.
        keepControlCfg_ = read == ControlCfg::Result::TooLarge;
        if (keepControlCfg_)
            Warn(QStringLiteral("Control.cfg %1; starting on the first cockpit, panel and gauge. The file is kept "
                                "as it is, and this session's choices are not saved in it.")
                     .arg(fault));
        state = ControlState{};
        const QStringList cockpits = folders_.Cockpits();
        if (!cockpits.isEmpty()) {
            state.cockpit = cockpits.first();
            const QStringList panels = folders_.PanelEntries(state.cockpit);
            if (!panels.isEmpty())
                state.panelEntry = panels.first();
        }
    }
    CpDir = state.cockpit;
    PanDir = state.PanelDir();
    gauge = state.gauge;
    tabje = state.tab;
    RememberedIds = state.ids;
    GDir = EditorFolders::GaugeFolderOf(PanDir);

    // A remembered cockpit that is gone: the first cockpit folder, never a
    // file that happens to be listed first.
    if (!CpDir.isEmpty() && !QFileInfo(folders_.ProgramFolder() + QStringLiteral("/Cockpits/") + CpDir).isDir()) {
        const QStringList cockpits = folders_.Cockpits();
        CpDir = cockpits.isEmpty() ? QString() : cockpits.first();
    }
    UC3D->SetControlID(0);
    UC3D->SetVantrelPath(folders_.ProgramFolder());
    SetCockpitPath();
    UC3D->SetShowNames(false);
    SetDirlist();
    chkTransp->setChecked(state.transparent != 0);
    Renew();
}

void frmTest::SetCockpitPath()
{
    UC3D->SetCockpitPath(QStringLiteral("Cockpits\\") + CpDir + QLatin1Char('\\') + GDir);
}

void frmTest::SetDirlist()
{
    cboDir->clear();
    const QStringList cockpits = folders_.Cockpits();
    cboDir->addItems(cockpits);
    int found = -1;
    for (int i = 0; i < cockpits.size(); ++i)
        if (cockpits[i].compare(CpDir, Qt::CaseInsensitive) == 0)
            found = i;
    if (found < 0) {
        cboDir->setCurrentIndex(cockpits.isEmpty() ? -1 : 0);
        Warn(QStringLiteral("Aircraft requested by Kordex does not exist in Vantrel"));
    } else {
        cboDir->setCurrentIndex(found);
    }
    FillSublist();
    FillGaugeList();
    SelectRememberedGauge();
}

void frmTest::FillSublist()
{
    cboSub->clear();
    const QStringList entries = folders_.PanelEntries(cboDir->currentText());
    cboSub->addItems(entries);
    int found = -1;
    for (int i = 0; i < entries.size(); ++i) {
        const QString name = entries[i].left(entries[i].indexOf(QStringLiteral(" - ")));
        if (name.compare(PanDir, Qt::CaseInsensitive) == 0)
            found = i;  // a later match wins
    }
    if (found >= 0) {
        cboSub->setCurrentIndex(found);
        return;
    }
    cboSub->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    const QString entry = cboSub->currentText();
    PanDir = entry.left(entry.indexOf(QLatin1Char(' ')) < 0 ? entry.size() : entry.indexOf(QLatin1Char(' ')));
    GDir = EditorFolders::GaugeFolderOf(PanDir);
}

void frmTest::FillGaugeList()
{
    cboGauges->clear();
    // The folder the control's path names, which a cockpit choice alone does
    // not change.
    QString path = UC3D->CockpitPath();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() == 3)
        cboGauges->addItems(folders_.Gauges(parts[1], parts[2]));
}

void frmTest::SelectRememberedGauge()
{
    int found = -1;
    for (int i = 0; i < cboGauges->count() && !gauge.isEmpty(); ++i)
        if (cboGauges->itemText(i).compare(gauge, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    cboGauges->setCurrentIndex(found >= 0 ? found : (cboGauges->count() > 0 ? 0 : -1));
}

void frmTest::cboDir_Click(int index)
{
    lblSaved->clear();  // another gauge: nothing saved of it yet
    CpDir = cboDir->itemText(index);
    SetCockpitPath();
    FillSublist();
    FillGaugeList();
    SelectRememberedGauge();
}

void frmTest::cboSub_Click(int index)
{
    lblSaved->clear();  // another gauge: nothing saved of it yet
    const QString entry = cboSub->itemText(index);
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    PanDir = blank < 0 ? entry : entry.left(blank);
    GDir = EditorFolders::GaugeFolderOf(PanDir);
    SetCockpitPath();
    FillGaugeList();
    SelectRememberedGauge();
}

void frmTest::cboGauges_Click(int /*index*/)
{
    lblSaved->clear();  // another gauge: nothing saved of it yet
    SliderX->setValue(0);
    SliderY->setValue(0);
    Renew();
}

bool frmTest::EnsureImageFolder()
{
    const QString family = UC3D->Family();
    if (family.isEmpty())
        return true;
    // The family becomes a folder of its own below GBmp.
    if (!IsFolderName(family)) {
        Warn(
            QStringLiteral("The gauge family \"%1\" is not a plain folder name; no image folder is made.").arg(family));
        return true;
    }
    const QString folder = folders_.ImageFolder(family);
    if (QFileInfo(folder).isDir())
        return true;
    const QString shown = QDir::toNativeSeparators(folder);
    const MsgResult answer =
        MsgBox(QStringLiteral("Bitmap directory not found: ") + shown + QStringLiteral("\r\nCreate it?"),
               MsgButtons::YesNo, MsgIcon::Exclamation, kTitle, this);
    if (answer != MsgResult::Yes)
        return false;
    QString fault;
    if (!folders_.MakeImageFolder(family, &fault)) {
        WriteLog(QStringLiteral("Image folder: ") + fault);
        Warn(QStringLiteral("The image folder could not be made: ") + fault);
    }
    return true;
}

void frmTest::Renew()
{
    if (ended_)
        return;
    show();
    move(0, Px(600));
    const QString name = cboGauges->currentText().trimmed();
    {
        WaitCursor wait;
        if (!name.isEmpty() && !IsFolderName(name)) {
            Warn(QStringLiteral("\"%1\" is not a plain gauge name.").arg(name));
        } else {
            unreadableGauge_.clear();
            try {
                UC3D->ReadIniFile(name);
            } catch (const RuntimeError& e) {
                // A missing file has been shown by the control itself.
                WriteLog(QStringLiteral("Gauge %1: %2").arg(name, e.Description()));
                // A file that is there but cannot be read leaves the gauge
                // shown before in the control: saving that under this name
                // would replace the file with another gauge.
                QString path = UC3D->VantrelPath() + UC3D->CockpitPath() + name + QStringLiteral(".ini");
                path = ProgramPaths::ResolveCase(path.replace(QLatin1Char('\\'), QLatin1Char('/')));
                if (QFileInfo::exists(path)) {
                    unreadableGauge_ = name;
                    Warn(QStringLiteral("Gauge file %1 cannot be read: %2")
                             .arg(QDir::toNativeSeparators(path), e.Description()));
                }
            }
        }
    }
    if (!EnsureImageFolder()) {
        ended_ = true;
        GaugeRunning = false;
        renderTimer_.stop();
        endProgram_();
        return;
    }
    WaitCursor wait;
    setWindowTitle(UC3D->Family() + QStringLiteral(" - ") + UC3D->AircraftType() + QStringLiteral(" - ") +
                   UC3D->GaugeName());
    SliderX->setValue(GaugeSizing::RoundEven(UC3D->CameraPositionX()));
    SliderY->setValue(-GaugeSizing::RoundEven(UC3D->CameraPositionY()));
    UC3D->SetDirectionX(0);
    UC3D->SetDirectionY(1);
    if (chkTransp->isChecked())
        UC3D->SetGaugeTransparent(true);

    const clsIniRw ini;
    // The file the control has read, by the path it was read from.
    QString loaded = UC3D->VantrelPath() + UC3D->CockpitPath() + name + QStringLiteral(".ini");
    loaded = ProgramPaths::ResolveCase(loaded.replace(QLatin1Char('\\'), QLatin1Char('/')));
    const Variant height = ini.ReadKey(QStringLiteral("Panel"), QStringLiteral("Height"), loaded);
    const Variant width = ini.ReadKey(QStringLiteral("Panel"), QStringLiteral("Width"), loaded);
    const GaugeSizing::Sizes sizes = GaugeSizing::FromPanel(height, width);
    UC3D->SetAspectRatio(sizes.aspectRatio);
    // A small gauge is shown larger, so that one can work on it; its saved
    // size stays the file's.
    const float zoom = GaugeSizing::ViewZoom(sizes.heightTwips, sizes.widthTwips);
    SizeControl(sizes.heightTwips, sizes.widthTwips, zoom);
    UC3D->SetRenderHeight(static_cast<int16_t>(GaugeSizing::RoundEven(sizes.renderHeight * zoom)));
    UC3D->SetRenderWidth(static_cast<int16_t>(GaugeSizing::RoundEven(sizes.renderWidth * zoom)));
    UC3D->SetControlHeight(sizes.controlHeight);
    UC3D->SetControlWidth(sizes.controlWidth);
    // The dialog's pages are filled once the control has the file's size:
    // the Global page shows it and its Apply stores it back.
    if (editDialog.reopen)
        editDialog.reopen();
    loadedGaugeFolder_ = UC3D->CockpitPath();
    try {
        GaugeRunning = UC3D->Initialise();
        UC3D->InitScale();
    } catch (const RuntimeError& e) {
        GaugeRunning = false;
        WriteLog(QStringLiteral("Gauge %1 cannot be drawn: %2").arg(name, e.Description()));
    }
    UC3D->setEnabled(true);
    PlaceSliders();
    if (GaugeRunning)
        renderTimer_.start();
}

void frmTest::RenderRound()
{
    if (!GaugeRunning) {
        renderTimer_.stop();
        return;
    }
    UC3D->SetIconID(0);
    rungauge(0);
}

void frmTest::rungauge(int16_t Cnt)
{
    for (int16_t i = 0; i <= Cnt; ++i) {
        try {
            UC3D->Render();
        } catch (const RuntimeError& e) {
            GaugeRunning = false;
            renderTimer_.stop();
            WriteLog(QStringLiteral("Gauge drawing stopped: ") + e.Description());
            return;
        }
        Text1->setText(QString::number(frames_.Frame()));
    }
}

void frmTest::SizeControl(float heightTwips, float widthTwips, float zoom)
{
    controlHeightTwips_ = heightTwips;
    controlWidthTwips_ = widthTwips;
    viewZoom_ = zoom;
    UC3D->setGeometry(0, 0, Px(widthTwips * zoom), Px(heightTwips * zoom));
}

void frmTest::PlaceSliders()
{
    const GaugeSizing::SliderPlaces p =
        GaugeSizing::PlaceSliders(controlHeightTwips_ * viewZoom_, controlWidthTwips_ * viewZoom_);
    SliderX->setGeometry(0, Px(p.xTop), Px(p.xWidth), SliderX->height());
    SliderY->setGeometry(Px(p.yLeft), 0, SliderY->width(), Px(p.yHeight));
}

void frmTest::Reinitialise()
{
    WaitCursor wait;
    try {
        UC3D->Initialise();
        UC3D->InitScale();
    } catch (const RuntimeError& e) {
        WriteLog(QStringLiteral("Camera: ") + e.Description());
    }
}

void frmTest::SliderX_Change(int value)
{
    UC3D->SetCameraPositionX(static_cast<float>(value));
    txtX->setText(QString::number(value));
    Reinitialise();
}

void frmTest::SliderY_Change(int value)
{
    txtY->setText(QString::number(-value));
    UC3D->SetCameraPositionY(static_cast<float>(-value));
    Reinitialise();
}

void frmTest::cmdSave_Click()
{
    UC3D->SetControlHeight(GaugeSizing::PixelsOf(controlHeightTwips_));
    UC3D->SetControlWidth(GaugeSizing::PixelsOf(controlWidthTwips_));
    const QString name = cboGauges->currentText().trimmed();
    if (!IsFolderName(name)) {
        Warn(QStringLiteral("\"%1\" is not a plain gauge name; nothing was saved.").arg(name));
        return;
    }
    if (!unreadableGauge_.isEmpty() && name.compare(unreadableGauge_, Qt::CaseInsensitive) == 0) {
        Warn(QStringLiteral("Gauge %1 was not read; nothing was saved.").arg(name));
        return;
    }
    QString target = UC3D->VantrelPath() + UC3D->CockpitPath() + name + QStringLiteral(".ini");
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Into another panel's folder the gauge goes whole, never key by key
    // over a different gauge's file.
    bool whole = false;
    if (UC3D->CockpitPath() != loadedGaugeFolder_ && QFileInfo::exists(target)) {
        const MsgResult answer = MsgBox(QStringLiteral("Gauge file %1 exists in another panel's folder. Replace it?")
                                            .arg(QDir::toNativeSeparators(target)),
                                        MsgButtons::YesNo, MsgIcon::Exclamation, kTitle, this);
        if (answer != MsgResult::Yes)
            return;
        whole = true;
    }
    bool written = false;
    QString why;
    try {
        written = UC3D->WriteIniFile(name, whole);
        why = UC3D->WriteWhy();
    } catch (const RuntimeError& e) {
        why = e.Description();
    }
    if (!written) {
        lblSaved->clear();
        // The file on the disk stays as it was; the user learns why.
        if (why.isEmpty())
            why = QStringLiteral("Check your file permissions");
        WriteLog(QStringLiteral("Gauge %1 not saved: %2").arg(name, why));
        Warn(QStringLiteral("Gauge file %1 could not be written: %2").arg(QDir::toNativeSeparators(target), why));
        return;
    }
    // Only the values that changed were written; the rest of the file is as
    // it was.
    lblSaved->setText(QStringLiteral("Saved %1.ini").arg(name));
    lblSaved->setToolTip(QDir::toNativeSeparators(target));
    WriteLog(QStringLiteral("Gauge %1 saved to %2").arg(name, QDir::toNativeSeparators(target)));
    Renew();
}

bool frmTest::WriteControlCfg()
{
    if (keepControlCfg_) {
        WriteLog(QStringLiteral("Control.cfg kept as it is: it was too large to read"));
        return false;
    }
    ControlState state;
    state.cockpit = cboDir->currentText();
    state.panelEntry = cboSub->currentText();
    state.gauge = cboGauges->currentText();
    state.transparent = chkTransp->isChecked() ? 1 : 0;
    state.tab = tabje;
    state.ids = RememberedIds;
    if (editDialog.ids)
        if (const std::optional<std::array<int16_t, 9>> shown = editDialog.ids())
            state.ids = *shown;
    QString fault;
    if (ControlCfg::Write(folders_.ProgramFolder() + QStringLiteral("/Control.cfg"), state, &fault))
        return true;
    WriteLog(QStringLiteral("Control.cfg not written: ") + fault);
    Warn(QStringLiteral("Control.cfg could not be written: ") + fault);
    return false;
}

void frmTest::Command1_Click()
{
    if (ended_)
        return;
    WriteControlCfg();
    if (editDialog.close)
        editDialog.close();
    ended_ = true;
    GaugeRunning = false;
    renderTimer_.stop();
    endProgram_();
}

void frmTest::closeEvent(QCloseEvent* event)
{
    Command1_Click();
    event->accept();
}

void frmTest::Command4_Click()
{
    SizeControl(GaugeSizing::kSmallTwips, GaugeSizing::kSmallTwips);
    UC3D->SetControlHeight(GaugeSizing::PixelsOf(GaugeSizing::kSmallTwips));
    UC3D->SetControlWidth(GaugeSizing::PixelsOf(GaugeSizing::kSmallTwips));
    PlaceSliders();
}

void frmTest::Command5_Click()
{
    SizeControl(GaugeSizing::kDefaultTwips, GaugeSizing::kDefaultTwips);
    UC3D->SetControlHeight(GaugeSizing::PixelsOf(GaugeSizing::kDefaultTwips));
    UC3D->SetControlWidth(GaugeSizing::PixelsOf(GaugeSizing::kDefaultTwips));
    PlaceSliders();
}

void frmTest::Command3_Click()
{
    UC3D->SetCameraPositionX(0);
    SliderX->setValue(0);
    UC3D->SetCameraPositionY(0);
    SliderY->setValue(0);
    UC3D->SetGaugeTransparent(chkTransp->isChecked());
    UC3D->SetDrawNonlinTics(chkNonlin->isChecked());
    if (editDialog.close)
        editDialog.close();
    Renew();
}

void frmTest::cmdStagger_Click()
{
    frmInput dialog(this);
    dialog.setWindowIcon(windowIcon());
    if (Dialogs().ExecModal(&dialog) != QDialog::Accepted)
        return;  // Cancel leaves the gauge and its file alone
    StaggerRequest request;
    if (!dialog.Request(&request)) {
        Warn(QStringLiteral("The stagger values must be numbers; nothing was moved."));
        return;
    }
    StaggerAndSave(request);
}

void frmTest::StaggerAndSave(const StaggerRequest& request)
{
    try {
        Stagger::Apply(*UC3D, request);
    } catch (const RuntimeError& e) {
        WriteLog(QStringLiteral("Stagger: ") + e.Description());
    }
    cmdSave_Click();
}
