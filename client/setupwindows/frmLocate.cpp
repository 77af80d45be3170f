#include "client/setupwindows/frmLocate.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include "client/panel/frmPanel.h"
#include "client/setupwindows/IAdvancedDesigners.h"
#include "client/state/ClientGlobals.h"
#include "platform/dialogs/Dialogs.h"

namespace {

constexpr int kTwipsPerPixel = 15;

// Where the window stood when it last closed: it opens there again; before
// the first close, where the main window's settings put the main window.
QPoint& RememberedPlace()
{
    static QPoint place(-1, -1);
    return place;
}

QSlider* MakeSlider(Qt::Orientation o, int small, int large, int tick, QWidget* parent)
{
    auto* s = new QSlider(o, parent);
    s->setSingleStep(small);
    s->setPageStep(large);
    s->setTickInterval(tick);
    s->setTickPosition(QSlider::TicksBelow);
    s->setToolTip(QStringLiteral("PgUp, PgDn, Arrows for big or small change"));
    return s;
}

QLineEdit* ValueBox(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setMaximumWidth(60);
    return e;
}

void ShowSlider(QSlider* s, QLineEdit* box, const LocateView::Slider& v)
{
    const QSignalBlocker block(s);
    s->setRange(v.min, v.max);
    s->setValue(v.value);
    s->setVisible(v.visible);
    s->setEnabled(v.enabled);
    box->setVisible(v.visible);
    box->setText(QString::number(v.value));
}

void ShowBox(QCheckBox* c, const LocateView::Box& b)
{
    const QSignalBlocker block(c);
    c->setChecked(b.checked);
    c->setEnabled(b.enabled);
    c->setVisible(b.visible);
}

}  // namespace

frmLocate::frmLocate(frmPanel& panel, IAdvancedDesigners& designers, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLocate"));
    setWindowTitle(QStringLiteral("Instrument setup"));
    // Left only through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const ClientGlobals& g = Globals();
    move(RememberedPlace().x() >= 0 ? RememberedPlace()
                                    : QPoint(g.MainLeft / kTwipsPerPixel, g.MainTop / kTwipsPerPixel));
    Build();
    SetTabs();
    session_ = std::make_unique<LocateSession>(panel, panel.cntgauge, designers);
    Refresh();
}

frmLocate::~frmLocate() = default;

