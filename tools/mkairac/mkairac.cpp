// mkairac import [--accept-smaller] DATA_FOLDER DATABASE: imports the AIRAC
//   files of DATA_FOLDER into DATABASE with the client's own import (the
//   database's World rows are kept; a missing database starts with an empty
//   World). A set in which a table loses more than half its rows against
//   DATABASE is refused unless --accept-smaller says it is meant.
// mkairac generate SEED FOLDER WORLD.sql: writes a seeded world-sized AIRAC
//   set into FOLDER and its World rows as SQL into WORLD.sql.
#include <QCoreApplication>
#include <cstdio>
#include "common/cli/ToolCommandLine.h"
#include "common/navdb/AiracImport.h"
#include "tools/mkairac/AiracGenerator.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine line(QStringLiteral("mkairac"),
                         QStringLiteral("Imports an AIRAC folder into a navigation database with the client's own "
                                        "import, or writes a seeded world-sized AIRAC set."),
                         {QStringLiteral("import [--accept-smaller] DATA_FOLDER DATABASE"),
                          QStringLiteral("generate SEED FOLDER WORLD.sql")},
                         3, 4);
    const QCommandLineOption acceptSmaller(QStringLiteral("accept-smaller"),
                                           QStringLiteral("Import a set in which a table loses more than half its "
                                                          "rows against the database in use."));
    line.AddOption(acceptSmaller);
    line.Process(QCoreApplication::arguments());
    const QStringList args = QStringList{QCoreApplication::arguments().first()} + line.Arguments();
    if (args.size() == 4 && args[1] == QLatin1String("import")) {
        AiracImport import(args[3]);
        import.SetAcceptSmaller(line.IsSet(acceptSmaller));
        import.SetStatus([](const QString& text) { std::printf("%s\n", qPrintable(text));
    });
    const AiracImport::Result result = import.Run(args[2]);
    for (const AiracError& e : result.Skipped)
        std::fprintf(stderr, "%s line %d: %s\n", qPrintable(e.File), e.Line, qPrintable(e.Message));
    // The counts are those of an imported set only: after a failure the
    // database is as it was, and the reason is what counts.
    if (!result.Ok) {
        std::fprintf(stderr, "mkairac: import failed, the database is unchanged: %s%s\n", qPrintable(result.Error),
                     result.Shrunk ? "; --accept-smaller imports it as it is" : "");
        return 1;
    }
    std::printf("%d navaids, %d airports, %d runways, %d fixes, %d airway points\n", result.Navaids, result.Airports,
                result.Runways, result.Fixes, result.Routes);
    return 0;
}
if (args.size() == 5 && args[1] == QLatin1String("generate")) {
    bool ok = false;
    const uint32_t seed = args[2].toUInt(&ok);
    QString error;
    if (!ok || !AiracGenerator::Write(args[3], args[4], seed, AiracSetSize{}, &error)) {
        std::fprintf(stderr, "mkairac: %s\n", ok ? qPrintable(error) : "the seed must be a whole number");
        return 1;
    }
    return 0;
}
line.Fail(args[1] == QLatin1String("import") || args[1] == QLatin1String("generate")
              ? "wrong number of arguments for " + args[1]
              : "unknown command '" + args[1] + "'");
}
