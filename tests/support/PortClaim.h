#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <map>
#include <mutex>
#include <vector>

// Claims `count` ports from `first` for this test program until it ends:
// false when another running test program holds any of them. A port found
// free by binding it once is free only until a neighbour binds it, and the
// programs ctest starts side by side look for ports at the same moment and
// bind them seconds later (a server's start on a busy machine), so two of
// them found the same ports free. The claim is a lock file a port in the
// temporary folder, held open (flock) until the program ends: the kernel
// frees it however the program ends. A program may claim again what it holds.
inline bool ClaimPorts(int first, int count)
{
    static std::mutex guard;
    static std::map<int, int> held;  // port -> open lock file
    const std::lock_guard<std::mutex> lock(guard);
    const QByteArray folder = QDir::tempPath().toLocal8Bit() + "/kx-test-ports";
    ::mkdir(folder.constData(), 01777);
    std::vector<int> taken;
    for (int port = first; port < first + count; ++port) {
        if (held.count(port))
            continue;
        const QByteArray path = folder + '/' + QByteArray::number(port);
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (fd >= 0)
                ::close(fd);
            for (const int p : taken) {
                ::close(held[p]);
                held.erase(p);
            }
            return false;
        }
        held[port] = fd;
        taken.push_back(port);
    }
    return true;
}
