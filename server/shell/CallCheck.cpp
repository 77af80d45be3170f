#include "server/shell/CallCheck.h"
#include <QRandomGenerator>

QString CallCheck::NewDigits()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

CallCheck::Step CallCheck::Ask(const QHostAddress& to, quint16 port, qint64 nowMs)
{
    const bool same =
        !digits_.isEmpty() && to.isEqual(to_) && port == port_ && nowMs >= lastMs_ && nowMs - lastMs_ <= kAnswerMs;
    if (!same) {
        digits_ = NewDigits();
        to_ = to;
        port_ = port;
        firstMs_ = nowMs;
        lastMs_ = nowMs;
        sent_ = 1;
        return Step::Send;
    }
    if (sent_ >= kChecksOfOlderClient && nowMs - firstMs_ >= kOlderClientMs) {
        Forget();
        return Step::OlderClient;
    }
    if (nowMs - lastMs_ < kResendMs)
        return Step::Quiet;
    lastMs_ = nowMs;
    ++sent_;
    return Step::Send;
}

bool CallCheck::Answered(const QString& digits, const QHostAddress& from, quint16 port, qint64 nowMs)
{
    if (digits_.isEmpty() || digits != digits_ || !from.isEqual(to_) || port != port_ || nowMs < lastMs_ ||
        nowMs - lastMs_ > kAnswerMs)
        return false;
    Forget();
    return true;
}

void CallCheck::Forget()
{
    digits_.clear();
    to_.clear();
    port_ = 0;
    sent_ = 0;
}
