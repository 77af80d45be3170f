#pragma once
#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>

class CommandQueue;

// The global command entry points: each turns a code into one command item
// for the server and queues it for the next data record. A code of 0 or
// below is no command and queues nothing.
class CommandSender {
public:
    // `decimalSeparator`: the regional one, in which the server reads
    // analog values.
    explicit CommandSender(CommandQueue& queue, QChar decimalSeparator = QLatin1Char('.'));

    // "P <code> 0 "
    void ExecuteGlobalCodes(int16_t code);
    // "T <code> <value> "
    void ExecuteGlobalSwitchCodes(int16_t code, int16_t value);
    // "A <code> <value> ", the value with at most seven significant digits.
    void ExecuteAnalogCodes(int16_t code, float value);
    // An item the local commands built.
    void Queue(const QString& item);

    void SetDecimalSeparator(QChar c) { decimal_ = c; }
    QChar DecimalSeparator() const { return decimal_; }
    // Where a full queue is told; the log unless a test hands another.
    std::function<void(const QString&)> Log;

private:
    CommandQueue& queue_;
    QChar decimal_;
};
