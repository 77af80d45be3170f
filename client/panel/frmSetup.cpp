#include "client/panel/frmSetup.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <limits>
#include "client/panel/PanelKinds.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/ini/IniBatch.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"

namespace {
constexpr int kTwipsPerPixel = 15;

QColor Colour(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
int32_t Bgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// An offset box's text as a 16-bit number; a lone sign or a number too
// large for it counts as 0.
int Offset(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return 0;
    return v;
}

QString GaugesFolderName()
{
    const ClientGlobals& g = Globals();
    return g.GaugesFolder.isEmpty() ? QStringLiteral("gauges") + g.PanelFileName.right(1) : g.GaugesFolder;
}

QString GaugesPath(const QString& file)
{
    const ClientGlobals& g = Globals();
    return ProgramPaths::ToLocalPath(QDir(g.CockpitDir).filePath(GaugesFolderName() + "/" + file));
}

// Copies `from` over `to`; the error text on failure.
QString CopyReplacing(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isFile())
        return QStringLiteral("File not found");
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return QStringLiteral("Permission denied");
    if (!QFile::copy(from, to))
        return QStringLiteral("Path/File access error");
    return {};
}
}  // namespace

frmSetup::frmSetup(frmPanel* panel, QWidget* parent) : QWidget(parent, Qt::Window), panel_(panel)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Panel setup"));
    // A fixed single border without a control box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    Build(panel);
    ShowSetup(shown_);
    if (!panel_)
        return;
    built_ = panel_->InitPanel();
    ShowBuilt();
}

void frmSetup::ShowBuilt()
{
    const PanelFile file = PanelFile::Load(PanelFilePath());
    XRes = file.XRes;
    YRes = file.YRes;
    ShowBorder = panel_->ShowBorder;
    FrameOn = panel_->FrameOn;
    BlackCockpit = panel_->BlackCockpit;
    PanelSetup setup = PanelSetup::FromFile(file, QString::number(Globals().EngineCount));
    // A file without the key keeps the border option as it stood.
    setup.ShowBorder = ShowBorder;
    ShowSetup(setup);
}

QString frmSetup::PanelFilePath()
{
    const ClientGlobals& g = Globals();
    return ProgramPaths::ToLocalPath(QDir(g.CockpitDir).filePath(g.PanelFileName + ".ini"));
}

const std::vector<QCheckBox*>& frmSetup::Checks(const QString& array) const
{
    static const std::vector<QCheckBox*> none;
    const auto it = checks_.find(array);
    return it == checks_.end() ? none : it->second;
}

