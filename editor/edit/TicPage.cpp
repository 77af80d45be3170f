#include "editor/edit/TicPage.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include "editor/core/Degrees.h"
#include "editor/core/GaugeSizing.h"
#include "editor/core/IndexCheck.h"
#include "editor/edit/ColourSwatch.h"
#include "tridomo/control/UserTridomo.h"

namespace {

constexpr size_t kFirstColour = 12;
constexpr size_t kFont = 15;
constexpr size_t kValue = 18;

ElementPage::Kind TicKind()
{
    ElementPage::Kind k = ElementPage::KindOf(QStringLiteral("Tic"), &UserTridomo::tics, &UserTridomo::TicID,
                                              &UserTridomo::SetTicID, &UserTridomo::AddTic);
    k.defaultsWord = QStringLiteral("Tic");
    k.savesOnApply = false;
    return k;
}

// A slider end from a start or stop box: none for a text that is no
// number or lies beyond the slider's whole numbers.
std::optional<int> SliderEnd(const QString& text)
{
    const std::optional<double> v = NumberBox::Real(text);
    if (!v || std::fabs(*v) > 1e9)
        return std::nullopt;
    return GaugeSizing::RoundEven(*v);
}

}  // namespace

TicPage::TicPage(frmTest& main, QWidget* parent) : ElementPage(main, TicKind(), parent)
{
    Label(QStringLiteral("Scale ID"), 240, 1320);
    txtTicScaleID = Box(1200, 1320);
    const char* checks[5] = {"TicOn", "TicLabel", "TicLabelRotated", "TicLabelInvert", "TicLabeXtralRotated"};
    const int checkY[5] = {1800, 1800, 3240, 3600, 3960};
    for (size_t i = 0; i < 5; ++i)
        chkTic[i] = CheckBox(QString::fromLatin1(checks[i]), i == 0 ? 360 : 3240, checkY[i]);
    struct Row {
        const char* label;
        int x, y;
    };
    const Row rows[19] = {
        {"TicInnerRadius", 2160, 2160}, {"TicOuterRadius", 2160, 2520}, {"TicStartValue", 2160, 2880},
        {"TicStopValue", 2160, 3240},   {"TicDelta", 2160, 3600},       {"TicOffset", 2160, 3960},
        {"TicFloatOffset", 2160, 4320}, {"TicFactor", 2160, 4680},      {"TicNormal", 2160, 5040},
        {"TicWidth", 2160, 5400},       {"TicOpacity", 5280, 1440},     {"TicLabelRadius", 5280, 2160},
        {"TicColor", 5280, 1080},       {"TicLabelColor", 5280, 2520},  {"TicLabelBackColor", 5280, 2880},
        {"TicFontID", 5280, 4320},      {"TicOpacity", 5280, 4680},     {"TicLabelOffset", 5280, 5040},
        {"TicValue", 5280, 720}};
    for (size_t i = 0; i < 19; ++i) {
        const Row& r = rows[i];
        Label(QString::fromLatin1(r.label), r.x == 2160 ? 240 : 3240, r.y);
        txtTic[i] = Box(r.x, r.y, i >= kFirstColour && i < kFirstColour + 3 ? kColourBoxTwips : 855);
        connect(txtTic[i], &QLineEdit::textChanged, this, [this, i] { BoxChanged(i); });
    }
    for (size_t i = 0; i < 3; ++i) {
        clrTic[i] = new ColourSwatch(this);
        Place(clrTic[i], 4920, rows[kFirstColour + i].y);
        clrTic[i]->onChosen = [this, i](int32_t colour) {
            if (!SelectShown())
                return;
            UserTridomo& g = Gauge();
            if (i == 0)
                g.SetTicColor(colour);
            else if (i == 1)
                g.SetTicLabelColor(colour);
            else
                g.SetTicLabelBackColor(colour);
            txtTic[kFirstColour + i]->setText(QString::number(colour));
        };
    }
    cmdApply->setObjectName(QStringLiteral("SaveTics"));
    sldTic = new QSlider(Qt::Horizontal, this);
    sldTic2 = new QSlider(Qt::Horizontal, this);
    UnderFrame(sldTic, true);
    UnderFrame(sldTic2);
    sldTic->setRange(-500, 500);
    sldTic2->setRange(-500, 500);

    WatchIndexBox(txtTicScaleID, &UserTridomo::Scales, [this](int16_t scale) {
        if (SelectShown())
            Gauge().SetTicScaleID(scale);
    });
    connect(sldTic, &QSlider::valueChanged, this, &TicPage::SliderChanged);
    // Only the user's own moves of the second slider turn the rings.
    connect(sldTic2, &QSlider::actionTriggered, this, [this] { sldTic2_Click(sldTic2->sliderPosition()); });
    SliderFollowsBox(txtTic[kValue], sldTic);
    connect(txtTic[kFont], &QLineEdit::textEdited, this, [this] {
        if (NumberBox::Real(txtTic[kFont]->text()))
            Store();
    });
}

void TicPage::SetSwatch(size_t row, int32_t colour) { clrTic[row]->SetColour(colour == -1 ? 255 : colour); }

void TicPage::BoxChanged(size_t index)
{
    if (index >= kFirstColour && index < kFirstColour + 3)
        if (const std::optional<int32_t> colour = NumberBox::Int32(txtTic[index]->text()))
            SetSwatch(index - kFirstColour, *colour);
    // The ring is laid out again from its members at the next frame.
    if (SelectShown())
        Gauge().SetTicFlag(true);
}

void TicPage::SliderChanged(int position)
{
    if (!SelectShown())
        return;
    Gauge().SetTicValue(position);
    txtTic[kValue]->setText(QString::number(position));
}

