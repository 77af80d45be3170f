#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <map>
#include <memory>

namespace {

// FlightGear's property server in its data mode, in front of a jet whose
// figures are known: JSBSim's trim gives a pitch trim that grows 0.002453 a
// knot (SpeedTrim 40, BankTrim 4650) and, climbing at 1 degree, `climbTrim`
// more at 5.7 % more throttle; each engine's N1 is 30 + 70 x throttle,
// reached with a lag of 2 s. Each batch it is sent is one frame of 0.1 s.
class FakeJet : public QObject {
public:
    FakeJet(int engines, double levelThrottle, double climbTrim)
        : engines_(engines),
          level_(levelThrottle),
          climbTrim_(climbTrim),
          throttle_(engines, levelThrottle),
          n1_(engines, 30 + 70 * levelThrottle)
    {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Serve(*s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        server_.listen(QHostAddress::LocalHost);
    }
    quint16 Port() const { return server_.serverPort(); }

private:
    void Serve(QTcpSocket& s)
    {
        buffer_ += s.readAll();
        QByteArray reply;
        while (buffer_.contains('\n')) {
            const qsizetype end = buffer_.indexOf('\n');
            const QByteArray line = buffer_.left(end).trimmed();
            buffer_.remove(0, end + 1);
            if (line.startsWith("get "))
                reply += Get(QString::fromLatin1(line.mid(4))).toLatin1() + "\r\n";
            else if (line.startsWith("set "))
                Set(QString::fromLatin1(line.mid(4)).section(' ', 0, 0),
                    QString::fromLatin1(line.mid(4)).section(' ', 1));
        }
        s.write(reply);
        Frame();
    }
    static int Index(const QString& path, const QString& prefix)
    {
        if (!path.startsWith(prefix))
            return -1;
        const QString rest = path.mid(prefix.size());
        if (!rest.startsWith('['))
            return 0;
        return rest.mid(1, rest.indexOf(']') - 1).toInt();
    }
    QString Get(const QString& path) const
    {
        if (path == "/sim/flight-model")
            return "jsb";
        if (path == "/sim/time/elapsed-sec")
            return QString::number(time_, 'f', 3);
        if (path == "/fdm/jsbsim/fcs/pitch-trim-cmd-norm")
            return QString::number(trim_, 'g', 10);
        if (path == "/fdm/jsbsim/fcs/elevator-cmd-norm")
            return "0";
        if (path.startsWith("/gear/") || path.startsWith("/surface-positions/"))
            return "0";
        if (int e = Index(path, "/fdm/jsbsim/fcs/throttle-cmd-norm"); e >= 0)
            return e < engines_ ? QString::number(trimThrottle_, 'g', 10) : QString();
        if (path.startsWith("/engines/engine") && path.endsWith("/n1")) {
            const int e = Index(path.left(path.size() - 3), "/engines/engine");
            return e >= 0 && e < engines_ ? QString::number(n1_[static_cast<size_t>(e)], 'g', 10) : QString();
        }
        return {};
    }
    void Set(const QString& path, const QString& value)
    {
        props_[path] = value;
        if (path == "/fdm/jsbsim/simulation/do_simple_trim") {
            const double v = props_["/fdm/jsbsim/ic/vc-kts"].toDouble();
            const double gamma = props_["/fdm/jsbsim/ic/gamma-deg"].toDouble();
            trim_ = -0.2326 + 0.002453 * (v - 250) + climbTrim_ * gamma;
            trimThrottle_ = level_ + 0.057 * gamma;
        }
        if (path.startsWith("/controls/engines/engine") && path.endsWith("/throttle")) {
            const int e = Index(path.left(path.size() - 9), "/controls/engines/engine");
            if (e >= 0 && e < engines_)
                throttle_[static_cast<size_t>(e)] = value.toDouble();
        }
    }
    void Frame()
    {
        time_ += 0.1;
        for (int e = 0; e < engines_; ++e) {
            double& n1 = n1_[static_cast<size_t>(e)];
            n1 += (30 + 70 * throttle_[static_cast<size_t>(e)] - n1) * (1 - std::exp(-0.1 / 2.0));
        }
    }

    QTcpServer server_;
    QByteArray buffer_;
    int engines_;
    double level_, climbTrim_;
    std::vector<double> throttle_, n1_;
    double time_ = 100, trim_ = 0, trimThrottle_ = 0;
    std::map<QString, QString> props_;
};

struct ToolRun {
    int status = -1;
    QString out, err;
};

// The tool as a user runs it, the fake served while it runs.
ToolRun Fgtune(const QStringList& arguments)
{
    QProcess p;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(120000);
    p.start(QStringLiteral(KX_FGTUNE), arguments);
    if (!p.waitForStarted(10000))
        return {};
    loop.exec();
    ToolRun r;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

std::map<QString, double> Keys(const QString& file)
{
    QFile f(file);
    std::map<QString, double> keys;
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    bool in = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith('['))
            in = line == "[ApConfig]";
        else if (in && line.contains('='))
            keys[line.section('=', 0, 0)] = line.section('=', 1).toDouble();
    }
    return keys;
}

// The recipe flown on a twin with engines below the wing, a jet trimmed at
// 80 % throttle whose step goes down (a step up would pass full throttle),
// and a three-engine jet with its engines above the wing line, whose
// ThrustTrim is below 0; every measured key is the jet's own.
TEST(Fgtune, WritesTheKeysItMeasuresAndNamesWhatItCannot)
{
    const struct {
        int engines;
        double level, climbTrim, thrustTrim;
    } cases[] = {{2, 0.589, 0.0013, 4}, {2, 0.80, 0.0013, 4}, {3, 0.55, -0.005, -14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engines);
        SCOPED_TRACE(c.level);
        FakeJet jet(c.engines, c.level, c.climbTrim);
        QTemporaryDir dir;
        const QString base = dir.filePath("base.acf"), out = dir.filePath("MYJET.acf");
        QFile b(base);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write("[General]\r\nName=737-JSB\r\n[ApConfig]\r\nRollControlFactor=0.4\r\nRollTime=8\r\nThrustTrim=9\r\n");
        b.close();
        const ToolRun r = Fgtune({"--port", QString::number(jet.Port()), "--base", base, "--out", out, "MYJET"});
        ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
        std::map<QString, double> k = Keys(out);
        EXPECT_EQ(k["SpeedTrim"], 40);
        EXPECT_NEAR(k["BankTrim"], 4650, 10);
        EXPECT_EQ(k["ThrustTrim"], c.thrustTrim) << "the base's 9 replaced";
        EXPECT_EQ(k["N1ToThr0"], 0);
        EXPECT_NEAR(k["N1ToThr1"], 1 / 0.7, 0.01);
        EXPECT_NEAR(k["N1ToThr2"], -30 / 0.7, 0.5);
        EXPECT_EQ(k["SpoolTime"], 2);
        EXPECT_EQ(k["RollControlFactor"], 0.4) << "the base's laws' keys kept";
        EXPECT_EQ(k["RollTime"], 8);
        EXPECT_TRUE(r.out.contains("not measured:\n  RollTime")) << r.out.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_EQ(text.count("ThrustTrim="), 1);
        EXPECT_TRUE(text.startsWith("[General]\r\nName=MYJET\r\n"));
    }
}

TEST(Fgtune, NoPropertyServerIsToldWithTheOptionThatStartsOne)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    const quint16 port = taken.serverPort();
    taken.close();
    const ToolRun r = Fgtune({"--port", QString::number(port), "X"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("--telnet=socket,bi,20,127.0.0.1," + QString::number(port) + ",tcp"))
        << r.err.toStdString();
}

}  // namespace
