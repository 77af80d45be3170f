#pragma once
// The machine's load beside a system bench's figures, and cores kept busy
// on purpose to see the figures on a busy machine.
#include <QFile>
#include <QProcess>
#include <QString>
#include <memory>
#include <vector>

namespace BusyCores {

// The load averages of the last 1, 5 and 15 minutes, as uptime gives them.
inline QString Load()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QList<QByteArray> words = f.readAll().split(' ');
    return words.size() >= 3 ? QString::fromLatin1(words[0] + " " + words[1] + " " + words[2]) : QStringLiteral("?");
}

// `count` processes that spin on a core each for as long as this lives.
class Spinners {
public:
    explicit Spinners(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            if (p->waitForStarted(5000))
                spinning_.push_back(std::move(p));
        }
    }
    ~Spinners()
    {
        for (auto& p : spinning_) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    Spinners(const Spinners&) = delete;
    Spinners& operator=(const Spinners&) = delete;
    int Count() const { return static_cast<int>(spinning_.size()); }

private:
    std::vector<std::unique_ptr<QProcess>> spinning_;
};

}  // namespace BusyCores
