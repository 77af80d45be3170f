#include "common/keys/KeyNames.h"

#include <QByteArray>
#include <cmath>
#include <cstring>

#include "common/classic/Cp1252.h"

namespace {

struct NamedKeyEntry {
    int code;
    const char* name;
};

// "GREY + " and "GREY . " end in a blank that belongs to the name.
constexpr NamedKeyEntry kNamedKeys[] = {
    {1, "LEFT MOUSE"},    {2, "RIGHT MOUSE"},   {3, "CANCEL"},
    {4, "MIDDLE MOUSE"},  {8, "BACKSPACE"},     {9, "TAB"},
    {12, "CLEAR"},        {13, "ENTER"},        {16, "SHIFT"},
    {17, "CONTROL"},      {18, "ALT"},          {19, "PAUSE"},
    {20, "CAPSLOCK"},     {27, "ESCAPE"},       {32, "SPACE"},
    {33, "PAGE UP"},      {34, "PAGE DOWN"},    {35, "END"},
    {36, "HOME"},         {37, "LEFT ARROW"},   {38, "UP ARROW"},
    {39, "RIGHT ARROW"},  {40, "DOWN ARROW"},   {41, "SELECT"},
    {42, "PRINT SCREEN"}, {43, "EXECUTE"},      {44, "SNAPSHOT"},
    {45, "INSERT"},       {46, "DELETE"},       {47, "HELP"},
    {106, "GREY *"},      {107, "GREY + "},     {108, "NUMPAD ENTER"},
    {109, "GREY -"},      {110, "GREY . "},     {111, "GREY /"},
    {144, "NUMLOCK"},     {145, "SCROLL LOCK"}, {186, ";"},
    {187, "="},           {188, ","},           {189, "-"},
    {190, "."},           {191, "/"},           {192, "`"},
    {219, "["},           {220, "\\"},          {221, "]"},
    {222, "'"},
};

const char* NamedKey(int v)
{
    for (const NamedKeyEntry& e : kNamedKeys)
        if (e.code == v)
            return e.name;
    return nullptr;
}

const char* ShiftPrefix(int shiftState)
{
    switch (shiftState) {
        case 6:
        case 7:
            return "Ctrl-Alt-";
        case 5:
            return "Shft-Alt-";
        case 4:
            return "Alt-";
        case 3:
            return "Ctrl-Shft-";
        case 1:
            return "Shft-";
        case 2:
            return "Ctrl-";
        default:
            return "";
    }
}

}  // namespace

QString KeyName(int virtualKey, bool serverTable)
{
    if (virtualKey < 0 || virtualKey > 255)
        return {};
    if (const char* name = NamedKey(virtualKey))
        return QString::fromLatin1(name);
    if (virtualKey >= 96 && virtualKey <= 105)
        return QStringLiteral("NUMPAD %1").arg(virtualKey - 96);
    if (virtualKey >= 112 && virtualKey <= 127)
        return QStringLiteral("F%1").arg(virtualKey - 111);
    if (virtualKey == 223 && !serverTable)
        return QStringLiteral("ANY");
    // The character of that code in the ANSI code page, as Chr gives it.
    return FromCp1252(QByteArray(1, static_cast<char>(virtualKey)));
}

QString KeyCodeToText(int keyCode, bool serverTable)
{
    const long long thousands = static_cast<long long>(std::floor(keyCode / 1000.0));
    const long long virtualKey = keyCode - 1000 * thousands;  // 0..999
    return QString::fromLatin1(ShiftPrefix(static_cast<int>(thousands - 1))) +
           KeyName(static_cast<int>(virtualKey), serverTable);
}

int KeyCodeOfText(const QString& text)
{
    QString rest = text.trimmed();
    int shift = 0;
    // A modifier stands before a key name, so "-" alone and "Ctrl--" both work.
    for (bool more = true; more;) {
        more = false;
        static const struct {
            const char* word;
            int bit;
        } modifiers[] = {{"ctrl", 2}, {"shft", 1}, {"shift", 1}, {"alt", 4}};
        for (const auto& m : modifiers) {
            const qsizetype n = static_cast<qsizetype>(std::strlen(m.word));
            if (rest.size() > n + 1 && rest.left(n).compare(QLatin1String(m.word), Qt::CaseInsensitive) == 0 &&
                (rest[n] == QLatin1Char('-') || rest[n] == QLatin1Char('+'))) {
                if (shift & m.bit)
                    return -1;
                shift |= m.bit;
                rest = rest.mid(n + 1);
                more = true;
                break;
            }
        }
    }
    if (rest.isEmpty())
        return -1;
    for (int v = 1; v <= 255; ++v) {
        const QString name = KeyName(v).trimmed();
        if (!name.isEmpty() && name.compare(rest, Qt::CaseInsensitive) == 0)
            return 1000 * (shift + 1) + v;
    }
    return -1;
}
