#include "common/classic/Regional.h"
#include <QLocale>
#include <QString>

Regional& Regional::Current()
{
    static Regional current = FromSystemLocale();
    return current;
}

Regional Regional::FromSystemLocale()
{
    // The separators are taken as the locale gives them, even an unusual pair
    // (a blank as thousands separator, or both the same): the texts this
    // program writes for the user must match what the user types back.
    const QLocale locale = QLocale::system();
    const QString decimal = locale.decimalPoint();
    const QString thousands = locale.groupSeparator();
    Regional regional;
    if (!decimal.isEmpty())
        regional.Decimal = decimal.at(0);
    if (!thousands.isEmpty())
        regional.Thousands = thousands.at(0);
    return regional;
}
