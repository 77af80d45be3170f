#include "client/shell/HostCheck.h"
#include <QMetaObject>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include "client/shell/modPing.h"

// What the object and its running check share: the check posts its answers
// only while the object lives, under the lock the object's end takes.
struct HostCheck::Shared {
    std::mutex mutex;
    std::condition_variable ended;
    bool alive = true;
    int running = 0;
};

namespace {

// The end of the window waits this long for a running check: an echo ends
// within its own time-out; a look-up that hangs longer is left behind.
constexpr auto kEndWait = std::chrono::milliseconds(modPing::kEchoTimeoutMs + 1000);

}  // namespace

HostCheck::HostCheck(std::function<void(const QString&, const QString&)> found,
                     std::function<void(const QString&, const QString&, int32_t)> echoed, QObject* parent)
    : QObject(parent), found_(std::move(found)), echoed_(std::move(echoed)), shared_(std::make_shared<Shared>())
{
}

HostCheck::~HostCheck()
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->alive = false;
    shared_->ended.wait_for(lock, kEndWait, [this] { return shared_->running == 0; });
}

void HostCheck::Check(const QString& host)
{
    if (running_) {
        next_ = host;
        return;
    }
    Begin(host);
}

void HostCheck::Begin(const QString& host)
{
    running_ = true;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        ++shared_->running;
    }
    std::thread([shared = shared_, self = this, host] {
        const auto post = [&](auto&& answer) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->alive)
                QMetaObject::invokeMethod(self, std::forward<decltype(answer)>(answer), Qt::QueuedConnection);
        };
        QString address;  // stays empty for a name that does not resolve
        modPing::ResolveHost(host, &address);
        post([self, host, address] { self->Found(host, address); });
        if (!address.isEmpty()) {
            const int32_t status = modPing::PingAddress(address, QStringLiteral("Test Up"));
            post([self, host, address, status] { self->Echoed(host, address, status); });
        }
        std::lock_guard<std::mutex> lock(shared->mutex);
        --shared->running;
        shared->ended.notify_all();
    }).detach();
}

void HostCheck::Found(const QString& host, const QString& address)
{
    if (address.isEmpty()) {
        Ended();  // no echo follows
        if (running_)
            return;
    }
    if (!next_ && found_)
        found_(host, address);
}

void HostCheck::Ended()
{
    running_ = false;
    if (next_)
        Begin(*std::exchange(next_, std::nullopt));
}

void HostCheck::Echoed(const QString& host, const QString& address, int32_t status)
{
    Ended();
    if (!running_ && echoed_)
        echoed_(host, address, status);
}
