#pragma once
#include <QList>
#include "platform/serial/ISerialPort.h"

// A serial line in memory: tests put bytes in `incoming` (one element per
// read) and find every write in `written`.
class FakeSerialPort : public ISerialPort {
public:
    bool Open(const QString& device, QString* error) override;
    bool IsOpen() const override { return open_; }
    void Close() override { open_ = false; }
    QByteArray ReadAll() override;
    bool Write(const QByteArray& bytes, QString* error) override;
    QString Failure() const override { return failure; }

    QString openedDevice;
    bool refuseOpen = false;
    QList<QByteArray> incoming;
    QList<QByteArray> written;
    QString failure;

private:
    bool open_ = false;
};