void frmSetup::Build(frmPanel* panel)
{
    (void)panel;
    auto* top = new QHBoxLayout(this);
    auto* arrays = new QGridLayout;
    top->addLayout(arrays);
    int n = 0;
    for (const PanelSetup::CheckArray& a : shown_.Arrays) {
        auto* group = new QGroupBox(a.Group, this);
        group->setObjectName(a.Name);
        new QVBoxLayout(group);
        groups_[a.Name] = group;
        arrays->addWidget(group, n / 6, n % 6);
        ++n;
        MakeChecks(a);
        if (a.Name == QLatin1String("chkFGauge")) {
            cmdAddCustom = new QPushButton(QStringLiteral("Add"), group);
            cmdAddCustom->setObjectName(QStringLiteral("cmdAddCustom"));
            group->layout()->addWidget(cmdAddCustom);
        } else if (a.Name == QLatin1String("chkCLabel")) {
            cmdAddLabel = new QPushButton(QStringLiteral("Add"), group);
            cmdAddLabel->setObjectName(QStringLiteral("cmdAddLabel"));
            group->layout()->addWidget(cmdAddLabel);
        }
    }

    auto* settings = new QGroupBox(QStringLiteral("Panel settings"), this);
    auto* form = new QGridLayout(settings);
    top->addWidget(settings);
    const auto swatch = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QStringLiteral("click to open palette"));
        b->setFixedSize(24, 24);
        return b;
    };
    const auto list = [this](const char* name, const std::vector<QString>& entries) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        for (const QString& e : entries)
            c->addItem(e);
        return c;
    };
    const auto check = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(QLatin1String(caption), this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    int row = 0;
    clrPanel = swatch("clrPanel");
    cboPanel = list("cboPanel", PanelColourNames());
    form->addWidget(new QLabel(QStringLiteral("Panel backcolour"), this), row, 0);
    form->addWidget(clrPanel, row, 1);
    form->addWidget(cboPanel, row++, 2);
    chkGaugeCol = check("chkGaugeCol", "Gauge back colour");
    clrGauge = swatch("clrGauge");
    cboGauge = list("cboGauge", GaugeColourNames());
    form->addWidget(chkGaugeCol, row, 0);
    form->addWidget(clrGauge, row, 1);
    form->addWidget(cboGauge, row++, 2);
    chkFrameCol = check("chkFrameCol", "Gauge frame colour");
    clrFrame = swatch("clrFrame");
    cboFrame = list("cboFrame", PanelColourNames());
    form->addWidget(chkFrameCol, row, 0);
    form->addWidget(clrFrame, row, 1);
    form->addWidget(cboFrame, row++, 2);
    // The mask colour has no effect beyond its key; its boxes stay hidden.
    chkMaskCol = check("chkMaskCol", "Gauge mask colour");
    cboMask = list("cboMask", PanelColourNames());
    chkMaskCol->hide();
    cboMask->hide();
    chkFrameBitmap = check("chkFrameBitmap", "Show panel bitmap");
    chkBorder = check("chkBorder", "Show gauge border");
    chkFrame = check("chkFrame", "Show gauge frame ");
    chkZero = check("chkZero", "Set all visible gauge absolute positions to zero");
    chkZero->setToolTip(QStringLiteral("Will apply next time you load the panel"));
    for (QCheckBox* c : {chkFrameBitmap, chkBorder, chkFrame, chkZero})
        form->addWidget(c, row++, 0, 1, 3);
    const auto text = [&](const char* name, const char* caption, const char* value) {
        auto* t = new QLineEdit(QLatin1String(value), this);
        t->setObjectName(QLatin1String(name));
        form->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        form->addWidget(t, row++, 1, 1, 2);
        return t;
    };
    txtX = text("txtX", "X-Offset visible gauges:", "0");
    txtY = text("txtY", "Y-Offset visible gauges:", "0");
    txtEng = text("txtEng", "Engines (max. 4)", "");
    txtEng->setEnabled(false);
    txtPanelName = text("txtPanelName", "Panel Name", "No Name");
    chkBlack = check("chkBlack", "Set Black Cockpit");
    form->addWidget(chkBlack, row++, 0, 1, 3);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    form->addWidget(cmdOK, row, 1);
    form->addWidget(cmdCancel, row++, 2);

    connect(cboPanel, &QComboBox::activated, this, [this](int i) { ChooseColour(0, i); });
    connect(cboFrame, &QComboBox::activated, this, [this](int i) { ChooseColour(1, i); });
    connect(cboGauge, &QComboBox::activated, this, [this](int i) { ChooseColour(2, i); });
    connect(clrPanel, &QPushButton::clicked, this, [this] { PickSwatch(0); });
    connect(clrFrame, &QPushButton::clicked, this, [this] { PickSwatch(1); });
    connect(clrGauge, &QPushButton::clicked, this, [this] { PickSwatch(2); });
    connect(chkBorder, &QCheckBox::clicked, this, [this] { ShowBorder = chkBorder->isChecked() ? 1 : 0; });
    connect(chkBlack, &QCheckBox::clicked, this, [this] {
        BlackCockpit = chkBlack->isChecked() ? 1 : 0;
        if (panel_)
            panel_->BlackCockpit = BlackCockpit;
    });
    const auto enabling = [this](QCheckBox* box, std::initializer_list<QWidget*> controls) {
        connect(box, &QCheckBox::toggled, this, [controls = std::vector<QWidget*>(controls)](bool on) {
            for (QWidget* w : controls)
                w->setEnabled(on);
        });
    };
    enabling(chkGaugeCol, {cboGauge, clrGauge});
    enabling(chkFrameCol, {cboFrame, clrFrame});
    enabling(chkMaskCol, {cboMask});
    for (QLineEdit* t : {txtX, txtY})
        connect(t, &QLineEdit::textEdited, this, [t] {
            const QString filtered = modClient::FilterNumericText(t->text(), 1, true);
            if (filtered != t->text())
                t->setText(filtered);
        });
    connect(cmdOK, &QPushButton::clicked, this, &frmSetup::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetup::Cancel);
    connect(cmdAddCustom, &QPushButton::clicked, this, &frmSetup::AddCustomGauge);
    connect(cmdAddLabel, &QPushButton::clicked, this, &frmSetup::AddCustomLabel);
}

