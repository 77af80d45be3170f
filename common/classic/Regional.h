#pragma once
#include <QChar>

// The regional number separators as this program sees them. They start from the
// user's locale; the client may swap the thousands separator for its own run
// (the swap never leaves the program). Tests set them directly.
struct Regional {
    QChar Decimal = QLatin1Char('.');
    QChar Thousands = QLatin1Char(',');

    static Regional& Current();
    // Re-reads the separators of the user's locale (QLocale::system()).
    static Regional FromSystemLocale();
};
