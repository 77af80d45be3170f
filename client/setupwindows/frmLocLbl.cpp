#include "client/setupwindows/frmLocLbl.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include "client/panel/IPanelOwner.h"
#include "client/panel/frmPanel.h"
#include "client/setupwindows/DataItemList.h"
#include "client/state/ClientGlobals.h"
#include "client/state/DataItemCatalogue.h"
#include "client/state/LabelColourPair.h"
#include "platform/dialogs/Dialogs.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int32_t kDialogBack = 0x00CBBEB4;

QColor FromOle(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t ToOle(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QSlider* MakeSlider(Qt::Orientation o, int min, int max, int large, int tick, QWidget* parent)
{
    auto* s = new QSlider(o, parent);
    s->setRange(min, max);
    s->setSingleStep(1);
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
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    e->setFont(f);
    e->setMaximumWidth(60);
    return e;
}

// A label whose place or size lies outside its slider widens the slider,
// so the dialog shows it as it stands and changes nothing until the user
// moves that slider.
void ShowQuietly(QSlider* s, int v)
{
    const QSignalBlocker block(s);
    s->setRange(std::min(s->minimum(), v), std::max(s->maximum(), v));
    s->setValue(v);
}

}  // namespace

int32_t frmLocLbl::SwatchColour(const QLabel* swatch) { return swatch->property("colour").toInt(); }

void frmLocLbl::SetSwatchColour(QLabel* swatch, int32_t colour)
{
    swatch->setProperty("colour", colour);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, FromOle(colour));
    swatch->setPalette(p);
}

