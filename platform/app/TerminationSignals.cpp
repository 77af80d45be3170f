#include "platform/app/TerminationSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 4> kSignals = {SIGTERM, SIGINT, SIGHUP, SIGUSR1};

// The write end as the handler sees it; -1 while no instance is active.
std::atomic<int> writeEnd{-1};
std::atomic<int> endAsked{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written by a signal handler");
int fds[2] = {-1, -1};
struct sigaction previous[kSignals.size()];

void OnSignal(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    const int fd = writeEnd.load();
    if (fd >= 0 && signal != SIGUSR1) {
        int none = 0;
        endAsked.compare_exchange_strong(none, signal);
    }
    if (fd >= 0) [[maybe_unused]]
        const ssize_t written = ::write(fd, &number, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    if (writeEnd.load() >= 0 || fds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) {
        fds[0] = fds[1] = -1;
        return;
    }
    endAsked.store(0);
    writeEnd.store(fds[1]);
    for (size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &action, &previous[i]);
    }
    notifier_ = new QSocketNotifier(fds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Read);
    active_ = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!active_)
        return;
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &previous[i], nullptr);
    writeEnd.store(-1);
    delete notifier_;
    ::close(fds[0]);
    ::close(fds[1]);
    fds[0] = fds[1] = -1;
}

int TerminationSignals::EndAsked() { return endAsked.load(); }

void TerminationSignals::Read()
{
    unsigned char number = 0;
    while (::read(fds[0], &number, 1) == 1) {
        if (onSignal_)
            onSignal_(number);
    }
}
