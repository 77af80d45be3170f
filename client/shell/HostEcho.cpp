#include "client/shell/HostEcho.h"
#include <QMetaObject>
#include <utility>
#include "client/shell/modPing.h"

HostEcho::HostEcho(std::function<void(const QString&, const QString&, int32_t)> told, QObject* parent)
    : QObject(parent), told_(std::move(told))
{
}

HostEcho::~HostEcho()
{
    alive_.store(false);
    if (worker_.joinable())
        worker_.join();
}

void HostEcho::Ping(const QString& host, const QString& address)
{
    if (running_) {
        next_ = std::make_pair(host, address);
        return;
    }
    Begin(host, address);
}

void HostEcho::Begin(const QString& host, const QString& address)
{
    if (worker_.joinable())
        worker_.join();  // ended already: its result has been told
    running_ = true;
    // The object outlives the thread (its end joins it); the queued answer
    // goes with the object when it ends first.
    worker_ = std::thread([this, host, address] {
        const int32_t status = modPing::PingAddress(address, QStringLiteral("Test Up"));
        if (!alive_.load())
            return;
        QMetaObject::invokeMethod(
            this, [this, host, address, status] { Ended(host, address, status); }, Qt::QueuedConnection);
    });
}

void HostEcho::Ended(const QString& host, const QString& address, int32_t status)
{
    running_ = false;
    if (next_) {
        const auto [nextHost, nextAddress] = *std::exchange(next_, std::nullopt);
        Begin(nextHost, nextAddress);
        return;
    }
    if (told_)
        told_(host, address, status);
}
