// Cockpit PCs on a network of their own: the simulator PC (stand-in and
// server) and three cockpit PCs, each a network namespace with its own
// address of a test network and its own host name, joined by a bridge in a
// namespace of the test's own. Nothing is routed out of the machine: the
// namespaces have no route but their own network, and every target is an
// address inside them. Host names come from a hosts file per namespace. The
// master PC shares its program folder over the test network (an SSH server
// in its namespace); every other PC, the simulator PC too, mounts it under
// its share root with sshfs, read-only as the set-up's Samba share is, each
// in a mount namespace of its own, so a share hangs for a PC whose link to
// the master is cut. Faults are put on
// the network with nftables.
//
// It needs root (namespaces, nftables): without it, or without the tools,
// it says so and skips.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include "LocalSocketAddress.h"
#include "SystemTestSupport.h"
#include "common/navdb/AiracImport.h"

using namespace SystemTest;

namespace {

QString Tool(const QString& name)
{
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
}

// Where each thread of a client waits (the client itself: the first
// process at or below `pid` named vantrel): its name, its state and its
// wait in the kernel, with the window thread's kernel stack. A window thread
// held in a file system's request (fuse) is a read of the share on it.
QString ClientThreadWaits(qint64 pid)
{
    const auto read = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
    };
    QString process = QString::number(pid);
    for (int depth = 0; depth < 5 && read("/proc/" + process + "/comm") != "vantrel"; ++depth) {
        const QString child = read("/proc/" + process + "/task/" + process + "/children").section(' ', 0, 0);
        if (child.isEmpty())
            break;
        process = child;
    }
    const QString tasks = "/proc/" + process + "/task/";
    QStringList lines;
    for (const QString& thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString stat = read(tasks + thread + "/stat");
        lines << QStringLiteral("%1 %2 %3 waits in %4%5")
                     .arg(thread, read(tasks + thread + "/comm"), stat.mid(stat.lastIndexOf(')') + 2, 1),
                          read(tasks + thread + "/wchan"), thread == process ? " (the window thread)" : "");
        if (thread == process)
            lines << read(tasks + thread + "/stack").split('\n').mid(0, 8).join('\n');
    }
    return lines.isEmpty() ? "no client at process " + QString::number(pid) : lines.join('\n');
}

// Runs a command to its end; its exit code (-1 when it could not run).
int Run(const QString& program, const QStringList& arguments, QString* output = nullptr,
        const QByteArray& input = QByteArray())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // Generous bounds: with every core busy a command can take seconds.
    if (!p.waitForStarted(60000))
        return -1;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The test network: 192.0.2.0/24, a range kept for documentation and tests.
constexpr const char* kNet = "192.0.2.";

// The namespaces of one run, named after its process so runs side by side
// (and the leftovers of one that was killed) never meet.
// One of the UDP counters of /proc/net/snmp (InDatagrams: handed to
// sockets; NoPorts: for a port no socket has; RcvbufErrors: dropped at a
// full socket), from its text.
qint64 UdpCounter(const QString& snmp, const QString& name)
{
    QStringList names, values;
    for (const QString& line : snmp.split('\n'))
        if (line.startsWith("Udp: ")) {
            if (names.isEmpty())
                names = line.split(' ', Qt::SkipEmptyParts);
            else
                values = line.split(' ', Qt::SkipEmptyParts);
        }
    const qsizetype i = names.indexOf(name);
    return i > 0 && i < values.size() ? values[i].toLongLong() : -1;
}

class Lan {
public:
    // Empty when namespaces, bridges and nftables can be had here; else why not.
    static QString WhyNot()
    {
        if (::geteuid() != 0)
            return "not root: network namespaces and nftables need root (CI runs as root)";
        for (const char* tool : {"ip", "nft", "unshare", "vde_switch", "wirefilter", "sshd", "ssh-keygen", "sshfs",
                                 "setpriv", "mountpoint"})
            if (Tool(tool).isEmpty())
                return QString("no %1 here (scripts/packages.sh installs it)").arg(tool);
        const QString probe = QString("kxn%1-probe").arg(::getpid());
        QString out;
        if (Run(Tool("ip"), {"netns", "add", probe}, &out) != 0)
            return "no network namespaces here: " + out.trimmed();
        const bool nft = Run(Tool("ip"), {"netns", "exec", probe, Tool("nft"), "list", "tables"}, &out) == 0;
        const QString nftSaid = out.trimmed();
        const bool bridge = Run(Tool("ip"), {"-n", probe, "link", "add", "kxbr", "type", "bridge"}, &out) == 0;
        Run(Tool("ip"), {"netns", "del", probe});
        if (!nft)
            return "no nftables in a network namespace here: " + nftSaid;
        if (!bridge)
            return "no bridge devices here: " + out.trimmed();
        return {};
    }

    Lan() : prefix_(QString("kxn%1-").arg(::getpid())), ip_(Tool("ip")), nft_(Tool("nft"))
    {
        SweepLeftovers();
        ok_ = Ip({"netns", "add", Ns("lan")}) && Ip({"-n", Ns("lan"), "link", "add", "br0", "type", "bridge"}) &&
              Ip({"-n", Ns("lan"), "link", "set", "br0", "up"});
    }
    ~Lan()
    {
        vde_.clear();
        for (const QString& pc : pcs_) {
            Run(ip_, {"netns", "del", Ns(pc)});
            QDir(EtcFolder(pc)).removeRecursively();
        }
        Run(ip_, {"netns", "del", Ns("lan")});
    }
    bool Ok() const { return ok_; }

