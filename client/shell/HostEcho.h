#pragma once
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

// The echo that tells whether the server PC answers, off the window thread:
// the echo waits up to a second for its reply, and a window that waited with
// it would stall its panel and its link. One echo runs at a time; a host set
// again while one runs is pinged once that one has ended, and only its
// answer is told. The end of the object waits for a running echo (at most
// the echo's own time-out), so its sender outlives every use.
class HostEcho : public QObject {
public:
    // `told`: on the window thread, with the host and address pinged and the
    // echo's status (IcmpStatus, or -1 for an address that is not dotted).
    explicit HostEcho(std::function<void(const QString& host, const QString& address, int32_t status)> told,
                      QObject* parent = nullptr);
    ~HostEcho() override;

    void Ping(const QString& host, const QString& address);
    bool Running() const { return running_; }

private:
    void Begin(const QString& host, const QString& address);
    void Ended(const QString& host, const QString& address, int32_t status);

    std::function<void(const QString&, const QString&, int32_t)> told_;
    std::thread worker_;
    bool running_ = false;
    std::optional<std::pair<QString, QString>> next_;
    std::atomic<bool> alive_{true};
};
