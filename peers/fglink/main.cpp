#include "common/paths/RuntimePaths.h"
#include "peers/fglink/FgLink.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <cstdio>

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

void Quit(int)
{
    QCoreApplication::quit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fglink"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "FlightGear adapter for the Kordex simulator link. Start FlightGear with\n"
        "  --generic=socket,out,30,127.0.0.1,<frame port>,udp,<protocol name>\n"
        "  --telnet=socket,bi,30,127.0.0.1,<property port>,tcp\n"
        "and the protocol file in FlightGear's Protocol folder."));
    p.addHelpOption();
    const QCommandLineOption name({"n", "name"}, "Local socket to answer the server on (default: kordex-sim in the "
                                                 "user's runtime folder, as the stand-in).",
                                  "path", RuntimePaths::SimulatorLinkSocket());
    const QCommandLineOption mapping("mapping", "The mapping table (offset to property).", "file");
    const QCommandLineOption protocol("protocol", "The generic protocol file FlightGear sends its frames by.", "file");
    const QCommandLineOption framePort("frame-port", "UDP port on 127.0.0.1 for FlightGear's frames.", "port", "5500");
    const QCommandLineOption propertyPort("property-port", "FlightGear's property server port.", "port", "5501");
    const QCommandLineOption log("log", "Write the adapter's log to this file.", "file");
    const QCommandLineOption runFor("run-for", "End after this many ms (0: run until ended).", "ms", "0");
    const QCommandLineOption quiet("quiet", "Do not echo the log on standard output.");
    const QCommandLineOption check("check", "Check the mapping table and the protocol file, then end.");
    p.addOptions({name, mapping, protocol, framePort, propertyPort, log, runFor, quiet, check});
    p.process(app);
    if (!p.positionalArguments().isEmpty())
        return Fail("unexpected argument " + p.positionalArguments().first() + "; see --help");
    if (!p.isSet(mapping) || !p.isSet(protocol))
        return Fail("--mapping and --protocol are needed; see --help");

    FgLink::Options o;
    o.linkName = p.value(name);
    if (!Port(p.value(framePort), &o.framePort) || !Port(p.value(propertyPort), &o.propertyPort))
        return Fail("a port is a number 1..65535");
    o.logFile = p.value(log);
    o.echo = !p.isSet(quiet);

    QByteArray xml;
    if (!ReadFile(p.value(protocol), &xml))
        return Fail("cannot read " + p.value(protocol));
    QString error;
    std::optional<GenericProtocol> generic = GenericProtocol::Parse(xml, p.value(protocol), &error);
    if (!generic)
        return Fail(error);
    QByteArray table;
    if (!ReadFile(p.value(mapping), &table))
        return Fail("cannot read " + p.value(mapping));
    QStringList errors;
    std::optional<MappingTable> map =
        MappingTable::Parse(QString::fromUtf8(table), p.value(mapping), generic->properties, &errors);
    if (!map) {
        for (const QString& e : errors)
            std::fprintf(stderr, "fglink: %s\n", qPrintable(e));
        return Fail(QStringLiteral("the mapping table is refused (%1 bad lines); nothing loaded").arg(errors.size()));
    }
    if (p.isSet(check)) {
        std::printf("%d rows, %d properties: good\n", static_cast<int>(map->Rows().size()),
                    static_cast<int>(generic->properties.size()));
        return 0;
    }

    FgLink link(o, std::move(*generic), std::move(*map));
    if (!link.Start(&error))
        return Fail(error);
    std::signal(SIGTERM, Quit);
    std::signal(SIGINT, Quit);
    if (const int ms = p.value(runFor).toInt(); ms > 0)
        QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
