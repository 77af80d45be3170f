#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include "TestSupport.h"
#include "common/log/Log.h"
#include "platform/app/ProgramOptions.h"
#include "platform/dialogs/LoggedDialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    bool finished = false;
    QString out;
    QString err;
};

// `display` false: the program starts as from a terminal of a machine with
// no display at all (no X, no Wayland, no platform chosen).
ProgramRun Start(const QString& program, const QStringList& arguments, int waitMs = 60000, bool display = true)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"})
            env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    ProgramRun r;
    if (!p.waitForStarted(10000))
        return r;
    r.finished = p.waitForFinished(waitMs);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QStringList LogOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (QByteArray l : f.readAll().split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.isEmpty())
            lines << Log::TextOf(QString::fromLatin1(l));
    }
    return lines;
}

struct Program {
    const char* name;
    const char* path;
    bool takesHome;                      // the windowed programs' --home
    QStringList stray;                   // an argument too many
    QStringList helpSays = {};           // what --help must tell beside its usage
    QList<QStringList> badNumbers = {};  // a number option given what is no number it takes
};

const Program kPrograms[] = {
    {"kordex", KX_KORDEX, true, {"stray"}},
    // A key script's keys: codes and names.
    {"vantrel", KX_VANTREL, true, {"stray"}, {"1000 x (shift state + 1) + virtual key", "\"Ctrl-F1\""}},
    {"mervale", KX_MERVALE, true, {"stray"}},
    {"pelorin", KX_PELORIN, true, {"stray"}},
    {"standin",
     KX_STANDIN,
     false,
     {"stray"},
     {},
     {{"--loading", "soon"}, {"--loading", "-5"}, {"--run-for", "1e9999"}, {"--stall-for", "x"}, {"--sim", "8.5"}}},
    {"mcpunit", KX_MCPUNIT, false, {"stray"}, {}, {{"--run-for", "ten"}, {"--run-for", "-1"}}},
    {"perfcalc", KX_PERFCALC, false, {"a", "b"}, {}, {{"--oat", "warm", "a"}, {"--alternate", "1.5", "a"}}},
    {"fgtune", KX_FGTUNE, false, {"a", "b"}, {}, {{"--speed", "nan", "A"}, {"--port", "70000", "A"}}},
    {"mkdb", KX_MKDB, false, {"a", "b", "c"}},
    {"mkairac", KX_MKAIRAC, false, {"import", "a", "b", "c", "d"}},
    {"mkgauges", KX_MKGAUGES, false, {"a", "b"}},
    {"mkwav", KX_MKWAV, false, {"a", "b"}},
    {"gaugeimages", KX_GAUGEIMAGES, false, {"a", "b", "c"}},
    {"gaugeshot", KX_GAUGESHOT, false, {"a", "b", "c"}},
    {"fgnav", KX_FGNAV, false, {"a", "b"}},
    {"fglink", KX_FGLINK, false, {"stray"}, {}, {{"--run-for", "later"}, {"--gone-after", "-3"}}},
};

// Every program and tool answers --help and --version with status 0, and a
// wrong command line with its usage and status 2, making nothing of an
// option's name.
TEST(Programs, AnswerHelpAndRefuseAWrongOption)
{
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        TempFolder cwd;
        const QString previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(cwd.Path()));
        // --help and --version answer on a machine without a display.
        const ProgramRun help = Start(program.path, {"--help"}, 60000, false);
        EXPECT_TRUE(help.finished);
        EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.contains("Usage:")) << help.out.toStdString();
        for (const QString& said : program.helpSays)
            EXPECT_TRUE(QString(help.out).simplified().contains(said)) << said.toStdString() << " in\n"
                                                                       << help.out.toStdString();

        const ProgramRun version = Start(program.path, {"--version"}, 60000, false);
        EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
        EXPECT_EQ(version.out.trimmed(), QString(program.name) + " 7.1") << version.out.toStdString();

        // A number option given junk names the option and ends with the
        // usage, rather than running with a number nobody gave.
        for (const QStringList& bad : program.badNumbers) {
            const ProgramRun refused = Start(program.path, bad);
            EXPECT_TRUE(refused.finished) << bad.join(' ').toStdString();
            EXPECT_EQ(refused.exitCode, 2) << bad.join(' ').toStdString() << "\n" << refused.err.toStdString();
            EXPECT_TRUE(refused.err.contains(bad.front())) << bad.join(' ').toStdString() << "\n"
                                                           << refused.err.toStdString();
        }
        QList<QStringList> wrongs = {{"--hepl"}, program.stray};
        if (program.takesHome)
            wrongs += QStringList{"--home"};
        for (const QStringList& wrong : wrongs) {
            const ProgramRun bad = Start(program.path, wrong);
            EXPECT_TRUE(bad.finished);
            EXPECT_EQ(bad.exitCode, 2) << wrong.join(' ').toStdString();
            EXPECT_TRUE(bad.err.contains("Usage:")) << bad.err.toStdString();
        }
        if (program.takesHome) {
            const ProgramRun missing = Start(program.path, {"--home", cwd.File("no/such/dir"), "--run-for", "1"});
            EXPECT_EQ(missing.exitCode, 2);
            EXPECT_TRUE(missing.err.contains("--home " + cwd.File("no/such/dir") + ": the folder does not exist."))
                << missing.err.toStdString();
        }
        EXPECT_EQ(QDir(cwd.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QDir::setCurrent(previous);
    }
}

