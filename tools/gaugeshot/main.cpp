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
#include <QApplication>
#include <QRegularExpression>
#include <cstdio>
#include "common/cli/ToolCommandLine.h"
#include "platform/app/GaugeFonts.h"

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

// The arguments as given, read before the application exists: --help and
// --version answer without a display.
QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

}  // namespace

int main(int argc, char** argv)
{
    ToolCommandLine line(QStringLiteral("gaugeshot"), QString::fromLatin1(kUsage),
                         {QStringLiteral("GAUGE.ini OUT.png")}, 0, 2);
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
    line.AddOptions({root, size, resolution, set, map, settle});
    line.Process(ArgumentsOf(argc, argv));
    const QStringList args = line.Arguments();
    if (args.size() != 2)
        line.Fail(QStringLiteral("wants a gauge file and a PNG file"));
    PinGaugeFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gaugeshot"));

    GaugeShotOptions options;
    options.gaugeFile = args[0];
    options.root = line.Value(root);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(line.Value(size));
    if (!m.hasMatch())
        line.Fail(QStringLiteral("--size wants WxH"));
    options.renderSize = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    if (line.IsSet(resolution))
        options.relativeResolution = line.Value(resolution).toFloat();
    options.values = line.Values(set);
    options.mapFile = line.Value(map);
    options.settle = line.IsSet(settle);

    QString error;
    QStringList warnings;
    const QImage frame = RenderGaugeFile(options, &error, &warnings);
    for (const QString& warning : warnings)
        std::fprintf(stderr, "gaugeshot: warning: %s\n", qPrintable(warning));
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
