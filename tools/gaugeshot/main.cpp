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
//
// Needs OpenGL: on a machine without a display run it under xvfb-run -a.
#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <cstdio>

#include "tridomo/control/GaugeShot.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a gauge definition file to a PNG."));
    parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Program folder of the pictures."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Render size WxH."), QStringLiteral("WxH"),
                                  QStringLiteral("200x200"));
    const QCommandLineOption resolution(QStringLiteral("resolution"), QStringLiteral("RelativeResolution."),
                                        QStringLiteral("R"));
    const QCommandLineOption set(QStringLiteral("set"), QStringLiteral("A value, e.g. Needle0=120."),
                                 QStringLiteral("K<n>=V"));
    const QCommandLineOption map(QStringLiteral("map"), QStringLiteral("Map overlay file."), QStringLiteral("FILE"));
    parser.addOptions({root, size, resolution, set, map});
    parser.addPositionalArgument(QStringLiteral("gauge"), QStringLiteral("Gauge definition file (.ini)."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file to write."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) parser.showHelp(2);

    GaugeShotOptions options;
    options.gaugeFile = args[0];
    options.root = parser.value(root);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(parser.value(size));
    if (!m.hasMatch()) {
        std::fprintf(stderr, "gaugeshot: --size wants WxH\n");
        return 2;
    }
    options.renderSize = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    if (parser.isSet(resolution)) options.relativeResolution = parser.value(resolution).toFloat();
    options.values = parser.values(set);
    options.mapFile = parser.value(map);

    QString error;
    const QImage frame = RenderGaugeFile(options, &error);
    if (frame.isNull()) {
        std::fprintf(stderr, "gaugeshot: %s\n", qPrintable(error));
        return 1;
    }
    if (!frame.save(args[1], "PNG")) {
        std::fprintf(stderr, "gaugeshot: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
