#pragma once
#include <QString>
#include <utility>

// What the client keeps of the reasons a server gives for refusing it: the
// reason comes from the network, so it reaches the status bar and the log as
// one bounded line of escaped text, a reason that repeats the last one is
// not logged again, and after `kLoggedReasons` reasons a run logs no more
// (one line says so), however many a server sends. The server's notes are
// kept the same way, after their own prefix.
class RefusalLog {
public:
    static constexpr int kLoggedReasons = 10;
    explicit RefusalLog(QString prefix = QStringLiteral("Refused by Kordex: ")) : prefix_(std::move(prefix)) {}
    // The text for the status bar of `reason`.
    static QString Shown(const QString& reason);
    QString Text(const QString& reason) const;
    // The line to log for `reason`, "" when none is to be logged.
    QString Take(const QString& reason);

private:
    QString prefix_;
    QString last_;
    int logged_ = 0;
};
