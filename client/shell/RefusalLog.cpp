#include "client/shell/RefusalLog.h"
#include "common/log/Log.h"

QString RefusalLog::Shown(const QString& reason) { return "Refused by Kordex: " + Log::OutsideText(reason); }

QString RefusalLog::Text(const QString& reason) const { return prefix_ + Log::OutsideText(reason); }

QString RefusalLog::Take(const QString& reason)
{
    const QString text = Text(reason);
    if (text == last_ || logged_ >= kLoggedReasons)
        return {};
    last_ = text;
    ++logged_;
    QString line = "Link: " + text;
    if (logged_ == kLoggedReasons)
        line += QStringLiteral(" (no later reason is logged)");
    return line;
}