// Every benchmark answers --help and --version, without a display and
// without running.
TEST(Programs, BenchesAnswerHelpAndVersionWithoutRunning)
{
    for (const QString& bench : QString::fromLatin1(KX_BENCHES).split('|', Qt::SkipEmptyParts)) {
        SCOPED_TRACE(bench.toStdString());
        const QString name = QFileInfo(bench).fileName();
        const ProgramRun help = Start(bench, {"--help"}, 60000, false);
        EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.startsWith("Usage: " + name)) << help.out.toStdString();
        const ProgramRun version = Start(bench, {"--version"}, 60000, false);
        EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
        EXPECT_EQ(version.out.trimmed(), name + " 7.1") << version.out.toStdString();
    }
}

// mkdb over an existing database changes nothing unless told to replace it.
TEST(Programs, MkdbRefusesAnExistingDatabaseUnlessToldToReplaceIt)
{
    TempFolder folder;
    folder.Write("a.sql", "CREATE TABLE A (x INTEGER);");
    folder.Write("b.sql", "CREATE TABLE B (y INTEGER);");
    const QString db = folder.File("nav.mdb");
    ASSERT_EQ(Start(KX_MKDB, {folder.File("a.sql"), db}).exitCode, 0);
    const QByteArray built = folder.Read("nav.mdb");
    ASSERT_FALSE(built.isEmpty());
    const ProgramRun refused = Start(KX_MKDB, {folder.File("b.sql"), db});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(db + " exists")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--replace")) << refused.err.toStdString();
    EXPECT_EQ(folder.Read("nav.mdb"), built);
    EXPECT_FALSE(QFile::exists(db + ".tmp"));
    EXPECT_EQ(Start(KX_MKDB, {"--replace", folder.File("b.sql"), db}).exitCode, 0);
    EXPECT_NE(folder.Read("nav.mdb"), built);
}

// An import that fails says so and why, and no counts of a set it did not import.
TEST(Programs, AFailedAiracImportSaysItFailedAndWhy)
{
    TempFolder folder;
    const ProgramRun run = Start(KX_MKAIRAC, {"import", folder.File("no-such-folder"), folder.File("nav.mdb")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.out.contains("0 navaids, 0 airports")) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith("mkairac: import failed, the database is unchanged: ")) << run.err.toStdString();
    EXPECT_GT(run.err.trimmed().size(), QString("mkairac: import failed, the database is unchanged: ").size());
}

// Started in an empty folder, the client and the editor say it is no program
// folder and how to name one, and the editor writes nothing into it.
TEST(Programs, AnEmptyFolderIsNoProgramFolder)
{
    for (const char* path : {KX_VANTREL, KX_MERVALE}) {
        SCOPED_TRACE(path);
        TempFolder home;
        const ProgramRun run = Start(path, {"--home", home.Path(), "--run-for", "5000"});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE((run.out + run.err).contains(QDir(home.Path()).absolutePath() + " is not a Vantrel program folder"))
            << (run.out + run.err).toStdString();
        EXPECT_TRUE((run.out + run.err).contains("--home"));
        if (QString(path) == KX_MERVALE) {
            EXPECT_EQ(QDir(home.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        }
        EXPECT_FALSE((run.out + run.err).contains("Kordex")) << "only the program's own texts";
    }
}

TEST(Programs, ServerWithoutASimulatorEndsByItselfAndSaysWhy)
{
    TempFolder home;
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=Default\r\nShowTip=0\r\n");
    home.Write("Cockpits/Default/Flaps.cfg", "1,5,15\r\n");
    home.Write("Cockpits/Default/sound.cfg", "20,0.2,100,20,0.2,100,50,50\r\n10,1,1,1,1\r\n");
    // Nothing but the offscreen platform: no screenshots, no time limit.
    const ProgramRun run = Start(
        KX_KORDEX, {"--home", home.Path(), "--share-root", home.File("net"), "--sim-link", home.File("nobody.sock")},
        120000);
    ASSERT_TRUE(run.finished);
    // A failed run: a service manager starts it again (Restart=on-failure).
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QStringList log = LogOf(home.File("log.txt"));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) {
        return l.startsWith("Message box (Initialization error): FSUIPC Connection failed");
    })) << log.join('\n').toStdString();
    // ... and where it looked, and how to look elsewhere.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString& l) {
        return l.contains(" / No simulator answered on the link socket " + home.File("nobody.sock")) &&
               l.contains("--sim-link");
    })) << log.join('\n').toStdString();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.at(log.size() - 2), "Kordex close");
    EXPECT_EQ(log.last(), "Quit");
    EXPECT_FALSE(log.join('\n').contains("Run for"));
    EXPECT_EQ(home.Read("Cockpits/Default/Flaps.cfg"), "1,5,15\r\n");
    EXPECT_FALSE(home.Exists("Kordex.lock"));
}

