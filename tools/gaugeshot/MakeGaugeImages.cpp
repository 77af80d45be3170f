// gaugeimages: draws the pictures that gauges share into a program folder:
//   GBmp/<family>/tic.png, ann.png        tic and band surfaces
//   GBmp/<family>/OM.png, mM.png, iM.png  the PFD's marker beacon lamps
//   GBmp/<family>/ASI_A_LCD/face.png, needle.png, frame.png   a sample dial
//   MBmp/line.png                         route line surface
//   MBmp/<family>/symbol.dat and its images   navigation map symbols
// Pure red is the transparent colour of every gauge picture.
//
//   gaugeimages PROGRAM_FOLDER [FAMILY]     (default family Generic)
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>
#include <utility>
#include "common/cli/ToolCommandLine.h"
#include "platform/app/GaugeFonts.h"

namespace {

const QColor kKey(255, 0, 0);

QImage Canvas(int w, int h, const QColor& fill = kKey)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

bool Save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "gaugeimages: cannot write %s\n", qPrintable(path));
    return false;
}

// The surface of tics and bands: white, so the element's colour shows, a
// little darker at the edges.
QImage Surface()
{
    QImage image = Canvas(16, 16, Qt::white);
    QPainter p(&image);
    p.setPen(QColor(200, 200, 200));
    p.drawRect(0, 0, 15, 15);
    return image;
}

QImage LineSurface()
{
    QImage image(32, 8, QImage::Format_ARGB32);
    for (int x = 0; x < 32; ++x) {
        const double across = std::fabs((x + 0.5) / 16.0 - 1.0);
        const int alpha = across < 0.6 ? 255 : static_cast<int>(255 * (1.0 - across) / 0.4);
        for (int y = 0; y < 8; ++y)
            image.setPixelColor(x, y, QColor(255, 255, 255, alpha));
    }
    return image;
}

QImage Face()
{
    QImage image = Canvas(256, 256);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QRadialGradient shade(QPointF(128, 100), 150);
    shade.setColorAt(0, QColor(60, 64, 70));
    shade.setColorAt(1, QColor(18, 20, 24));
    p.setBrush(shade);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(128, 128), 124, 124);
    return image;
}

QImage Frame()
{
    QImage image = Canvas(256, 256);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath ring;
    ring.addEllipse(QPointF(128, 128), 127, 127);
    ring.addEllipse(QPointF(128, 128), 100, 100);
    QLinearGradient metal(0, 0, 256, 256);
    metal.setColorAt(0, QColor(170, 170, 175));
    metal.setColorAt(1, QColor(60, 60, 66));
    p.fillPath(ring, metal);
    return image;
}

QImage Needle()
{
    QImage image = Canvas(128, 128);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPolygonF shape;
    shape << QPointF(64, 0) << QPointF(127, 40) << QPointF(88, 127) << QPointF(40, 127) << QPointF(0, 40);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawPolygon(shape);
    return image;
}

// A marker beacon lamp of the PFD: a ring in the beacon's colour with its
// letters, on the transparent red.
QImage Marker(const QString& letters, const QColor& colour)
{
    QImage image = Canvas(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour, 5));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(32, 32), 28, 28);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, letters);
    return image;
}