void TicPage::sldTic2_Click(int position)
{
    if (Gauge().tics() <= 0)
        return;
    ForEveryElement([this, position](UserTridomo& g) {
        g.SetTicOrthoValue(position);
        txtTic[kValue]->setText(QString::number(position));
        g.SetTicFlag(true);
    });
    // The shown ring is the current one again for the other handlers.
    SelectShown();
}

void TicPage::LoadFields(UserTridomo& g)
{
    txtTicScaleID->setText(QString::number(g.TicScaleID()));
    SelectShown();  // the scale box may have been corrected
    txtTic[0]->setText(NumberBox::Text(g.TicInnerRadius()));
    txtTic[1]->setText(NumberBox::Text(g.TicOuterRadius()));
    txtTic[2]->setText(NumberBox::Text(g.TicStartValue() * Degrees::kPerRadian));
    txtTic[3]->setText(NumberBox::Text(g.TicStopValue() * Degrees::kPerRadian));
    txtTic[4]->setText(NumberBox::Text(g.TicDelta()));
    txtTic[5]->setText(NumberBox::Text(g.TicOffset()));
    txtTic[6]->setText(NumberBox::Text(g.TicFloatOffset() * Degrees::kPerRadian));
    txtTic[7]->setText(NumberBox::Text(g.TicFactor()));
    txtTic[8]->setText(QString::number(g.TicNormal()));
    sldTic2->setEnabled(g.TicNormal() == 3);
    txtTic[9]->setText(NumberBox::Text(g.TicWidth()));
    txtTic[10]->setText(QString::number(g.TicOpacity()));
    txtTic[11]->setText(NumberBox::Text(g.TicLabelRadius()));
    SetSwatch(0, g.TicColor());
    txtTic[12]->setText(QString::number(g.TicColor()));
    SetSwatch(1, g.TicLabelColor());
    txtTic[13]->setText(QString::number(g.TicLabelColor()));
    SetSwatch(2, g.TicLabelBackColor());
    txtTic[14]->setText(QString::number(g.TicLabelBackColor()));
    txtTic[15]->setText(QString::number(g.TicFontID()));
    txtTic[16]->setText(QString::number(g.TicOpacity()));
    txtTic[17]->setText(NumberBox::Text(g.TicLabelOffset()));
    chkTic[0]->setChecked(g.TicON());
    chkTic[1]->setChecked(g.TicLabel());
    chkTic[2]->setChecked(g.TicLabelRotated());
    chkTic[3]->setChecked(g.TicLabelInvert());
    chkTic[4]->setChecked(g.TicLabelXtraRotated());

    // The value slider spans the ring's values; showing the ring turns nothing.
    const QSignalBlocker block(sldTic);
    sldTic->setRange(-1000, 1000);
    const std::optional<int> start = SliderEnd(txtTic[2]->text());
    const std::optional<int> stop = SliderEnd(txtTic[3]->text());
    if (start && stop)
        sldTic->setRange(std::min(*start, *stop), std::max(*start, *stop));
}

QWidget* TicPage::BadField(const UserTridomo& g) const
{
    if (g.tics() < 1)
        return nullptr;
    if (const std::optional<QWidget*> verdict = CountAndIdVerdict())
        return *verdict;
    for (size_t i : {0U, 1U, 2U, 3U, 4U, 6U, 9U, 11U})
        if (!NumberBox::Real(txtTic[i]->text()))
            return txtTic[i];
    for (size_t i : {5U, 7U, 17U})
        if (!NumberBox::Single(txtTic[i]->text()))
            return txtTic[i];
    for (size_t i : {8U, 10U, 15U, 16U})
        if (!NumberBox::Int16(txtTic[i]->text()))
            return txtTic[i];
    return nullptr;
}

void TicPage::StoreFields(UserTridomo& g)
{
    if (!StoreIdThenCount(g, &UserTridomo::Settics))
        return;
    const auto real = [this](size_t i) { return *NumberBox::Real(txtTic[i]->text()); };
    const auto single = [this](size_t i) { return *NumberBox::Single(txtTic[i]->text()); };
    const auto whole = [this](size_t i) { return *NumberBox::Int16(txtTic[i]->text()); };
    g.SetTicInnerRadius(real(0));
    g.SetTicOuterRadius(real(1));
    g.SetTicStartValue(real(2));
    g.SetTicStopValue(real(3));
    g.SetTicDelta(real(4));
    g.SetTicOffset(single(5));
    g.SetTicFloatOffset(real(6) * Degrees::kRadiansPer);
    g.SetTicFactor(single(7));
    g.SetTicNormal(whole(8));
    g.SetTicWidth(real(9));
    // The ring's opacity box gives the alpha of the colour stored next; the
    // label box's opacity is the one kept.
    g.SetTicOpacity(whole(10));
    g.SetTicLabelRadius(real(11));
    g.SetTicColor(clrTic[0]->Colour());
    g.SetTicLabelColor(clrTic[1]->Colour());
    const std::optional<double> back = NumberBox::Real(txtTic[14]->text());
    g.SetTicLabelBackColor(back && *back == -1 ? -1 : clrTic[2]->Colour());
    g.SetTicFontID(whole(15));
    g.SetTicOpacity(whole(16));
    g.SetTicLabelOffset(single(17));
    g.SetTicON(chkTic[0]->isChecked());
    g.SetTicLabel(chkTic[1]->isChecked());
    g.SetTicLabelRotated(chkTic[2]->isChecked());
    g.SetTicLabelInvert(chkTic[3]->isChecked());
    g.SetTicLabelXtraRotated(chkTic[4]->isChecked());
    g.SetTicFlag(true);
}