frmLocLbl::frmLocLbl(frmPanel& panel, QLabel& label, QWidget* parent) : QDialog(parent), panel_(panel), label_(label)
{
    setObjectName(QStringLiteral("frmLocLbl"));
    setWindowTitle(QStringLiteral("Instrument setup"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, FromOle(kDialogBack));
    setPalette(p);
    Build();
    Open();
}

void frmLocLbl::Build()
{
    auto* grid = new QGridLayout(this);
    sldTop = MakeSlider(Qt::Vertical, 0, 1920, 12, 32, this);
    sldTop->setInvertedAppearance(true);
    sldLeft = MakeSlider(Qt::Horizontal, 0, 2560, 12, 32, this);
    sldGaugeWidth = MakeSlider(Qt::Horizontal, 1, 1200, 25, 120, this);
    sldGaugeHeight = MakeSlider(Qt::Horizontal, 1, 1600, 25, 160, this);
    sldFont = MakeSlider(Qt::Horizontal, 1, 36, 4, 4, this);
    txtY = ValueBox(this);
    txtX = ValueBox(this);
    txtWidth = ValueBox(this);
    txtHeight = ValueBox(this);
    txtFont = ValueBox(this);
    cmdSetFont = new QPushButton(QStringLiteral("......"), this);
    txtCap = new QLineEdit(this);
    Option1[0] = new QRadioButton(QStringLiteral("Parameter"), this);
    Option1[0]->setToolTip(QStringLiteral("Active label, choose from box"));
    Option1[1] = new QRadioButton(QStringLiteral("Text"), this);
    Option1[1]->setToolTip(QStringLiteral("Inactive label, a number is a parameter"));
    cboParams = new QComboBox(this);
    cboParams->setToolTip(QStringLiteral("Change panel"));
    const auto swatch = [this] {
        auto* s = new QLabel(this);
        s->setAutoFillBackground(true);
        s->setFrameStyle(QFrame::Box | QFrame::Plain);
        s->setMinimumSize(24, 16);
        s->setToolTip(QStringLiteral("Click to open palette"));
        s->installEventFilter(this);
        return s;
    };
    clrText = swatch();
    clrBack = swatch();
    clrActive = swatch();
    cmdExit = new QPushButton(QStringLiteral("OK"), this);
    cmdExit->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);

    grid->addWidget(sldTop, 0, 0, 9, 1);
    grid->addWidget(txtY, 9, 0);
    grid->addWidget(new QLabel(QStringLiteral("Width"), this), 0, 1);
    grid->addWidget(sldGaugeWidth, 0, 2);
    grid->addWidget(txtWidth, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Height"), this), 1, 1);
    grid->addWidget(sldGaugeHeight, 1, 2);
    grid->addWidget(txtHeight, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Font size"), this), 2, 1);
    grid->addWidget(sldFont, 2, 2);
    grid->addWidget(txtFont, 2, 3);
    grid->addWidget(cmdSetFont, 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("Label Text"), this), 3, 1);
    grid->addWidget(txtCap, 3, 2);
    grid->addWidget(clrText, 3, 3);
    grid->addWidget(Option1[1], 4, 1);
    grid->addWidget(Option1[0], 4, 2);
    grid->addWidget(cboParams, 5, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Inactive colour (value = 0)"), this), 6, 1, 1, 2);
    grid->addWidget(clrBack, 6, 3);
    grid->addWidget(new QLabel(QStringLiteral("Active colour (value > 0)"), this), 7, 1, 1, 2);
    grid->addWidget(clrActive, 7, 3);
    grid->addWidget(cmdExit, 8, 2);
    grid->addWidget(cmdCancel, 8, 3);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 9, 1);
    grid->addWidget(sldLeft, 9, 2);
    grid->addWidget(txtX, 9, 3);
    grid->addWidget(new QLabel(QStringLiteral("Y"), this), 10, 0);

    connect(sldTop, &QSlider::valueChanged, this, [this](int v) {
        label_.move(label_.x(), v);
        txtY->setText(QString::number(label_.y()));
    });
    connect(sldLeft, &QSlider::valueChanged, this, [this](int v) {
        label_.move(v, label_.y());
        txtX->setText(QString::number(label_.x()));
    });
    // Width and height follow every change of their sliders, the dialog's
    // own included.
    connect(sldGaugeWidth, &QSlider::valueChanged, this, [this](int v) {
        label_.resize(v, label_.height());
        txtWidth->setText(QString::number(v));
    });
    // The width box is read-only; a text put there by program moves the slider.
    connect(txtWidth, &QLineEdit::textChanged, this, [this](const QString& t) {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (ok && v != sldGaugeWidth->value())
            sldGaugeWidth->setValue(v);
    });
    connect(sldGaugeHeight, &QSlider::valueChanged, this, [this](int v) {
        label_.resize(label_.width(), v);
        txtHeight->setText(QString::number(v));
    });
    connect(sldFont, &QSlider::valueChanged, this, [this](int v) {
        QFont f = label_.font();
        f.setPointSize(v);
        label_.setFont(f);
        txtFont->setText(QString::number(v));
    });
    connect(Option1[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click(0);
    });
    connect(Option1[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click(1);
    });
    connect(cmdSetFont, &QPushButton::clicked, this, &frmLocLbl::cmdSetFont_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmLocLbl::cmdExit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLocLbl::cmdCancel_Click);
}

void frmLocLbl::SetTabs()
{
    QWidget* order[] = {sldTop, sldLeft, sldGaugeWidth, sldGaugeHeight, sldFont, txtCap, cmdExit};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmLocLbl::Open()
{
    using LabelPlacement::Kind;
    const ClientGlobals& g = Globals();
    move(g.MainLeft / kTwipsPerPixel, g.MainTop / kTwipsPerPixel);
    SetTabs();
    txtCap->setEnabled(false);
    Option1[0]->setEnabled(false);
    Option1[1]->setEnabled(false);
    cboParams->setEnabled(false);

    ShowQuietly(sldTop, label_.y());
    txtY->setText(QString::number(label_.y()));
    ShowQuietly(sldLeft, label_.x());
    txtX->setText(QString::number(label_.x()));
    ShowQuietly(sldGaugeWidth, label_.width());
    txtWidth->setText(QString::number(sldGaugeWidth->value()));
    ShowQuietly(sldGaugeHeight, label_.height());
    txtHeight->setText(QString::number(sldGaugeHeight->value()));
    const int fontSize = static_cast<int>(std::nearbyint(label_.font().pointSizeF()));
    ShowQuietly(sldFont, fontSize);
    txtFont->setText(QString::number(fontSize));

    const QString name = label_.objectName();
    const int index = label_.property("index").toInt();
    kind_ = LabelPlacement::KindOf(name);
    setWindowTitle(LabelPlacement::Title(name, index));
    const QString tag = label_.property("Tag").toString();
    SetSwatchColour(clrActive, LabelPlacement::kActiveSwatch);
    switch (kind_) {
        case Kind::CustomValue:
        case Kind::CustomLabel:
            txtCap->setText(tag);
            FillDataItemList(cboParams, false);
            {
                const QSignalBlocker quiet(cboParams);
                cboParams->setCurrentIndex(cboParams->count() > 0 ? 0 : -1);
            }
            if (kind_ == Kind::CustomValue) {
                Option1[0]->setEnabled(true);
                Option1[1]->setEnabled(true);
                if (LabelPlacement::IsSlot(tag, &storedSlot_)) {
                    // A slot the general list lacks (an engine item) selects
                    // nothing, and OK keeps the slot.
                    SelectStoredSlot(cboParams, storedSlot_);
                    Option1[0]->setChecked(true);
                } else {
                    Option1[1]->setChecked(true);
                }
            } else {
                Option1[1]->setChecked(true);
            }
            break;
        case Kind::MfdLabel:
        case Kind::MfdValue:
            txtCap->setText(label_.text());
            Option1[1]->setChecked(true);
            cboParams->clear();
            cboParams->setEnabled(false);
            break;
    }
    if (kind_ != Kind::CustomValue) {
        Option1[0]->setEnabled(false);
        Option1[1]->setEnabled(false);
        clrActive->setEnabled(false);
        SetSwatchColour(clrActive, LabelPlacement::kGreyedSwatch);
    }

    SetSwatchColour(clrText, ToOle(label_.palette().color(QPalette::WindowText)));
    SetSwatchColour(clrBack, ToOle(label_.palette().color(QPalette::Window)));
    if (const auto pair = LabelColourPair::Read(label_.toolTip())) {
        SetSwatchColour(clrActive, pair->active);
        SetSwatchColour(clrBack, pair->inactive);
        QPalette p = label_.palette();
        p.setColor(QPalette::Window, FromOle(pair->inactive));
        label_.setPalette(p);
    }

    const QFont f = label_.font();
    font_ = FontChoice{};
    font_.italic = f.italic();
    font_.bold = f.bold();
    font_.face = f.family();
    font_.size = fontSize;
}

void frmLocLbl::Option1_Click(int index)
{
    const bool parameter = index == 0;
    cboParams->setEnabled(parameter);
    txtCap->setEnabled(!parameter);
}

bool frmLocLbl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == clrText || watched == clrBack || watched == clrActive)) {
        auto* swatch = static_cast<QLabel*>(watched);
        if (swatch->isEnabled())
            Swatch_MouseUp(swatch, static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLocLbl::Swatch_MouseUp(QLabel* swatch, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        QColor chosen;
        // The colour dialog starts at dark blue, whatever the swatch shows.
        if (Dialogs().PickColour(FromOle(0x00800000), &chosen, this))
            SetSwatchColour(swatch, ToOle(chosen));
    }
    if (swatch == clrText) {
        QPalette p = label_.palette();
        p.setColor(QPalette::WindowText, FromOle(SwatchColour(clrText)));
        label_.setPalette(p);
    } else {
        label_.setToolTip(LabelColourPair::Make(SwatchColour(clrActive), SwatchColour(clrBack)));
    }
}

void frmLocLbl::cmdSetFont_Click()
{
    if (!font_.ShowFontDialog(this))
        return;
    QFont f = label_.font();
    f.setStrikeOut(font_.strikethrough);
    f.setUnderline(font_.underline);
    f.setBold(font_.bold);
    f.setItalic(font_.italic);
    f.setFamily(font_.face);
    if (font_.size > 0)
        f.setPointSize(font_.size);
    label_.setFont(f);
    const int size = static_cast<int>(std::nearbyint(label_.font().pointSizeF()));
    ShowQuietly(sldFont, size);
    txtFont->setText(QString::number(size));
}

void frmLocLbl::cmdExit_Click()
{
    QString text;
    if (Option1[0]->isChecked()) {
        const int slot = ChosenSlot(cboParams, storedSlot_);
        label_.setProperty("Tag", QString::number(slot));
        if (cboParams->currentIndex() >= 0)
            text = cboParams->currentText();
        else if (const DataItemCatalogue::Item* item = DataItemCatalogue::Find(slot))
            text = QLatin1String(item->text);
        else
            text = QString::number(slot);
    } else {
        text = txtCap->text();
        label_.setProperty("Tag", text);
    }
    label_.setText(text);
    panel_.SaveVBCont(&label_);
    closed_ = true;
    accept();
}

void frmLocLbl::cmdCancel_Click()
{
    panel_.Owner().ReadBack(panel_, &label_);
    closed_ = true;
    QDialog::reject();
}

// Escape is "Cancel".
void frmLocLbl::reject()
{
    if (!closed_)
        cmdCancel_Click();
    else
        QDialog::reject();
}
