#include "platform/serial/QtSerialPort.h"
#include <poll.h>
#include <unistd.h>
#include <QFile>
#include <QSerialPort>
#include <cerrno>

QString SerialOpenReason(int systemError, const QString& fallback)
{
    switch (systemError) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return QStringLiteral(
                "no such device (is the MCP's USB adapter plugged in, and is MCP_Device in "
                "Vantrel.ini its name?)");
        case EACCES:
        case EPERM:
            return QStringLiteral(
                "permission denied: serial lines belong to the group dialout; add the user to it "
                "(sudo usermod -aG dialout $USER) and log in again");
        default:
            return fallback;
    }
}

QString SerialDevicePath(int port, const QString& configured)
{
    if (!configured.trimmed().isEmpty())
        return configured.trimmed();
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

QtSerialPort::QtSerialPort() : port_(std::make_unique<QSerialPort>()) {}

QtSerialPort::~QtSerialPort() { Close(); }

bool QtSerialPort::Open(const QString& device, QString* error)
{
    Close();
    port_->setPortName(device);
    port_->setBaudRate(QSerialPort::Baud38400);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        // The system's own reason where it has one: the serial layer says
        // little more than "not found" or "access denied".
        const QByteArray path = QFile::encodeName(device);
        int systemError = 0;
        if (::access(path.constData(), F_OK) != 0 || ::access(path.constData(), R_OK | W_OK) != 0)
            systemError = errno;
        *error = device + QStringLiteral(": ") + SerialOpenReason(systemError, port_->errorString());
        return false;
    }
    return true;
}

bool QtSerialPort::IsOpen() const { return port_->isOpen(); }

void QtSerialPort::Close()
{
    if (port_->isOpen()) {
        port_->flush();
        port_->close();
    }
}

QByteArray QtSerialPort::ReadAll()
{
    if (!port_->isOpen())
        return {};
    port_->waitForReadyRead(0);
    return port_->readAll();
}

bool QtSerialPort::Write(const QByteArray& bytes, QString* error)
{
    if (!port_->isOpen()) {
        *error = QStringLiteral("the port is not open");
        return false;
    }
    if (port_->write(bytes) != bytes.size()) {
        *error = port_->errorString();
        return false;
    }
    port_->flush();
    return true;
}

QString QtSerialPort::Failure() const
{
    // A line whose device went away (a USB adapter pulled, a terminal whose
    // other side closed) is hung up: poll says so even when no read failed.
    if (port_->isOpen()) {
        pollfd p{static_cast<int>(port_->handle()), POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            return QStringLiteral("the device was disconnected");
    }
    const QSerialPort::SerialPortError e = port_->error();
    if (e == QSerialPort::ResourceError || e == QSerialPort::PermissionError || e == QSerialPort::ReadError ||
        e == QSerialPort::WriteError)
        return port_->errorString();
    return {};
}
