#include "platform/app/InstalledTree.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

namespace {

QString RunningExecutable()
{
    // Before any application object exists, the executable's own link is the
    // only sure way to it.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? self.symLinkTarget() : QString();
}

// Copies the folder tree `from` into the new folder `to`; every copy is the
// user's to change, whatever the installed file's mode.
bool CopyTree(const QString& from, const QString& to, QString* error)
{
    if (!QDir().mkpath(to)) {
        *error = "cannot make " + to;
        return false;
    }
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + "/" + QDir(from).relativeFilePath(path);
        if (info.isSymLink())
            continue;  // a sample folder holds plain files only
        if (info.isDir()) {
            if (!QDir().mkpath(target)) {
                *error = "cannot make " + target;
                return false;
            }
            continue;
        }
        if (!QFile::copy(path, target)) {
            *error = "cannot copy " + path + " to " + target;
            return false;
        }
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

}  // namespace

namespace InstalledTree {

QString ShareFolderOf(const QString& executable)
{
    if (executable.isEmpty())
        return {};
    const QFileInfo exe(executable);
    QDir bin = exe.absoluteDir();
    if (bin.dirName() != QLatin1String("bin"))
        return {};
    const QString share = QDir::cleanPath(bin.absolutePath() + "/../share/" KX_SHARE_NAME);
    // The font set is installed with every program: its presence tells an
    // installed tree from a build folder that happens to be called bin.
    return QFileInfo(share + "/fonts/kx-fonts.conf").isFile() ? share : QString();
}

QString ShareFolder()
{
    static const QString share = ShareFolderOf(RunningExecutable());
    return share;
}

QString Program(const QString& name)
{
    if (ShareFolder().isEmpty())
        return {};
    const QFileInfo program(QFileInfo(RunningExecutable()).absolutePath() + "/" + name);
    return program.isExecutable() ? program.absoluteFilePath() : QString();
}

QString UserFolder(const QString& name)
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is to be ignored, as the base directory rules say.
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + "/.local/share";
    return QDir::cleanPath(data + "/" + name);
}

QString UserShareRoot() { return UserFolder(QStringLiteral(KX_SHARE_NAME "/net")); }

FolderChoice ChooseFolder(const QString& shareFolder, const QString& userFolder, const QString& sample)
{
    FolderChoice choice;
    choice.folder = userFolder;
    if (QFileInfo(userFolder).isDir()) {
        choice.note = "Program folder " + userFolder + " (the user's own; --home names another)";
        return choice;
    }
    const QString from = shareFolder + "/" + sample;
    if (!QFileInfo(from).isDir()) {
        choice.error = "the sample program folder " + from + " is not installed";
        return choice;
    }
    const QString partial = userFolder + ".new";
    QDir(partial).removeRecursively();  // a copy an earlier start did not finish
    QString error;
    if (!CopyTree(from, partial, &error) || !QDir().rename(partial, userFolder)) {
        QDir(partial).removeRecursively();
        choice.error = "cannot make the program folder " + userFolder + " from " + from +
                       (error.isEmpty() ? QString() : ": " + error);
        return choice;
    }
    choice.note = "Program folder " + userFolder + " made from the sample folder " + from;
    return choice;
}

QString NotUtf8(const QStringList& arguments)
{
    // A name the system gave as bytes that are not UTF-8 comes here with
    // U+FFFD in their place: taken as it is, it would name another folder.
    for (const char* option : {"--home", "--share-root"}) {
        const qsizetype at = arguments.indexOf(QLatin1String(option));
        if (at >= 0 && at + 1 < arguments.size() && arguments.at(at + 1).contains(QChar::ReplacementCharacter))
            return QStringLiteral("the folder named by %1 (%2) is not UTF-8 text: name a folder whose name is UTF-8")
                .arg(QLatin1String(option), arguments.at(at + 1));
    }
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(data);
    if (utf8.hasError())
        return "the folder named by XDG_DATA_HOME (" + decoded +
               ") is not UTF-8 text: set it to a folder whose name is, or start with --home";
    return {};
}

FolderChoice ChooseProgramFolder(const QStringList& arguments, const QString& name, const QString& sample)
{
    if (const QString error = NotUtf8(arguments); !error.isEmpty()) {
        FolderChoice refused;
        refused.error = error;
        return refused;
    }
    if (arguments.contains(QStringLiteral("--home")) || ShareFolder().isEmpty())
        return {};
    FolderChoice choice = ChooseFolder(ShareFolder(), UserFolder(name), sample);
    choice.shareRoot = UserShareRoot();
    return choice;
}

}  // namespace InstalledTree
