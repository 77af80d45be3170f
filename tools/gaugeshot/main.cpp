// gaugeshot: draws a gauge definition file as the 3D gauge control shows it
// and saves the frame as a PNG.
//
//   gaugeshot [options] GAUGE.ini OUT.png
//     --root DIR      program folder with the GBmp and MBmp pictures
//                     (default: the nearest folder above the file with GBmp)
//     --size WxH      render size in pixels (default 200x200); the PNG is
//                     RelativeResolution times larger
//     --resolution R  RelativeResolution (default: the file's, else 2)
//     --set K<n>=V    a value: Needle0=120, Bug1=35, Tic0=10, Annular2=50
//     --map FILE      a navigation map overlay (see GaugeShot.h)
//     --settle        updates until smoothed needles reach their values
//
// Warnings (a name refused, a picture dropped, a needle short of its value)
// go to standard error; the exit status tells a clean picture from one
// drawn with warnings (see kUsage). Needs OpenGL: on a machine without a
// display run it under xvfb-run -a.
#include "platform/app/GaugeFonts.h"
#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <cstdio>

#include "tridomo/control/GaugeShot.h"

namespace {

enum ExitStatus {
    kDrawn = 0,
    kFailed = 1,
    kUsageError = 2,
    kDrawnWithWarnings = 3,
};

const char* const kUsage =
    "Renders a gauge definition file to a PNG.\n"
    "\n"
    "Exit status:\n"
    "  0  the picture was written and shows the file as it asks\n"
    "  1  no picture: the file or a map cannot be read, OpenGL is missing, the PNG cannot be written\n"
    "  2  wrong options or arguments\n"
    "  3  the picture was written with warnings (printed on standard error): a name refused,\n"
    "     a picture dropped, a smoothed needle short of its value";

[[noreturn]] void UsageError(const QCommandLineParser& parser, const QString& why) {
    std::fprintf(stderr, "gaugeshot: %s\n\n%s", qPrintable(why), qPrintable(parser.helpText()));
    std::exit(kUsageError);
}

}  // namespace

int main(int argc, char** argv) {
    PinGaugeFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gaugeshot"));
    QApplication::setApplicationVersion(QStringLiteral(KX_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kUsage));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Program folder of the pictures."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Render size WxH."), QStringLiteral("WxH"),
                                  QStringLiteral("200x200"));
    const QCommandLineOption resolution(QStringLiteral("resolution"), QStringLiteral("RelativeResolution."),
                                        QStringLiteral("R"));
    const QCommandLineOption set(QStringLiteral("set"), QStringLiteral("A value, e.g. Needle0=120."),
                                 QStringLiteral("K<n>=V"));
    const QCommandLineOption map(QStringLiteral("map"), QStringLiteral("Map overlay file."), QStringLiteral("FILE"));
    const QCommandLineOption settle(QStringLiteral("settle"),
                                    QStringLiteral("Update until smoothed needles reach their values."));
    parser.addOptions({root, size, resolution, set, map, settle});
    parser.addPositionalArgument(QStringLiteral("gauge"), QStringLiteral("Gauge definition file (.ini)."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file to write."));
    // parse, not process: a wrong option is answered with the usage and
    // status 2, like a missing argument.
    if (!parser.parse(QCoreApplication::arguments())) UsageError(parser, parser.errorText());
    // Parsed cleanly: this only answers --help, --help-all and --version.
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) UsageError(parser, QStringLiteral("wants a gauge file and a PNG file"));

    GaugeShotOptions options;
    options.gaugeFile = args[0];
    options.root = parser.value(root);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(parser.value(size));
    if (!m.hasMatch()) UsageError(parser, QStringLiteral("--size wants WxH"));
    options.renderSize = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    if (parser.isSet(resolution)) options.relativeResolution = parser.value(resolution).toFloat();
    options.values = parser.values(set);
    options.mapFile = parser.value(map);
    options.settle = parser.isSet(settle);

    QString error;
    QStringList warnings;
    const QImage frame = RenderGaugeFile(options, &error, &warnings);
    for (const QString& warning : warnings) std::fprintf(stderr, "gaugeshot: warning: %s\n", qPrintable(warning));
    if (frame.isNull()) {
        std::fprintf(stderr, "gaugeshot: %s\n", qPrintable(error));
        return kFailed;
    }
    if (!frame.save(args[1], "PNG")) {
        std::fprintf(stderr, "gaugeshot: cannot write %s\n", qPrintable(args[1]));
        return kFailed;
    }
    return warnings.isEmpty() ? kDrawn : kDrawnWithWarnings;
}
