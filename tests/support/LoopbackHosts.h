#pragma once
#include <QHostAddress>
#include <QString>
#include <cstdio>
#include <cstdlib>

// The loopback addresses that system tests and benchmarks give the programs
// they start: the cockpit PC .1, the server .2, a stranger .3, the PCs
// behind and in front of a relay .4 and .5. KX_LOOPBACK_NET names the first
// three parts ("127.0.7"; default "127.0.0"), so that a run can go beside
// other programs that use 127.0.0.x on the same machine.
inline QString LoopbackNet()
{
    const QString net = qEnvironmentVariable("KX_LOOPBACK_NET", QStringLiteral("127.0.0"));
    const QStringList parts = net.split(QLatin1Char('.'));
    bool ok = parts.size() == 3 && parts[0] == QLatin1String("127");
    for (const QString& p : parts) {
        const int n = p.toInt(&ok);
        if (!ok || n < 0 || n > 255)
            ok = false;
        if (!ok)
            break;
    }
    if (!ok) {
        std::fprintf(stderr, "KX_LOOPBACK_NET=%s: give the first three parts of a loopback address, as 127.0.7\n",
                     qPrintable(net));
        std::exit(2);
    }
    return net;
}

inline QHostAddress LoopbackHost(int last) { return QHostAddress(LoopbackNet() + "." + QString::number(last)); }