void frmSetup::MakeChecks(const PanelSetup::CheckArray& a)
{
    std::vector<QCheckBox*>& boxes = checks_[a.Name];
    QGroupBox* group = groups_[a.Name];
    auto* layout = static_cast<QVBoxLayout*>(group->layout());
    while (boxes.size() > a.Boxes.size()) {
        delete boxes.back();
        boxes.pop_back();
    }
    while (boxes.size() < a.Boxes.size()) {
        auto* box = new QCheckBox(group);
        box->setObjectName(a.Name);
        box->setProperty("index", static_cast<int>(boxes.size()));
        // New boxes stand below the last one, above an "Add" button.
        layout->insertWidget(static_cast<int>(boxes.size()), box);
        boxes.push_back(box);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PanelSetup::Check& c = a.Boxes[i];
        boxes[i]->setText(c.Caption);
        boxes[i]->setProperty("Tag", c.Tag);
        boxes[i]->setTristate(c.State == 2);
        boxes[i]->setCheckState(c.State == 2 ? Qt::PartiallyChecked : c.State == 1 ? Qt::Checked : Qt::Unchecked);
        boxes[i]->setVisible(c.Shown);
    }
}

void frmSetup::ShowSetup(const PanelSetup& setup)
{
    shown_ = setup;
    for (const PanelSetup::CheckArray& a : shown_.Arrays)
        MakeChecks(a);
    txtPanelName->setText(setup.PanelName);
    txtEng->setText(setup.Engines);
    cboPanel->setCurrentIndex(setup.PanelIndex);
    cboFrame->setCurrentIndex(setup.FrameIndex);
    cboGauge->setCurrentIndex(setup.GaugeIndex);
    const ColourPresets& p = Presets();
    Paint(clrPanel, p.PanelDayColours[static_cast<size_t>(setup.PanelIndex)]);
    Paint(clrFrame, p.FrameDayColours[static_cast<size_t>(setup.FrameIndex)]);
    Paint(clrGauge, p.GaugeDayColours[static_cast<size_t>(setup.GaugeIndex)]);
    chkFrameBitmap->setChecked(setup.FrameBitmap != 0);
    chkFrame->setChecked(setup.FrameOn != 0);
    chkBorder->setChecked(setup.ShowBorder != 0);
    chkBlack->setChecked(setup.BlackCockpit != 0);
    chkGaugeCol->setChecked(setup.CommonBackColours != 0);
    chkFrameCol->setChecked(setup.CommonFrameColours != 0);
    chkMaskCol->setChecked(setup.CommonMaskColours != 0);
    for (QWidget* w : {static_cast<QWidget*>(cboGauge), static_cast<QWidget*>(clrGauge)})
        w->setEnabled(chkGaugeCol->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(cboFrame), static_cast<QWidget*>(clrFrame)})
        w->setEnabled(chkFrameCol->isChecked());
}

