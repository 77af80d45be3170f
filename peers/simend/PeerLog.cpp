#include "peers/simend/PeerLog.h"

#include <cstdio>

void PeerLog::Open(const QString& path)
{
    if (path.isEmpty())
        return;
    file_.setFileName(path);
    file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void PeerLog::Write(const QString& line, bool echo)
{
    if (file_.isOpen()) {
        file_.write(line.toLatin1() + '\n');
        file_.flush();
    }
    if (echo) {
        std::fputs(qPrintable(line + '\n'), stdout);
        std::fflush(stdout);
    }
}
