#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include "common/cli/ToolCommandLine.h"
#include "common/paths/RuntimePaths.h"
#include "peers/fglink/FgLink.h"
#include "platform/app/InstalledTree.h"
#include "platform/app/TerminationSignals.h"

// fglink: the FlightGear adapter. Answers the server's simulator link on a
// local socket as an FS-family simulator, backed by a running FlightGear.
// See --help.

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "fglink: %s\n", qPrintable(message));
    return 2;
}

bool ReadFile(const QString& path, QByteArray* bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *bytes = f.readAll();
    return true;
}

bool Port(const QString& text, quint16* port)
{
    bool ok = false;
    const uint v = text.toUInt(&ok);
    if (!ok || v == 0 || v > 65535)
        return false;
    *port = static_cast<quint16>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fglink"));
    ToolCommandLine p(
        QStringLiteral("fglink"),
        QStringLiteral("FlightGear adapter for the Kordex simulator link. Start FlightGear with\n"
                       "  --generic=socket,out,30,127.0.0.1,<frame port>,udp,<protocol name>\n"
                       "  --telnet=socket,bi,30,127.0.0.1,<property port>,tcp\n"
                       "and the protocol file in FlightGear's Protocol folder: the one --make-protocol\n"
                       "writes from the mapping table."),
        {QStringLiteral("--mapping FILE [--protocol FILE]"), QStringLiteral("--mapping FILE --make-protocol FILE")}, 0,
        0);
    const QCommandLineOption name({"n", "name"},
                                  "Local socket to answer the server on (default: kordex-sim in the "
                                  "user's runtime folder, as the stand-in).",
                                  "path", RuntimePaths::SimulatorLinkSocket());
    const QCommandLineOption mapping(
        "mapping", "The mapping table (offset to property; installed, default: the c172p's fglink/c172p.map).", "file");
    const QCommandLineOption protocol("protocol",
                                      "The generic protocol file FlightGear sends its frames by (default: the one "
                                      "--make-protocol writes from the mapping table).",
                                      "file");
    const QCommandLineOption makeProtocol("make-protocol",
                                          "Write the protocol file for the mapping table (every property of its "
                                          "rows, in its order) for FlightGear's Protocol folder, then end.",
                                          "file");
    const QCommandLineOption framePort("frame-port", "UDP port on 127.0.0.1 for FlightGear's frames.", "port", "5500");
    const QCommandLineOption propertyPort("property-port", "FlightGear's property server port.", "port", "5501");
    const QCommandLineOption log("log", "Write the adapter's log to this file.", "file");
    const QCommandLineOption runFor("run-for", "End after this many ms (0: run until ended).", "ms", "0");
    const QCommandLineOption goneAfter("gone-after",
                                       "Report FlightGear gone after this many ms without a frame (default "
                                       "120000: a busy machine's FlightGear stalls for a minute and more and "
                                       "goes on, and the server waits for it as long).",
                                       "ms", "120000");
    const QCommandLineOption quiet("quiet", "Do not echo the log on standard output.");
    const QCommandLineOption check("check", "Check the mapping table and the protocol file, then end.");
    p.AddOptions(
        {name, mapping, protocol, makeProtocol, framePort, propertyPort, log, runFor, goneAfter, quiet, check});
    p.Process(QCoreApplication::arguments());
    // Installed, the c172p's table is the default (its protocol file is the
    // one FlightGear is given, see fglink(1)); from a build folder a table
    // must be named.
    QString table = p.Value(mapping);
    if (table.isEmpty() && !InstalledTree::ShareFolder().isEmpty())
        table = InstalledTree::ShareFolder() + QStringLiteral("/fglink/c172p.map");
    if (table.isEmpty())
        p.Fail(QStringLiteral("--mapping is needed"));

    FgLink::Options o;
    o.linkName = RuntimePaths::SimulatorLinkPath(p.Value(name));
    if (!Port(p.Value(framePort), &o.framePort) || !Port(p.Value(propertyPort), &o.propertyPort))
        return Fail("a port is a number 1..65535");
    o.goneMs =
        static_cast<int>(p.Number(goneAfter, o.silenceMs, ToolCommandLine::kLongestMs,
                                  QStringLiteral("--gone-after is a number of ms, %1 or more").arg(o.silenceMs)));
    const int runMs = static_cast<int>(
        p.Number(runFor, 0, ToolCommandLine::kLongestMs, QStringLiteral("--run-for is a number of ms, 0 or more")));
    o.logFile = p.Value(log);
    o.echo = !p.IsSet(quiet);

    QByteArray tableText;
    if (!ReadFile(table, &tableText))
        return Fail("cannot read " + table);
    QString error;
    std::optional<GenericProtocol> generic;
    if (p.IsSet(protocol) && !p.IsSet(makeProtocol)) {
        QByteArray xml;
        if (!ReadFile(p.Value(protocol), &xml))
            return Fail("cannot read " + p.Value(protocol));
        generic = GenericProtocol::Parse(xml, p.Value(protocol), &error);
        if (!generic)
            return Fail(error);
    } else {
        generic = GenericProtocol::ForTable(MappingTable::Properties(QString::fromUtf8(tableText)));
    }
    QStringList errors;
    std::optional<MappingTable> map =
        MappingTable::Parse(QString::fromUtf8(tableText), table, generic->properties, &errors);
    if (!map) {
        for (const QString& e : errors)
            std::fprintf(stderr, "fglink: %s\n", qPrintable(e));
        return Fail(QStringLiteral("the mapping table is refused (%1 bad lines); nothing loaded").arg(errors.size()));
    }
    if (p.IsSet(makeProtocol)) {
        const QString about = QStringLiteral(
                                  "The frames FlightGear sends the Kordex adapter (fglink): one text line per\n"
                                  "frame, the values of these properties in this order, separated by commas.\n"
                                  "Written by the adapter (fglink, its make-protocol option) from the mapping\n"
                                  "table %1: every property of its rows, in its order, made again\n"
                                  "whenever the table changes. FlightGear finds this file through its data\n"
                                  "option naming the folder that holds Protocol/, and sends by its generic\n"
                                  "option with this file's name (see the README).")
                                  .arg(QFileInfo(table).fileName());
        QFile out(p.Value(makeProtocol));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(generic->Xml(about)) < 0 || !out.flush())
            return Fail("cannot write " + p.Value(makeProtocol));
        return 0;
    }
    if (p.IsSet(check)) {
        std::printf("%d rows, %d properties: good\n", static_cast<int>(map->Rows().size()),
                    static_cast<int>(generic->properties.size()));
        return 0;
    }

    FgLink link(o, std::move(*generic), std::move(*map));
    if (!link.Start(&error))
        return Fail(error);
    // TERM, INT and HUP end the adapter from the event loop (the link and
    // the log closed as at any end); USR1 asks for window pictures, and
    // the adapter has none.
    const TerminationSignals ending([](int signal) {
        if (signal != SIGUSR1)
            QCoreApplication::quit();
    });
    if (runMs > 0)
        QTimer::singleShot(runMs, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
