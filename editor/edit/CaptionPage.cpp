#include "editor/edit/CaptionPage.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include "editor/core/IndexCheck.h"
#include "editor/edit/ColourSwatch.h"
#include "editor/edit/PositionSliders.h"
#include "tridomo/control/UserTridomo.h"

namespace {

constexpr size_t kText = 1;
constexpr size_t kAlign = 2;
constexpr size_t kRightEnd = 3;
constexpr size_t kColour = 4;
constexpr size_t kBackColour = 5;
constexpr size_t kFont = 6;

ElementPage::Kind CaptionKind()
{
    ElementPage::Kind k =
        ElementPage::KindOf(QStringLiteral("Caption"), &UserTridomo::Captions, &UserTridomo::CaptionID,
                            &UserTridomo::SetCaptionID, &UserTridomo::AddCaption);
    k.defaultsWord = QStringLiteral("Caption");
    k.savesOnApply = false;
    return k;
}

}  // namespace

CaptionPage::CaptionPage(frmTest& main, QWidget* parent) : ElementPage(main, CaptionKind(), parent)
{
    Label(QStringLiteral("X"), 240, 1320);
    txtX = Box(1200, 1320);
    Label(QStringLiteral("Y"), 240, 1680);
    txtY = Box(1200, 1680);
    chkCaption = CheckBox(QStringLiteral("CaptionOn"), 360, 2160);
    const char* labels[7] = {
        "", "Caption", "CaptionAlign", "CaptionXRight", "CaptionColor", "CaptionBackColor", "CaptionFontID"};
    for (size_t i = 1; i < 7; ++i) {
        const int y = 2520 + 360 * static_cast<int>(i - 1);
        Label(QString::fromLatin1(labels[i]), 240, y);
        txtCaption[i] = Box(2640, y, i == kText ? 2000 : (i == kColour || i == kBackColour) ? kColourBoxTwips : 855);
        connect(txtCaption[i], &QLineEdit::textChanged, this, [this, i] { BoxChanged(i); });
    }
    // The text and the font are stored with the page at every key.
    for (size_t i : {kText, kFont})
        connect(txtCaption[i], &QLineEdit::textEdited, this, [this, i] {
            if (!txtCaption[i]->text().isEmpty())
                Store();
        });
    for (size_t i = 0; i < 2; ++i) {
        clrCaption[i] = new ColourSwatch(this);
        Place(clrCaption[i], 2280, 2520 + 360 * static_cast<int>(kColour + i - 1));
        clrCaption[i]->onChosen = [this, i](int32_t colour) {
            if (SelectShown()) {
                if (i == 0)
                    Gauge().SetCaptionColor(colour);
                else
                    Gauge().SetCaptionBackColor(colour);
            }
            txtCaption[kColour + i]->setText(QString::number(colour));
        };
    }
    cmdApply->setObjectName(QStringLiteral("SaveCaptions"));
    disconnect(cmdApply, nullptr, this, nullptr);
    connect(cmdApply, &QPushButton::clicked, this, &CaptionPage::SaveCaptions_Click);

    PositionSliders::Members m;
    m.select = [this] { return SelectShown(); };
    m.setX = [this](double x) { Gauge().SetCaptionX(x); };
    m.setY = [this](double y) { Gauge().SetCaptionY(y); };
    m.xText = [this] { return NumberBox::Text(Gauge().CaptionX()); };
    m.yText = [this] { return NumberBox::Text(Gauge().CaptionY()); };
    m.moved = [this] { Gauge().SetCaptionFlag(true); };
    sliders = std::make_unique<PositionSliders>(*this, txtX, txtY, std::move(m));
}

CaptionPage::~CaptionPage() = default;

void CaptionPage::SaveCaptions_Click()
{
    if (txtCaption[kFont]->text().isEmpty() && txtCaption[kText]->text().isEmpty())
        return;
    Apply();
}

void CaptionPage::BoxChanged(size_t index)
{
    QLineEdit* box = txtCaption[index];
    if (index == kAlign) {
        const QString text = box->text();
        static const QStringList kAligns = {QStringLiteral("L"), QStringLiteral("C"), QStringLiteral("R")};
        if (!kAligns.contains(text.toUpper()) || text.size() != 1) {
            if (!text.isEmpty())
                box->setText(QString());
            return;
        }
        if (text != text.toUpper()) {
            box->setText(text.toUpper());  // runs this handler again
            return;
        }
    } else if (index == kColour || index == kBackColour) {
        if (const std::optional<int32_t> colour = NumberBox::Int32(box->text()))
            clrCaption[index - kColour]->SetColour(*colour == -1 ? 255 : *colour);
    } else if (index == kFont && !box->text().isEmpty()) {
        const int16_t font = IndexCheck::Check(box->text(), Gauge().Fonts());
        if (box->text() != QString::number(font)) {
            box->setText(QString::number(font));  // runs this handler again
            return;
        }
        Gauge().SetFontID(font);
    }
    // The caption is built again at the next frame.
    if (SelectShown())
        Gauge().SetCaptionFlag(true);
}

void CaptionPage::LoadFields(UserTridomo& g)
{
    txtCaption[kText]->setText(g.Caption());
    txtCaption[kAlign]->setText(g.CaptionAlign());
    txtCaption[kRightEnd]->setText(g.CaptionXRight().isEmpty() ? QStringLiteral("20") : g.CaptionXRight());
    rightEndShown_ = txtCaption[kRightEnd]->text();
    clrCaption[0]->SetColour(g.CaptionColor());
    txtCaption[kColour]->setText(QString::number(g.CaptionColor()));
    clrCaption[1]->SetColour(g.CaptionBackColor() == -1 ? 255 : g.CaptionBackColor());
    txtCaption[kBackColour]->setText(QString::number(g.CaptionBackColor()));
    txtCaption[kFont]->setText(QString::number(g.CaptionFontID()));
    chkCaption->setChecked(g.CaptionOn());
    // Showing a caption must not round its place to the sliders' steps.
    SelectShown();
    sliders->Show(g.CaptionX(), g.CaptionY(), NumberBox::Text(g.CaptionX()), NumberBox::Text(g.CaptionY()));
}

QWidget* CaptionPage::BadField(const UserTridomo& /*gauge*/) const
{
    if (const std::optional<QWidget*> verdict = CountAndIdVerdict())
        return *verdict;
    if (!txtCaption[kBackColour]->text().isEmpty() && !NumberBox::Real(txtCaption[kBackColour]->text()))
        return txtCaption[kBackColour];
    if (!NumberBox::Int16(txtCaption[kFont]->text()))
        return txtCaption[kFont];
    return nullptr;
}

void CaptionPage::StoreFields(UserTridomo& g)
{
    if (!StoreCountThenId(g, &UserTridomo::SetCaptions))
        return;
    g.SetCaption(txtCaption[kText]->text());
    g.SetCaptionAlign(txtCaption[kAlign]->text());
    if (txtCaption[kRightEnd]->text() != rightEndShown_) {
        g.SetCaptionXRight(txtCaption[kRightEnd]->text());
        rightEndShown_ = txtCaption[kRightEnd]->text();
    }
    g.SetCaptionColor(clrCaption[0]->Colour());
    const std::optional<double> back = NumberBox::Real(txtCaption[kBackColour]->text());
    g.SetCaptionBackColor(back && *back == -1 ? -1 : clrCaption[1]->Colour());
    g.SetCaptionFontID(*NumberBox::Int16(txtCaption[kFont]->text()));
    g.SetCaptionOn(chkCaption->isChecked());
    g.SetCaptionFlag(true);
}
