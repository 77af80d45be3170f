#pragma once
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>
#include "common/simwire/LinkProtocol.h"
#include "common/simwire/OffsetImage.h"
#include "peers/fglink/FgMapping.h"
#include "peers/fglink/FgProtocol.h"
#include "peers/fglink/FgSenderGate.h"
#include "peers/simend/PeerLog.h"
#include "peers/simend/SimulatorEnd.h"

class QTcpSocket;
class QUdpSocket;

// The FlightGear adapter: answers the server's simulator link on a local
// socket exactly as the stand-in does (same frames, same window class, same
// version words, FSX's simulator number), backed by a running FlightGear:
// its generic protocol output (one UDP datagram per frame, the properties of
// the protocol file) fills the offset image through the mapping table, and
// every write of the server to a mapped offset goes to FlightGear's property
// server as a "set".
//
// FlightGear is there while the property server's connection stands and
// frames come with its flight model running (/sim/signals/fdm-initialized,
// when the protocol file sends it). Until then the image says "not ready to fly" (0x3364 = 1),
// so a server waits as it waits for a loading simulator. FlightGear lost
// (the property server's connection closes) or silent for goneMs (stopped or
// frozen, its connection still up) drops every link connection: the server
// sees the simulator go away. The adapter keeps trying to reach FlightGear
// and answers again when it is back.
//
// A FlightGear that stalls (a busy machine, a long frame) is neither lost nor
// live: from staleMs without a frame until the next one, the server's
// exchanges wait and are answered with that frame's values, as a busy
// simulator keeps its caller waiting. The server never flies values that
// stopped moving as live ones, and the flight goes on when FlightGear does.
//
// Frames are taken only from FlightGear's sender (the one streaming once the
// property server answers, learnt again after a loss; the kernel drops the
// others' before they take room in the port's queue), at most
// kDatagramsPerTurn datagrams per turn; a value no field
// or no aircraft can have keeps the offset's last good value.
class FgLink : public QObject {
public:
    struct Options {
        QString linkName;  // local socket name or path
        QHostAddress fgHost{QHostAddress::LocalHost};
        quint16 framePort = 5500;     // where FlightGear sends its frames (UDP)
        quint16 propertyPort = 5501;  // FlightGear's property server (TCP)
        int staleMs = 1000;           // no frame this long: the server's requests wait for the next
        int silenceMs = 3000;         // no frame this long: said once in the log
        int goneMs = 120000;          // no frame this long: FlightGear reported gone
        int holdMs = 1000;            // a written value wins over frames this long
        int reconnectMs = 1000;
        QString logFile;
        bool echo = true;
    };

    FgLink(Options options, GenericProtocol protocol, MappingTable mapping);
    ~FgLink() override;

    // Listens on the link's name and for frames; false with the reason.
    bool Start(QString* error);
    bool FlightGearUp() const { return up_; }
    OffsetImage& Image() { return image_; }
    std::function<void(const QString&)> onLog;
    // Frames taken, for tests and the benchmark.
    int FramesTaken() const { return framesTaken_; }
    // Takes one frame line as if it had come from FlightGear.
    void TakeFrame(const QByteArray& line);

private:
    SimulatorEnd::Hooks EndHooks();
    void OnWrite(const OffsetImage::Write& write);
    void ReadFrames();
    bool FromFlightGear(const QHostAddress& address, quint16 port);
    // Says once that the kernel's filter dropped another sender's frames.
    void TellFilteredSenders();
    void ConnectProperties();
    void PropertiesConnected();
    void PropertiesLost();
    void CheckSilence();
    bool Stale() const;
    void SetUp(bool up);
    void Log(const QString& line, bool alwaysEcho = false);
    void LogOnce(const QString& kind, const QString& line);

    Options options_;
    GenericProtocol protocol_;
    MappingTable mapping_;
    OffsetImage image_;
    SimulatorEnd end_;
    std::unique_ptr<QUdpSocket> frames_;
    std::unique_ptr<QTcpSocket> properties_;
    QTimer reconnect_, silence_;
    QElapsedTimer clock_;
    qint64 lastFrameMs_ = -1;
    std::vector<qint64> writtenAt_;  // per mapping row, ms on clock_; -1 never
    bool propertiesUp_ = false;
    bool up_ = false;
    bool silent_ = false;
    bool stalled_ = false;     // the server's requests waited since the last frame
    int readyField_ = -1;      // /sim/signals/fdm-initialized in the frame, when sent
    bool flyingSeen_ = false;  // a frame with the flight model running since the connection
    int framesTaken_ = 0;
    FgSenderGate gate_;
    bool filtered_ = false;      // the kernel drops every other sender's frames
    int64_t droppedBefore_ = 0;  // the socket's drop count when the filter came
    static constexpr int kDatagramsPerTurn = 64;
    static constexpr qint64 kMaxDatagramBytes = 65536;
    QSet<QString> logged_;
    PeerLog log_;
};
