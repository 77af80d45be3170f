#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>
#include "common/simwire/LinkProtocol.h"

class OffsetImage;
class QLocalServer;
class QSocketNotifier;

// The simulator's end of the server's simulator link, as every program that
// answers the link serves it: claims the link's socket, accepts the server's
// connections and answers each frame from the offset image (Hello with the
// window class, Process through the image, Key with its own word); a
// connection that sends a broken frame is dropped. What differs from one
// simulator to the next comes in as hooks.
//
// A simulator that has no fresh values (it stalls) says so through
// waitForValues: a Process frame then waits, with every frame after it on
// its connection, until Resume(); the server waits for it as for any busy
// simulator, and never gets the stale values as live ones. A greeting
// (Hello) behind it is answered at once: the end is there, only its
// simulator is slow, and the server waits on rather than give it up.
//
// Each connection is served on its own socket descriptor: one receive when
// the socket is readable and one send of every answer it has ready, so an
// exchange costs the simulator three system calls with the event loop's own
// wait (the answers that do not fit the socket wait for it to drain).
class SimulatorEnd : public QObject {
public:
    struct Hooks {
        QByteArray windowClass = QByteArrayLiteral("UIPCMAIN");  // Hello's answer
        std::function<void()> beforeProcess;                     // e.g. a script's timed changes
        std::function<void(int32_t key)> onKey;                  // 0 for a key frame of the wrong size
        std::function<void(const QString&)> log;
        std::function<bool()> waitForValues;  // true: Process frames wait for Resume()
    };

    SimulatorEnd(OffsetImage& image, Hooks hooks);
    ~SimulatorEnd() override;

    // Claims the link's name (see ListenOnLink); false with the reason.
    bool Listen(const QString& name, QString* error);
    QString ServerName() const;
    // Closes every connection: the server sees the simulator go away.
    void DropAll();
    // Answers the frames that wait for values, while waitForValues allows.
    void Resume();

private:
    struct Connection {
        int fd = -1;
        std::unique_ptr<QSocketNotifier> readable;
        std::unique_ptr<QSocketNotifier> writable;  // on while answers wait to be sent
        LinkFrame::Reader reader;
        std::deque<LinkFrame::Reader::Frame> waiting;  // in order of arrival
        std::vector<uint8_t> unsent;
    };
    class Server;

    void Accept(int fd);
    void Serve(Connection* c);
    void Close(Connection* c);
    bool Alive(const Connection* c) const;
    // Answers `waiting` from its front until a Process frame must wait;
    // false when the connection was closed meanwhile.
    bool Answer(Connection* c);
    bool Send(Connection* c);

    OffsetImage& image_;
    Hooks hooks_;
    std::unique_ptr<Server> server_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::vector<uint8_t> incoming_;  // one receive's room, for every connection
    // A server waits for its answer before it sends again, now and then
    // once more after a timeout: a connection with more frames waiting is
    // no such server, and is dropped.
    static constexpr size_t kMostWaiting = 64;
};
