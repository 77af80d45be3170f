#pragma once
#include <QString>
#include <stdexcept>
#include "platform/hwrpc/HwValue.h"

class IHwLink;

// A call into the client that failed: no reply, or a reply that is not ok.
class McpCallError : public std::runtime_error {
public:
    explicit McpCallError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// The driver's calls of Hardwareclass members by name, typed. Each is one
// synchronous call into the client; a failure throws McpCallError.
class McpCalls {
public:
    explicit McpCalls(IHwLink& link) : link_(link) {}

    void Command(const char* member);
    void Command(const char* member, int16_t value);
    void Command(const char* member, float value);
    int16_t ReadInt16(const char* member);
    int32_t ReadInt32(const char* member);
    float ReadSingle(const char* member);
    QString ReadText(const char* member);

private:
    HwValue Call(const char* member, const HwValue& argument);
    template <typename T>
    T Read(const char* member);

    IHwLink& link_;
};
