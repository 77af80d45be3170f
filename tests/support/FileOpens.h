#pragma once
#include <sys/inotify.h>
#include <unistd.h>
#include <QFile>
#include <QString>
#include <functional>

// How many times the file at `path` is opened while `act` runs, by anyone,
// counted by the kernel's inotify events; -1 when the file cannot be watched.
inline int FileOpensDuring(const QString& path, const std::function<void()>& act)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0)
        return -1;
    // Its closes too: the kernel folds an event into the one just before it
    // when they are the same.
    if (::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE) < 0) {
        ::close(watch);
        return -1;
    }
    act();
    // The events of the opens are queued by the opens themselves.
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(sizeof(inotify_event)) +
                                           reinterpret_cast<const inotify_event*>(events + at)->len)
            opens += (reinterpret_cast<const inotify_event*>(events + at)->mask & IN_OPEN) != 0;
    ::close(watch);
    return opens;
}
