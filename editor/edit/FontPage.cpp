#include "editor/edit/FontPage.h"
#include <QLineEdit>
#include <QPushButton>
#include "editor/core/IndexCheck.h"
#include "editor/edit/FontRecord.h"
#include "editor/window/frmTest.h"
#include "tridomo/control/UserTridomo.h"

namespace {

ElementPage::Kind FontKind()
{
    ElementPage::Kind k = ElementPage::KindOf(QStringLiteral("Font"), &UserTridomo::Fonts, &UserTridomo::FontID,
                                              &UserTridomo::SetFontID, &UserTridomo::AddFont);
    k.asks = false;
    k.idEditable = true;
    return k;
}

QString Flag(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

std::optional<bool> FlagOf(const QString& text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

}  // namespace

FontPage::FontPage(frmTest& main, QWidget* parent) : ElementPage(main, FontKind(), parent)
{
    cmdSetFont = new QPushButton(QStringLiteral("...."), this);
    Place(cmdSetFont, 360, 1440, 735);
    const char* labels[7] = {"FontName",      "FontSize",      "FontBold",      "FontItalic",
                             "FontStrikeOut", "FontUnderline", "FontResolution"};
    for (size_t i = 0; i < 7; ++i) {
        const int y = 2280 + 360 * static_cast<int>(i);
        Label(QString::fromLatin1(labels[i]), 240, y);
        txtFont[i] = Box(2040, y, i == 0 ? 2000 : 855);
        txtFont[i]->setEnabled(false);
    }
    cmdApply->setObjectName(QStringLiteral("SaveFonts"));
    disconnect(cmdApply, nullptr, this, nullptr);
    connect(cmdApply, &QPushButton::clicked, this, &FontPage::SaveFonts_Click);
    connect(cmdSetFont, &QPushButton::clicked, this, &FontPage::cmdSetFont_Click);
}

void FontPage::ShowFont(const UserTridomo& g)
{
    txtFont[0]->setText(g.Fontname());
    txtFont[1]->setText(NumberBox::Text(g.FontSize()));
    txtFont[2]->setText(Flag(g.FontBold()));
    txtFont[3]->setText(Flag(g.FontItalic()));
    txtFont[4]->setText(Flag(g.FontStrikethru()));
    txtFont[5]->setText(Flag(g.FontUnderline()));
}

void FontPage::LoadFields(UserTridomo& g)
{
    loaded_ = g.FontID();
    ShowFont(g);
    txtFont[6]->setText(QString::number(g.FontResolution()));
    FontRecord::Current().PrimeFrom(g);
}

void FontPage::cmdSetFont_Click()
{
    UserTridomo& g = Gauge();
    // Without fonts the selector names none: nothing to open the dialog on.
    if (g.Fonts() <= 0 || loaded_ < 0 || loaded_ >= g.Fonts())
        return;
    FontRecord& record = FontRecord::Current();
    if (!record.Show(window()))
        return;
    // Into the font the boxes show, whatever another page selected since.
    g.SetFontID(loaded_);
    g.SetFontStrikethru(record.strikeOut);
    g.SetFontUnderline(record.underline);
    g.SetFontBold(record.bold);
    g.SetFontItalic(record.italic);
    g.SetFont(record.faceName);
    g.SetFontname(record.faceName);
    g.SetFontSize(static_cast<float>(record.size));
    ShowFont(g);
}

void FontPage::SaveFonts_Click()
{
    // A font number typed into the ID box: that font is shown first, so
    // the boxes of another font are never written into it.
    const std::optional<int16_t> typed = NumberBox::Int16(txtId->text());
    if (Gauge().Fonts() > 0 && typed && *typed != loaded_)
        Load();
    Apply();
}

QWidget* FontPage::BadField(const UserTridomo& g) const
{
    if (g.Fonts() <= 0)
        return nullptr;
    if (const std::optional<QWidget*> verdict = CountAndIdVerdict())
        return *verdict;
    if (!NumberBox::Single(txtFont[1]->text()))
        return txtFont[1];
    for (size_t i : {2U, 3U, 4U, 5U})
        if (!FlagOf(txtFont[i]->text()))
            return txtFont[i];
    if (!NumberBox::Int16(txtFont[6]->text()))
        return txtFont[6];
    return nullptr;
}

void FontPage::StoreFields(UserTridomo& g)
{
    if (!StoreIdThenCount(g, &UserTridomo::SetFonts))
        return;
    g.SetFontname(txtFont[0]->text());
    g.SetFontSize(*NumberBox::Single(txtFont[1]->text()));
    g.SetFontBold(*FlagOf(txtFont[2]->text()));
    g.SetFontItalic(*FlagOf(txtFont[3]->text()));
    g.SetFontStrikethru(*FlagOf(txtFont[4]->text()));
    g.SetFontUnderline(*FlagOf(txtFont[5]->text()));
    g.SetFontResolution(*NumberBox::Int16(txtFont[6]->text()));
}
