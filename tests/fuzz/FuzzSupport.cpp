#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>
#include <memory>

#include "common/classic/Cp1252.h"
#include "platform/dialogs/HeadlessDialogs.h"

// The font library keeps a cache of its own for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace Fuzz {
namespace {

// Boxes are answered by their default without printing or keeping them: a
// fuzz run shows millions of them.
class SilentDialogs : public ScriptedDialogs {
public:
    MsgResult MessageBox(const MessageRequest& request, QWidget* owner) override
    {
        const MsgResult answer = ScriptedDialogs::MessageBox(request, owner);
        messages.clear();
        return answer;
    }
};

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// In memory where the machine has a memory file system: the saves' syncs to
// a disk would cost most of each input's time (a few dozen inputs a second
// for the targets that save files).
QTemporaryDir& TempDir()
{
    static QTemporaryDir dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
            return QTemporaryDir(shm + QStringLiteral("/kx-fuzz-XXXXXX"));
        return QTemporaryDir();
    }();
    return dir;
}

}  // namespace

void Start()
{
    static const bool started = [] {
        SetDialogs(std::make_unique<SilentDialogs>());
        qInstallMessageHandler(Quiet);
        return true;
    }();
    (void)started;
}

void StartGui()
{
    Start();
    static const bool started = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        return true;
    }();
    (void)started;
}

QString Text(const uint8_t* data, size_t size) { return FromCp1252(Bytes(data, size)); }

QString Folder() { return TempDir().path(); }

QString WriteFile(const uint8_t* data, size_t size, const QString& name)
{
    const QString path = Folder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();  // the run itself is broken, not the reader
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

}  // namespace Fuzz
