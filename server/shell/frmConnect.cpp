#include "server/shell/frmConnect.h"
#include "common/classic/Cp1252.h"
#include "common/classic/Regional.h"
#include "common/link/CommandReply.h"
#include "common/link/ConfigurationReply.h"
#include "common/link/ConnectionRequest.h"
#include "common/link/ServerText.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "server/state/ServerWindow.h"
#include <QDateTime>
#include <QFile>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

namespace {
constexpr qsizetype kMaxDatagram = 2048;
constexpr qint64 kDropLogEveryMs = 10000;

bool AnyUp()
{
    IClientLinks& links = ClientLinks();
    for (int i = 0; i < links.ClientCount(); ++i)
        if (links.IsUp(i))
            return true;
    return false;
}
}  // namespace

ConnectionServices& Services()
{
    static ConnectionServices services;
    return services;
}

frmConnect::frmConnect(QObject* parent) : QObject(parent)
{
    Winsock = new QUdpSocket(this);
    TimerConn = new QTimer(this);
    TimerConn->setInterval(100);
    connect(Winsock, &QUdpSocket::readyRead, this, &frmConnect::ReadDatagrams);
    connect(TimerConn, &QTimer::timeout, this, &frmConnect::TimerConn_Timer);
}

frmConnect::~frmConnect() = default;

bool frmConnect::Bind(const QHostAddress& address, quint16 port, QString* error)
{
    Winsock->close();
    // Not shared: a second server on the same address and port must fail.
    if (Winsock->bind(address, port, QAbstractSocket::DontShareAddress))
        return true;
    if (error)
        *error = Winsock->errorString();
    return false;
}

void frmConnect::CloseSocket() { Winsock->close(); }

bool frmConnect::Bound() const { return Winsock->state() == QAbstractSocket::BoundState; }

quint16 frmConnect::LocalPort() const { return Winsock->localPort(); }

QHostAddress frmConnect::LocalAddress() const { return Winsock->localAddress(); }

void frmConnect::SendFsData(const QString& text) { SendBytes(ToCp1252(text)); }

void frmConnect::SendBytes(const QByteArray& bytes)
{
    if (peerPort_ == 0 || !Bound())
        return;
    Winsock->writeDatagram(bytes, peerAddress_, peerPort_);
}

void frmConnect::SendXtermNow()
{
    if (IsUp)
        SendFsData(Link::WriteStopRequest());
}

void frmConnect::ReadDatagrams()
{
    while (Winsock->hasPendingDatagrams()) {
        const QNetworkDatagram d = Winsock->receiveDatagram(kMaxDatagram);
        if (d.isValid())
            Winsock_DataArrival(d.data(), d.senderAddress(), static_cast<quint16>(d.senderPort()));
    }
}

void frmConnect::Winsock_DataArrival(const QByteArray& datagram, const QHostAddress& from, quint16 port)
{
    const QString text = FromCp1252(datagram.left(kMaxDatagram));
    IServerWindow& window = ServerWindow();
    // Every datagram shows in the status bar; only requests and refusals go
    // to the log, so a client's stream of replies cannot grow it.
    window.ShowStatusText(1, PrintableText(text));

    const bool fromPeer = IsUp && from.isEqual(peerAddress_) && port == peerPort_;
    if (text.startsWith(QStringLiteral("Connection on"))) {
        // A new request while up is answered only from the same client (a
        // restarted client); another host cannot take the connection over.
        if (IsUp && !fromPeer) {
            Dropped(text, from);
            return;
        }
        AcceptRequest(text, from, port);
        return;
    }
    if (!fromPeer || !Link::IsCommandReply(text)) {
        Dropped(text, from);
        return;
    }
    Started = true;
    const Link::CommandReplyItems reply = Link::ReadCommandReply(text, Regional::Current().Decimal);
    for (const Link::CommandItem& item : reply.Items)
        if (Services().Dispatch)
            Services().Dispatch(item);
    if (!reply.Complete && text.size() > 2)
        Dropped(text, from);
}

