#include "server/shell/frmConnect.h"
#include <QDateTime>
#include <QFile>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>
#include "common/classic/Cp1252.h"
#include "common/classic/Regional.h"
#include "common/link/CommandReply.h"
#include "common/link/ConfigurationReply.h"
#include "common/link/ConnectionRequest.h"
#include "common/link/ServerText.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "platform/shares/Shares.h"
#include "server/shell/RefusedSends.h"
#include "server/state/ServerWindow.h"

namespace {
constexpr qsizetype kMaxDatagram = 2048;
// The push item the FMS master sends when its plan is executed.
constexpr int16_t kExecutedCode = 218;

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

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

frmConnect::~frmConnect()
{
    // A name still being looked up answers nobody.
    if (lookupId_ >= 0)
        QHostInfo::abortHostLookup(lookupId_);
    for (const int id : {peerNameLookup_, movedLookup_})
        if (id >= 0)
            QHostInfo::abortHostLookup(id);
}

bool frmConnect::Bind(const QHostAddress& address, quint16 port, QString* error)
{
    Winsock->close();
    // Not shared: a second server on the same address and port must fail.
    if (Winsock->bind(address, port, QAbstractSocket::DontShareAddress)) {
        // Refused records are how a slot learns that nobody listens there.
        if (!RefusedSends::Enable(Winsock->socketDescriptor()))
            WriteLog("Connection " + QString::number(MyID) + ": refused sends cannot be seen on this socket");
        return true;
    }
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

QString frmConnect::PeerText() const
{
    if (!IsUp || peerPort_ == 0)
        return QString();
    return peerAddress_.toString() + ":" + QString::number(peerPort_);
}

void frmConnect::ReadDatagrams()
{
    CheckRefusals();
    bool any = false;
    while (Winsock->hasPendingDatagrams()) {
        const QNetworkDatagram d = Winsock->receiveDatagram(kMaxDatagram);
        any = true;
        if (d.isValid())
            Winsock_DataArrival(d.data(), d.senderAddress(), static_cast<quint16>(d.senderPort()));
    }
    if (!any) {
        // Only an error woke us: the socket hears datagrams again once a read
        // was tried, so try one (it may have just arrived).
        const QNetworkDatagram d = Winsock->receiveDatagram(kMaxDatagram);
        if (d.isValid())
            Winsock_DataArrival(d.data(), d.senderAddress(), static_cast<quint16>(d.senderPort()));
    }
}

bool frmConnect::CheckRefusals()
{
    bool freed = false;
    for (const RefusedSends::Refusal& r : RefusedSends::Drain(Winsock->socketDescriptor())) {
        if (freed || !IsUp || r.port != peerPort_ || !r.to.isEqual(peerAddress_))
            continue;
        bool cutStarts = false;
        if (guard_.Refused(r.error, &cutStarts)) {
            FreeSlot();
            freed = true;
        } else if (cutStarts) {
            const QString why = "Connection " + QString::number(MyID) + ": " + PeerText() +
                                " cannot be reached, the connection is held for it";
            ServerWindow().SetStatusText(2, why);  // and the log
        }
    }
    return freed;
}

void frmConnect::LookUpMaster(const QString& master)
{
    if (lookupId_ >= 0)
        QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = -1;
    LookUpPeerName();
    const QHostAddress peer = peerAddress_;
    const QHostAddress named(master);
    if (!named.isNull()) {
        fromMaster_ = named.isEqual(peer, QHostAddress::TolerantConversion);
        return;
    }
    fromMaster_ = false;
    // A name is looked up without waiting; until the answer the connection
    // does not count as the master's.
    lookupId_ = QHostInfo::lookupHost(master, this, [this, peer](const QHostInfo& info) {
        lookupId_ = -1;
        for (const QHostAddress& a : info.addresses())
            if (a.isEqual(peer, QHostAddress::TolerantConversion) || (a.isLoopback() && peer.isLoopback()))
                fromMaster_ = true;
        // The master's own PC may name itself and connect over loopback.
        if (!fromMaster_ && peer.isLoopback())
            for (const QHostAddress& local : QNetworkInterface::allAddresses())
                for (const QHostAddress& a : info.addresses())
                    if (a.isEqual(local, QHostAddress::TolerantConversion))
                        fromMaster_ = true;
    });
}

void frmConnect::FreeSlot()
{
    const QString why =
        "Connection " + QString::number(MyID) + ": " + PeerText() + " does not listen any more, connection freed";
    TimerConn->stop();
    IsUp = false;
    awaitingReply_ = false;
    Started = false;
    peerPort_ = 0;
    peerAddress_.clear();
    fromMaster_ = false;
    heldToldTo_.clear();
    guard_.Forget();
    ServerWindow().SetStatusText(2, why);
    emit SlotChanged();
}

void frmConnect::Winsock_DataArrival(const QByteArray& datagram, const QHostAddress& from, quint16 port)
{
    const QString text = FromCp1252(datagram.left(kMaxDatagram));
    IServerWindow& window = ServerWindow();
    // Every datagram shows in the status bar; only requests and refusals go
    // to the log, so a client's stream of replies cannot grow it.
    window.ShowStatusText(1, PrintableText(text));

    const bool fromPeer = (IsUp || awaitingReply_) && from.isEqual(peerAddress_) && port == peerPort_;
    if (fromPeer) {
        guard_.HeardFromPeer();
        if (guard_.TakeCutEnded())
            WriteLog("Connection " + QString::number(MyID) + ": " + PeerText() + " is reached again");
    }
    if (text.startsWith(QStringLiteral("Connection on"))) {
        // A new request while up is answered only from the same client (a
        // restarted client); another PC cannot take the connection over,
        // even while the one served cannot be reached.
        if (IsUp && !fromPeer) {
            const Move move = MovedPeer(text, from, port);
            if (move == Move::No)
                RefuseHeld(text, from, port);
            if (move != Move::Moves)
                return;
        }
        // A peer that was just answered has a moment to answer back before
        // another may take its place; one that never answers loses the slot.
        if (awaitingReply_ && !fromPeer && Now() - awaitingSinceMs_ < kAnswerWaitMs) {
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
    if (awaitingReply_)
        PeerAnswered();
    const Link::CommandReplyItems reply = Link::ReadCommandReply(text, Regional::Current().Decimal);
    for (const Link::CommandItem& item : reply.Items) {
        // A plan is executed by the FMS master alone; another cockpit's
        // "executed" would make the guidance read the master's files anew.
        if (item.Kind == QLatin1String("P") && item.Code == kExecutedCode && !fromMaster_) {
            PlanNotTaken(from);
            continue;
        }
        if (Services().Dispatch)
            Services().Dispatch(item);
    }
    if (!reply.Complete && text.size() > 2)
        Dropped(text, from);
}

bool frmConnect::AcceptRequest(const QString& text, const QHostAddress& from, quint16 port)
{
    // Everything is checked before anything reaches the log: a request that
    // is refused goes there only through the throttle, so a flood of them
    // cannot grow it.
    IServerWindow& window = ServerWindow();
    const QString slot = "Connection " + QString::number(MyID);
    // The served client asking again (it restarted) is answered again, but
    // only now and then.
    const bool again = (IsUp || awaitingReply_) && from.isEqual(peerAddress_) && port == peerPort_;
    const Link::LinkResult<Link::ConnectionRequest> request = Link::ReadConnectionRequest(text);
    // A call that answers the check of a served PC's change comes from that
    // PC: it is not counted with the calls that may be a flood.
    const bool checked = IsUp && again && request && changeCheck_.Answered(request->Check, from, port, Now());
    if (again && !checked && !guard_.RequestAllowed(Now(), true)) {
        Dropped(text, from);
        return false;
    }
    if (!configuredClient_.isEmpty() && !from.isEqual(QHostAddress(configuredClient_)))
        return Refuse(
            text, from, port,
            slot + ": request from " + from.toString() + ", not from the configured client " + configuredClient_);
    if (!request)
        return Refuse(text, from, port, slot + ": not a valid connection request");

    // The master's name becomes a share path: one host name, and the
    // configured master when one is set.
    const QString named = request->MasterPc;
    const QString configured = Services().ConfiguredMaster ? Services().ConfiguredMaster() : QString();
    if (!IsHostName(named) || (!configured.isEmpty() && named.compare(configured, Qt::CaseInsensitive) != 0))
        return Refuse(text, from, port, slot + ": master PC " + PrintableText(named, 64) + " is not accepted");
    const QString planPath = "\\\\" + named + "\\Vantrel\\FMS\\plan.cfg";
    QFile plan(ProgramPaths::ToLocalPath(planPath));
    if (!plan.open(QIODevice::ReadOnly)) {
        // The client is refused; the server keeps serving the others. A
        // share that is not there is named as such, not as a permissions
        // problem.
        const QString where = "Couldn't  read from \\\\" + named + "\\Vantrel\\FMS\\";
        if (const QString missing = Shares::MissingReason(planPath); !missing.isEmpty())
            return Refuse(text, from, port, where + ": " + missing);
        return Refuse(text, from, port, where + " Check your file permissions");
    }
    plan.close();

    // A served PC's interval and master change only on a call that answers
    // the check sent to its own address and port: a forged call in its name
    // (another sender on the LAN) would slow its records for good or make
    // the server follow another master. A call that changes nothing is
    // answered as before (a restarted client).
    int interval = request->IntervalMs;
    QString master = request->MasterPc;
    if (IsUp && again && !checked && (interval != askedIntervalMs_ || master != fmcName_)) {
        switch (changeCheck_.Ask(from, port, Now())) {
            case CallCheck::Step::Send:
                return Refuse(
                    text, from, port,
                    slot + ": a new interval or FMS master for " + PeerText() + " is taken once that PC answers",
                    changeCheck_.Digits());
            case CallCheck::Step::Quiet:
                Dropped(text, from);
                return false;
            case CallCheck::Step::OlderClient: {
                int calls = 0;
                if (olderClientLog_.Count(Now(), &calls))
                    WriteLog(slot + ": " + PeerText() + " answers no check: served as before, every " +
                             QString::number(askedIntervalMs_) + " ms with the FMS master " +
                             PrintableText(fmcName_, 64) + ", not " + QString::number(interval) + " ms and " +
                             PrintableText(master, 64));
                interval = askedIntervalMs_;
                master = fmcName_;
                break;
            }
        }
    }

    // The served client's repeats reach the log through the throttle.
    int count = 0;
    if (!again || repeatLog_.Count(Now(), &count))
        WriteLog(PrintableText(text));
    window.ShowStatusText(2, PrintableText(text));
    window.SetStatusText(1, "Call from client " + QString::number(MyID));

    const bool newMaster = !again || master != fmcName_;
    fmcName_ = master;
    askedIntervalMs_ = interval;
    window.FmcName(master);
    if (!again) {
        heldToldTo_.clear();
        changeCheck_.Forget();
    }
    peerAddress_ = from;
    // The same master again is the one looked up: its plans count on.
    if (newMaster)
        LookUpMaster(master);
    if (Services().ClientAccepted)
        Services().ClientAccepted();
    const int engines = Services().ReadEngineCount ? Services().ReadEngineCount() : 1;
    peerAddress_ = from;
    peerPort_ = port;
    guard_.HeardFromPeer();
    if (!again)
        guard_.RequestAllowed(Now(), false);

    // Told before the reply, where a client that does not know a note drops
    // it as a record before its answer.
    if (const QString note = MasterNote(master); !note.isEmpty()) {
        int notes = 0;
        if (newMaster && noteLog_.Count(Now(), &notes))
            WriteLog(note);
        SendFsData(Link::WriteNote(note));
    }
    const QString cockpit = Services().CockpitName ? Services().CockpitName() : QString();
    const ConnectionServices& services = Services();
    const QChar decimal = Regional::Current().Decimal;
    SendFsData(Link::WriteConfigurationReply({services.ReplyVersion ? services.ReplyVersion() : 1, cockpit, engines,
                                              services.FlapIncrement ? services.FlapIncrement() : 0,
                                              decimal.isNull() ? QString() : QString(decimal)}));
    Started = true;
    // A faster interval than any cockpit needs would only flood the client
    // (or whoever the request names as sender).
    bool announce = false;
    const int sendMs = guard_.SendInterval(interval, &announce);
    if (announce)
        WriteLog(slot + ": send interval " + QString::number(interval) + " ms raised to " + QString::number(sendMs) +
                 " ms");
    TimerConn->setInterval(sendMs);
    // Records go out only once the peer has answered the configuration
    // reply (a client always answers it with its "p" reply): a request
    // forged with another PC's address as sender brings that PC no stream.
    if (IsUp) {
        TimerConn->start();
    } else if (!again) {
        awaitingReply_ = true;
        awaitingSinceMs_ = Now();
    }
    // Restarting a running cycle timer only delays the cycle: requests faster
    // than its period would starve it.
    if (!window.TimerActive(0))
        window.StartTimer(0, 60);
    if (!again)
        emit SlotChanged();
    return true;
}

void frmConnect::PeerAnswered()
{
    awaitingReply_ = false;
    if (!AnyUp() && Services().StartServing)
        Services().StartServing();
    IsUp = true;
    TimerConn->start();
    emit SlotChanged();
}

bool frmConnect::Refuse(const QString& request, const QHostAddress& from, quint16 port, const QString& why,
                        const QString& check)
{
    ServerWindow().ShowStatusText(2, why);
    int count = 0;
    if (refusedLog_.Count(Now(), &count)) {
        WriteLog(PrintableText(request, 120));
        WriteLog(count > 1 ? why + " (" + QString::number(count) + " requests refused since the last report)" : why);
    }
    // The caller is told why, as the log says it. A few answers a second at
    // most: a flood of forged requests draws no flood of answers.
    const qint64 second = Now() / 1000;
    if (second != refusalSecond_) {
        refusalSecond_ = second;
        refusalsThisSecond_ = 0;
    }
    if (refusalsThisSecond_ < kRefusalsASecond && Bound()) {
        ++refusalsThisSecond_;
        Winsock->writeDatagram(ToCp1252(check.isEmpty() ? Link::WriteRefusal(why) : Link::WriteCheck(why, check)), from,
                               port);
    }
    return false;
}

QString frmConnect::MasterNote(const QString& master) const
{
    IClientLinks& links = ClientLinks();
    for (int i = 0; i < links.ClientCount(); ++i) {
        const QString other = links.FmcName(i);
        if (i != MyID && links.IsUp(i) && !other.isEmpty() && other != master)
            return "Connection " + QString::number(MyID) + ": this PC names " + PrintableText(master, 64) +
                   " as its FMS master, connection " + QString::number(i) + " follows " + PrintableText(other, 64);
    }
    return {};
}

void frmConnect::LookUpPeerName()
{
    if (peerNameLookup_ >= 0)
        QHostInfo::abortHostLookup(peerNameLookup_);
    peerName_.clear();
    const QHostAddress peer = peerAddress_;
    peerNameLookup_ = QHostInfo::lookupHost(peer.toString(), this, [this, peer](const QHostInfo& info) {
        peerNameLookup_ = -1;
        if (peer.isEqual(peerAddress_) && info.error() == QHostInfo::NoError && info.hostName() != peer.toString())
            peerName_ = info.hostName();
    });
}

frmConnect::Move frmConnect::MovedPeer(const QString& request, const QHostAddress& from, quint16 port)
{
    // Only a PC cut off at its address may be taken over, and only by a
    // caller of its name: one that is reached keeps its connection whoever
    // calls with its settings.
    if (!guard_.Cut() || port != peerPort_ || peerName_.isEmpty())
        return Move::No;
    const Link::LinkResult<Link::ConnectionRequest> read = Link::ReadConnectionRequest(request);
    if (!read || read->MasterPc.compare(fmcName_, Qt::CaseInsensitive) != 0)
        return Move::No;
    if (!from.isEqual(movedFrom_)) {
        // Its name is looked up without waiting; its next call moves it.
        if (movedLookup_ >= 0)
            QHostInfo::abortHostLookup(movedLookup_);
        movedFrom_ = from;
        movedNameMatches_ = false;
        movedLookup_ = QHostInfo::lookupHost(from.toString(), this, [this, from](const QHostInfo& info) {
            movedLookup_ = -1;
            movedNameMatches_ = from.isEqual(movedFrom_) && info.error() == QHostInfo::NoError &&
                                info.hostName().compare(peerName_, Qt::CaseInsensitive) == 0;
        });
        return Move::No;
    }
    if (!movedNameMatches_)
        return Move::No;
    // The name is the network's; the caller is at that address only when
    // it answers the check sent there.
    const QString slot = "Connection " + QString::number(MyID);
    if (!moveCheck_.Answered(read->Check, from, port, Now())) {
        const CallCheck::Step step = moveCheck_.Ask(from, port, Now());
        if (step == CallCheck::Step::OlderClient)
            return Move::No;
        if (step == CallCheck::Step::Send)
            Refuse(request, from, port,
                   slot + ": " + PeerText() + " (" + PrintableText(peerName_, 64) +
                       ") cannot be reached; its move to " + from.toString() + " is taken once it answers",
                   moveCheck_.Digits());
        else
            Dropped(request, from);
        return Move::Checked;
    }
    WriteLog("Connection " + QString::number(MyID) + ": " + PeerText() + " (" + PrintableText(peerName_, 64) +
             ") cannot be reached and calls from " + from.toString() + ": the connection moves there");
    TimerConn->stop();
    IsUp = false;
    awaitingReply_ = false;
    guard_.Forget();
    heldToldTo_.clear();
    movedFrom_.clear();
    movedNameMatches_ = false;
    emit SlotChanged();
    return Move::Moves;
}

void frmConnect::RefuseHeld(const QString& request, const QHostAddress& from, quint16 port)
{
    const QString why = "Connection " + QString::number(MyID) + " is held by the PC at " + peerAddress_.toString() +
                        ", request from " + from.toString() + " refused";
    ServerWindow().ShowStatusText(2, why);
    // The log says it once for each PC that calls (a PC calls every 2 s
    // for as long as it runs), and no more than once in a while for a
    // flood of callers.
    int logged = 0;
    if (heldToldTo_.size() < 64 && !heldToldTo_.contains(from.toString()) && heldLog_.Count(Now(), &logged)) {
        heldToldTo_ << from.toString();
        WriteLog(PrintableText(request, 120));
        WriteLog(why);
    }
    // The caller is told why, at most once a second: a flood of forged
    // requests draws no flood of answers.
    int count = 0;
    if (refusalReply_.Count(Now(), &count) && Bound())
        Winsock->writeDatagram(ToCp1252(Link::WriteRefusal(why)), from, port);
}

void frmConnect::Dropped(const QString& text, const QHostAddress& from)
{
    // One log line now and then, with the count of those not logged.
    int count = 0;
    if (!dropLog_.Count(Now(), &count))
        return;
    WriteLog("Connection " + QString::number(MyID) + ": dropped " + QString::number(count) +
             " datagram(s), last from " + from.toString() + ": " + PrintableText(text, 60));
}

void frmConnect::PlanNotTaken(const QHostAddress& from)
{
    const QString why = "Connection " + QString::number(MyID) + ": executed plan from " + from.toString() +
                        " not taken: the master PC " + PrintableText(fmcName_, 64) +
                        (lookupId_ >= 0 ? QStringLiteral(" is still being looked up")
                                        : QStringLiteral(" does not resolve to this client's address"));
    ServerWindow().ShowStatusText(2, why);
    int count = 0;
    if (planLog_.Count(Now(), &count))
        WriteLog(count > 1 ? why + " (" + QString::number(count) + " plans not taken since the last report)" : why);
}

void frmConnect::TimerConn_Timer()
{
    // A refused record is seen where the socket wakes for it (ReadDatagrams):
    // no read is tried here, so a record costs the one send.
    if (!IsUp) {
        // The stop goes to this client only, straight from here.
        SendFsData(Link::WriteStopRequest());
        SendFsData(Link::WriteStopRequest());
        TimerConn->stop();
        Started = false;
        peerPort_ = 0;
        emit SlotChanged();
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

QString ConnectionList::SlotsText() const
{
    QStringList lines;
    for (const auto& c : connections) {
        const QString peer = c->PeerText();
        lines << QString::number(c->MyID) + ": " + (peer.isEmpty() ? QStringLiteral("free") : peer);
    }
    return lines.join('\n');
}