void frmLocate::Build()
{
    auto* layout = new QGridLayout(this);
    sldTop = MakeSlider(Qt::Vertical, 1, 12, 32, this);
    sldTop->setInvertedAppearance(true);
    txtY = ValueBox(this);
    sldLeft = MakeSlider(Qt::Horizontal, 1, 12, 32, this);
    txtX = ValueBox(this);
    sldGaugeSize = MakeSlider(Qt::Horizontal, 1, 25, 50, this);
    txtWidth = ValueBox(this);

    txtGauge = new QLineEdit(this);
    txtGauge->setReadOnly(true);
    txtGauge->setEnabled(false);
    cboType = new QComboBox(this);
    cboType->setToolTip(QStringLiteral("Select gauge family"));
    cmdSaveType = new QPushButton(QStringLiteral("Save as Type"), this);
    cmdAdvanced = new QPushButton(QStringLiteral("Advanced"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdExit = new QPushButton(QStringLiteral("Save Gauge"), this);
    cmdExit->setDefault(true);
    chkBlackGauge = new QCheckBox(QStringLiteral("Enable black cockpit"), this);
    chkRadioDigits = new QCheckBox(QStringLiteral("Radio digits only"), this);
    chkRadioDigits->hide();
    chkRepeat = new QCheckBox(QStringLiteral("Repeat for next engines"), this);
    const QStyle::StandardPixmap arrows[3] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight};
    auto* directions = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmdDirection[i] = new QPushButton(style()->standardIcon(arrows[i]), QString(), this);
        directions->addWidget(cmdDirection[i]);
        connect(cmdDirection[i], &QPushButton::clicked, this, [this, i] { cmdDirection_Click(i); });
    }
    cmdSetFont = new QPushButton(QStringLiteral("......"), this);

    frOptions = new QGroupBox(this);
    auto* options = new QGridLayout(frOptions);
    const QString bitmapTip = QStringLiteral("Background, no scale elements");
    const QString pathTip = QStringLiteral("Please select an image");
    chkFrameImage = new QCheckBox(QStringLiteral("Frame Bitmap"), frOptions);
    chkFrameImage->setToolTip(bitmapTip);
    txtFrameImage = new QLineEdit(frOptions);
    txtFrameImage->setToolTip(pathTip);
    cmdFrameImage = new QPushButton(QStringLiteral("......"), frOptions);
    lblFrameType = new QLabel(QStringLiteral("Frame type"), frOptions);
    const char* frameTypes[3] = {"None", "Rectangular", "Circular"};
    for (int i = 0; i < 3; ++i) {
        optFrame[i] = new QRadioButton(QLatin1String(frameTypes[i]), frOptions);
        connect(optFrame[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                session_->FrameOption(i);
                Refresh();
            }
        });
    }
    sldFrameSize = MakeSlider(Qt::Horizontal, 1, 40, 20, frOptions);
    lblFrameSize = new QLabel(QStringLiteral(" Size"), frOptions);
    txtFrame = ValueBox(frOptions);
    txtFontID = new QLineEdit(frOptions);
    sldFont = MakeSlider(Qt::Horizontal, 1, 4, 4, frOptions);
    txtFont = ValueBox(frOptions);
    chkImage = new QCheckBox(QStringLiteral("Gauge Bitmap"), frOptions);
    chkImage->setToolTip(bitmapTip);
    txtImage = new QLineEdit(frOptions);
    txtImage->setToolTip(pathTip);
    cmdImage = new QPushButton(QStringLiteral("......"), frOptions);
    options->addWidget(chkFrameImage, 0, 0);
    options->addWidget(txtFrameImage, 0, 1);
    options->addWidget(cmdFrameImage, 0, 2);
    options->addWidget(lblFrameType, 1, 0);
    for (int i = 0; i < 3; ++i)
        options->addWidget(optFrame[i], 1, i + 1);
    options->addWidget(lblFrameSize, 2, 0);
    options->addWidget(sldFrameSize, 2, 1);
    options->addWidget(txtFrame, 2, 2);
    options->addWidget(new QLabel(QStringLiteral("Font ID"), frOptions), 3, 0);
    options->addWidget(txtFontID, 3, 1);
    options->addWidget(new QLabel(QStringLiteral(" Size"), frOptions), 4, 0);
    options->addWidget(sldFont, 4, 1);
    options->addWidget(txtFont, 4, 2);
    options->addWidget(chkImage, 5, 0);
    options->addWidget(txtImage, 5, 1);
    options->addWidget(cmdImage, 5, 2);

    layout->addWidget(sldTop, 0, 0, 8, 1);
    layout->addWidget(txtY, 8, 0);
    layout->addWidget(txtGauge, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Instrument type"), this), 1, 1);
    layout->addWidget(cboType, 1, 2);
    layout->addWidget(cmdSaveType, 2, 1);
    layout->addWidget(cmdAdvanced, 2, 2);
    layout->addWidget(sldGaugeSize, 3, 1);
    layout->addWidget(txtWidth, 3, 2);
    layout->addWidget(frOptions, 4, 1, 1, 2);
    layout->addWidget(cmdSetFont, 5, 2);
    layout->addWidget(chkBlackGauge, 5, 1);
    layout->addWidget(chkRadioDigits, 6, 1);
    layout->addWidget(chkRepeat, 6, 2);
    layout->addLayout(directions, 7, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons, 7, 2);
    layout->addWidget(sldLeft, 8, 1);
    layout->addWidget(txtX, 8, 2);

    const auto live = [this](QSlider* s, void (LocateSession::*edit)(int)) {
        connect(s, &QSlider::valueChanged, this, [this, edit](int v) {
            (session_.get()->*edit)(v);
            Refresh();
        });
    };
    live(sldTop, &LocateSession::MoveTop);
    live(sldLeft, &LocateSession::MoveLeft);
    live(sldGaugeSize, &LocateSession::Size);
    live(sldFont, &LocateSession::FontSize);
    live(sldFrameSize, &LocateSession::FrameSize);
    connect(txtFontID, &QLineEdit::textEdited, this, [this](const QString& t) {
        session_->FontIdText(t);
        Refresh();
    });
    const auto box = [this](QCheckBox* c, void (LocateSession::*edit)(bool)) {
        connect(c, &QCheckBox::toggled, this, [this, edit](bool on) {
            (session_.get()->*edit)(on);
            Refresh();
        });
    };
    box(chkBlackGauge, &LocateSession::BlackGauge);
    box(chkImage, &LocateSession::ImageTicked);
    box(chkFrameImage, &LocateSession::FrameImageTicked);
    box(chkRadioDigits, &LocateSession::RadioDigits);
    box(chkRepeat, &LocateSession::Repeat);
    connect(cboType, &QComboBox::activated, this, &frmLocate::cboType_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmLocate::cmdExit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLocate::cmdCancel_Click);
    connect(cmdAdvanced, &QPushButton::clicked, this, &frmLocate::cmdAdvanced_Click);
    connect(cmdSaveType, &QPushButton::clicked, this, &frmLocate::cmdSaveType_Click);
    connect(cmdSetFont, &QPushButton::clicked, this, &frmLocate::cmdSetFont_Click);
    connect(cmdImage, &QPushButton::clicked, this, &frmLocate::cmdImage_Click);
    connect(cmdFrameImage, &QPushButton::clicked, this, &frmLocate::cmdFrameImage_Click);
}

