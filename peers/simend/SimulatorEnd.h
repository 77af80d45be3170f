#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "common/simwire/LinkProtocol.h"

class OffsetImage;
class QLocalServer;
class QLocalSocket;

// The simulator's end of the server's simulator link, as every program that
// answers the link serves it: claims the link's socket, accepts the server's
// connections and answers each frame from the offset image (Hello with the
// window class, Process through the image, Key with its own word); a
// connection that sends a broken frame is dropped. What differs from one
// simulator to the next comes in as hooks.
class SimulatorEnd : public QObject {
public:
    struct Hooks {
        QByteArray windowClass = QByteArrayLiteral("UIPCMAIN");  // Hello's answer
        std::function<void()> beforeProcess;                     // e.g. a script's timed changes
        std::function<void(int32_t key)> onKey;                  // 0 for a key frame of the wrong size
        std::function<void(const QString&)> log;
    };

    SimulatorEnd(OffsetImage& image, Hooks hooks);
    ~SimulatorEnd() override;

    // Claims the link's name (see ListenOnLink); false with the reason.
    bool Listen(const QString& name, QString* error);
    QString ServerName() const;
    // Closes every connection: the server sees the simulator go away.
    void DropAll();

private:
    struct Connection {
        QLocalSocket* socket;
        std::unique_ptr<LinkFrame::Reader> reader;
    };

    void Accept();
    void Serve(QLocalSocket* socket, LinkFrame::Reader& reader);
    void Closed(QLocalSocket* socket);

    OffsetImage& image_;
    Hooks hooks_;
    std::unique_ptr<QLocalServer> server_;
    std::vector<Connection> connections_;
};
