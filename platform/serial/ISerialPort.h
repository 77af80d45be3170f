#pragma once
#include <QByteArray>
#include <QString>

// A serial line at 38400 baud, 8 data bits, no parity, 1 stop bit, no
// handshake. Input is polled: every byte that has arrived, NUL bytes
// included, comes out of ReadAll once.
class ISerialPort {
public:
    virtual ~ISerialPort() = default;
    // Opens the device at the given path; false with the reason (missing,
    // in use by another program, not a serial line).
    virtual bool Open(const QString& device, QString* error) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    virtual QByteArray ReadAll() = 0;
    // All bytes in one write; false with the reason.
    virtual bool Write(const QByteArray& bytes, QString* error) = 0;
    // Non-empty once the open line has failed (the device went away).
    virtual QString Failure() const = 0;
};

// The device of port number n: the configured path when there is one, else
// "/dev/ttyS<n-1>" (port 1 is the first serial line).
QString SerialDevicePath(int port, const QString& configured = QString());

// Why a device would not open, from the system's error number: "no such
// device" (nothing at that path: the adapter is unplugged or named wrong),
// "permission denied" with the dialout group that serial lines belong to,
// else `fallback` (the serial layer's own text).
QString SerialOpenReason(int systemError, const QString& fallback);