void frmLocate::SetTabs()
{
    QWidget* order[] = {sldTop,      sldLeft,      sldGaugeSize, optFrame[0], optFrame[1],
                        optFrame[2], sldFrameSize, sldFont,      cmdAdvanced, cmdExit};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Draws the session's view; the controls' own signals are held meanwhile,
// so drawing writes nothing back to the gauge.
void frmLocate::Refresh()
{
    const LocateView& v = session_->View();
    ShowSlider(sldTop, txtY, v.top);
    ShowSlider(sldLeft, txtX, v.left);
    ShowSlider(sldGaugeSize, txtWidth, v.size);
    ShowSlider(sldFont, txtFont, v.font);
    ShowSlider(sldFrameSize, txtFrame, v.frame);
    lblFrameSize->setVisible(v.frame.visible);
    txtGauge->setText(v.gaugeText);
    {
        const QSignalBlocker block(txtFontID);
        if (txtFontID->text() != v.fontId)
            txtFontID->setText(v.fontId);
    }
    ShowBox(chkImage, v.image);
    txtImage->setVisible(v.image.visible);
    cmdImage->setVisible(v.image.visible);
    txtImage->setText(v.imageText);
    txtImage->setEnabled(v.imagePathEnabled);
    cmdImage->setEnabled(v.imageBrowseEnabled);
    ShowBox(chkFrameImage, v.frameImage);
    txtFrameImage->setVisible(v.frameImage.visible);
    cmdFrameImage->setVisible(v.frameImage.visible);
    txtFrameImage->setText(v.frameImageText);
    txtFrameImage->setEnabled(v.frameImagePathEnabled);
    cmdFrameImage->setEnabled(v.frameImageBrowseEnabled);
    ShowBox(chkBlackGauge, v.black);
    ShowBox(chkRadioDigits, v.radioDigits);
    ShowBox(chkRepeat, v.repeat);
    lblFrameType->setVisible(v.frameOptionsVisible);
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker block(optFrame[i]);
        optFrame[i]->setVisible(v.frameOptionsVisible);
        optFrame[i]->setAutoExclusive(false);
        optFrame[i]->setChecked(v.frameOption == i);
        optFrame[i]->setAutoExclusive(true);
        cmdDirection[i]->setEnabled(v.directions);
    }
    cmdAdvanced->setEnabled(v.advanced);
    cmdSaveType->setEnabled(v.saveType);
    frOptions->setEnabled(v.options);
    {
        const QSignalBlocker block(cboType);
        cboType->setEnabled(v.typeBox);
        if (cboType->count() != v.types.size()) {
            cboType->clear();
            cboType->addItems(v.types);
        }
        cboType->setCurrentIndex(v.typeIndex);
    }
}

