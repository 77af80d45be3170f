// The client's end of the UDP link to the server: binding, connection
// requests, the three kinds of datagram, replies, the link watch and the
// settings boxes that re-bind or re-check the link.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUdpSocket>
#include <utility>
#include "client/fms/clsFMS.h"
#include "client/panel/frmPanel.h"
#include "client/shell/CockpitNames.h"
#include "client/shell/HostCheck.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modPing.h"
#include "client/state/ClientGlobals.h"
#include "common/classic/Cp1252.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/link/CommandReply.h"
#include "common/link/ConfigurationReply.h"
#include "common/link/ConnectionRequest.h"
#include "common/link/ServerText.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"

namespace {
// Datagrams are kept whole: a record of four engines is longer than the
// 2048 bytes a read once took, and a cut record has no "end".
constexpr qsizetype kMaxDatagram = 65535;

}  // namespace

bool frmMainClient::BindSock(int port, const QString& localAddress)
{
    Winsock1->close();
    const QHostAddress address(localAddress);
    if (!address.isNull() && Winsock1->bind(address, static_cast<quint16>(port), QAbstractSocket::DontShareAddress)) {
        boundAddress_ = localAddress;
        boundPort_ = port;
        Globals().IpTipPending = false;
        link_.Bound();
        return true;
    }
    // A port in use is another program's, most often a Vantrel started
    // before this one: told as that, not as a wrong address.
    const bool held = !address.isNull() && Winsock1->error() == QAbstractSocket::AddressInUseError;
    link_.BindFailed();
    tmrConn->stop();
    if (held)
        MsgBox("Another Vantrel is running on this PC: UDP port " + QString::number(port) + " on " + localAddress +
                   " is taken.\r\nEnd it first, or give this one another Port in Vantrel.ini",
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
    else
        MsgBox(QStringLiteral("Incorrect local PC Name or IP address,\r\nplease empty IP box and restart Vantrel"),
               MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
    Globals().IpTipPending = true;
    return false;
}

void frmMainClient::SendDatagram(const QByteArray& bytes)
{
    if (remoteAddress_.isEmpty())
        return;
    // A socket closed by Stop opens again on the same local port when the
    // next datagram goes out.
    if (Winsock1->state() != QAbstractSocket::BoundState && boundPort_ >= 0)
        Winsock1->bind(QHostAddress(boundAddress_), static_cast<quint16>(boundPort_));
    Winsock1->writeDatagram(bytes, QHostAddress(remoteAddress_), static_cast<quint16>(Globals().ClientPort));
}

void frmMainClient::SendFsData(const QString& text)
{
    SetStatusText(1, text);
    SendDatagram(ToCp1252(Globals().ToServerNumbers(text)));
}

void frmMainClient::ReadDatagrams()
{
    // Everything waiting is read first; each datagram is then handled in its
    // own queued call, so a handler may close and bind the socket again.
    while (Winsock1->hasPendingDatagrams()) {
        const QNetworkDatagram d = Winsock1->receiveDatagram(kMaxDatagram);
        if (!d.isValid())
            continue;
        // Only the server we asked for service may talk to us.
        if (remoteAddress_.isEmpty() || d.senderAddress() != QHostAddress(remoteAddress_) ||
            d.senderPort() != Globals().ClientPort)
            continue;
        // A stop request handled before this datagram's turn makes it stale:
        // a record queued behind "Xterm" must not connect the link again.
        const QByteArray bytes = d.data();
        const uint64_t epoch = link_.Epoch();
        ++queuedArrivals_;
        QMetaObject::invokeMethod(
            this,
            [this, bytes, epoch] {
                --queuedArrivals_;
                if (link_.IsCurrent(epoch))
                    Winsock1_DataArrival(bytes);
                else
                    WriteLog(QStringLiteral("Stop request: a datagram behind it was dropped"));
            },
            Qt::QueuedConnection);
    }
}

void frmMainClient::Winsock1_DataArrival(const QByteArray& datagram)
{
    if (datagram.size() < 2)
        return;
    ClientGlobals& g = Globals();
    try {
        const QString arrived = FromCp1252(datagram.left(kMaxDatagram));
        // A reply or a refusal that answers no call of ours is not the
        // server's: it rebuilds nothing and says nothing (once in the log).
        if (link_.Unasked(arrived, TickCountMs())) {
            if (!unaskedTold_) {
                unaskedTold_ = true;
                WriteLog(QStringLiteral("Link: an answer to no call of this PC was not taken: ") +
                         Log::OutsideText(arrived, 60));
            }
            return;
        }
        // A check is answered once for each call of ours, and never shown.
        if (const QString digits = Link::CheckDigits(arrived); !digits.isEmpty()) {
            if (link_.AnswersCheck(arrived, TickCountMs()))
                AnswerCheck(digits);
            return;
        }
        if (Link::IsRefusal(arrived)) {
            Refused(Link::RefusalReason(arrived));
            return;
        }
        if (Link::IsNote(arrived)) {
            Noted(Link::NoteText(arrived));
            return;
        }
        bool tell = false;
        if (!link_.Takes(arrived, &tell)) {
            if (tell) {
                const QString text = ClientLink::RecordsRefusedText(remoteHost_, g.ClientPort);
                SetStatusText(1, text);
                WriteLog("Link: " + text);
            }
            return;
        }
        const QString& text = arrived;
        const Link::ServerText kind = link_.Arrived(text, TickCountMs());
        if (link_.TakeAnswerAfterSilence()) {
            const QString answer = ClientLink::AnswerText(remoteHost_, g.ClientPort);
            SetStatusText(1, answer);
            WriteLog("Link: " + answer);
        }
        switch (kind) {
            case Link::ServerText::StopRequest:
                // A stop request is no record for the panel to decode.
                panels_->ForgetRecord();
                StopRequest();
                break;
            case Link::ServerText::ConfigurationReply:
                ConfigurationReply(text);
                if (!noteShown_.isEmpty())
                    SetStatusText(2, std::exchange(noteShown_, QString()));
                break;
            case Link::ServerText::DataRecord:
                // Only the newest record is kept for the next panel tick.
                panels_->TakeRecord(text);
                DataRecord();
                break;
        }
    } catch (const RuntimeError& e) {
        SetStatusText(2, "DataArr: " + e.Description());
    }
}

void frmMainClient::DataRecord()
{
    ClientGlobals& g = Globals();
    if (link_.TakeFirstRecord()) {
        WriteLog("Link: " + ClientLink::FirstRecordText(remoteHost_, g.ClientPort));
        checkTold_ = false;
    }
    Option1->setChecked(!Option1->isChecked());
    ++g.DatagramCount;
    if (Panel())
        Panel()->SetTag(QStringLiteral("1"));
    MarkPanelNoData(false);
    if (const QString reply = g.PendingPanelCommand.TakeReply(); !reply.isEmpty())
        SendFsData(reply);
    if (cmdStick->isEnabled())
        SendFsData(g.OutgoingCommandText);
    g.OutgoingCommandText = Link::JoystickReplyPrefix(g.ClientPort);
    // The panel shows the record on the tick that decodes it, as soon as
    // the tick may run.
    panels_->RecordArrived();
}

void frmMainClient::ConfigurationReply(const QString& text)
{
    ClientGlobals& g = Globals();
    if (link_.RepeatedReply()) {
        // The answer to a call that crossed the first one: the panel built
        // for that one stands.
        WriteLog(QStringLiteral("Link: the same answer again, the panel stands"));
        panels_->ForgetRecord();
        SendFsData(ClientLink::ReplyAfterConfiguration(g.OutgoingCommandText, g.ClientPort));
        return;
    }
    WriteLog(QStringLiteral("Panel change or restart"));
    cmdPanel->setEnabled(false);
    SetStatusText(1, QStringLiteral("Connected to Kordex "));
    if (chkStick->isChecked())
        KillAllSticks();
    panels_->StopTick();

    const auto read = Link::ReadConfigurationReply(text);
    if (!read) {
        SetStatusText(2, "DataArr: " + read.Error().Message);
        return;
    }
    const Link::ConfigurationReply& reply = *read;
    link_.Configured();
    // The server answered: the panel built for its answer starts unmarked.
    MarkPanelNoData(false);
    g.SimulatorVersion = reply.SimulatorVersion;
    g.EngineCount = reply.EngineCount;
    g.FlapStep = reply.FlapIncrement;
    // The records and our replies travel in the server's separator; the
    // panel reads them in ours (a server that names none shares ours).
    g.ServerDecimalSeparator = reply.DecimalSeparator.size() == 1 ? reply.DecimalSeparator : QString();
    if (!g.ServerDecimalSeparator.isEmpty() && g.ServerDecimalSeparator != g.DecimalSeparator)
        WriteLog("Kordex numbers with \"" + g.ServerDecimalSeparator + "\", this PC's with \"" + g.DecimalSeparator +
                 "\": the link's numbers are turned");
    panels_->ForgetRecord();

    // The server names a cockpit folder of ours: only an existing folder right
    // below Cockpits is taken, before anything is saved. An unknown name is
    // told once and leaves this client on its own cockpit.
    const QString folder =
        ExistingCockpitFolder(ProgramPaths::InProgramFolder(QStringLiteral("Cockpits")), reply.Cockpit);
    if (folder.isEmpty()) {
        if (rejectedCockpit_ != reply.Cockpit) {
            rejectedCockpit_ = reply.Cockpit;
            MsgBox(QStringLiteral("Panel requested by Kordex not in Vantrel"), MsgButtons::Ok, MsgIcon::Exclamation,
                   QStringLiteral("Vantrel"), this);
        }
        SetStatusText(1, QStringLiteral("Looking for Kordex "));
        SendFsData(ClientLink::ReplyAfterConfiguration(g.OutgoingCommandText, g.ClientPort));
        link_.ReplyHandled(TickCountMs());
        return;
    }
    rejectedCockpit_.clear();
    WriteLog("Link up: Kordex at " + remoteHost_ + ":" + QString::number(g.ClientPort) + " serves cockpit " + folder);
    g.CockpitName = folder;
    SetDirlist(false);
    g.CockpitDir = ProgramPaths::InProgramFolder("Cockpits/" + g.CockpitName) + "/";

    DoFlaps();

    ClosePanelWindows();
    // The next panel build starts the FMS's pages again.
    Fms().SetIsInitialised(false);
    if (chkStick->isChecked()) {
        InitJoystick();
        if (chkStick->isChecked())
            StartAllSticks();
        else
            cmdStick->setEnabled(false);
    }
    if (chkPanel->isChecked()) {
        WriteLog(QStringLiteral("Re-init panel setup"));
        ShowPanelSetup();
        setWindowTitle(g.ClientName + " " + kProgramVersion);
        tmrShow->stop();
        if (Panel()) {
            Panel()->activateWindow();
            panels_->StartTick();
            Panel()->SetTag(QStringLiteral("1"));
        }
    }
    SendFsData(ClientLink::ReplyAfterConfiguration(g.OutgoingCommandText, g.ClientPort));
    link_.ReplyHandled(TickCountMs());
}

void frmMainClient::StopRequest()
{
    WriteLog(QStringLiteral("Stop request"));
    SetStatusText(1, QStringLiteral("Closing....."));
    panels_->StopTick();
    chkPanel->setChecked(false);
    ReLoadAcft();
    chkPanel->setChecked(true);
    if (Panel())
        Panel()->SetTag(QStringLiteral("0"));
    MarkPanelNoData(true);
    cmdStop_Click();
    tmrCount->stop();
    tmrCount->start();
    cmdPanel->setEnabled(true);
    tmrShow->start();
}

void frmMainClient::CheckSilence()
{
    // A busy PC may run the watch before it read what came: a datagram still
    // waiting, in the socket or in the queue, is no silence.
    if (queuedArrivals_ > 0 || (Winsock1->state() == QAbstractSocket::BoundState && Winsock1->hasPendingDatagrams()))
        return;
    // The panel says it gets no records whatever ended them, before and
    // apart from the link's own watch.
    if (link_.RecordsStopped(TickCountMs(), Globals().TalkToFsInterval))
        MarkPanelNoData(true);
    if (!link_.CheckSilence(TickCountMs(), Globals().TalkToFsInterval))
        return;
    SetStatusText(1, ClientLink::LostText());
    WriteLog("Link watch: " + ClientLink::LostText());
    if (Panel())
        Panel()->SetTag(QStringLiteral("0"));
    MarkPanelNoData(true);
    // Call at once rather than a whole call period later.
    tmrConn->start();
    tmrConn_Timer();
}

void frmMainClient::MarkPanelNoData(bool noData)
{
    if (!Panel() || Panel()->NoDataShown() == noData)
        return;
    Panel()->ShowNoData(noData);
    WriteLog(noData ? QStringLiteral("Panel: marked NO DATA FROM KORDEX")
                    : QStringLiteral("Panel: mark taken off, data from Kordex again"));
}

void frmMainClient::tmrConn_Timer()
{
    // A box of the start procedure ("Share Vantrel created") runs the event
    // loop while the master PC is not yet chosen: a call then would name no
    // master, and the server would refuse it.
    if (initialising_)
        return;
    ClientGlobals& g = Globals();
    CheckSilence();
    if (txtHost->text().isEmpty())
        return;
    Option3->setChecked(!Option3->isChecked());
    if (!link_.ShouldCall() || remoteHost_.isEmpty())
        return;
    if (remoteAddress_.isEmpty()) {
        // A name not found yet: looked up again, off this thread.
        if (hostAsked_.isEmpty())
            CheckServerHost(remoteHost_, HostAsk::Call);
        return;
    }
    SendDatagram(ToCp1252(Link::WriteConnectionRequest({txtIP->text(), g.TalkToFsInterval, txtFMS->text()})));
    link_.CallMade(TickCountMs());
    unaskedTold_ = false;
    if (link_.Called()) {
        const QString silence = ClientLink::NoAnswerText(remoteHost_, g.ClientPort);
        SetStatusText(1, silence);
        WriteLog("Link: " + silence);
        // Whatever the panel shows is no data from the server.
        if (!link_.ServerConnected())
            MarkPanelNoData(true);
    }
}

void frmMainClient::Refused(const QString& reason)
{
    // The server has no slot for this PC: the calls go on (a slot may come
    // free, or the server be set up for more clients), the reason stays in
    // the status bar and reaches the log once.
    SetStatusText(1, RefusalLog::Shown(reason));
    if (const QString line = refusalLog_.Take(reason); !line.isEmpty())
        WriteLog(line);
    if (Panel() && !link_.ServerConnected())
        Panel()->SetTag(QStringLiteral("0"));
    if (!link_.ServerConnected())
        MarkPanelNoData(true);
}

void frmMainClient::AnswerCheck(const QString& digits)
{
    // The call as this PC makes it, whatever the call the server checks
    // asked for: a change in our name that we did not ask for is not taken.
    SendDatagram(
        ToCp1252(Link::WriteConnectionRequest({txtIP->text(), Globals().TalkToFsInterval, txtFMS->text(), digits})));
    if (!checkTold_) {
        checkTold_ = true;
        WriteLog("Link: Kordex checks this PC's call, answered from " + boundAddress_ + ":" +
                 QString::number(boundPort_));
    }
}

void frmMainClient::Noted(const QString& note)
{
    // Shown now and again once the panel its reply builds stands (the
    // build tells its own findings in the same panel).
    noteShown_ = noteLog_.Text(note);
    SetStatusText(2, noteShown_);
    if (const QString line = noteLog_.Take(note); !line.isEmpty())
        WriteLog(line);
}

void frmMainClient::cmdStop_Click()
{
    if (link_.StopOrStart()) {
        Winsock1->close();
        tmrConn->stop();
        cmdStop->setText(QStringLiteral("Start"));
        SetStatusText(1, QStringLiteral("Transfer stopped"));
        cmdPanel->setEnabled(true);
    } else {
        tmrConn->start();
        cmdStop->setText(QStringLiteral("Stop"));
        SetStatusText(1, QStringLiteral("Transfer started"));
        cmdPanel->setEnabled(false);
    }
}

void frmMainClient::CheckOwnAddress()
{
    if (!ipFound_ || boundAddress_.isEmpty() || boundPort_ < 0)
        return;
    QStringList own;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        own << a.toString();
    if (!ClientLink::AddressGone(boundAddress_, own))
        return;
    // No other address yet (the lease not renewed): looked at again at the
    // next watch.
    const QString now = OwnIPv4Address();
    if (now == boundAddress_ || QHostAddress(now).isLoopback())
        return;
    WriteLog("Link: this PC's address " + boundAddress_ + " is gone, calling from " + now);
    Winsock1->close();
    if (!Winsock1->bind(QHostAddress(now), static_cast<quint16>(boundPort_), QAbstractSocket::DontShareAddress)) {
        WriteLog("Link: cannot bind to " + now + ":" + QString::number(boundPort_));
        return;
    }
    boundAddress_ = now;
    txtIP->setText(now);
    link_.Moved();
    tmrConn->start();
    tmrConn_Timer();
}

void frmMainClient::tmrCount_Timer()
{
    ClientGlobals& g = Globals();
    CheckOwnAddress();
    // A panel built while the master's folder was silent, and it answered
    // while a box was open.
    RebuildForMasterShare();
    Text1_0->setText(SingleText(static_cast<float>(g.DatagramCount) / 5.0f));
    const bool slow = link_.RecordsTooSlow(g.DatagramCount, g.TalkToFsInterval);
    g.DatagramCount = 0;
    if (slow) {
        // Our slot's interval is not the one we asked for: asked again.
        WriteLog("Link watch: records far slower than every " + QString::number(g.TalkToFsInterval) +
                 " ms as asked, calling again");
        tmrConn->start();
        tmrConn_Timer();
    }
    CheckSilence();
    if (g.PollCalibrationTicks < 3) {
        const qint64 now = TickCountMs();
        g.MeasuredPollInterval =
            static_cast<float>(txtPoll->text().toDouble() * static_cast<double>(now - g.LastCalibrationTime) / 5000.0);
        g.LastCalibrationTime = now;
        ++g.PollCalibrationTicks;
    }
    if (g.RecalcTickCount == 2) {
        g.RecalcTickCount = 0;
        ReCalcFlightplanAndperfdata();
    } else {
        ++g.RecalcTickCount;
    }
    if (!tmrConn->isActive())
        tmrConn->start();
}

void frmMainClient::ReportSyncError(const QString& kind, const QString& description)
{
    Winsock1->close();
    // The link must call again: with the flag left set no request would
    // follow until Stop or a reload.
    link_.SyncError();
    QString text = description;
    if (kind == QStringLiteral("Engines"))
        text = QStringLiteral("Amount of engines in Kordex/Vantrel and FS do not match");
    else if (kind == QStringLiteral("Data error"))
        text = QStringLiteral("Kordex synchronization error");
    MsgBox(text, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Vantrel"), this);
}

void frmMainClient::CheckServerHost(const QString& host, HostAsk by)
{
    if (!hostCheck_)
        hostCheck_ =
            new HostCheck([this](const QString& h, const QString& a) { HostFound(h, a); },
                          [this](const QString& h, const QString& a, int32_t status) { TellEcho(h, a, status); }, this);
    hostAsked_ = host;
    hostAskedBy_ = by;
    hostCheck_->Check(host);
}

void frmMainClient::HostFound(const QString& host, const QString& address)
{
    if (host != hostAsked_)
        return;  // a host set again since: its own answer decides
    const HostAsk by = std::exchange(hostAskedBy_, HostAsk::Call);
    hostAsked_.clear();
    if (!address.isEmpty()) {
        UseServerHost(host, address, by);
        return;
    }
    switch (by) {
        case HostAsk::HostBox:
        case HostAsk::AddressBox:
            MsgBox(QStringLiteral("Could not find host (name or IP) to connect to..."), MsgButtons::Ok,
                   MsgIcon::Exclamation, QString(), this);
            SetStatusText(2, QStringLiteral("Could not find host (name or IP) to connect to..."));
            tmrConn->stop();
            break;
        case HostAsk::Start:
            SetStatusText(2, host + " not found: calling it until it answers");
            Globals().HostTipPending = true;
            if (isActiveWindow())
                QTimer::singleShot(0, this, &frmMainClient::Form_Activate);
            break;
        case HostAsk::Call:
            break;  // looked up again at the next call
    }
}

void frmMainClient::UseServerHost(const QString& host, const QString& address, HostAsk by)
{
    if (host != remoteHost_ || address != remoteAddress_ || by != HostAsk::Call)
        SetStatusText(2, host + " found at " + address);
    remoteHost_ = host;
    remoteAddress_ = address;
    if (by == HostAsk::AddressBox || (by == HostAsk::HostBox && BindSock(Globals().ClientPort, txtIP->text())))
        tmrConn->start();
}

void frmMainClient::TellEcho(const QString& host, const QString& address, int32_t status)
{
    // A host set again since is told by its own echo.
    if (address != remoteAddress_ || modPing::EchoStatusAnswered(status))
        return;
    SetStatusText(2, host + " found at " + address + ", no answer to the ping: calling it all the same");
}

void frmMainClient::ApplyHostCheck(HostAsk by)
{
    const QString host = by == HostAsk::Start ? remoteHost_ : txtHost->text().trimmed();
    if (host.isEmpty()) {
        hostAsked_ = host;
        HostFound(host, QString());
        return;
    }
    // A dotted address is taken at once; its echo follows. A name is taken
    // once it resolves.
    if (modPing::IsDottedAddress(host)) {
        UseServerHost(host, host, by);
        by = HostAsk::Call;
    }
    CheckServerHost(host, by);
}

void frmMainClient::txtHost_LostFocus()
{
    txtHost->setText(txtHost->text().toUpper());
    ApplyHostCheck(HostAsk::HostBox);
    txtHost->selectAll();
}

void frmMainClient::txtIP_LostFocus()
{
    if (txtIP->text().isEmpty())
        return;
    // An address the user typed is kept as typed.
    if (txtIP->text() != boundAddress_)
        ipFound_ = false;
    Winsock1->close();
    if (!BindSock(Globals().ClientPort, txtIP->text()))
        return;
    ApplyHostCheck(HostAsk::AddressBox);
}

void frmMainClient::txtPort_LostFocus()
{
    const int port = txtPort->text().toInt();
    if (txtPort->text().isEmpty() || port >= 32767) {
        txtPort->clear();
        return;
    }
    Globals().ClientPort = port;
}