PanelSetup frmSetup::Setup() const
{
    PanelSetup s = shown_;
    for (PanelSetup::CheckArray& a : s.Arrays) {
        const std::vector<QCheckBox*>& boxes = Checks(a.Name);
        for (size_t i = 0; i < a.Boxes.size() && i < boxes.size(); ++i) {
            const Qt::CheckState st = boxes[i]->checkState();
            a.Boxes[i].State = st == Qt::PartiallyChecked ? 2 : st == Qt::Checked ? 1 : 0;
        }
    }
    s.PanelName = txtPanelName->text();
    s.Engines = txtEng->text();
    s.PanelIndex = std::max(0, cboPanel->currentIndex());
    s.FrameIndex = std::max(0, cboFrame->currentIndex());
    s.GaugeIndex = std::max(0, cboGauge->currentIndex());
    const auto state = [](const QCheckBox* c) { return c->isChecked() ? 1 : 0; };
    s.FrameBitmap = state(chkFrameBitmap);
    s.FrameOn = state(chkFrame);
    s.ShowBorder = state(chkBorder);
    s.BlackCockpit = state(chkBlack);
    s.CommonBackColours = state(chkGaugeCol);
    s.CommonFrameColours = state(chkFrameCol);
    s.CommonMaskColours = state(chkMaskCol);
    return s;
}

void frmSetup::Paint(QWidget* swatch, int32_t colour)
{
    QPalette p = swatch->palette();
    p.setColor(QPalette::Button, Colour(colour));
    p.setColor(QPalette::Window, Colour(colour));
    swatch->setPalette(p);
    swatch->setAutoFillBackground(true);
    swatch->setProperty("colour", colour);
}

void frmSetup::ChooseColour(int list, int index)
{
    if (index < 0)
        return;
    ColourPresets& p = Presets();
    const auto i = static_cast<size_t>(index);
    if (list == 0) {
        Paint(clrPanel, p.PanelDayColours[i]);
        // The panel takes its new back colour at once.
        if (panel_) {
            QPalette pal = panel_->palette();
            pal.setColor(QPalette::Window, Colour(p.PanelDayColours[i]));
            panel_->setPalette(pal);
        }
    } else if (list == 1) {
        Paint(clrFrame, p.FrameDayColours[i]);
    } else {
        Paint(clrGauge, p.GaugeDayColours[i]);
    }
}

void frmSetup::PickSwatch(int list)
{
    QPushButton* swatch = list == 0 ? clrPanel : list == 1 ? clrFrame : clrGauge;
    QColor chosen;
    if (Dialogs().PickColour(Colour(swatch->property("colour").toInt()), &chosen, this))
        Paint(swatch, Bgr(chosen));
    // Picked or not, the custom entry takes the swatch's colour.
    ColourPresets& p = Presets();
    const int32_t colour = swatch->property("colour").toInt();
    QComboBox* box = list == 0 ? cboPanel : list == 1 ? cboFrame : cboGauge;
    if (list == 0)
        p.PanelDayColours[0] = colour;
    else if (list == 1)
        p.FrameDayColours[0] = colour;
    else
        p.GaugeDayColours[0] = colour;
    box->setCurrentIndex(0);
    ChooseColour(list, 0);
}

bool frmSetup::SaveSetup(float xres, float yres)
{
    const PanelSetup s = Setup();
    IniBatch batch(PanelFilePath());
    s.Save(batch, xres, yres);
    // The loaded gauges follow their switches at once.
    if (panel_) {
        for (const PanelSetup::CheckArray& a : s.Arrays) {
            if (!a.Gauges)
                continue;
            for (const PanelSetup::Check& c : a.Boxes) {
                const PanelKind* kind = FindPanelKind(c.Tag);
                if (!kind)
                    continue;
                for (QWidget* w : panel_->Collection(kind->collection)) {
                    if (w->objectName() != c.Tag)
                        continue;
                    w->setVisible(c.State != 0);
                    w->setEnabled(c.State != 0);
                }
            }
        }
    }
    FrameOn = s.FrameOn;
    ShowBorder = s.ShowBorder;
    BlackCockpit = s.BlackCockpit;
    // The panel tick reads the setting on every change of the battery.
    if (panel_)
        panel_->BlackCockpit = BlackCockpit;
    if (panel_) {
        const ClientGlobals& g = Globals();
        const QString frame =
            ProgramPaths::ToLocalPath(QDir(g.CockpitDir).filePath("frame" + g.PanelFileName.right(1) + ".bmp"));
        if (s.FrameBitmap == 1 && QFileInfo::exists(frame)) {
            const QPixmap picture(frame);
            if (!picture.isNull()) {
                QPalette pal = panel_->palette();
                pal.setBrush(QPalette::Window, QBrush(picture));
                panel_->setPalette(pal);
            }
        }
    }
    if (!batch.Commit()) {
        WriteLog("Panel setup: cannot write " + PanelFilePath());
        return false;
    }
    shown_ = s;
    return true;
}