void frmLocate::Close()
{
    RememberedPlace() = pos();
    done(QDialog::Accepted);
}

void frmLocate::cmdExit_Click()
{
    session_->SaveGauge();
    Close();
}

void frmLocate::cmdCancel_Click()
{
    session_->Cancel();
    Close();
}

// Escape is "Cancel".
void frmLocate::reject()
{
    if (!session_->Ended())
        session_->Cancel();
    RememberedPlace() = pos();
    QDialog::reject();
}

// The designer opens modally over this window at its place; the window is
// not hidden meanwhile, since hiding would end its own modal run.
void frmLocate::cmdAdvanced_Click()
{
    const DesignerHandBack back = session_->Advanced(pos());
    move(back.position);
    Refresh();
}

void frmLocate::cmdSaveType_Click()
{
    bool ok = false;
    const QString name = Dialogs().InputBox(QStringLiteral("Please name your gauge type, rules for filenames apply:"),
                                            QStringLiteral("Vantrel"), QString(), &ok, this);
    if (!ok)
        return;
    const QString error = session_->SaveAsType(name, [this](const QString& question) {
        return MsgBox(question, MsgButtons::YesNoCancel, MsgIcon::Exclamation, QStringLiteral("Save as Type"), this) ==
               MsgResult::Yes;
    });
    if (!error.isEmpty())
        MsgBox(error, MsgButtons::Ok, MsgIcon::None, QString(), this);
    Refresh();
}

void frmLocate::cmdSetFont_Click()
{
    if (session_->Font().ShowFontDialog(this))
        session_->FontChosen();
    Refresh();
}

// Asks for a picture, starting where the last one of its kind came from.
QString frmLocate::BrowseImage(const QString& lastFolder)
{
    return Dialogs().OpenFile(
        QStringLiteral("select image"), lastFolder.isEmpty() ? QDir::homePath() : lastFolder,
        {QStringLiteral("PNG (*.png)"), QStringLiteral("JPG (*.jpg)"), QStringLiteral("Bitmap (*.bmp)")}, nullptr);
}

void frmLocate::cmdImage_Click()
{
    const QString file = BrowseImage(LocateSession::LastGaugeImageFolder());
    if (file.isEmpty())
        return;
    session_->ImageChosen(file);
    Refresh();
}

void frmLocate::cmdFrameImage_Click()
{
    const QString file = BrowseImage(LocateSession::LastFrameImageFolder());
    if (file.isEmpty())
        return;
    session_->FrameImageChosen(file);
    Refresh();
}

void frmLocate::cmdDirection_Click(int index)
{
    session_->Direction(index);
    MsgBox(QStringLiteral("Please reload the panel to view changes"), MsgButtons::Ok, MsgIcon::None, QString(), this);
}

void frmLocate::cboType_Click(int index)
{
    session_->TypeChosen(index);
    MsgBox(QStringLiteral("Please Save Gauge to activate changes"), MsgButtons::Ok, MsgIcon::Information, QString(),
           this);
    Refresh();
}
