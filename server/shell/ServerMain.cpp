#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSysInfo>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <vector>
#include "common/classic/NumberText.h"
#include "common/files/AccessReason.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "common/simwire/SimOffsets.h"
#include "platform/app/ProgramEnd.h"
#include "platform/dialogs/Dialogs.h"
#include "server/cycle/CycleTicks.h"
#include "server/cycle/DataCycle.h"
#include "server/guidance/ServerObjects.h"
#include "server/shell/ServerTemporaries.h"
#include "server/shell/frmMainClient.h"
#include "server/shell/modMain.h"
#include "server/simlink/OffsetsIni.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/ClientLinks.h"
#include "server/state/KeptTables.h"
#include "server/state/ServerWindow.h"

namespace {

// The connection step's wait: a timer instead of a loop, so the window keeps
// running between polls.
struct ConnectionWait {
    QTimer* timer = nullptr;
    int intervalMs = 500;
    bool waiting = false;
    std::function<void()> then;
    std::vector<std::function<void()>> done;
};

ConnectionWait& Wait()
{
    static ConnectionWait w;
    return w;
}

void StartWait(std::function<void()> then)
{
    ConnectionWait& w = Wait();
    if (!w.timer) {
        w.timer = new QTimer;
        w.timer->setSingleShot(true);
        QObject::connect(w.timer, &QTimer::timeout, [] { modMain::PollSimulator(); });
    }
    w.waiting = true;
    w.then = std::move(then);
    w.timer->start(w.intervalMs);
}

void ReadFlapIncrement()
{
    clsFSUIPC& link = FSUIPC();
    link.ReadBytes(SimOffset::FlapIncrement, 2, 1);
    SimConnection& c = Connection();
    const int32_t increment = link.ByteBuffer().at(2) * 256 + link.ByteBuffer().at(1);
    c.FlapIncrement = static_cast<int16_t>(increment == 0 ? 2047 : increment);
    c.FlapDetentCount = static_cast<int16_t>(std::nearbyint(16384.0 / c.FlapIncrement + 1));
}

void FinishConnection()
{
    modMain::CheckMasterFmc();
    IServerWindow& window = ServerWindow();
    window.SetStatusText(2, QStringLiteral("Waiting for clients...."));

    const TankReadings& t = Cycle().Tanks;
    const auto box = [&](IServerWindow::Tank tank, float level, float capacity) {
        window.SetTankBox(tank, SingleText(level * capacity / 100.0f), "Max: " + SingleText(capacity));
    };
    box(IServerWindow::LeftAux, t.LeftAuxLevel, t.LeftAuxCapacity);
    box(IServerWindow::LeftMain, t.LeftMainLevel, t.LeftMainCapacity);
    box(IServerWindow::RightAux, t.RightAuxLevel, t.RightAuxCapacity);
    box(IServerWindow::RightMain, t.RightMainLevel, t.RightMainCapacity);

    Cycle().FuelTemperature = Cycle().OutsideAirTemp;

    SimConnection& c = Connection();
    auto& pan = c.EnginePanTable;
    if (c.SimEngineCount <= 1) {
        pan[1] = 50;
    } else if (c.SimEngineCount == 2) {
        pan[1] = 20;
        pan[2] = 80;
    } else {
        pan[1] = 20;
        pan[2] = 30;
        pan[3] = 70;
        pan[4] = 80;
    }
    WriteLog(QStringLiteral("ready start"));

    std::vector<std::function<void()>> done;
    done.swap(Wait().done);
    for (auto& f : done) {
        if (f)
            f();
    }
}

// True when the process `pid` runs the same program as this one (its name
// as the system keeps it); a name that cannot be read counts as the same.
bool IsThisProgram(pid_t pid)
{
    const auto nameOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    };
    const QByteArray theirs = nameOf("/proc/" + QString::number(pid) + "/comm");
    return theirs.isEmpty() || theirs == nameOf(QStringLiteral("/proc/self/comm"));
}

