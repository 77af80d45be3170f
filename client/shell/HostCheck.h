#pragma once
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The check of the server PC, off the window thread: the name's look-up
// (which waits as long as the system's resolver does: a name server that is
// down is waited for per try) and then the echo (up to a second for its
// reply). A window that waited with them would stall its panel and its link.
// One check runs at a time; a host set again while one runs is checked once
// that one has ended, and only the newest host's answers are told. The end
// of the object waits a little for a running check, then leaves it to end on
// its own with its answers dropped.
class HostCheck : public QObject {
public:
    // `found`: on the window thread, with the host and the dotted address it
    // resolved to ("" when it does not resolve). `echoed`: then, for a host
    // found, the echo's status (IcmpStatus).
    HostCheck(std::function<void(const QString& host, const QString& address)> found,
              std::function<void(const QString& host, const QString& address, int32_t status)> echoed,
              QObject* parent = nullptr);
    ~HostCheck() override;

    void Check(const QString& host);
    bool Running() const { return running_; }

private:
    struct Shared;
    void Begin(const QString& host);
    void Found(const QString& host, const QString& address);
    void Echoed(const QString& host, const QString& address, int32_t status);
    void Ended();  // the check under way has ended: the next one begins

    std::function<void(const QString&, const QString&)> found_;
    std::function<void(const QString&, const QString&, int32_t)> echoed_;
    std::shared_ptr<Shared> shared_;
    bool running_ = false;
    std::optional<QString> next_;
};
