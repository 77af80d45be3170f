#include "mcpdriver/McpDriver.h"
#include <QTimer>
#include "common/classic/Conversions.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/serial/ISerialPort.h"

namespace {
const QString kTitle = QStringLiteral("Pelorin");
}

McpDriver::McpDriver(ISerialPort& port, IHwLink& link, QString deviceSetting, QObject* parent)
    : QObject(parent),
      port_(port),
      calls_(link),
      deviceSetting_(std::move(deviceSetting)),
      handler_(calls_),
      lamps_(
          calls_, [this](const QByteArray& text) { Send(text); }, [this](const QString& line) { Show(line); }),
      inputTimer_(new QTimer(this)),
      lampTimer_(new QTimer(this)),
      reopenTimer_(new QTimer(this))
{
    inputTimer_->setInterval(200);
    lampTimer_->setInterval(500);
    reopenTimer_->setInterval(kReopenMs);
    connect(inputTimer_, &QTimer::timeout, this, &McpDriver::InputPass);
    connect(lampTimer_, &QTimer::timeout, this, &McpDriver::LampTick);
    connect(reopenTimer_, &QTimer::timeout, this, &McpDriver::TryReopen);
}

QString McpDriver::ErrorText(int number, const QString& description)
{
    return QStringLiteral("Error %1: %2").arg(number).arg(description);
}

bool McpDriver::Start()
{
    QString error;
    bool opened = false;
    try {
        const int16_t number = CInt(calls_.ReadText("Get_MCP_COM"));
        portNumber_ = number;
        device_ = SerialDevicePath(number, deviceSetting_);
        opened = number > 0 && port_.Open(device_, &error);
    } catch (const std::exception&) {
        // No answer, or no whole number: the port stays the one held before.
        opened = false;
    }
    if (!opened) {
        // The device and the system's reason, where an open was tried.
        const QString reason = error.isEmpty() ? QString() : QStringLiteral("\r\n") + error;
        MsgBox(QStringLiteral("No com port %1. Is your MCP plugged in? \r\nIs port value in Vantrel.ini right?")
                       .arg(portNumber_) +
                   reason,
               MsgButtons::Ok, MsgIcon::Critical, kTitle);
        return false;
    }
    running_ = true;
    inputTimer_->start();
    lampTimer_->start();
    McpOn();
    return running_;
}

void McpDriver::McpOn() { Send("Q001"); }

void McpDriver::McpOff() { Send("K999"); }

void McpDriver::Send(const QByteArray& text)
{
    // Nothing reaches a unit that is gone; its lamps are sent afresh when it is back.
    if (!running_ || unitGone_)
        return;
    QString error;
    if (!port_.Write(text + '\0', &error))
        LoseUnit(error);
}

void McpDriver::InputPass()
{
    if (!running_ || unitGone_)
        return;
    const QByteArray bytes = port_.ReadAll();
    if (const QString failure = port_.Failure(); !failure.isEmpty()) {
        LoseUnit(failure);
        return;
    }
    if (bytes.isEmpty())
        return;
    for (const QByteArray& message : framer_.Push(bytes)) {
        Show(QString::fromLatin1(message));
        handler_.Handle(message);
        if (!running_)
            return;
    }
}

void McpDriver::LampTick()
{
    if (!running_ || unitGone_)
        return;
    try {
        lamps_.Tick();
    } catch (const McpCallError& e) {
        Fail(ErrorText(kErrAutomation, QString::fromStdString(e.what())));
    }
}

void McpDriver::LoseUnit(const QString& description)
{
    if (unitGone_)
        return;
    unitGone_ = true;
    port_.Close();
    framer_ = McpFramer();
    Log(QStringLiteral("the MCP unit on %1 is gone (%2); waiting for it to come back").arg(device_, description));
    // The client learns it too; a client that is gone shows at the next lamp tick.
    try {
        calls_.Command("MCP_STOPPED");
    } catch (const McpCallError&) {
    }
    reopenTimer_->start();
}

void McpDriver::TryReopen()
{
    if (!running_ || !unitGone_)
        return;
    // The lamp tick, which finds a client that is gone, waits for the unit:
    // the client is asked here, so that a driver whose client has ended
    // ends too, and never opens what comes next under the unit's name.
    try {
        calls_.ReadText("Get_MCP_COM");
    } catch (const McpCallError& e) {
        Fail(ErrorText(kErrAutomation, QString::fromStdString(e.what())));
        return;
    }
    QString error;
    if (!port_.Open(device_, &error))
        return;
    reopenTimer_->stop();
    unitGone_ = false;
    Log(QStringLiteral("the MCP unit on %1 is back").arg(device_));
    // Switched on again, and every lamp and the speed window sent as the
    // cockpit has them now: the unit lost them with its power.
    McpOn();
    lamps_.Forget();
    LampTick();
}

void McpDriver::Log(const QString& line)
{
    if (onLog)
        onLog(line);
}

void McpDriver::Close()
{
    if (!running_)
        return;
    inputTimer_->stop();
    lampTimer_->stop();
    reopenTimer_->stop();
    QString error;
    if (!unitGone_)
        port_.Write(QByteArray("K999") + '\0', &error);
    running_ = false;
    port_.Close();
}

void McpDriver::Fail(const QString& description)
{
    inputTimer_->stop();
    lampTimer_->stop();
    reopenTimer_->stop();
    running_ = false;
    // The unit is switched off if its line still takes it, so it is not left lit.
    QString ignored;
    port_.Write(QByteArray("K999") + '\0', &ignored);
    port_.Close();
    MsgBox(description, MsgButtons::Ok, MsgIcon::Critical, kTitle);
    if (onEnd)
        onEnd(1);
}

void McpDriver::Show(const QString& line)
{
    if (onShow)
        onShow(line);
}
