#pragma once
#include "mcpdriver/McpCalls.h"
#include "mcpdriver/McpFramer.h"
#include "mcpdriver/McpLamps.h"
#include "mcpdriver/McpMessageHandler.h"
#include <QObject>
#include <functional>

class IHwLink;
class ISerialPort;
class QTimer;

// The driver's work: opens the MCP unit's port from the client's setting,
// switches the unit on, hands every message from the unit to the handler
// (input pass, 200 ms) and lights the lamps from the client's flag words
// (500 ms). Closing switches the unit off first, so it is not left lit. A
// failure of the port or of the client ends the driver after one box titled
// "Pelorin".
class McpDriver : public QObject {
public:
    // `deviceSetting`: the configured device of the port, or empty for
    // /dev/ttyS<n-1>.
    McpDriver(ISerialPort& port, IHwLink& link, QString deviceSetting, QObject* parent = nullptr);

    // Opens the port and starts the passes; false (after the box) when the
    // port cannot be opened.
    bool Start();
    void InputPass();
    void LampTick();
    // Unit off, port closed, timers stopped; once.
    void Close();
    void McpOn();
    void McpOff();

    bool Running() const { return running_; }
    int PortNumber() const { return portNumber_; }
    McpMessageHandler& Handler() { return handler_; }
    McpLamps& Lamps() { return lamps_; }

    // Called when the driver has ended by a failure (exit code).
    std::function<void(int)> onEnd;
    // Diagnostic lines (the last input, window values, radios).
    std::function<void(const QString&)> onShow;

private:
    void Send(const QByteArray& text);
    void Fail(const QString& description);
    void Show(const QString& line);

    ISerialPort& port_;
    McpCalls calls_;
    QString deviceSetting_;
    McpFramer framer_;
    McpMessageHandler handler_;
    McpLamps lamps_;
    QTimer* inputTimer_;
    QTimer* lampTimer_;
    int portNumber_ = 1;
    bool running_ = false;
};