    // A PC on the network with address 192.0.2.<host>.
    bool AddPc(const QString& name, int host)
    {
        const QString ns = Ns(name);
        const QString a = QString("kx%1a%2").arg(::getpid()).arg(host),
                      b = QString("kx%1b%2").arg(::getpid()).arg(host);
        pcs_ << name;
        addresses_[name] = kNet + QString::number(host);
        return Ip({"netns", "add", ns}) && Ip({"link", "add", a, "type", "veth", "peer", "name", b}) &&
               Ip({"link", "set", a, "netns", ns}) && Ip({"link", "set", b, "netns", Ns("lan")}) &&
               Ip({"-n", ns, "link", "set", a, "name", "eth0"}) &&
               Ip({"-n", ns, "addr", "add", addresses_[name] + "/24", "dev", "eth0"}) &&
               Ip({"-n", ns, "link", "set", "eth0", "up"}) && Ip({"-n", ns, "link", "set", "lo", "up"}) &&
               Ip({"-n", Ns("lan"), "link", "set", b, "master", "br0"}) &&
               Ip({"-n", Ns("lan"), "link", "set", b, "up"});
    }
    // A PC behind a slow link: its tap and one on the bridge, each on a VDE
    // switch, joined by a wire filter that holds every frame `delay` ±
    // `jitter` ms each way (the kernel here has no netem).
    bool AddDelayedPc(const QString& name, int host, int delayMs, int jitterMs, const QString& scratch)
    {
        const QString ns = Ns(name);
        const QString tap = QString("kx%1t%2").arg(::getpid()).arg(host);
        pcs_ << name;
        addresses_[name] = kNet + QString::number(host);
        if (!(Ip({"netns", "add", ns}) && Ip({"-n", ns, "tuntap", "add", "dev", "eth0", "mode", "tap"}) &&
              Ip({"-n", ns, "addr", "add", addresses_[name] + "/24", "dev", "eth0"}) &&
              Ip({"-n", ns, "link", "set", "eth0", "up"}) && Ip({"-n", ns, "link", "set", "lo", "up"}) &&
              Ip({"-n", Ns("lan"), "tuntap", "add", "dev", tap, "mode", "tap"}) &&
              Ip({"-n", Ns("lan"), "link", "set", tap, "master", "br0"}) &&
              Ip({"-n", Ns("lan"), "link", "set", tap, "up"})))
            return false;
        const QString pcSide = scratch + "/" + name + "-pc.vde", lanSide = scratch + "/" + name + "-lan.vde";
        vde_.push_back(std::make_unique<Program>());
        if (!vde_.back()->Start(ip_, {"netns", "exec", ns, Tool("vde_switch"), "-s", pcSide, "-t", "eth0"}))
            return false;
        vde_.push_back(std::make_unique<Program>());
        if (!vde_.back()->Start(ip_, {"netns", "exec", Ns("lan"), Tool("vde_switch"), "-s", lanSide, "-t", tap}))
            return false;
        // The wire needs both switches listening, and a wire that finds a
        // switch's control socket not yet listening gives up: the socket's
        // file stands a moment before it listens, longer on a busy machine.
        if (!WaitFor([&] { return Listens(pcSide + "/ctl") && Listens(lanSide + "/ctl"); }, 60000))
            return false;
        vde_.push_back(std::make_unique<Program>());
        return vde_.back()->Start(Tool("wirefilter"),
                                  {"-v", pcSide + ":" + lanSide, "-d", QString("%1+%2").arg(delayMs).arg(jitterMs)});
    }
    // True once the stream socket at `path` takes a connection.
    static bool Listens(const QString& path)
    {
        const LocalSocketAddress address(path);
        if (!address.Fits())
            return false;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool taken = ::connect(fd, address.Get(), address.Size()) == 0;
        ::close(fd);
        return taken;
    }
    bool SlowLinkUp() const
    {
        return std::all_of(vde_.begin(), vde_.end(), [](const std::unique_ptr<Program>& p) { return p->Running(); });
    }
    QString Address(const QString& pc) const { return addresses_.at(pc); }
    // The PC's address changes under its running programs (a new lease).
    bool Readdress(const QString& pc, int host)
    {
        const QString now = kNet + QString::number(host);
        if (!Ip({"-n", Ns(pc), "addr", "del", addresses_[pc] + "/24", "dev", "eth0"}) ||
            !Ip({"-n", Ns(pc), "addr", "add", now + "/24", "dev", "eth0"}))
            return false;
        addresses_[pc] = now;
        return true;
    }

    // Every PC's hosts file names every PC (what `ip netns exec` puts over
    // /etc/hosts for the namespace's programs).
    bool WriteHosts()
    {
        QByteArray hosts = "127.0.0.1 localhost\n";
        for (const QString& pc : pcs_)
            hosts += (addresses_[pc] + " " + pc + "\n").toLatin1();
        for (const QString& pc : pcs_) {
            QDir().mkpath(EtcFolder(pc));
            QFile f(EtcFolder(pc) + "/hosts");
            if (!f.open(QIODevice::WriteOnly) || f.write(hosts) != hosts.size())
                return false;
        }
        return true;
    }

    // The command that runs a program on the PC, under the PC's host name,
    // after the shell lines `before` (in the PC's own mount namespace).
    QStringList OnPc(const QString& pc, const QString& program, const QStringList& arguments,
                     const QString& before = QString()) const
    {
        return QStringList{"netns", "exec", Ns(pc), Tool("unshare"),
                           "--uts", "sh",   "-c",   "hostname \"$0\" || exit 96\n" + before + "\nexec \"$@\"",
                           pc,      program} +
               arguments;
    }
    QString IpTool() const { return ip_; }
    // The PC's network namespace, for setns.
    QString NamespaceFile(const QString& pc) const { return "/run/netns/" + Ns(pc); }

    // The PC's own filter: a cut drops everything to and from it; a loss
    // drops that share of what arrives, counting what arrived and what was
    // dropped.
    bool Cut(const QString& pc) { return Filter(pc, "drop", "drop"); }
    // The PC's cable out: nothing at all goes to or from it, its answers to
    // the neighbours' ARP requests neither, so after a while the others'
    // kernels give it up as unreachable (a cut drops IP only, and the PC
    // stays a known neighbour).
    bool Unplug(const QString& pc)
    {
        if (!Cut(pc))
            return false;
        QString said;
        if (Run(ip_, {"netns", "exec", Ns(pc), nft_, "-f", "-"}, &said,
                "table arp kxunplug {\n chain in { type filter hook input priority 0; policy drop; }\n"
                " chain out { type filter hook output priority 0; policy drop; }\n}\n") == 0)
            return true;
        ADD_FAILURE() << "nft: " << said.toStdString();
        return false;
    }
    bool Loss(const QString& pc, int percent)
    {
        return Filter(pc,
                      QString("meta l4proto udp counter name \"arrived\" numgen random mod 100 < %1 counter name "
                              "\"lost\" drop")
                          .arg(percent),
                      QString());
    }
    bool Heal(const QString& pc) { return Ip({"netns", "exec", Ns(pc), nft_, "flush", "ruleset"}); }
    // Datagrams handed to the PC's UDP sockets so far.
    qint64 UdpDelivered(const QString& pc)
    {
        QString out;
        Run(ip_, {"netns", "exec", Ns(pc), "cat", "/proc/net/snmp"}, &out);
        return UdpCounter(out, "InDatagrams");
    }
    // What arrived at the PC's loss filter, what it dropped and what its UDP
    // sockets were handed, read in one go. Records still come in while the
    // counters are read (on a busy machine a read takes a few records' time):
    // the filter's count is read before and after the sockets' counts, and
    // what arrived in between is `inFlight`.
    struct LossCount {
        qint64 arrived = -1, lost = -1, delivered = -1, noPort = -1, socketFull = -1, inFlight = -1;
        QString said;  // what the commands printed, for a failed read
    };
    LossCount LossCounts(const QString& pc)
    {
        QString out;
        const int code = Run(ip_,
                             {"netns", "exec", Ns(pc), "sh", "-c",
                              "\"$0\" list counter inet kxfault arrived && \"$0\" list counter inet kxfault lost && "
                              "cat /proc/net/snmp && "
                              "\"$0\" list counter inet kxfault arrived",
                              nft_},
                             &out);
        LossCount count;
        const QList<QRegularExpressionMatch> packets = [&] {
            QList<QRegularExpressionMatch> all;
            auto it = QRegularExpression("packets (\\d+)").globalMatch(out);
            while (it.hasNext())
                all << it.next();
            return all;
        }();
        if (packets.size() == 3) {
            count.arrived = packets[0].captured(1).toLongLong();
            count.lost = packets[1].captured(1).toLongLong();
            count.inFlight = packets[2].captured(1).toLongLong() - count.arrived;
        }
        count.delivered = UdpCounter(out, "InDatagrams");
        count.noPort = UdpCounter(out, "NoPorts");
        count.socketFull = UdpCounter(out, "RcvbufErrors");
        count.said = QString("exit %1: %2").arg(code).arg(out.left(2000));
        return count;
    }

private:
    QString Ns(const QString& name) const { return prefix_ + name; }
    QString EtcFolder(const QString& pc) const { return "/etc/netns/" + Ns(pc); }
    bool Ip(const QStringList& arguments)
    {
        QString out;
        if (Run(ip_, arguments, &out) == 0)
            return true;
        ADD_FAILURE() << "ip " << arguments.join(' ').toStdString() << ": " << out.toStdString();
        return false;
    }
    bool Filter(const QString& pc, const QString& in, const QString& out)
    {
        Run(ip_, {"netns", "exec", Ns(pc), nft_, "flush", "ruleset"});
        QString rules =
            "table inet kxfault {\n counter arrived {}\n counter lost {}\n"
            " chain in { type filter hook input priority 0; policy accept; iifname \"lo\" accept; " +
            in + "; }\n";
        if (!out.isEmpty())
            rules += " chain out { type filter hook output priority 0; policy accept; oifname \"lo\" accept; " + out +
                     "; }\n";
        rules += "}\n";
        QString said;
        if (Run(ip_, {"netns", "exec", Ns(pc), nft_, "-f", "-"}, &said, rules.toLatin1()) == 0)
            return true;
        ADD_FAILURE() << "nft: " << said.toStdString() << "\n" << rules.toStdString();
        return false;
    }
    // Namespaces of runs whose process is gone.
    void SweepLeftovers()
    {
        QString out;
        Run(ip_, {"netns", "list"}, &out);
        static const QRegularExpression name("^(kxn(\\d+)-\\S+)");
        for (const QString& line : out.split('\n')) {
            const QRegularExpressionMatch m = name.match(line);
            if (m.hasMatch() && ::kill(static_cast<pid_t>(m.captured(2).toInt()), 0) != 0) {
                Run(ip_, {"netns", "del", m.captured(1)});
                QDir("/etc/netns/" + m.captured(1)).removeRecursively();
            }
        }
    }

