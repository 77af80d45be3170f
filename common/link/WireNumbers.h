#pragma once
#include <QChar>
#include <QString>

namespace Link {

// Numbers on the link carry the sending PC's decimal separator, which the
// configuration reply names. A PC whose own separator differs turns the
// texts it reads into its own form as they arrive and the texts it sends
// into the server's as they leave, so both ends read every number right
// whatever their regional settings.
//
// Every blank-separated word that is a number written with `from` (an
// optional sign, digits with at most one `from` among them, an optional
// exponent) gets `to` in its place; every other word, and every
// blank, stays as it is. Equal separators, or a null one, change nothing.
QString WithDecimalSeparator(const QString& text, QChar from, QChar to);

}  // namespace Link
