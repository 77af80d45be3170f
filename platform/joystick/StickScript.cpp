#include "platform/joystick/StickScript.h"
#include <QFile>
#include <QTimer>
#include "platform/joystick/VirtualSticks.h"

bool StickScript::Parse(const QByteArray& bytes, StickScript* out, QStringList* errors)
{
    StickScript script;
    QStringList faults;
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromLatin1(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList w = line.split(' ', Qt::SkipEmptyParts);
        auto number = [](const QString& t, int lo, int hi, int* v) {
            bool ok = false;
            *v = t.toInt(&ok);
            return ok && *v >= lo && *v <= hi;
        };
        Step s;
        const bool button = w.size() == 5 && w[2] == QLatin1String("button");
        const bool axis = w.size() == 5 && w[2] == QLatin1String("axis");
        if ((!button && !axis) || !number(w[0], 0, 24 * 3600 * 1000, &s.atMs) || !number(w[1], 0, 7, &s.stick) ||
            !number(w[3], 0, button ? 31 : 7, &s.index) || !number(w[4], 0, button ? 1 : 65535, &s.value)) {
            faults << QStringLiteral("line %1: %2").arg(i + 1).arg(line.left(80));
            continue;
        }
        s.button = button;
        script.steps.push_back(s);
        script.stickCount = std::max(script.stickCount, s.stick + 1);
    }
    if (errors)
        *errors = faults;
    if (!faults.isEmpty())
        return false;
    *out = std::move(script);
    return true;
}

StickScriptPlayer::StickScriptPlayer(StickScript script, QObject* parent) : QObject(parent), script_(std::move(script))
{
}

StickScriptPlayer::~StickScriptPlayer() = default;

bool StickScriptPlayer::Start(QString* error)
{
    sticks_ = std::make_unique<VirtualSticks>();
    for (int i = 0; i < script_.stickCount; ++i) {
        if (sticks_->Attach(error) < 0)
            return false;
    }
    for (const StickScript::Step& s : script_.steps) {
        QTimer::singleShot(s.atMs, this, [this, s] {
            if (s.button)
                sticks_->SetButton(s.stick, s.index, s.value != 0);
            else
                sticks_->SetAxis(s.stick, s.index, s.value);
        });
    }
    return true;
}

std::unique_ptr<StickScriptPlayer> StickScriptPlayer::FromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return nullptr;
    }
    StickScript script;
    QStringList faults;
    if (!StickScript::Parse(file.read(1 << 20), &script, &faults)) {
        *error = path + QStringLiteral(": ") + faults.join(QStringLiteral("; "));
        return nullptr;
    }
    auto player = std::make_unique<StickScriptPlayer>(std::move(script));
    if (!player->Start(error))
        return nullptr;
    return player;
}