    QString prefix_, ip_, nft_;
    bool ok_ = false;
    QStringList pcs_;
    std::map<QString, QString> addresses_;
    std::vector<std::unique_ptr<Program>> vde_;
};

// The simulator PC and the cockpit PCs, their program folders and logs.
class Network : public ::testing::Test {
protected:
    static constexpr int kBasePort = 9100;
    static constexpr const char* kSim = "KXSIM";
    // PC1 is the FMS master; PC4 sits behind a link of 20 ms ± 10 ms each way.
    const QStringList cockpits{"PC1", "PC2", "PC3", "PC4"};
    static constexpr const char* kSlow = "PC4";
    static constexpr const char* kMaster = "PC1";

    void SetUp() override
    {
        if (const QString why = Lan::WhyNot(); !why.isEmpty())
            GTEST_SKIP() << "network system test skipped: " << why.toStdString();
        // Five PCs on one machine.
        RunAboveTheRestOfTheMachine();
        lan = std::make_unique<Lan>();
        ASSERT_TRUE(lan->Ok());
        ASSERT_TRUE(lan->AddPc(kSim, 10));
        for (int i = 0; i < cockpits.size(); ++i) {
            if (cockpits[i] == kSlow)
                ASSERT_TRUE(lan->AddDelayedPc(cockpits[i], 21 + i, 20, 10, folder.Path()));
            else
                ASSERT_TRUE(lan->AddPc(cockpits[i], 21 + i));
        }
        ASSERT_TRUE(lan->WriteHosts());

        const QString data = DataPath(QString());
        ASSERT_TRUE(CopyWritableTree(data + "/Kordex", folder.File("KXSIM/Kordex")));
        QDir().mkpath(folder.File("net/KXSIM"));
        QFile::link(folder.File("KXSIM/Kordex"), folder.File("net/KXSIM/Kordex"));
        const QByteArray ini = "[Kordex]\r\nCockpit=Default\r\nIp=" + lan->Address(kSim).toLatin1() +
                               "\r\nPort=" + QByteArray::number(kBasePort) +
                               "\r\nClients=" + QByteArray::number(cockpits.size()) +
                               "\r\nSoundOn=False\r\nShowTip=0\r\nJoysticks=1\r\nJoysticksOn=0\r\n";
        folder.Write("KXSIM/Kordex/Kordex.ini", ini);
        for (int i = 0; i < cockpits.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(PrepareCockpit(cockpits[i], kBasePort + i));
        logs[kSim] = std::make_unique<LogWatch>(folder.File("KXSIM/Kordex/log.txt"));
        ASSERT_NO_FATAL_FAILURE(StartShareServer());
    }
    // A cockpit PC's program folder, set up for the client port `port`.
    void PrepareCockpit(const QString& pc, int port)
    {
        const QString data = DataPath(QString());
        {
            ASSERT_TRUE(CopyWritableTree(data + "/Vantrel", folder.File(pc + "/Vantrel")));
            QProcess mkdb;
            mkdb.start(KX_MKDB,
                       {folder.File(pc + "/Vantrel/FMS/db/empty.sql"), folder.File(pc + "/Vantrel/FMS/db/empty.mdb")});
            ASSERT_TRUE(mkdb.waitForFinished(30000));
            QByteArray vini = folder.Read(pc + "/Vantrel/Vantrel.ini");
            vini = WithKey(vini, "Port", QByteArray::number(port));
            vini = WithKey(vini, "IP", lan->Address(pc).toLatin1());
            vini = WithKey(vini, "HostName", kSim);
            vini = WithKey(vini, "FMC", "PC1");
            vini = WithKey(vini, "Name", pc.toLatin1());
            folder.Write(pc + "/Vantrel/Vantrel.ini", vini);
            // The master's share is mounted over the network; the others' are
            // never read.
            if (pc == kMaster)
                QDir().mkpath(folder.File("net/" + pc + "/Vantrel"));
            else if (QDir().mkpath(folder.File("net/" + pc)))
                QFile::link(folder.File(pc + "/Vantrel"), folder.File("net/" + pc + "/Vantrel"));
            logs[pc] = std::make_unique<LogWatch>(folder.File(pc + "/Vantrel/txt/log.txt"));
        }
    }
    // The master PC's SSH server: its own keys, root by key only, SFTP.
    // sshd wants its privilege separation folder under /run, which the PC
    // gets as a folder of its own.
    void StartShareServer()
    {
        QDir().mkpath(folder.File("ssh"));
        for (const char* key : {"host", "pc"})
            ASSERT_EQ(
                ::Run(Tool("ssh-keygen"), {"-q", "-t", "ed25519", "-N", "", "-f", folder.File(QString("ssh/") + key)}),
                0);
        ASSERT_TRUE(QFile::copy(folder.File("ssh/pc.pub"), folder.File("ssh/authorized_keys")));
        folder.Write("ssh/sshd_config",
                     ("ListenAddress " + lan->Address(kMaster) + ":22\nHostKey " + folder.File("ssh/host") +
                      "\nAuthorizedKeysFile " + folder.File("ssh/authorized_keys") +
                      "\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                      "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n"
                      "PidFile none\nSubsystem sftp internal-sftp\n")
                         .toLatin1());
        ASSERT_TRUE(shareServer.Start(
            lan->IpTool(), lan->OnPc(kMaster, Tool("sshd"), {"-D", "-e", "-f", folder.File("ssh/sshd_config")},
                                     "mount -t tmpfs kxrun /run && mkdir -m 755 /run/sshd || exit 95")));
        QString said;
        ASSERT_TRUE(WaitFor([&] { return (said += shareServer.Output()).contains("Server listening"); }, 20000))
            << said.toStdString();
    }
    // The shell lines that give a PC the master's share before its program
    // starts: the master its own folder, every other PC a read-only sshfs
    // mount over the network (ended with the program), or a read-only bind
    // mount without FUSE: the master's folder is shared read only, as
    // cifs -o ro mounts it. The flag files change every second: no
    // directory cache.
    QString ShareMount(const QString& pc) const
    {
        const QString at = "'" + folder.File("net/" + QString(kMaster) + "/Vantrel") + "'";
        const QString home = "'" + folder.File(QString(kMaster) + "/Vantrel") + "'";
        if (pc == kMaster)
            return "mount --bind " + home + " " + at + " || exit 94";
        if (!networkShare)
            return "mount --bind " + home + " " + at + " && mount -o remount,ro,bind " + at + " || exit 94";
        // A mount that fails (a PC behind a slow link may not reach the
        // master yet: "No route to host") is tried again until it holds.
        const QString mount = Tool("setpriv") + " --pdeathsig KILL " + Tool("sshfs") + " -f -o IdentityFile='" +
                              folder.File("ssh/pc") +
                              "',ro,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,LogLevel=ERROR,"
                              "reconnect,ServerAliveInterval=15,ServerAliveCountMax=4,dir_cache=no root@" +
                              kMaster + ":" + home + " " + at;
        return "m=\ni=0\n"
               "until " +
               Tool("mountpoint") + " -q " + at +
               "; do\n"
               "  if [ -z \"$m\" ] || ! kill -0 \"$m\" 2>/dev/null; then " +
               mount +
               " & m=$!; fi\n"
               "  i=$((i+1)); [ $i -lt 1200 ] || exit 93; sleep 0.1\n"
               "done";
    }
    void TearDown() override
    {
        if (HasFailure()) {
            for (auto& [pc, program] : clients)
                std::printf("--- %s output\n%s\n--- %s log\n%s\n", qPrintable(pc), qPrintable(program->Output()),
                            qPrintable(pc), folder.Read(pc + "/Vantrel/txt/log.txt").right(3000).constData());
            std::printf("--- server output\n%s\n--- server log\n%s\n", qPrintable(server.Output()),
                        folder.Read("KXSIM/Kordex/log.txt").right(3000).constData());
        }
        clients.clear();
        server.Kill();
        standin.Kill();
        shareServer.Kill();
        lan.reset();
    }

    bool StartSimulatorPc()
    {
        logs[kSim] = std::make_unique<LogWatch>(folder.File("KXSIM/Kordex/log.txt"));
        QFile::remove(folder.File("KXSIM/Kordex/log.txt"));
        if (!standin.Start(lan->IpTool(),
                           lan->OnPc(kSim, KX_STANDIN,
                                     {"--name", folder.File("sim.sock"), "--quiet", "--image",
                                      DataPath("standin/airliner.txt"), "--script", DataPath("standin/climb.txt")})))
            return false;
        QString said;
        if (!WaitFor([&] { return (said += standin.Output()).contains("LISTENING"); }, 120000))
            return false;
        return server.Start(lan->IpTool(),
                            lan->OnPc(kSim, KX_KORDEX,
                                      {"--home", folder.File("KXSIM/Kordex"), "--sim-link", folder.File("sim.sock"),
                                       "--share-root", folder.File("net"), "--run-for", "600000"},
                                      ShareMount(kSim)));
    }
    bool StartCockpit(const QString& pc, const QStringList& extra = {})
    {
        auto& program = clients[pc];
        program = std::make_unique<Program>();
        program->environment = {{"KX_HW_DIR", folder.File(pc + "/hw")}};
        const QStringList arguments =
            QStringList{"--home",        folder.File(pc + "/Vantrel"), "--share-root", folder.File("net"),
                        "--screenshots", folder.File("shots/" + pc),   "--run-for",    "600000"} +
            extra;
        return program->Start(lan->IpTool(), lan->OnPc(pc, KX_VANTREL, arguments, ShareMount(pc)));
    }
    // True when the PC's panel shows the no-data mark: its log's last word
    // on the mark puts it on.
    bool Marked(const QString& pc)
    {
        const QByteArray log = folder.Read(pc + "/Vantrel/txt/log.txt");
        return log.lastIndexOf("Panel: marked NO DATA FROM KORDEX") >
               log.lastIndexOf("Panel: mark taken off, data from Kordex again");
    }
    int LogLines(const QString& pc)
    {
        const QString path =
            pc == kSim ? folder.File("KXSIM/Kordex/log.txt") : folder.File(pc + "/Vantrel/txt/log.txt");
        return static_cast<int>(folder.Read(QDir(folder.Path()).relativeFilePath(path)).count('\n'));
    }

    std::unique_ptr<Lan> lan;
    TempFolder folder;
    Program standin, server, shareServer;
    // sshfs needs FUSE; a machine without it shares the master's folder by
    // a bind mount, and says so.
    const bool networkShare = QFile::exists("/dev/fuse");
    std::map<QString, std::unique_ptr<Program>> clients;
    std::map<QString, std::unique_ptr<LogWatch>> logs;
};

TEST_F(Network, CockpitPcsStartTogetherFindALateServerAndRideOutCutsAndLoss)
{
    // The simulator PC is off (nothing reaches it) while the cockpit PCs
    // start together.
    ASSERT_TRUE(lan->Cut(kSim));
    for (const QString& pc : cockpits)
        ASSERT_TRUE(StartCockpit(pc));
    for (const QString& pc : cockpits) {
        EXPECT_TRUE(logs[pc]->WaitForLine("Ready init", 120000)) << pc.toStdString() << " did not start";
        EXPECT_TRUE(clients[pc]->Running()) << pc.toStdString() << " ended";
    }
    // The master's share is a network mount on every other PC.
    for (const QString& pc : cockpits) {
        QFile mounts(QString("/proc/%1/mountinfo").arg(clients[pc]->Pid()));
        ASSERT_TRUE(mounts.open(QIODevice::ReadOnly)) << pc.toStdString();
        const QString line = QString::fromLocal8Bit(mounts.readAll())
                                 .split('\n')
                                 .filter(" " + folder.File(QString("net/") + kMaster + "/Vantrel") + " ")
                                 .join('\n');
        EXPECT_EQ(line.contains("fuse.sshfs root@" + QString(kMaster) + ":"), pc != kMaster && networkShare)
            << pc.toStdString() << ": " << line.toStdString();
        // Read-only on every other PC: its mount options begin with ro.
        EXPECT_EQ(line.section(' ', 5, 5).split(',').contains("ro"), pc != kMaster)
            << pc.toStdString() << ": " << line.toStdString();
        // What the others write stays in their own folders. A share slow to
        // answer at the start is taken when its answer comes, so the flag
        // file's refusal may be told after the first "Ready init".
        if (pc != kMaster) {
            const QString file = pc + "/Vantrel/txt/log.txt";
            EXPECT_TRUE(WaitFor([&] { return folder.Read(file).contains("takes no file from this PC"); }, 60000))
                << pc.toStdString();
            EXPECT_FALSE(folder.Read(file).contains("Couldn't  write")) << pc.toStdString();
        }
    }
    // They keep calling the server that does not answer.
    for (const QString& pc : cockpits)
        EXPECT_TRUE(logs[pc]->WaitForLine("no answer from KXSIM", 120000)) << pc.toStdString();

    // The simulator PC comes on: every cockpit is served within 5 s of the
    // server's start.
    ASSERT_TRUE(lan->Heal(kSim));
    ASSERT_TRUE(StartSimulatorPc());
    ASSERT_TRUE(logs[kSim]->WaitForLine("SetSocks", 30000));
    QElapsedTimer served;
    served.start();
    // Served: the server answered the call; the records follow.
    const auto said = [this](const QString& pc, const QByteArray& text) {
        return WaitFor([&] { return folder.Read(pc + "/Vantrel/txt/log.txt").contains(text); }, 30000);
    };
    for (const QString& pc : cockpits)
        EXPECT_TRUE(said(pc, "Link up: Kordex at KXSIM")) << pc.toStdString() << " was not answered";
    std::printf("every cockpit served %lld ms after the server's start\n", static_cast<long long>(served.elapsed()));
    EXPECT_LT(served.elapsed(), 5000) << "the cockpits were served " << served.elapsed() << " ms after the start";
    EXPECT_TRUE(lan->SlowLinkUp()) << "the slow link's switches or wire ended";
    for (const QString& pc : cockpits) {
        EXPECT_TRUE(said(pc, "Link: records from KXSIM")) << pc.toStdString() << " got no records";
        EXPECT_TRUE(clients[pc]->Running()) << pc.toStdString() << " ended";
    }
    for (const QString& pc : cockpits)
        logs[pc]->Skip();

    // A 10 s cut of one cockpit PC: its panel says so during the cut and
    // shows fresh data within 5 s of the link coming back.
    const QString cut = "PC2";
    logs[cut]->Skip();
    QElapsedTimer cutClock;
    cutClock.start();
    ASSERT_TRUE(lan->Cut(cut));
    EXPECT_TRUE(logs[cut]->WaitForLine("Panel: marked NO DATA FROM KORDEX", 10000)) << "no mark during the cut";
    const qint64 markedAt = cutClock.elapsed();
    EXPECT_LT(markedAt, 10000);
    WaitFor([&] { return cutClock.elapsed() >= 10000; }, 11000);
    ASSERT_TRUE(lan->Heal(cut));
    QElapsedTimer healed;
    healed.start();
    EXPECT_TRUE(logs[cut]->WaitForLine("Panel: mark taken off, data from Kordex again", 20000));
    std::printf("10 s cut: marked %lld ms into it, fresh data %lld ms after it\n", static_cast<long long>(markedAt),
                static_cast<long long>(healed.elapsed()));
    EXPECT_LT(healed.elapsed(), 5000) << "fresh data " << healed.elapsed() << " ms after the cut";

    // 1 % loss on what reaches another cockpit PC: it takes every record the
    // network hands it, and neither calls again nor is set up again.
    const QString lossy = "PC3";
    logs[lossy]->Skip();
    ASSERT_TRUE(lan->Loss(lossy, 1));
    const Lan::LossCount lossBefore = lan->LossCounts(lossy);
    // About 300 records through the loss (30 s at 10 a second): waited for
    // as a count, not a time, since a busy machine sends them slower.
    constexpr qint64 kThroughLoss = 300;
    QElapsedTimer lossClock;
    lossClock.start();
    Lan::LossCount lossAfter;
    const auto enoughThrough = [&] {
        if (lossClock.elapsed() < 30000)
            return false;
        lossAfter = lan->LossCounts(lossy);
        if (lossAfter.arrived - lossBefore.arrived >= kThroughLoss)
            return true;
        WaitFor([] { return false; }, 1000);
        return false;
    };
    EXPECT_TRUE(WaitFor(enoughThrough, 240000)) << "fewer than " << kThroughLoss << " records in 240 s";
    lossAfter = lan->LossCounts(lossy);
    ASSERT_TRUE(lan->Heal(lossy));
    ASSERT_GE(lossBefore.arrived, 0) << lossBefore.said.toStdString();
    ASSERT_GE(lossBefore.delivered, 0) << lossBefore.said.toStdString();
    ASSERT_GE(lossAfter.arrived, 0) << lossAfter.said.toStdString();
    const qint64 arrived = lossAfter.arrived - lossBefore.arrived, lost = lossAfter.lost - lossBefore.lost;
    const qint64 delivered = lossAfter.delivered - lossBefore.delivered;
    const qint64 noPort = lossAfter.noPort - lossBefore.noPort;
    const qint64 socketFull = lossAfter.socketFull - lossBefore.socketFull;
    const qint64 inFlight = lossBefore.inFlight + lossAfter.inFlight;
    std::printf(
        "1 %% loss for %lld s: %lld arrived, %lld dropped by the filter, %lld delivered to the client, %lld for "
        "no socket, %lld dropped at a full socket, %lld arrived while the counters were read\n",
        static_cast<long long>(lossClock.elapsed() / 1000), static_cast<long long>(arrived),
        static_cast<long long>(lost), static_cast<long long>(delivered), static_cast<long long>(noPort),
        static_cast<long long>(socketFull), static_cast<long long>(inFlight));
    EXPECT_GE(arrived, kThroughLoss);
    EXPECT_EQ(socketFull, 0) << "the client left records in its socket until it was full";
    EXPECT_GE(delivered + inFlight, (arrived - lost) * 99 / 100);
    EXPECT_GE(delivered, arrived * 97 / 100);
    for (const QString& line : logs[lossy]->NewLines()) {
        EXPECT_FALSE(line.contains("Link up")) << line.toStdString();
        EXPECT_FALSE(line.contains("Link watch")) << line.toStdString();
    }

    // The master PC cut off: the share hangs on every other PC, and no
    // window waits with it. The server goes on serving PC2, and PC3, cut
    // for a moment meanwhile, marks its panel and takes the mark off again
    // as it did with the share up.
    {
        const QString other = "PC3";
        logs[other]->Skip();
        logs[kMaster]->Skip();
        const qint64 servedBefore = lan->UdpDelivered("PC2");
        ASSERT_TRUE(lan->Cut(kMaster));
        QString listed;
        if (!networkShare)
            std::printf("no /dev/fuse here: the share is a bind mount, and does not hang\n");
        else
            EXPECT_NE(::Run(Tool("timeout"),
                            {"-s", "KILL", "5", Tool("nsenter"), "-t", QString::number(clients["PC2"]->Pid()), "-m",
                             "--", "ls", folder.File(QString("net/") + kMaster + "/Vantrel/FMS")},
                            &listed),
                      0)
                << "the share answered with the master cut off: " << listed.toStdString();
        ASSERT_TRUE(lan->Cut(other));
        EXPECT_TRUE(logs[other]->WaitForLine("Panel: marked NO DATA FROM KORDEX", 15000))
            << "no mark on " << other.toStdString() << " with the share hung";
        ASSERT_TRUE(lan->Heal(other));
        QElapsedTimer back;
        back.start();
        const bool fresh = logs[other]->WaitForLine("Panel: mark taken off, data from Kordex again", 20000);
        EXPECT_TRUE(fresh);
        EXPECT_LT(back.elapsed(), 5000) << "fresh data " << back.elapsed() << " ms after the cut, the share hung";
        if (!fresh || back.elapsed() >= 5000)
            std::printf("--- where the threads of %s's client wait, the share hung\n%s\n", qPrintable(other),
                        qPrintable(ClientThreadWaits(clients[other]->Pid())));
        EXPECT_GT(lan->UdpDelivered("PC2") - servedBefore, 50) << "records to PC2 with the share hung";
        ASSERT_TRUE(lan->Heal(kMaster));
        EXPECT_TRUE(logs[kMaster]->WaitForLine("Panel: mark taken off, data from Kordex again", 30000));
        std::printf("the master cut off: %s fresh again %lld ms after its own cut\n", qPrintable(other),
                    static_cast<long long>(back.elapsed()));
    }

    // A 60 s cut: no log grows by more than 100 lines.
    logs[cut]->Skip();
    std::map<QString, int> before;
    for (const QString& pc : cockpits + QStringList{kSim})
        before[pc] = LogLines(pc);
    ASSERT_TRUE(lan->Cut(cut));
    QElapsedTimer longCut;
    longCut.start();
    WaitFor([&] { return longCut.elapsed() >= 60000; }, 61000);
    ASSERT_TRUE(lan->Heal(cut));
    for (const QString& pc : cockpits + QStringList{kSim}) {
        std::printf("60 s cut of %s: the log of %s grew by %d lines\n", qPrintable(cut), qPrintable(pc),
                    LogLines(pc) - before[pc]);
        EXPECT_LE(LogLines(pc) - before[pc], 100) << pc.toStdString();
    }
    EXPECT_TRUE(logs[cut]->WaitForLine("Panel: mark taken off, data from Kordex again", 20000));

    // The simulator is lost behind the server: no cockpit goes on showing
    // its last values as live. Every panel is unmarked first (a PC that
    // lost its records again since the cut is marked already, and would
    // not be marked anew).
    for (const QString& pc : cockpits)
        EXPECT_TRUE(WaitFor([&] { return !Marked(pc); }, 30000)) << pc.toStdString() << " is still marked";
    for (const QString& pc : cockpits)
        logs[pc]->Skip();
    standin.Kill();
    for (const QString& pc : cockpits)
        if (!logs[pc]->WaitForLine("Panel: marked NO DATA FROM KORDEX", 30000))
            ADD_FAILURE() << pc.toStdString() << " shows no mark; where the threads of its client wait:\n"
                          << ClientThreadWaits(clients[pc]->Pid()).toStdString();
}

// A route keyed on the master's CDU reaches every cockpit PC over the
// network, the slow one too, within 5 s of EXEC: each PC's ND takes the
// master's plan from its share and says which legs it took. The master
// restarted has no executed route and says so, and no other PC keeps the
// legs it no longer has.
TEST_F(Network, ARouteExecutedOnTheMasterReachesEveryCockpitAndItsRestartLeavesNoneBehind)
{
    const QString master = "PC1";
    TempFolder airac;
    // Every PC has the navigation data: the others set their planners up
    // with it as the master does.
    const QString data = AiracWithOstendRunway(airac.File("data"));
    for (const QString& pc : cockpits)
        ASSERT_TRUE(AiracImport(folder.File(pc + "/Vantrel/FMS/db/zentavo.mdb")).Run(data).Ok) << pc.toStdString();
    folder.Write(master + "/Vantrel/txt/keyconfig.txt", CduKeyConfig());
    folder.Write(master + "/Vantrel/Vantrel.ini",
                 WithKey(folder.Read(master + "/Vantrel/Vantrel.ini"), "KeyCommandsOn", "1"));
    int at = 6000;
    folder.Write("route.txt", CduRouteKeys(at));

    ASSERT_TRUE(StartSimulatorPc());
    ASSERT_TRUE(logs[kSim]->WaitForLine("SetSocks", 30000));
    // The master last, once every other PC shows its records: its keys are
    // pressed from its own first record on, and a busy machine may take
    // minutes to bring the slow PC up. EXEC is then pressed with every ND
    // there to take the route, and the 5 s are the route's own.
    for (const QString& pc : cockpits) {
        if (pc != master) {
            ASSERT_TRUE(StartCockpit(pc));
        }
    }
    for (const QString& pc : cockpits) {
        if (pc != master) {
            EXPECT_TRUE(logs[pc]->WaitForLine("Link: records from KXSIM", 240000))
                << pc.toStdString() << " got no records";
        }
    }
    ASSERT_TRUE(StartCockpit(master, {"--key-script", folder.File("route.txt")}));
    EXPECT_TRUE(logs[master]->WaitForLine("Link: records from KXSIM", 240000)) << "the master got no records";

    ASSERT_TRUE(logs[master]->WaitForLine("Key script: key 1123", 120000)) << "EXEC was not pressed";
    QElapsedTimer executed;
    executed.start();
    const QString taken = "ND: route of the FMS master taken: ";
    for (const QString& pc : cockpits) {
        if (pc == master)
            continue;
        EXPECT_TRUE(logs[pc]->WaitForLine(taken + "EBBR BRAVO CHARL 26", 30000)) << pc.toStdString();
        std::printf("the route reached %s %lld ms after EXEC\n", qPrintable(pc),
                    static_cast<long long>(executed.elapsed()));
    }
    EXPECT_LT(executed.elapsed(), 5000) << "the route took " << executed.elapsed() << " ms to reach every cockpit";
    // The others set their planners up in their own folders: the master's
    // share is read-only to them.
    for (const QString& pc : cockpits) {
        const QByteArray log = folder.Read(pc + "/Vantrel/txt/log.txt");
        EXPECT_FALSE(log.contains("Could not write")) << pc.toStdString();
        EXPECT_FALSE(log.contains("the planner set-up did not complete")) << pc.toStdString();
    }

    // The master PC restarts (without its keys).
    for (const QString& pc : cockpits)
        logs[pc]->Skip();
    EXPECT_EQ(clients[master]->EndBySignal(SIGTERM, 60000), 0);
    ASSERT_TRUE(StartCockpit(master));
    EXPECT_TRUE(logs[master]->WaitForLine("No executed route on this FMS master", 60000));
    for (const QString& pc : cockpits) {
        if (pc == master)
            continue;
        EXPECT_TRUE(logs[pc]->WaitForLine(taken + "none", 60000)) << pc.toStdString() << " kept the old route";
    }
    // Every CDU tells the crew, the master's first.
    for (const QString& pc : cockpits)
        EXPECT_TRUE(logs[pc]->WaitForLine("CDU message: ROUTE CLEARED", 60000)) << pc.toStdString();
    EXPECT_TRUE(logs[master]->WaitForLine("Link: records from KXSIM", 60000));
}

// A cockpit PC unplugged for over a minute (its neighbours' kernels give it
// up: "host unreachable") keeps its connection, and gets its records again
// with its panel as it was, without being set up anew. A spare PC given its
// settings meanwhile is refused with the name of the PC that holds the
// connection, and a PC set up for a port past the served ones is told so;
// both mark their panels, and the server's log says each once.
TEST_F(Network, AnUnpluggedPcKeepsItsConnectionAndNoOtherPcIsServedInItsPlace)
{
    const QString held = "PC2", spare = "PC5", past = "PC6";
    const int heldPort = kBasePort + 1, pastPort = kBasePort + static_cast<int>(cockpits.size());
    ASSERT_TRUE(lan->AddPc(spare, 25));
    ASSERT_TRUE(lan->AddPc(past, 26));
    ASSERT_TRUE(lan->WriteHosts());
    ASSERT_NO_FATAL_FAILURE(PrepareCockpit(spare, heldPort));
    ASSERT_NO_FATAL_FAILURE(PrepareCockpit(past, pastPort));

    ASSERT_TRUE(StartSimulatorPc());
    ASSERT_TRUE(logs[kSim]->WaitForLine("SetSocks", 30000));
    for (const QString& pc : {QString(kMaster), held})
        ASSERT_TRUE(StartCockpit(pc));
    for (const QString& pc : {QString(kMaster), held})
        ASSERT_TRUE(logs[pc]->WaitForLine("Link: records from KXSIM", 120000)) << pc.toStdString();

    // The port past the served ones: told, marked, and never served.
    ASSERT_TRUE(StartCockpit(past));
    const QString noPort = "no connection on port " + QString::number(pastPort) + ": Kordex serves " +
                           QString::number(cockpits.size()) + " clients (ports " + QString::number(kBasePort) + "-" +
                           QString::number(pastPort - 1) + ")";
    EXPECT_TRUE(logs[past]->WaitForLine("Link: Refused by Kordex: " + noPort, 120000));
    EXPECT_TRUE(WaitFor([&] { return Marked(past); }, 30000)) << "the panel of a PC with no port is not marked";

    // The cable out: the server's kernel gives the PC up, the server says
    // so once and holds the connection.
    logs[held]->Skip();
    const QString peer = lan->Address(held) + ":" + QString::number(heldPort);
    ASSERT_TRUE(lan->Unplug(held));
    QElapsedTimer cut;
    cut.start();
    ASSERT_TRUE(
        logs[kSim]->WaitForLine("Connection 1: " + peer + " cannot be reached, the connection is held for it", 120000))
        << "the server's kernel never gave the unplugged PC up";
    const qint64 givenUp = cut.elapsed();

    // The spare PC with the unplugged one's settings calls for its port.
    ASSERT_TRUE(StartCockpit(spare));
    const QString refused = "Connection 1 is held by the PC at " + lan->Address(held) + ", request from " +
                            lan->Address(spare) + " refused";
    EXPECT_TRUE(logs[spare]->WaitForLine("Link: Refused by Kordex: " + refused, 120000));
    EXPECT_TRUE(WaitFor([&] { return Marked(spare); }, 30000)) << "the spare PC's panel is not marked";
    WaitFor([&] { return cut.elapsed() >= std::max<qint64>(60000, givenUp + 10000); }, 130000);
    ASSERT_TRUE(lan->Heal(held));
    QElapsedTimer healed;
    healed.start();
    EXPECT_TRUE(logs[held]->WaitForLine("Panel: mark taken off, data from Kordex again", 30000));
    std::printf("unplugged %lld ms (given up by the server's kernel after %lld ms): fresh data %lld ms after\n",
                static_cast<long long>(cut.elapsed() - healed.elapsed()), static_cast<long long>(givenUp),
                static_cast<long long>(healed.elapsed()));
    for (const QString& line : logs[held]->NewLines())
        EXPECT_FALSE(line.contains("Panel change or restart")) << "set up anew after the cut: " << line.toStdString();

    const QByteArray serverLog = folder.Read("KXSIM/Kordex/log.txt");
    EXPECT_FALSE(serverLog.contains("does not listen any more")) << "a connection was freed";
    EXPECT_EQ(serverLog.count(refused.toLatin1()), 1);
    EXPECT_EQ(serverLog.count(("Call from " + lan->Address(past) + " refused, " + noPort).toLatin1()), 1);
    for (const QString& pc : {spare, past}) {
        const QByteArray log = folder.Read(pc + "/Vantrel/txt/log.txt");
        EXPECT_FALSE(log.contains("Link: records from")) << pc.toStdString() << " was served";
        EXPECT_TRUE(Marked(pc)) << pc.toStdString();
        EXPECT_TRUE(clients[pc]->Running()) << pc.toStdString() << " ended";
    }
}

// A cockpit PC that finds its address at start (IP empty) gets another one
// while it runs (a new lease, its name following it): it finds the new
// address within a link-watch period and calls from there; Kordex, which
// can no longer reach it at the old one, lets it take its connection from
// the new one, and it is served again within a minute.
TEST_F(Network, APcWhoseAddressChangesIsServedAgainFromItsNewAddress)
{
    const QString moved = "PC2";
    folder.Write(moved + "/Vantrel/Vantrel.ini", WithKey(folder.Read(moved + "/Vantrel/Vantrel.ini"), "IP", ""));
    ASSERT_TRUE(StartSimulatorPc());
    ASSERT_TRUE(logs[kSim]->WaitForLine("SetSocks", 30000));
    for (const QString& pc : {QString(kMaster), moved})
        ASSERT_TRUE(StartCockpit(pc));
    for (const QString& pc : {QString(kMaster), moved})
        ASSERT_TRUE(logs[pc]->WaitForLine("Link: records from KXSIM", 120000)) << pc.toStdString();

    logs[moved]->Skip();
    logs[kSim]->Skip();
    const QString old = lan->Address(moved);
    ASSERT_TRUE(lan->Readdress(moved, 35));
    ASSERT_TRUE(lan->WriteHosts());  // the network's names follow the lease
    QElapsedTimer changed;
    changed.start();
    EXPECT_TRUE(logs[moved]->WaitForLine(
        "Link: this PC's address " + old + " is gone, calling from " + lan->Address(moved), 30000));
    EXPECT_TRUE(logs[kSim]->WaitForLine("cannot be reached and calls from " + lan->Address(moved), 120000))
        << "the server never let the connection move";
    EXPECT_TRUE(logs[moved]->WaitForLine("Panel: mark taken off, data from Kordex again", 60000))
        << "not served from the new address";
    std::printf("the address changed: served again from the new one %lld ms after\n",
                static_cast<long long>(changed.elapsed()));
    EXPECT_LT(changed.elapsed(), 60000);
    EXPECT_TRUE(clients[moved]->Running());
}

// Runs `make` with this thread in the PC's network namespace: the sockets it
// makes stay there (on the PC) when the thread comes back.
bool InNamespace(const QString& file, const std::function<void()>& make)
{
    const int home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int pc = ::open(file.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    bool ok = home >= 0 && pc >= 0 && ::setns(pc, CLONE_NEWNET) == 0;
    if (ok) {
        make();
        ok = ::setns(home, CLONE_NEWNET) == 0;
    }
    if (pc >= 0)
        ::close(pc);
    if (home >= 0)
        ::close(home);
    return ok;
}

// 32 cockpit clients (played by the test, each on its own port of one PC)
// through the PC unplugged for 60 s and 5 % loss: every connection is held
// and streams again at once after the cut, none is set up anew, and each
// client takes the records the loss leaves.
TEST_F(Network, ThirtyTwoClientsKeepTheirConnectionsThroughAMinuteUnpluggedAndLoss)
{
    constexpr int kFakes = 32;
    const QString rack = "RACK";
    ASSERT_TRUE(lan->AddPc(rack, 30));
    ASSERT_TRUE(lan->WriteHosts());
    folder.Write("KXSIM/Kordex/Kordex.ini",
                 WithKey(folder.Read("KXSIM/Kordex/Kordex.ini"), "Clients", QByteArray::number(kFakes)));
    ASSERT_TRUE(StartSimulatorPc());
    ASSERT_TRUE(logs[kSim]->WaitForLine("SetSocks", 30000));
    const QHostAddress at(lan->Address(rack)), simPc(lan->Address(kSim));
    std::vector<std::unique_ptr<FakeClient>> fakes;
    ASSERT_TRUE(InNamespace(lan->NamespaceFile(rack), [&] {
        for (int i = 0; i < kFakes; ++i)
            fakes.push_back(std::make_unique<FakeClient>(at, static_cast<quint16>(kBasePort + i)));
    }));
    const QByteArray request = "Connection on IP " + at.toString().toLatin1() + " 100 PC1";
    for (int i = 0; i < kFakes; ++i) {
        ASSERT_TRUE(fakes[static_cast<size_t>(i)]->Bound()) << i;
        ASSERT_FALSE(
            fakes[static_cast<size_t>(i)]->Call(request, simPc, static_cast<quint16>(kBasePort + i), 60000).isEmpty())
            << "client " << i << " was not answered";
    }
    // What each client took, and whether one was set up again.
    std::vector<int> records(kFakes, 0);
    int replies = 0;
    const auto take = [&] {
        for (int i = 0; i < kFakes; ++i)
            for (const QByteArray& d : fakes[static_cast<size_t>(i)]->Receive(0)) {
                if (d.contains('\\'))
                    ++replies;
                else if (!d.contains("Xterm"))
                    ++records[static_cast<size_t>(i)];
            }
        return std::all_of(records.begin(), records.end(), [](int n) { return n > 0; });
    };
    ASSERT_TRUE(WaitFor(take, 30000)) << "not every client got records";

    logs[kSim]->Skip();
    ASSERT_TRUE(lan->Unplug(rack));
    QElapsedTimer cut;
    cut.start();
    WaitFor([&] { return cut.elapsed() >= 60000; }, 61000);
    const QStringList duringCut = logs[kSim]->NewLines();
    take();
    std::fill(records.begin(), records.end(), 0);
    ASSERT_TRUE(lan->Heal(rack));
    QElapsedTimer healed;
    healed.start();
    EXPECT_TRUE(WaitFor(take, 30000)) << "not every client got records again";
    std::printf("%d clients, 60 s unplugged: every one streamed again %lld ms after; %lld connections said held\n",
                kFakes, static_cast<long long>(healed.elapsed()),
                static_cast<long long>(duringCut.filter("cannot be reached, the connection is held").size()));
    EXPECT_LT(healed.elapsed(), 5000);
    EXPECT_EQ(duringCut.filter("cannot be reached, the connection is held").size(), kFakes)
        << "the server's kernel did not give the unplugged PC up in 60 s";
    EXPECT_TRUE(duringCut.filter("does not listen any more").isEmpty()) << "a connection was freed";

    // 5 % loss until every client took 150 records (about 20 s at 100 ms
    // with 5 % lost; a busy machine sends them slower, so it is a count that
    // is waited for, not a time): none is starved beside the others.
    constexpr int kEach = 150;
    ASSERT_TRUE(lan->Loss(rack, 5));
    std::fill(records.begin(), records.end(), 0);
    QElapsedTimer lossy;
    lossy.start();
    const bool everyOne = WaitFor(
        [&] {
            take();
            if (std::all_of(records.begin(), records.end(), [](int n) { return n >= kEach; }))
                return true;
            WaitFor([] { return false; }, 200);
            return false;
        },
        240000);
    take();
    ASSERT_TRUE(lan->Heal(rack));
    const auto [fewest, most] = std::minmax_element(records.begin(), records.end());
    std::printf("5 %% loss for %lld s: %d to %d records per client\n", static_cast<long long>(lossy.elapsed() / 1000),
                *fewest, *most);
    EXPECT_TRUE(everyOne) << "not every client took " << kEach << " records in 240 s";
    EXPECT_GE(*fewest, kEach);
    // Each stream loses about 5 %: one that lost much more than its
    // neighbours was starved by the server, not by the network.
    EXPECT_GE(*fewest, *most * 3 / 4) << "one client took far fewer records than another";
    EXPECT_EQ(replies, 0) << "a client was set up again";
    EXPECT_FALSE(folder.Read("KXSIM/Kordex/log.txt").contains("does not listen any more"));
}

// One UDP datagram through the raw socket `fd` with any sender at all, as a
// PC on the LAN that runs none of our programs can send it.
bool SendAs(int fd, const QString& from, quint16 fromPort, const QString& to, quint16 toPort, const QByteArray& text)
{
    in_addr source{}, target{};
    if (::inet_pton(AF_INET, from.toLatin1().constData(), &source) != 1 ||
        ::inet_pton(AF_INET, to.toLatin1().constData(), &target) != 1)
        return false;
    QByteArray packet(28, '\0');
    auto* ip = reinterpret_cast<unsigned char*>(packet.data());
    ip[0] = 0x45;  // version 4, a header of 5 words; its length and checksum the kernel fills in
    ip[8] = 64;
    ip[9] = IPPROTO_UDP;
    std::memcpy(ip + 12, &source, 4);
    std::memcpy(ip + 16, &target, 4);
    qToBigEndian<quint16>(fromPort, ip + 20);
    qToBigEndian<quint16>(toPort, ip + 22);
    qToBigEndian<quint16>(static_cast<quint16>(8 + text.size()), ip + 24);  // no UDP checksum
    packet += text;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr = target;
    return ::sendto(fd, packet.constData(), static_cast<size_t>(packet.size()), 0,
                    reinterpret_cast<const sockaddr*>(&address), sizeof address) == packet.size();
}

// A PC on the LAN that runs none of our programs sends the server a call in
// a served cockpit PC's name, with that PC's address and port as sender,
// asking for a record every 2,000 ms, and goes on as a client calls: the
// PC's records keep coming as it asked, its panel is not built again, and
// the server says why it took no change.
TEST_F(Network, AForgedCallInAServedPcsNameNeitherSlowsNorRebuildsIt)
{
    const QString victim = "PC2";
    const quint16 port = kBasePort + 1;
    ASSERT_TRUE(lan->AddPc("STRANGER", 40));
    ASSERT_TRUE(StartSimulatorPc());
    ASSERT_TRUE(logs[kSim]->WaitForLine("SetSocks", 30000));
    for (const QString& pc : {QString(kMaster), victim})
        ASSERT_TRUE(StartCockpit(pc));
    for (const QString& pc : {QString(kMaster), victim})
        ASSERT_TRUE(logs[pc]->WaitForLine("Link: records from KXSIM", 120000)) << pc.toStdString();
    logs[victim]->Skip();

    int fd = -1;
    ASSERT_TRUE(InNamespace(lan->NamespaceFile("STRANGER"),
                            [&] { fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW); }));
    ASSERT_GE(fd, 0);
    const QByteArray forged = "Connection on IP " + lan->Address(victim).toLatin1() + " 2000 " + kMaster;
    const QString keptLine = "Connection 1: " + lan->Address(victim) + ":" + QString::number(port) +
                             " answers no check: served as before, every 100 ms";
    const auto serverSaid = [&](const QString& part) {
        return folder.Read("KXSIM/Kordex/log.txt").contains(part.toLatin1());
    };
    QElapsedTimer calling;
    calling.start();
    int sent = 0;
    while (!serverSaid(keptLine) && calling.elapsed() < 60000) {
        ASSERT_TRUE(SendAs(fd, lan->Address(victim), port, lan->Address(kSim), port, forged));
        ++sent;
        WaitFor([&] { return serverSaid(keptLine); }, 2000);
    }
    ::close(fd);
    EXPECT_TRUE(serverSaid(keptLine)) << "the server never said it kept the slot as it was";
    EXPECT_TRUE(serverSaid("Connection 1: a new interval or FMS master for " + lan->Address(victim) + ":" +
                           QString::number(port) + " is taken once that PC answers"));
    std::printf("%d forged calls in %lld ms\n", sent, static_cast<long long>(calling.elapsed()));

    // The PC's records come as it asked (10 a second), not one in two seconds.
    const qint64 before = lan->UdpDelivered(victim);
    QElapsedTimer counting;
    counting.start();
    EXPECT_TRUE(WaitFor([&] { return lan->UdpDelivered(victim) - before >= 100; }, 30000))
        << "records came at " << (lan->UdpDelivered(victim) - before) << " in 30 s";
    std::printf("100 records to the PC in %lld ms after the forged calls\n",
                static_cast<long long>(counting.elapsed()));
    // Nothing of it reached the crew: no new panel, no gap in the records.
    const QString log = logs[victim]->NewLines().join('\n');
    for (const char* part : {"Panel change or restart", "Panel: marked NO DATA FROM KORDEX",
                             "No data from Kordex, calling again", "records far slower"})
        EXPECT_FALSE(log.contains(part)) << part << "\n" << log.toStdString();
    EXPECT_TRUE(log.contains("Link: an answer to no call of this PC was not taken")) << log.toStdString();
    EXPECT_TRUE(clients[victim]->Running());
}

}  // namespace
