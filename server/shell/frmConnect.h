#pragma once
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>
#include "common/link/CommandItem.h"
#include "server/shell/CallCheck.h"
#include "server/shell/LogThrottle.h"
#include "server/shell/SlotGuard.h"
#include "server/state/ClientLinks.h"
#include "server/state/PrintableText.h"

class QTimer;
class QUdpSocket;

// One cockpit client's connection: a UDP socket bound to the base port plus
// the connection's index, and a send timer at the interval the client asked
// for. It answers the client's connection request, sends it the newest data
// record, and hands its command items to the dispatch.
class frmConnect : public QObject {
    Q_OBJECT
public:
    explicit frmConnect(QObject* parent = nullptr);
    ~frmConnect() override;

    void SendFsData(const QString& text);
    void SendBytes(const QByteArray& bytes);
    int MyID = 0;
    bool Started = false;
    bool IsUp = false;
    QString FmcName() const { return fmcName_; }
    // The client of this connection runs on the FMS master PC it names: the
    // master's name is its address, or resolves to it (looked up when the
    // request is accepted). Only the master's "executed" item counts.
    bool FromMaster() const { return fromMaster_; }

    // Binds the socket; false with the socket's error text when it fails.
    bool Bind(const QHostAddress& address, quint16 port, QString* error);
    void CloseSocket();
    bool Bound() const;
    quint16 LocalPort() const;
    QHostAddress LocalAddress() const;

    // The one address this connection's client may send from (empty: the
    // first client whose request is accepted, until the connection stops).
    void SetClientAddress(const QString& address) { configuredClient_ = address; }

    // Handles one datagram as it arrived from `from`:`port`.
    void Winsock_DataArrival(const QByteArray& datagram, const QHostAddress& from, quint16 port);
    void TimerConn_Timer();
    // Stop Clients: the next send tick says "Xterm"; a peer still to answer
    // its configuration reply is forgotten.
    void Stop()
    {
        IsUp = false;
        awaitingReply_ = false;
    }
    // Sends "Xterm" to the client now (the server stops for good).
    void SendXtermNow();
    // The served client's address and port ("127.0.0.1:9000"), empty while
    // the connection is free or its peer has not yet answered.
    QString PeerText() const;

    QTimer* TimerConn = nullptr;
    QUdpSocket* Winsock = nullptr;

signals:
    // The client served changed (accepted, stopped or freed).
    void SlotChanged();

private:
    void ReadDatagrams();
    bool AcceptRequest(const QString& text, const QHostAddress& from, quint16 port);
    // `check`: the digits of a check of the call (Link::WriteCheck), sent
    // with the reason.
    bool Refuse(const QString& request, const QHostAddress& from, quint16 port, const QString& why,
                const QString& check = QString());
    void Dropped(const QString& text, const QHostAddress& from);
    // A request from another PC while this connection serves one.
    void RefuseHeld(const QString& request, const QHostAddress& from, quint16 port);
    // The served PC cannot be reached at its address, and a call of the same
    // master on the same port comes from another address that bears the
    // served PC's name (its address changed: a new lease): once the caller
    // answers the check sent to it there, the connection is let go for it
    // to take from there. A spare PC with a copy of its settings has
    // another name and stays refused.
    enum class Move { No, Checked, Moves };
    Move MovedPeer(const QString& request, const QHostAddress& from, quint16 port);
    // What another served connection follows when `master` differs from it.
    QString MasterNote(const QString& master) const;
    void LookUpPeerName();
    // An executed plan from a client the master PC's name does not resolve to.
    void PlanNotTaken(const QHostAddress& from);
    // Reads what the network said back about our sends; true when the slot
    // was freed for it.
    bool CheckRefusals();
    void FreeSlot();
    // The accepted peer answered the configuration reply: streaming starts.
    void PeerAnswered();

    void LookUpMaster(const QString& master);

    QString fmcName_;
    // The interval the served client asked for (before any raise).
    int askedIntervalMs_ = 0;
    // A served PC's interval or master changes, and its slot moves to
    // another address, only on a call that answered the check.
    CallCheck changeCheck_;
    CallCheck moveCheck_;
    LogThrottle olderClientLog_;
    LogThrottle noteLog_;
    bool fromMaster_ = false;
    // Accepted and sent the configuration reply; no record goes out until
    // the peer answers it.
    bool awaitingReply_ = false;
    qint64 awaitingSinceMs_ = 0;
    static constexpr qint64 kAnswerWaitMs = 1000;
    int lookupId_ = -1;
    QString peerName_;  // the served PC's name, as its address resolves
    int peerNameLookup_ = -1;
    QHostAddress movedFrom_;  // a caller whose name is looked up or matched
    bool movedNameMatches_ = false;
    int movedLookup_ = -1;
    QString configuredClient_;
    QHostAddress peerAddress_;
    quint16 peerPort_ = 0;
    SlotGuard guard_;
    LogThrottle dropLog_;
    LogThrottle refusedLog_;
    LogThrottle planLog_;
    LogThrottle repeatLog_;
    LogThrottle refusalReply_{1000};
    // Answers to refused requests in the current second.
    static constexpr int kRefusalsASecond = 4;
    qint64 refusalSecond_ = -1;
    int refusalsThisSecond_ = 0;
    LogThrottle heldLog_;
    // The PCs told in the log that this connection is held (for its peer).
    QStringList heldToldTo_;
};

// The connection list of the server window; what the simulator link and the
// timers see of the clients.
class ConnectionList : public IClientLinks {
public:
    int ClientCount() const override { return static_cast<int>(connections.size()); }
    bool IsUp(int index) const override;
    QString FmcName(int index) const override;
    void SendXterm() override;
    // One line per connection: its index and the client it serves, or "free".
    QString SlotsText() const;

    std::vector<std::unique_ptr<frmConnect>> connections;
};

// What the connections need of the rest of the server; the server wires the
// real ones, tests their own.
struct ConnectionServices {
    // The newest data record as it goes on the wire, shared by all connections.
    std::function<QByteArray()> RecordText;
    // One command item to the dispatch.
    std::function<void(const Link::CommandItem&)> Dispatch;
    // The version the configuration reply names (1 for X-Plane) and the flap
    // detent increment (0 for X-Plane).
    std::function<int()> ReplyVersion;
    std::function<int()> FlapIncrement;
    // The engine count as the simulator reports it now.
    std::function<int()> ReadEngineCount;
    // The first client is accepted: start the sounds and what else serving needs.
    std::function<void()> StartServing;
    // A request was accepted: the window's "Sound..." button and Clients box go off.
    std::function<void()> ClientAccepted;
    // The cockpit the reply names, and the configured master PC ("" = any).
    std::function<QString()> CockpitName;
    std::function<QString()> ConfiguredMaster;
};

ConnectionServices& Services();