QImage Symbol(const QString& kind)
{
    QImage image = Canvas(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(Qt::NoBrush);
    const QPointF c(24, 24);
    if (kind == QLatin1String("VOR")) {
        QPolygonF hex;
        for (int i = 0; i < 6; ++i)
            hex << c + QPointF(18 * std::cos(i * M_PI / 3), 18 * std::sin(i * M_PI / 3));
        p.drawPolygon(hex);
        p.drawPoint(c);
    } else if (kind == QLatin1String("NDB")) {
        p.drawEllipse(c, 16, 16);
        p.drawEllipse(c, 6, 6);
    } else if (kind == QLatin1String("APT")) {
        p.drawEllipse(c, 14, 14);
        p.drawLine(QPointF(24, 2), QPointF(24, 10));
        p.drawLine(QPointF(24, 38), QPointF(24, 46));
        p.drawLine(QPointF(2, 24), QPointF(10, 24));
        p.drawLine(QPointF(38, 24), QPointF(46, 24));
    } else if (kind == QLatin1String("DME")) {
        p.drawRect(QRectF(8, 8, 32, 32));
    } else if (kind == QLatin1String("PRF")) {
        // A profile point (T/C, T/D): a small open circle, as an airliner's
        // ND marks it, clear of the track line through it.
        p.drawEllipse(c, 9, 9);
    } else if (kind == QLatin1String("RWY")) {
        // A runway: its outline, stretched along the runway by the map.
        p.drawRect(QRectF(17, 2, 14, 44));
    } else {
        // A fix or waypoint: a four-pointed star, as an airliner's ND draws
        // it (a triangle reads as a station).
        QPolygonF star;
        for (int i = 0; i < 8; ++i) {
            const double r = i % 2 == 0 ? 20 : 5;
            const double a = i * M_PI / 4;
            star << c + QPointF(r * std::sin(a), -r * std::cos(a));
        }
        p.drawPolygon(star);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    ToolCommandLine line(QStringLiteral("gaugeimages"),
                         QStringLiteral("Draws the sample gauge and map pictures into PROGRAM_FOLDER's GBmp and MBmp "
                                        "folders (FAMILY: the pictures' family, default Generic)."),
                         {QStringLiteral("PROGRAM_FOLDER [FAMILY]")}, 1, 2);
    // Read before the application exists: --help and --version answer
    // without a display.
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    line.Process(given);
    PinGaugeFonts();
    QGuiApplication app(argc, argv);
    const QStringList args = QStringList{app.arguments().first()} + line.Arguments();
    const QDir root(args[1]);
    const QString family = args.size() > 2 ? args[2] : QStringLiteral("Generic");
    const QString gauges = root.filePath(QStringLiteral("GBmp/") + family);
    const QString map = root.filePath(QStringLiteral("MBmp/") + family);
    bool ok = Save(Surface(), gauges + QStringLiteral("/tic.png")) &&
              Save(Surface(), gauges + QStringLiteral("/ann.png")) &&
              Save(Marker(QStringLiteral("OM"), QColor(0, 160, 255)), gauges + QStringLiteral("/OM.png")) &&
              Save(Marker(QStringLiteral("MM"), QColor(255, 176, 0)), gauges + QStringLiteral("/mM.png")) &&
              Save(Marker(QStringLiteral("IM"), Qt::white), gauges + QStringLiteral("/iM.png")) &&
              Save(Face(), gauges + QStringLiteral("/ASI_A_LCD/face.png")) &&
              Save(Frame(), gauges + QStringLiteral("/ASI_A_LCD/frame.png")) &&
              Save(Needle(), gauges + QStringLiteral("/ASI_A_LCD/needle.png")) &&
              Save(LineSurface(), root.filePath(QStringLiteral("MBmp/line.png")));
    QString table = QStringLiteral("NavType, Image\r\n");
    for (const QString& kind :
         {QStringLiteral("VOR"), QStringLiteral("NDB"), QStringLiteral("APT"), QStringLiteral("DME"),
          QStringLiteral("FIX"), QStringLiteral("PRF"), QStringLiteral("RWY")}) {
        const QString file = kind.toLower() + QStringLiteral(".png");
        ok = ok && Save(Symbol(kind), map + QLatin1Char('/') + file);
        table += kind + QStringLiteral(", ") + file + QStringLiteral("\r\n");
    }
    // The other kinds the ND's map hands its control share these pictures:
    // fixes and plan waypoints, and the stations the AIRAC import names by
    // their pair of types.
    const std::pair<const char*, const char*> shared[] = {
        {"INT", "fix.png"}, {"WPT", "fix.png"}, {"VOR-DME", "vor.png"}, {"DME-ILS", "dme.png"}};
    for (const auto& [kind, file] : shared)
        table += QLatin1String(kind) + QStringLiteral(", ") + QLatin1String(file) + QStringLiteral("\r\n");
    QFile dat(map + QStringLiteral("/symbol.dat"));
    if (!dat.open(QIODevice::WriteOnly) || dat.write(table.toLatin1()) < 0) {
        std::fprintf(stderr, "gaugeimages: cannot write %s\n", qPrintable(dat.fileName()));
        return 1;
    }
    return ok ? 0 : 1;
}