// True when a living holder keeps its lock on the lock file (the lock a
// QLockFile takes beside writing its process number).
bool LockFileHeld(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace

namespace modMain {

std::unique_ptr<QLockFile> ClaimInstanceLock(const QString& programFolder)
{
    auto lock = std::make_unique<QLockFile>(QDir(programFolder).filePath(QStringLiteral("Kordex.lock")));
    // A running server holds its lock for hours: only a dead process's lock is stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() != QLockFile::LockFailedError)
        return std::make_unique<QLockFile>(QString());
    // Another server holds it only while a server's process of that number
    // lives on this host. Our own number is an ended server's of another
    // process namespace (numbers repeat there), and a living process of
    // another program took an ended server's number.
    qint64 pid = 0;
    QString host, application;
    if (lock->getLockInfo(&pid, &host, &application) && host == QSysInfo::machineHostName() && pid > 0 &&
        pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) &&
        IsThisProgram(static_cast<pid_t>(pid)))
        return nullptr;
    // The lock file's own lock tells a holder that lives on (this process
    // or another host's) from an ended one's file, which is taken over.
    if (LockFileHeld(lock->fileName()))
        return nullptr;
    if (lock->removeStaleLockFile() && lock->tryLock(0)) {
        Log::HoldForRun("Start: took over " + lock->fileName() + ", left by an ended Kordex (process " +
                        QString::number(pid) + ")");
        return lock;
    }
    // A lock left by an ended server that cannot be replaced (a read-only or
    // full folder) is the folder's fault, not a second server: the folder
    // test reports it.
    return std::make_unique<QLockFile>(QString());
}

QString MissingComponent()
{
    // The flight guidance reads the exchange database through Qt's SQLite
    // driver, a plug-in that a partial installation can lack.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return QStringLiteral("Qt SQL driver QSQLITE");
    return {};
}

void TestFolderAccess(const QString& folder)
{
    QString why;
    if (AccessReason::FolderTakesAFile(folder, QStringLiteral("test.txt"), &why))
        return;
    MsgBox(QStringLiteral("Couldn't ") + " write to " + folder + "\n" + why, MsgButtons::Ok, MsgIcon::None,
           QStringLiteral("Kordex"));
    EndProgram(1);
}

void Main()
{
    static std::unique_ptr<QLockFile> instanceLock;
    instanceLock = ClaimInstanceLock(ProgramPaths::ProgramFolder());
    // The lock goes at every end, the program's Exit as much as a fatal box.
    static bool undoRegistered = false;
    if (!undoRegistered) {
        undoRegistered = true;
        AtProgramEnd([] {
            if (instanceLock)
                instanceLock->unlock();
        });
    }
    if (!instanceLock) {
        MsgBox(QStringLiteral("You can only run 1 Kordex at a time"), MsgButtons::Ok, MsgIcon::Critical,
               QStringLiteral("Kordex"));
        EndProgram(1);
    }
    Connection().RunningLive = true;
    // The earlier runs' logs are kept beside this one (log.txt.1, ...); a
    // second server of this folder has ended above without touching them.
    Log::StartRun(ProgramPaths::InProgramFolder(QStringLiteral("log.txt")));
    WriteLog(QStringLiteral("Kordex ") + KORDEX_VERSION + " starting in " + ProgramPaths::ProgramFolder());
    // Temporaries of saves that a stop cut short; the instance lock above
    // keeps another server of this folder from saving meanwhile.
    for (const QString& path : StaleTemporaries::Remove(ServerTemporaryFolders(ProgramPaths::ProgramFolder())))
        WriteLog(QStringLiteral("Start: removed ") + path + QStringLiteral(", left by an interrupted save"));
    WriteLog(QStringLiteral("Checking system files..."));
    const QString missing = MissingComponent();
    if (!missing.isEmpty()) {
        MsgBox(missing + " not found\nYou are missing a system file", MsgButtons::Ok, MsgIcon::None,
               QStringLiteral("Kordex"));
        EndProgram(1);
    }
    WriteLog(QStringLiteral("Checking file/directory access..."));
    TestFolderAccess(ProgramPaths::ProgramFolder());

    auto* window = new frmMainClient;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
}

void ConnectSimulator(std::function<void()> done)
{
    ConnectionWait& w = Wait();
    w.done.push_back(std::move(done));
    if (w.waiting)
        return;

    CycleState& s = Cycle();
    s.EngineStateTable.assign(5, EngineState{});
    s.NavReceiverTable.assign(3, NavReceiver{});
    IServerWindow& window = ServerWindow();
    window.SetChkStickValue();

    NewAutoP(window.WriteMcpOffsets());
    NewGuidance();

    SimConnection& c = Connection();
    c.SimNumberThreshold = 2;
    s.SwitchState.fill(0);
    s.SwitchState[3] = 5;
    s.SwitchState[4] = 10;
    s.SwitchState[5] = 1;

    clsFSUIPC& link = FSUIPC();
    link.Offset_APHeading(SimOffset::ApHeading);
    link.Factor_APHeading(182.0444f);
    QStringList problems;
    ReadOffsetsIni(ProgramPaths::InProgramFolder(QStringLiteral("Offsets.ini")), link, AutoP(), &problems);
    for (const QString& p : problems)
        WriteLog(p);

    c.FuelSelectorPositions[1] = 3;
    c.FuelSelectorPositions[2] = 4;
    window.SetFuelSelectorTexts(QStringLiteral("Left Main"), QStringLiteral("Right Main"));

    int32_t result = 0;
    link.WriteByte(SimOffset::StartFlag, 1, 1, result);
    link.ReadBytes(SimOffset::EngineCount, 1, 1);
    c.SimEngineCount = link.ByteBuffer().at(1);

    // There is no window of another program to find here: the sound and the
    // window placement of the handshake go without one.
    c.SimWindow = 0;
    if (link.XPlane() == 1) {
        c.SimNumber = static_cast<int16_t>(link.FSUIPC_FS_Version);
        window.ShowFlapBox();
        window.SetStatusText(2, QStringLiteral("Waiting for X-Plane..."));
        StartWait([] {
            RunDataCycle(RunObjects());
            ServerWindow().SetStatusText(2, QStringLiteral("FS Ready"));
            FinishConnection();
        });
        return;
    }
    c.SimNumber = static_cast<int16_t>(link.FSUIPC_FS_Version & 0xFFFF);
    if (c.SimNumber < c.SimNumberThreshold)
        window.ShowFlapBox();
    if (c.SimNumber < 3) {
        window.SetStatusText(2, QStringLiteral("Waiting for clients...."));
        RunDataCycle(RunObjects());
        ReadFlapIncrement();
        FinishConnection();
        return;
    }
    window.SetStatusText(2, QStringLiteral("Waiting for Flight Simulator..."));
    StartWait([] {
        RunDataCycle(RunObjects());
        ServerWindow().SetStatusText(2, QStringLiteral("FS Ready"));
        ReadFlapIncrement();
        FinishConnection();
    });
}

bool ConnectionWaiting() { return Wait().waiting; }

void SetSimulatorPollInterval(int ms) { Wait().intervalMs = ms; }

void CancelConnectionWait()
{
    ConnectionWait& w = Wait();
    if (w.timer)
        w.timer->stop();
    w.waiting = false;
    w.then = {};
    w.done.clear();
}

void PollSimulator()
{
    ConnectionWait& w = Wait();
    if (!w.waiting)
        return;
    clsFSUIPC& link = FSUIPC();
    link.ReadBytes(SimOffset::ReadyToFly, 1, 1);
    if (link.ByteBuffer().at(1) != 0) {
        w.timer->start(w.intervalMs);
        return;
    }
    w.waiting = false;
    std::function<void()> then;
    then.swap(w.then);
    then();
}

void CheckMasterFmc()
{
    IServerWindow& window = ServerWindow();
    const QString master = window.FmcName();
    if (master.isEmpty())
        return;
    IClientLinks& links = ClientLinks();
    int firstUp = -1;
    for (int i = 0; i < links.ClientCount(); ++i) {
        if (!links.IsUp(i))
            continue;
        if (firstUp < 0)
            firstUp = i;
        if (links.FmcName(i) != master) {
            window.KillTimer(1);
            MsgBox(QStringLiteral("Master conflict: Please resolve\nNo FMS possible"));
            return;
        }
    }
    if (firstUp >= 0)
        window.FmcName(links.FmcName(firstUp));
}

}  // namespace modMain
