#include "client/panel/GaugeItemWriter.h"

void GaugeItemWriter::Item(const QString& label, const Variant& value)
{
    out_.Write({Variant::FromText(label), value});
}

void GaugeItemWriter::Font(const FontBlock& font, float scale)
{
    Item(QStringLiteral("Font: "), Variant::FromText(font.Name));
    Item(QStringLiteral("FontSize: "), Variant::FromSingle(font.Size * scale));
    Item(QStringLiteral("FontBold: "), Variant::FromBool(font.Bold));
    Item(QStringLiteral("FontItalic: "), Variant::FromBool(font.Italic));
    Item(QStringLiteral("FontStrikeOut: "), Variant::FromBool(font.Strikethru));
    Item(QStringLiteral("FontUnderline: "), Variant::FromBool(font.Underline));
}

void GaugeItemWriter::Fonts(const std::vector<FontBlock>& fonts, float scale)
{
    Item(QStringLiteral("WriteFonts: "), Variant::FromText(QStringLiteral("All")));
    for (const FontBlock& f : fonts)
        Font(f, scale);
}

void GaugeItemWriter::MiscColours(int32_t needleColour, int32_t stopColour)
{
    Item(QStringLiteral("NeedleColor: "), Variant::FromLong(needleColour));
    Item(QStringLiteral("StopColor: "), Variant::FromLong(stopColour));
}
