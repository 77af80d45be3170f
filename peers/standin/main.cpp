#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include "common/cli/ToolCommandLine.h"
#include "common/paths/RuntimePaths.h"
#include "peers/standin/StandinSimulator.h"

// The stand-in simulator: answers the server's simulator link on a local
// socket. See --help.

namespace {

bool ReadText(const QString& path, QString* text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *text = QString::fromLatin1(f.readAll());
    return true;
}

// The folder of the airliner image and climb script flown with no options:
// share/<suite>/standin of an installed tree, else the build's own data.
QString DefaultFilesFolder()
{
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/" KX_SHARE_NAME "/standin");
    if (QFileInfo(installed + "/airliner.txt").isFile())
        return installed;
    return QStringLiteral(KX_STANDIN_DATA);
}

int Fail(const QString& message)
{
    std::fprintf(stderr, "standin: %s\n", qPrintable(message));
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // SIGUSR2 (a stall asked for) is read from a descriptor by the event
    // loop: blocked here, before any thread is made.
    sigset_t stallSignal;
    sigemptyset(&stallSignal);
    sigaddset(&stallSignal, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &stallSignal, nullptr);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("standin"));
    ToolCommandLine p(QStringLiteral("standin"), QStringLiteral("Stand-in simulator for the Kordex simulator link."),
                      {}, 0, 0);
    const QCommandLineOption name({"n", "name"},
                                  "Local socket path to listen on (default: kordex-sim in the user's runtime folder).",
                                  "path", RuntimePaths::SimulatorLinkSocket());
    const QCommandLineOption sim("sim", "Answer as FS-family simulator number N (8 FSX, 10 Prepar3D).", "N", "8");
    const QCommandLineOption xplane("xplane", "Answer as X-Plane.");
    const QCommandLineOption window("window", "Window class to answer with: UIPCMAIN or FS98MAIN.", "class",
                                    "UIPCMAIN");
    const QCommandLineOption image("image",
                                   "Offset image file to load (with neither --image nor --script: the airliner "
                                   "image airliner.txt installed with the stand-in).",
                                   "file");
    const QCommandLineOption script("script",
                                    "Script of timed changes to run (with neither --image nor --script: the climb "
                                    "climb.txt installed with the stand-in).",
                                    "file");
    const QCommandLineOption blank("blank", "Start from an image of zeros with no script.");
    const QCommandLineOption log("log", "Write the log of writes and keys to this file.", "file");
    const QCommandLineOption loading("loading", "Not ready to fly for this many ms after the start.", "ms", "0");
    const QCommandLineOption runFor("run-for", "End after this many ms (0: run until killed).", "ms", "0");
    const QCommandLineOption stallFor("stall-for",
                                      "On SIGUSR2, stall for this many ms as a busy PC's simulator does: the "
                                      "server's requests wait, the stand-in still greets (0: SIGUSR2 is ignored).",
                                      "ms", "0");
    const QCommandLineOption quiet("quiet", "Do not echo the log on standard output.");
    p.AddOptions({name, sim, xplane, window, image, script, blank, log, loading, runFor, stallFor, quiet});
    p.Process(QCoreApplication::arguments());

    StandinSimulator::Options o;
    o.name = RuntimePaths::SimulatorLinkPath(p.Value(name));
    o.simulatorNumber = static_cast<int>(p.Number(sim, 0, 0xFFFF, "--sim needs a number 0..65535"));
    o.xPlane = p.IsSet(xplane);
    o.windowClass = p.Value(window);
    o.loadingMs = static_cast<int>(
        p.Number(loading, 0, ToolCommandLine::kLongestMs, "--loading needs a number of ms, 0 or more"));
    const int stallMs = static_cast<int>(
        p.Number(stallFor, 0, ToolCommandLine::kLongestMs, "--stall-for needs a number of ms, 0 or more"));
    const int runMs =
        static_cast<int>(p.Number(runFor, 0, ToolCommandLine::kLongestMs, "--run-for needs a number of ms, 0 or more"));
    o.logFile = p.Value(log);
    o.echo = !p.IsSet(quiet);
    StandinSimulator simulator(o);

    // With no files named the stand-in flies the airliner's climb, so a first
    // cockpit shows live figures.
    QString imageFile = p.Value(image);
    QString scriptFile = p.Value(script);
    if (p.IsSet(blank) && (p.IsSet(image) || p.IsSet(script)))
        return Fail("--blank takes no --image or --script");
    if (!p.IsSet(blank) && !p.IsSet(image) && !p.IsSet(script)) {
        const QString folder = DefaultFilesFolder();
        imageFile = folder + "/airliner.txt";
        scriptFile = folder + "/climb.txt";
        std::fprintf(stdout, "standin: flying %s with %s\n", qPrintable(imageFile), qPrintable(scriptFile));
        std::fflush(stdout);
    }
    QStringList errors;
    if (!imageFile.isEmpty()) {
        QString text;
        if (!ReadText(imageFile, &text))
            return Fail("cannot read " + imageFile);
        for (const ImageValue& v : ParseImage(text, imageFile, &errors))
            ApplyValue(simulator.Image(), v.offset, v.type, v.text);
    }
    if (!scriptFile.isEmpty()) {
        QString text;
        if (!ReadText(scriptFile, &text))
            return Fail("cannot read " + scriptFile);
        simulator.SetScript(ParseScript(text, scriptFile, &errors));
    }
    for (const QString& e : errors)
        std::fprintf(stderr, "standin: %s\n", qPrintable(e));

    QString error;
    if (!simulator.Listen(&error))
        return Fail(error);
    const int stallFd = ::signalfd(-1, &stallSignal, SFD_CLOEXEC | SFD_NONBLOCK);
    QSocketNotifier stallAsked(stallFd, QSocketNotifier::Read);
    QObject::connect(&stallAsked, &QSocketNotifier::activated, &app, [&] {
        signalfd_siginfo info{};
        while (::read(stallFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            if (stallMs > 0)
                simulator.Stall(stallMs);
    });
    if (runMs > 0)
        QTimer::singleShot(runMs, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