TEST(Programs, ServerRunForEndsThroughExit)
{
    TempFolder home;
    TempFolder sim;
    QProcess standin;
    standin.start(KX_STANDIN, {"--name", sim.File("sim.sock"), "--quiet", "--image", DataPath("standin/airliner.txt")});
    ASSERT_TRUE(standin.waitForStarted(5000));
    QByteArray said;
    while (!said.contains("LISTENING") && standin.waitForReadyRead(5000))
        said += standin.readAllStandardOutput();
    ASSERT_TRUE(said.contains("LISTENING"));
    home.Write("Kordex.ini",
               "[Kordex]\r\nCockpit=Default\r\nPort=9000\r\nIp=127.0.0.1\r\nClients=1\r\n"
               "ShowTip=0\r\nSimLink=" +
                   sim.File("sim.sock").toLatin1() + "\r\n");
    home.Write("Cockpits/Default/Flaps.cfg", "1,5,15\r\n");
    home.Write("Cockpits/Default/sound.cfg", "20,0.2,100,20,0.2,100,50,50\r\n10,1,1,1,1\r\n");
    const ProgramRun run =
        Start(KX_KORDEX, {"--home", home.Path(), "--share-root", home.File("net"), "--run-for", "2500"});
    standin.kill();
    standin.waitForFinished(5000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    const QStringList log = LogOf(home.File("log.txt"));
    const qsizetype end = log.indexOf("Run for 2500 ms: Exit");
    ASSERT_GE(end, 0) << log.join('\n').toStdString();
    EXPECT_EQ(log.mid(end), QStringList({"Run for 2500 ms: Exit", "Save configuration", "Kordex close", "Quit"}));
    EXPECT_TRUE(home.Read("Kordex.ini").contains("WriteMcpOffsets=False"));
    // The instance lock goes with the server: the next start finds none.
    EXPECT_FALSE(home.Exists("Kordex.lock"));
}

TEST(ProgramOptions, ReadsTheSharedOptionsAndRefusesTheRest)
{
    const QList<QCommandLineOption> extra = {QCommandLineOption("sim-link", "", "name")};
    struct Case {
        QStringList args;
        bool ok;
        int runFor;
    };
    const Case cases[] = {
        {{"p"}, true, -1},
        {{"p", "--home", ".", "--run-for", "500", "--sim-link", "s"}, true, 500},
        {{"p", "--home", "/nonexistent/dir"}, false, -1},  // never made, never "cannot write"
        {{"p", "--home", KX_KORDEX}, false, -1},           // a file is no folder
        {{"p", "-platform", "offscreen"}, true, -1},       // the window system's own
        {{"p", "--run-for", "soon"}, false, -1},
        {{"p", "--run-for", "-5"}, false, -1},
        {{"p", "--runfor", "5"}, false, -1},
        {{"p", "--sim-link"}, false, -1},
        {{"p", "extra"}, false, -1},
    };
    for (const Case& c : cases) {
        ProgramOptions o;
        QString error;
        EXPECT_EQ(ParseProgramOptions(c.args, extra, &o, &error), c.ok) << c.args.join(' ').toStdString();
        EXPECT_EQ(error.isEmpty(), c.ok);
        if (c.ok) {
            EXPECT_EQ(o.runForMs, c.runFor);
        }
    }
}

TEST(LoggedDialogs, EveryMessageBoxTextGoesToTheLogAndOnToTheBackend)
{
    auto inner = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* scripted = inner.get();
    scripted->messageAnswers.push_back(MsgResult::No);
    QStringList logged;
    LoggedDialogs dialogs(std::move(inner), [&](const QString& line) { logged << line; });
    EXPECT_EQ(dialogs.MessageBox({"Incorrect PC Name or IP address,\nplease empty IP box", "Kordex", MsgButtons::YesNo,
                                  MsgIcon::Exclamation},
                                 nullptr),
              MsgResult::No);
    EXPECT_EQ(logged, QStringList({"Message box (Kordex): Incorrect PC Name or IP address, / please empty IP box"}));
    EXPECT_EQ(scripted->messages.size(), 1u);
}

}  // namespace