bool frmConnect::AcceptRequest(const QString& text, const QHostAddress& from, quint16 port)
{
    IServerWindow& window = ServerWindow();
    WriteLog(PrintableText(text));
    if (!configuredClient_.isEmpty() && !from.isEqual(QHostAddress(configuredClient_))) {
        Refuse("Connection " + QString::number(MyID) + ": request from " + from.toString() +
               ", not from the configured client " + configuredClient_);
        return false;
    }
    const Link::LinkResult<Link::ConnectionRequest> request = Link::ReadConnectionRequest(text);
    if (!request) {
        Refuse("Connection " + QString::number(MyID) + ": not a valid connection request");
        return false;
    }
    window.SetStatusText(2, PrintableText(text));
    window.SetStatusText(1, "Call from client " + QString::number(MyID));

    // The master's name becomes a share path: one host name, and the
    // configured master when one is set.
    const QString master = request->MasterPc;
    const QString configured = Services().ConfiguredMaster ? Services().ConfiguredMaster() : QString();
    if (!IsHostName(master) || (!configured.isEmpty() && master.compare(configured, Qt::CaseInsensitive) != 0)) {
        Refuse("Connection " + QString::number(MyID) + ": master PC " + PrintableText(master, 64) +
               " is not accepted");
        return false;
    }
    const QString planPath = "\\\\" + master + "\\Vantrel\\FMS\\plan.cfg";
    QFile plan(ProgramPaths::ToLocalPath(planPath));
    if (!plan.open(QIODevice::ReadOnly)) {
        // The client is refused; the server keeps serving the others.
        Refuse("Couldn't  read from \\\\" + master + "\\Vantrel\\FMS\\ Check your file permissions");
        return false;
    }
    plan.close();
    fmcName_ = master;
    window.FmcName(master);
    if (Services().ClientAccepted)
        Services().ClientAccepted();
    const int engines = Services().ReadEngineCount ? Services().ReadEngineCount() : 1;
    peerAddress_ = from;
    peerPort_ = port;
    if (!AnyUp() && Services().StartServing)
        Services().StartServing();

    const QString cockpit = Services().CockpitName ? Services().CockpitName() : QString();
    const ConnectionServices& services = Services();
    const QChar decimal = Regional::Current().Decimal;
    SendFsData(Link::WriteConfigurationReply({services.ReplyVersion ? services.ReplyVersion() : 1, cockpit, engines,
                                              services.FlapIncrement ? services.FlapIncrement() : 0,
                                              decimal.isNull() ? QString() : QString(decimal)}));
    IsUp = true;
    Started = true;
    TimerConn->setInterval(request->IntervalMs);
    if (request->IntervalMs > 0)
        TimerConn->start();
    window.StartTimer(0, 60);
    return true;
}

void frmConnect::Refuse(const QString& why)
{
    ServerWindow().SetStatusText(2, why);
    WriteLog(why);
}

void frmConnect::Dropped(const QString& text, const QHostAddress& from)
{
    // One log line now and then, with the count of those not logged.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    ++droppedSinceLog_;
    if (lastDropLog_ >= 0 && now - lastDropLog_ < kDropLogEveryMs)
        return;
    WriteLog("Connection " + QString::number(MyID) + ": dropped " + QString::number(droppedSinceLog_) +
             " datagram(s), last from " + from.toString() + ": " + PrintableText(text, 60));
    lastDropLog_ = now;
    droppedSinceLog_ = 0;
}

void frmConnect::TimerConn_Timer()
{
    if (!IsUp) {
        // The stop goes to this client only, straight from here.
        SendFsData(Link::WriteStopRequest());
        SendFsData(Link::WriteStopRequest());
        TimerConn->stop();
        Started = false;
        peerPort_ = 0;
        return;
    }
    SendBytes(Services().RecordText ? Services().RecordText() : QByteArray());
}

bool ConnectionList::IsUp(int index) const
{
    return index >= 0 && index < ClientCount() && connections[static_cast<size_t>(index)]->IsUp;
}

QString ConnectionList::FmcName(int index) const
{
    return index >= 0 && index < ClientCount() ? connections[static_cast<size_t>(index)]->FmcName() : QString();
}

void ConnectionList::SendXterm()
{
    for (const auto& c : connections)
        c->SendXtermNow();
}
