#pragma once
#include <memory>
#include "platform/serial/ISerialPort.h"

class QSerialPort;

class QtSerialPort : public ISerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    bool Open(const QString& device, QString* error) override;
    bool IsOpen() const override;
    void Close() override;
    QByteArray ReadAll() override;
    bool Write(const QByteArray& bytes, QString* error) override;
    QString Failure() const override;

private:
    std::unique_ptr<QSerialPort> port_;
};
