// The server window's cockpit PCs: the sockets of the connections bound to
// the address of the IP box (or this PC's own), and the slots they show.
#include <QApplication>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QUdpSocket>
#include <utility>
#include "common/helpers/modWidgetHelpers.h"
#include "common/ini/IniDocument.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "platform/dialogs/Dialogs.h"
#include "server/cycle/CycleSounds.h"
#include "server/shell/FrmTip.h"
#include "server/shell/NoSlotPorts.h"
#include "server/shell/ServerTexts.h"
#include "server/shell/frmConnect.h"
#include "server/shell/frmMainClient.h"
#include "server/state/ClientLinks.h"

void frmMainClient::ShowSlots()
{
    if (lblSlots_)
        lblSlots_->setText(connections_->SlotsText());
}

void frmMainClient::ShowNetworkProblemTip()
{
    FrmTip tip(this, QStringLiteral("Something went wrong with the network..."), false);
    tip.SetTipText(
        "\nThis program will find its IP address automatically, if you empty the IP box and start it again.\n\n"
        "This will go wrong if you start both Kordex and Vantrel on the same machine. The program that is "
        "started secondly will be unable to use that same IP address. In that case you need to add an extra "
        "IP address.\n\nYou can type one manually if you want. If it is not an IP address, or not on this "
        "network, the error will be displayed.");
    Dialogs().ExecModal(&tip);
}

bool frmMainClient::BindSock(frmConnect& connection, int port, const QString& address)
{
    QString error;
    if (connection.Bind(QHostAddress(address), static_cast<quint16>(port), &error)) {
        NetworkProblem = false;
        return true;
    }
    MsgBox(QStringLiteral("Incorrect PC Name or IP address,\nplease empty IP box and restart Kordex"), MsgButtons::Ok,
           MsgIcon::Exclamation, QString(), this);
    NetworkProblem = true;
    return false;
}

void frmMainClient::SetSocks()
{
    if (lookupId_ >= 0)
        QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = -1;
    tipOnNetworkProblem_ = false;
    if (connections_->connections.empty())
        return;
    const QString own = OwnIPv4Address();
    const QString address = txtIP->text().trimmed();
    if (address.isEmpty() || address == own) {
        txtIP->setText(own);
        BindSocks(own);
        return;
    }
    // This PC's own name: its address on the network (the hosts file may
    // name a loopback address no other PC reaches).
    if (address.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0) {
        BindSocks(own);
        return;
    }
    if (!QHostAddress(address).isNull()) {
        BindSocks(address);
        return;
    }
    // Another PC name: the system's resolver may wait seconds for a name
    // server, so the window goes on while it answers.
    lookupId_ = QHostInfo::lookupHost(address, this, [this, address](const QHostInfo& info) {
        lookupId_ = -1;
        const QString found = FirstIPv4(info.addresses());
        if (found.isEmpty()) {
            WriteLog("SetSocks: the PC name " + address + " has no IPv4 address (" + info.errorString() + ")");
            NetworkProblem = true;
            MsgBox(QStringLiteral("Incorrect PC Name or IP address,\nplease empty IP box and restart Kordex"),
                   MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
        } else {
            BindSocks(found);
        }
        if (std::exchange(tipOnNetworkProblem_, false) && NetworkProblem)
            ShowNetworkProblemTip();
    });
}

void frmMainClient::BindSocks(const QString& address)
{
    // Every connection is bound, whichever address the box names.
    for (size_t i = 0; i < connections_->connections.size(); ++i) {
        frmConnect& c = *connections_->connections[i];
        c.MyID = static_cast<int>(i);
        QString error;
        if (c.Bind(QHostAddress(address), static_cast<quint16>(BasePort + static_cast<int>(i)), &error))
            continue;
        const QAbstractSocket::SocketError code = c.Winsock->error();
        QString text = error;
        if (code == QAbstractSocket::AddressInUseError)
            text = QStringLiteral("IP Address in use, maybe for Kordex or another Vantrel on this machine?");
        else if (code == QAbstractSocket::SocketAddressNotAvailableError)
            text = QStringLiteral("IP Address does not exist on this machine");
        else if (code == QAbstractSocket::UnsupportedSocketOperationError)
            text = QStringLiteral("Please check your network setup. Protocols not available?");
        WriteLog("SetSocks: " + text);
        MsgBox(text, MsgButtons::Ok, MsgIcon::Critical, QString(), this);
        NetworkProblem = true;
        return;
    }
    NetworkProblem = false;
    const int clients = static_cast<int>(connections_->connections.size());
    noSlotPorts_->Bind(QHostAddress(address), BasePort, clients);
    WriteLog("Serving " + QString::number(clients) + (clients == 1 ? " cockpit client" : " cockpit clients") + " on " +
             address + ", UDP port" +
             (clients == 1 ? " " + QString::number(BasePort)
                           : "s " + QString::number(BasePort) + "-" + QString::number(BasePort + clients - 1)));
}

void frmMainClient::Network_Rescan_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetSocks();
    QApplication::restoreOverrideCursor();
}

void frmMainClient::txtClients_Change()
{
    QString text = modClient::FilterNumericText(txtClients->text(), 1, false);
    if (text != txtClients->text() || text.isEmpty())
        text = QStringLiteral("0");
    txtClients->setText(text);
    ClientCount = text.toInt();
    if (ClientCount > 0)
        MakeConnections(ClientCount);
}

void frmMainClient::txtPort_LostFocus()
{
    const int value = txtPort->text().toInt();
    if (!txtPort->text().isEmpty() && value < 32767) {
        BasePort = value;
        return;
    }
    txtPort->setText(QStringLiteral("0"));
}

void frmMainClient::txtIP_LostFocus()
{
    txtIP->setText(txtIP->text().toUpper());
    if (!connections_->connections.empty())
        BindSock(*connections_->connections.front(), BasePort, txtIP->text());
}