void frmSetup::Ok()
{
    OffsetX = Offset(txtX->text());
    OffsetY = Offset(txtY->text());
    if (chkZero->isChecked()) {
        const MsgResult answer =
            MsgBox(QStringLiteral("Do you want to reset positions of VISIBLE gauges to X=0, Y=0?\r\n"
                                  "Be sure to backup your panel folder first."),
                   MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Reset visible gauges"), this);
        if (answer == MsgResult::Yes)
            OffsetX = OffsetY = 0;
        else
            chkZero->setChecked(false);
    }
    if (!SaveSetup(XRes, YRes))
        MsgBox("The panel file could not be written: " + PanelFilePath(), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("Panel setup"), this);
    if (panel_ && (chkZero->isChecked() || OffsetX != 0 || OffsetY != 0)) {
        panel_->SetSaveOffsets({OffsetX, OffsetY, chkZero->isChecked()});
        panel_->SaveBatch();
        panel_->SetSaveOffsets({});
        OffsetX = OffsetY = 0;
        txtX->setText(QStringLiteral("0"));
        txtY->setText(QStringLiteral("0"));
        chkZero->setChecked(false);
    }
    if (ReplacePanel) {
        panel_ = ReplacePanel(panel_);
        built_ = false;
        if (panel_) {
            panel_->ShowBorder = ShowBorder;
            panel_->FrameOn = FrameOn;
            panel_->BlackCockpit = BlackCockpit;
            built_ = panel_->InitPanel();
            ShowBuilt();
            if (built_)
                panel_->show();
        }
    }
    if (StartRepaint)
        StartRepaint();
    hide();
}

void frmSetup::Cancel()
{
    if (panel_)
        panel_->show();
    chkZero->setChecked(false);
    txtX->setText(QStringLiteral("0"));
    txtY->setText(QStringLiteral("0"));
    OffsetX = OffsetY = 0;
    if (StartRepaint)
        StartRepaint();
    hide();
}

void frmSetup::AddCustomGauge()
{
    shown_ = Setup();
    const PanelSetup::Check c = shown_.AddCustomGauge();
    MakeChecks(*shown_.Find(QStringLiteral("chkFGauge")));
    // The new gauge starts as a copy of the one before it.
    const int n = c.Tag.mid(6).toInt();
    const QString from = GaugesPath(QStringLiteral("Custom%1.ini").arg(n - 1));
    const QString to = GaugesPath(QStringLiteral("Custom%1.ini").arg(n));
    const QString error = CopyReplacing(from, to);
    if (!error.isEmpty())
        MsgBox(error + ", " + from + ", " + to, MsgButtons::Ok, MsgIcon::None, QString(), this);
}

void frmSetup::AddCustomLabel()
{
    shown_ = Setup();
    const PanelSetup::Check c = shown_.AddCustomLabel();
    MakeChecks(*shown_.Find(QStringLiteral("chkCLabel")));
    const int n = c.Tag.mid(9).toInt();
    for (const char* name : {"CustomLbl", "CustomVal"}) {
        const QString error = CopyReplacing(GaugesPath(QStringLiteral("%1%2.cfg").arg(QLatin1String(name)).arg(n - 1)),
                                            GaugesPath(QStringLiteral("%1%2.cfg").arg(QLatin1String(name)).arg(n)));
        if (!error.isEmpty()) {
            MsgBox(error, MsgButtons::Ok, MsgIcon::None, QString(), this);
            return;
        }
    }
}

void frmSetup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const ClientGlobals& g = Globals();
    const int mainWidth = parentWidget() ? parentWidget()->width() : 0;
    move(g.MainLeft / kTwipsPerPixel + mainWidth / 2 - width() / 2, g.MainTop / kTwipsPerPixel);
}
