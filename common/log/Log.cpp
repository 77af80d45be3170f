#include "common/log/Log.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>
#include "common/classic/Cp1252.h"

namespace {
QString& LogPath()
{
    static QString path;
    return path;
}

std::vector<std::pair<QString, Log::Level>>& Held()
{
    static std::vector<std::pair<QString, Log::Level>> held;
    return held;
}

// "2026-12-18T09:10:11.123 ": the length of the time and its blank.
constexpr qsizetype kStampLength = 24;

bool IsStamp(const QString& line)
{
    if (line.size() < kStampLength)
        return false;
    static const char pattern[] = "dddd-dd-ddTdd:dd:dd.ddd ";
    for (qsizetype i = 0; i < kStampLength; ++i) {
        const QChar c = line.at(i);
        if (pattern[i] == 'd' ? !c.isDigit() : c != QLatin1Char(pattern[i]))
            return false;
    }
    return true;
}

// JOURNAL_STREAM names the device and inode of the journal's stream
// ("<dev>:<inode>"); it counts when standard error is still that stream.
bool StandardErrorIsJournal()
{
    const QByteArray stream = qgetenv("JOURNAL_STREAM");
    if (stream.isEmpty())
        return false;
    struct stat st {};
    if (fstat(STDERR_FILENO, &st) != 0)
        return false;
    const QList<QByteArray> parts = stream.split(':');
    return parts.size() == 2 && parts.at(0).toULongLong() == static_cast<unsigned long long>(st.st_dev) &&
           parts.at(1).toULongLong() == static_cast<unsigned long long>(st.st_ino);
}

// Started by systemd with standard error somewhere else (a file, syslog):
// INVOCATION_ID names the run of the unit, and there is no terminal.
// KX_LOG_STDERR=1 asks for the copy anywhere (a supervisor of another kind).
bool ServiceWithoutTerminal()
{
    if (qEnvironmentVariableIntValue("KX_LOG_STDERR") == 1)
        return true;
    if (qEnvironmentVariableIsEmpty("INVOCATION_ID") || isatty(STDERR_FILENO))
        return false;
    const int tty = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) {
        close(tty);
        return false;
    }
    return true;
}

std::optional<bool>& Mirror()
{
    static std::optional<bool> mirror;
    return mirror;
}

bool Append(const QString& text, Log::Level level)
{
    if (Log::MirrorsToStandardError()) {
        // One line each, whatever the text holds.
        QString shown = text;
        shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QByteArray line = "<" + QByteArray::number(static_cast<int>(level)) + ">" + shown.toUtf8() + "\n";
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    }
    if (LogPath().isEmpty())
        return false;
    QFile f(LogPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz "));
    const QByteArray line = ToCp1252(stamp + text) + "\r\n";
    return f.write(line) == line.size();
}
}  // namespace

void Log::SetPath(const QString& path) { LogPath() = path; }

QString Log::Path() { return LogPath(); }

void Log::StartRun(const QString& path)
{
    QFile::remove(path + "." + QString::number(kKeptRuns));
    for (int i = kKeptRuns - 1; i >= 1; --i) {
        const QString from = path + "." + QString::number(i);
        if (QFile::exists(from))
            QFile::rename(from, path + "." + QString::number(i + 1));
    }
    if (QFile::exists(path) && !QFile::rename(path, path + ".1"))
        QFile::remove(path);  // the log holds one run, kept or not
    LogPath() = path;
    std::vector<std::pair<QString, Level>> held;
    held.swap(Held());
    for (const auto& [text, level] : held)
        Append(text, level);
}

void Log::HoldForRun(const QString& text, Level level)
{
    if (!text.isEmpty())
        Held().emplace_back(text, level);
}

bool Log::MirrorsToStandardError()
{
    if (!Mirror().has_value())
        Mirror() = StandardErrorIsJournal() || ServiceWithoutTerminal();
    return *Mirror();
}

QString Log::TextOf(const QString& line) { return IsStamp(line) ? line.mid(kStampLength) : line; }

bool WriteLog(const QString& text)
{
    return Append(text, text.startsWith(QLatin1String("Message box (")) ? Log::Level::Warning : Log::Level::Info);
}

bool WriteLog(const QString& text, Log::Level level) { return Append(text, level); }

QString Log::OutsideText(const QString& text, int maxChars)
{
    const qsizetype shown = std::min<qsizetype>(text.size(), std::max(maxChars, 0));
    QString out;
    out.reserve(shown + 16);
    for (qsizetype i = 0; i < shown; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == u'\r')
            out += QLatin1String("\\r");
        else if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u == u'\t')
            out += QLatin1String("\\t");
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            out += QLatin1String("\\x") + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else if (u == 0x2028 || u == 0x2029)
            out += QLatin1String("\\u") + QString::number(u, 16).toUpper();
        else
            out += QChar(u);
    }
    if (text.size() > shown)
        out += QStringLiteral("... (%1 more characters)").arg(text.size() - shown);
    return out;
}
