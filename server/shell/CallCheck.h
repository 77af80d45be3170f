#pragma once
#include <QHostAddress>
#include <QString>
#include <QtGlobal>

// The check a served PC's call must pass before it changes what the PC has
// (its send interval, its FMS master, the address its slot serves): UDP
// names a sender only by the datagram's source, which anyone on the LAN can
// forge, so the server sends a check of random digits to the PC's own
// address and port and takes the change only from a call that brings those
// digits back from there, within a few seconds (Link::WriteCheck).
//
// A client that knows no check calls on every 2 s without the digits: once
// it was checked three times over six seconds without an answer it is an
// older client, and its slot serves it as before, with nothing changed. Six
// seconds are more than the client's watch period: a PC calls no more once
// served, and takes a reply only within that period after its own call, so
// the reply that ends a spell of forged calls begun after the PC's call is
// one the PC does not take.
class CallCheck {
public:
    // How long the digits of a check hold once sent.
    static constexpr qint64 kAnswerMs = 5000;
    // A check goes to the same PC once a second at most.
    static constexpr qint64 kResendMs = 1000;
    static constexpr int kChecksOfOlderClient = 3;
    static constexpr qint64 kOlderClientMs = 6000;

    enum class Step {
        Send,         // send Digits() to the caller
        Quiet,        // a check went to it just now: nothing to send
        OlderClient,  // checked on and on without an answer: served as before
    };
    // A call from `to`:`port` that needs the check, at `nowMs`.
    Step Ask(const QHostAddress& to, quint16 port, qint64 nowMs);
    QString Digits() const { return digits_; }
    // True when `digits` (token 7 of the call) answers the check that went
    // to `from`:`port`; the check is then used up.
    bool Answered(const QString& digits, const QHostAddress& from, quint16 port, qint64 nowMs);
    void Forget();

    // 16 random hexadecimal digits.
    static QString NewDigits();

private:
    QString digits_;
    QHostAddress to_;
    quint16 port_ = 0;
    qint64 firstMs_ = 0;
    qint64 lastMs_ = 0;
    int sent_ = 0;
};
