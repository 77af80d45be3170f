#pragma once
#include <QtGlobal>

// Keeps a stream of like log lines from outside (dropped datagrams, refused
// requests) to one line per period: the first event writes at once, the
// rest of the period is only counted, and the next line carries the count.
class LogThrottle {
public:
    explicit LogThrottle(qint64 periodMs = 10000) : periodMs_(periodMs) {}

    // Counts one event at `nowMs`. True when its line is to be written now;
    // `count` then holds the events since the last line, this one included.
    bool Count(qint64 nowMs, int* count);

private:
    qint64 periodMs_;
    qint64 lastLine_ = -1;
    int unwritten_ = 0;
};
