#include "mcpdriver/McpFramer.h"

QList<QByteArray> McpFramer::Push(const QByteArray& bytes)
{
    QList<QByteArray> messages;
    buffer_.append(bytes);
    qsizetype start = 0;
    for (qsizetype nul = buffer_.indexOf('\0'); nul >= 0; nul = buffer_.indexOf('\0', start)) {
        messages.append(buffer_.mid(start, nul - start));
        start = nul + 1;
    }
    buffer_.remove(0, start);
    if (buffer_.size() > kMaxMessage)
        buffer_.clear();
    return messages;
}
