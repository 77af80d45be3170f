#pragma once
#include <QByteArray>
#include <QList>

// Splits the MCP unit's byte stream into messages, each ended by one NUL.
// Bytes of a message not yet ended wait for the next read, so a message that
// arrives in two reads is whole, and two messages in one read stay two. A
// run of more than kMaxMessage bytes without a NUL is line noise and is
// dropped.
class McpFramer {
public:
    static constexpr qsizetype kMaxMessage = 1024;

    QList<QByteArray> Push(const QByteArray& bytes);
    qsizetype Pending() const { return buffer_.size(); }

private:
    QByteArray buffer_;
};
