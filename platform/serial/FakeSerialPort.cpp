#include "platform/serial/FakeSerialPort.h"

bool FakeSerialPort::Open(const QString& device, QString* error)
{
    openedDevice = device;
    if (refuseOpen) {
        *error = device + QStringLiteral(": no such port");
        return false;
    }
    open_ = true;
    return true;
}

QByteArray FakeSerialPort::ReadAll()
{
    if (!open_ || incoming.isEmpty())
        return {};
    return incoming.takeFirst();
}

bool FakeSerialPort::Write(const QByteArray& bytes, QString* error)
{
    if (!open_ || !failure.isEmpty()) {
        *error = failure.isEmpty() ? QStringLiteral("the port is not open") : failure;
        return false;
    }
    written.append(bytes);
    return true;
}
