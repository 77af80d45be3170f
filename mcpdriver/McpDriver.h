#pragma once
#include <QObject>
#include <functional>
#include "mcpdriver/McpCalls.h"
#include "mcpdriver/McpFramer.h"
#include "mcpdriver/McpLamps.h"
#include "mcpdriver/McpMessageHandler.h"

class IHwLink;
class ISerialPort;
class QTimer;

// The driver's work: opens the MCP unit's port from the client's setting,
// switches the unit on, hands every message from the unit to the handler
// (input pass, 200 ms) and lights the lamps from the client's flag words
// (500 ms). Closing switches the unit off first, so it is not left lit.
//
// A unit unplugged while the driver runs does not end it: the loss is told
// once to the log and to the client (member MCP_STOPPED), the port is tried
// again every kReopenMs on the same device, and once it opens the unit is
// switched on and every lamp and the speed window are sent afresh. A failure
// of the client (found at a lamp tick, or at a try while the unit is away)
// ends the driver after one box titled "Pelorin" that gives the error's
// number and description.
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
    // The unit's port failed and is being tried again.
    bool UnitGone() const { return unitGone_; }
    // One try to open the unit's port again (the reopen timer's tick).
    void TryReopen();
    static constexpr int kReopenMs = 1000;
    // The classic runtime's numbers for the errors the driver reports.
    static constexpr int kErrAutomation = 440;          // a call into the client failed
    static constexpr int kErrCannotCreateObject = 429;  // no connector to the client
    // The box text for an error: its number and description.
    static QString ErrorText(int number, const QString& description);
    int PortNumber() const { return portNumber_; }
    McpMessageHandler& Handler() { return handler_; }
    McpLamps& Lamps() { return lamps_; }

    // Called when the driver has ended by a failure (exit code).
    std::function<void(int)> onEnd;
    // Diagnostic lines (the last input, window values, radios).
    std::function<void(const QString&)> onShow;
    // Lines for the driver's log.
    std::function<void(const QString&)> onLog;

private:
    void Send(const QByteArray& text);
    void Fail(const QString& description);
    void LoseUnit(const QString& description);
    void Log(const QString& line);
    void Show(const QString& line);

    ISerialPort& port_;
    McpCalls calls_;
    QString deviceSetting_;
    McpFramer framer_;
    McpMessageHandler handler_;
    McpLamps lamps_;
    QTimer* inputTimer_;
    QTimer* lampTimer_;
    QTimer* reopenTimer_;
    QString device_;
    bool unitGone_ = false;
    int portNumber_ = 1;
    bool running_ = false;
};
