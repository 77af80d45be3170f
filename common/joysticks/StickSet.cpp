#include "common/joysticks/StickSet.h"
#include <QElapsedTimer>
#include <QTimer>
#include "common/joysticks/StickFile.h"
#include "platform/joystick/SdlJoysticks.h"

namespace {

int64_t SteadyMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

}  // namespace

struct StickSet::Unit {
    Unit(StickProgram program, StickSettings s) : settings(std::move(s)), poll(program) {}
    StickSettings settings;
    StickPoll poll;
    QTimer* timer = nullptr;
    int setupAxis = -1;
};

class StickSet::Host : public StickHost {
public:
    Host(StickSet& sticks, int n) : sticks_(sticks), n_(n) {}
    int64_t TickMs() override { return SteadyMs(); }
    float PollPeriod() override { return sticks_.hooks_.pollPeriod ? sticks_.hooks_.pollPeriod() : 0.0f; }
    FlapContext Flaps() override { return sticks_.hooks_.flaps ? sticks_.hooks_.flaps() : FlapContext{}; }
    void Append(const QString& item) override
    {
        if (sticks_.hooks_.append)
            sticks_.hooks_.append(item);
    }
    int SubpanelCount() override { return sticks_.hooks_.subpanelCount ? sticks_.hooks_.subpanelCount() : 0; }
    void SelectSubpanel(int index) override
    {
        // Choosing a sub-panel reloads the cockpit and rebuilds the sticks;
        // that must not happen under the poll that is running.
        if (!sticks_.hooks_.selectSubpanel)
            return;
        auto select = sticks_.hooks_.selectSubpanel;
        QTimer::singleShot(0, &sticks_, [select, index] { select(index); });
    }
    float ButtonValue(int code, int latch) override
    {
        if (sticks_.hooks_.buttonValue)
            return sticks_.hooks_.buttonValue(code, latch);
        return static_cast<float>(latch);
    }
    void StickLost(bool lost) override
    {
        if (sticks_.hooks_.log)
            sticks_.hooks_.log(QStringLiteral("Joystick %1 %2")
                                   .arg(n_ + 1)
                                   .arg(lost ? QStringLiteral("lost") : QStringLiteral("back")));
    }

private:
    StickSet& sticks_;
    int n_;
};

StickSet::StickSet(StickProgram program, Hooks hooks, QObject* parent)
    : QObject(parent), program_(program), hooks_(std::move(hooks))
{
}

StickSet::~StickSet() { StopAll(); }

Joysticks::OpenResult StickSet::OpenDevices(int* found)
{
    if (!devices_) {
        ownDevices_ = std::make_unique<SdlJoysticks>();
        devices_ = ownDevices_.get();
    }
    const Joysticks::OpenResult result = devices_->Open();
    if (found)
        *found = devices_->Count();
    return result;
}

QString StickSet::Load(int n, const QString& cockpitDir)
{
    if (n < 0 || n >= kSlots)
        return QStringLiteral("no slot %1").arg(n);
    Release(n);
    const StickFile::ReadResult read = StickFile::Read(StickFile::PathFor(cockpitDir, n));
    if (!read.settings)
        return read.error;
    units_[static_cast<size_t>(n)] = std::make_unique<Unit>(program_, *read.settings);
    return {};
}

bool StickSet::Has(int n) const { return n >= 0 && n < kSlots && units_[static_cast<size_t>(n)]; }

QStringList StickSet::StartAll(int count, int intervalMs)
{
    QStringList failed;
    for (int n = 0; n < count && n < kSlots; ++n)
        if (!Start(n, intervalMs))
            failed << QStringLiteral("Start sticks: stick %1 not loaded").arg(n + 1);
    return failed;
}

bool StickSet::Start(int n, int intervalMs)
{
    if (!Has(n))
        return false;
    Unit& u = *units_[static_cast<size_t>(n)];
    if (!u.timer) {
        u.timer = new QTimer(this);
        connect(u.timer, &QTimer::timeout, this, [this, n] { PollStick(n); });
    }
    u.timer->start(std::max(1, intervalMs));
    return true;
}

void StickSet::Release(int n)
{
    std::unique_ptr<Unit>& unit = units_[static_cast<size_t>(n)];
    if (!unit)
        return;
    if (unit->timer) {
        unit->timer->stop();
        unit->timer->deleteLater();
    }
    emit Released(n);
    unit.reset();
}

void StickSet::StopAll()
{
    for (int n = 0; n < kSlots; ++n)
        Release(n);
}

void StickSet::PollStick(int n)
{
    if (!Has(n) || !devices_)
        return;
    Unit& u = *units_[static_cast<size_t>(n)];
    std::optional<JoystickState> reading;
    JoystickState state;
    if (devices_->Read(n, state))
        reading = state;
    Host host(*this, n);
    u.poll.Poll(u.settings, reading, host, u.setupAxis);
    if (hooks_.afterPoll)
        hooks_.afterPoll();
    emit Polled(n);
}

void StickSet::SetSetupAxis(int n, int axis)
{
    if (Has(n))
        units_[static_cast<size_t>(n)]->setupAxis = axis >= 0 && axis < StickSettings::kAxes ? axis : -1;
}

StickSettings* StickSet::Settings(int n) { return Has(n) ? &units_[static_cast<size_t>(n)]->settings : nullptr; }

const StickPollState* StickSet::PollState(int n) const
{
    return Has(n) ? &units_[static_cast<size_t>(n)]->poll.State() : nullptr;
}
