#include "tools/mkgauges/SampleGauges.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/mkgauges/PfdLayout.h"
#include "tools/mkgauges/SampleGaugeParts.h"

using namespace SampleGaugeParts;

namespace {

// A square picture of `side` pixels, transparent, that `draw` paints white:
// antialiased, with no pen and a white brush to start with.
QImage WhitePicture(int side, const std::function<void(QPainter&)>& draw)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    draw(p);
    p.end();
    return image;
}

}  // namespace

QImage SampleGauges::NdArcMask()
{
    constexpr int kSide = 640;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Below 12.5 units under the middle (the gauge's edges at 20.75).
    p.fillRect(QRectF(0, (20.75 + 12.5) / 41.5 * kSide, kSide, kSide), Qt::black);
    p.end();
    return image;
}

QImage SampleGauges::BankPointer()
{
    constexpr int kSide = 128;
    return WhitePicture(kSide, [](QPainter& p) {
        QPolygonF triangle;
        triangle << QPointF(kSide / 2.0, 0) << QPointF(kSide, kSide) << QPointF(0, kSide);
        p.drawPolygon(triangle);
    });
}

QImage SampleGauges::NdCourseArrow(bool expanded)
{
    constexpr int kSide = 256;
    const NdCourse course = NdCourseLayout(expanded);
    const double length = course.to - course.from;
    // The picture's top is the arrow's tip; x across its width.
    const double head = kNdArrowHead / length * kSide, shaft = kNdLineWidth / kNdArrowWidth * kSide;
    return WhitePicture(kSide, [&](QPainter& p) {
        QPolygonF arrow;
        arrow << QPointF(kSide / 2.0, 0) << QPointF(kSide, head) << QPointF(0, head);
        p.drawPolygon(arrow);
        p.drawRect(QRectF((kSide - shaft) / 2, head - 1, shaft, kSide - head + 1));
    });
}

QImage SampleGauges::NdGlideslopePointer()
{
    constexpr int kSide = 256;
    return WhitePicture(kSide, [](QPainter& p) {
        QPolygonF diamond;
        diamond << QPointF(kSide / 2.0, 0) << QPointF(kSide, kSide / 2.0) << QPointF(kSide / 2.0, kSide)
                << QPointF(0, kSide / 2.0);
        p.drawPolygon(diamond);
    });
}

QImage SampleGauges::NdAircraftSymbol()
{
    constexpr int kSide = 256;
    // In units: the apex kNdAircraftLength above the base's middle; the
    // inner triangle is the outer one drawn in towards its incentre by the
    // line's width.
    const double w = kNdAircraftWidth, l = kNdAircraftLength;
    const double side = std::hypot(w / 2, l), inradius = w * l / 2 / (w / 2 + side);
    const QPointF incentre(0, inradius);
    const auto pixel = [&](QPointF u) { return QPointF((u.x() + w / 2) / w * kSide, (l - u.y()) / l * kSide); };
    const auto triangle = [&](double scale) {
        QPolygonF t;
        for (const QPointF& corner : {QPointF(0, l), QPointF(w / 2, 0), QPointF(-w / 2, 0)})
            t << pixel(incentre + (corner - incentre) * scale);
        return t;
    };
    return WhitePicture(kSide, [&](QPainter& p) {
        QPainterPath outline;
        outline.addPolygon(triangle(1));
        QPainterPath inside;
        inside.addPolygon(triangle(1 - kNdAircraftLine / inradius));
        p.drawPath(outline.subtracted(inside));
    });
}

QImage SampleGauges::NdWindArrow()
{
    constexpr int kSide = 256;
    const double head = 0.9 / kNdWindLength * kSide, shaft = 0.28 / kNdWindWidth * kSide;
    return WhitePicture(kSide, [&](QPainter& p) {
        QPolygonF arrow;
        arrow << QPointF(kSide / 2.0, 0) << QPointF(kSide, head) << QPointF(0, head);
        p.drawPolygon(arrow);
        p.drawRect(QRectF((kSide - shaft) / 2, head - 1, shaft, kSide - head + 1));
    });
}

QImage SampleGauges::NdDeviationDots()
{
    constexpr int kSide = 256;
    // Across the picture's width the quad's, along its height one unit.
    const double perUnit = kSide / kNdDotsWidth, rx = kNdDotSize / 2 * perUnit, ry = kNdDotSize / 2 * kSide;
    return WhitePicture(kSide, [&](QPainter& p) {
        for (int k : {-2, -1, 1, 2})
            p.drawEllipse(QPointF(kSide / 2.0 + k * kNdDot * perUnit, kSide / 2.0), rx, ry);
    });
}

QImage SampleGauges::NdBearingPointer(bool nav2, bool head)
{
    constexpr int kSide = 256;
    const double length = head ? kNdBearingHead : kNdBearingTail;
    // The picture's top is the pointer's outer end; x across its width.
    const double perUnitX = kSide / kNdBearingWidth, perUnitY = kSide / length;
    const double line = 0.28 * perUnitX, gap = 0.5 * perUnitX, headLength = 1.3 * perUnitY;
    const double mid = kSide / 2.0;
    const double shaftTop = head ? headLength * 0.75 : 0;
    return WhitePicture(kSide, [&](QPainter& p) {
        if (nav2) {
            p.drawRect(QRectF(mid - gap / 2 - line, shaftTop, line, kSide - shaftTop));
            p.drawRect(QRectF(mid + gap / 2, shaftTop, line, kSide - shaftTop));
        } else {
            p.drawRect(QRectF(mid - line / 2, shaftTop, line, kSide - shaftTop));
        }
        if (!head)
            return;
        QPolygonF arrow;
        arrow << QPointF(mid, 0) << QPointF(kSide, headLength) << QPointF(0, headLength);
        if (nav2) {
            // An open head: the outline of the arrow.
            QPen pen(Qt::white, line);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            const double in = line / 2;
            QPolygonF outline;
            outline << QPointF(mid, in * 2) << QPointF(kSide - in * 2, headLength - in)
                    << QPointF(in * 2, headLength - in);
            p.drawPolygon(outline);
        } else {
            p.drawPolygon(arrow);
        }
    });
}

bool SampleGauges::WritePictures(const QString& gbmp, QString* error)
{
    struct Picture {
        QString folder, file;
        QImage image;
    };
    std::vector<Picture> pictures = {{QStringLiteral("Boeing/PFD_A_LCD"), QStringLiteral("mask.png"), PfdMask()},
                                     {QStringLiteral("Boeing/PFD_A_LCD"), kBankPointerFile, BankPointer()}};
    for (const NdMode& mode : kNdModes) {
        const QString folder =
            QStringLiteral("Generic/ND_%1_%2").arg(QLatin1String(mode.mode), QLatin1String(mode.dispType));
        const bool expanded = QLatin1String(mode.dispType) == QLatin1String("EXP");
        if (expanded)
            pictures.push_back({folder, QStringLiteral("mask.png"), NdArcMask()});
        // The course pointer's pictures in the displays that show it.
        const QLatin1String shown(mode.mode);
        if (shown == QLatin1String("VOR") || shown == QLatin1String("APP")) {
            pictures.push_back({folder, kNdCourseFile, NdCourseArrow(expanded)});
            pictures.push_back({folder, kNdDotsFile, NdDeviationDots()});
            if (!expanded && shown == QLatin1String("VOR"))
                pictures.push_back({folder, kNdToFromFile, BankPointer()});
            if (shown == QLatin1String("APP"))
                pictures.push_back({folder, kNdGsFile, NdGlideslopePointer()});
        }
        if (shown != QLatin1String("PLAN")) {
            pictures.push_back({folder, kNdAircraftFile, NdAircraftSymbol()});
            pictures.push_back({folder, kNdWindFile, NdWindArrow()});
        }
        // The bearing pointers' pictures in the full rose's map and VOR
        // displays.
        if (!expanded && (shown == QLatin1String("VOR") || shown == QLatin1String("MAP")))
            for (const bool nav2 : {true, false})
                for (const bool head : {true, false})
                    pictures.push_back(
                        {folder,
                         nav2 ? (head ? kNdNav2HeadFile : kNdNav2TailFile) : (head ? kNdAdfHeadFile : kNdAdfTailFile),
                         NdBearingPointer(nav2, head)});
    }
    for (const Picture& picture : pictures) {
        const QString path = QDir(gbmp).filePath(picture.folder);
        if (!QDir().mkpath(path) || !picture.image.save(QDir(path).filePath(picture.file), "PNG")) {
            *error = path + "/" + picture.file + ": cannot write it";
            return false;
        }
    }
    return true;
}

QImage SampleGauges::PfdMask()
{
    using namespace PfdLayout;
    constexpr int kSide = 640;  // the renderer's size for a mask picture
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    const auto px = [](double x) { return (x + kHalf) / (2 * kHalf) * kSide; };
    const auto py = [](double y) { return (kHalf - y) / (2 * kHalf) * kSide; };
    const auto rect = [&](const Box& b) {
        return QRectF(QPointF(px(b.left), py(b.top)), QPointF(px(b.right), py(b.bottom)));
    };
    const double unit = kSide / (2 * kHalf);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The windows: clear, so the attitude, tapes and card show through.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(rect(kAttitudeWindow), 1.5 * unit, 1.5 * unit);
    p.drawRect(rect(kSpeedWindow));
    p.drawRect(rect(kAltitudeWindow));
    {
        QPainterPath card;
        card.addEllipse(QPointF(px(0), py(kRoseCentreY)), (kRoseRadius + 0.3) * unit, (kRoseRadius + 0.3) * unit);
        QPainterPath window;
        window.addRect(rect(kRoseWindow));
        p.drawPath(card.intersected(window));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPen border(Qt::white, 0.22 * unit);
    // The speed box with its pointer at the tape's marks, and the units'
    // window beside it; the altitude box pointing at the altitude marks.
    QPainterPath speed;
    speed.addRect(rect(kSpeedBox));
    speed.addRect(rect(kSpeedUnits));
    QPolygonF notch;
    notch << QPointF(px(kSpeedBox.right), py(0.6)) << QPointF(px(kSpeedBox.right + 0.6), py(0))
          << QPointF(px(kSpeedBox.right), py(-0.6));
    speed.addPolygon(notch);
    speed = speed.simplified();
    QPainterPath altitude;
    altitude.addRect(rect(kAltitudeBox));
    QPolygonF altitudeNotch;
    altitudeNotch << QPointF(px(kAltitudeBox.left), py(0.6)) << QPointF(px(kAltitudeBox.left - 0.6), py(0))
                  << QPointF(px(kAltitudeBox.left), py(-0.6));
    altitude.addPolygon(altitudeNotch);
    altitude = altitude.simplified();
    for (const QPainterPath* box : {&speed, &altitude}) {
        p.setPen(border);
        p.setBrush(Qt::black);
        p.drawPath(*box);
    }
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.drawRect(rect(kSpeedUnits).adjusted(0.11 * unit, 0.11 * unit, -0.11 * unit, -0.11 * unit));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The aircraft: a wing either side of the middle and a square in it.
    const QColor amber(255, 162, 64);
    p.setPen(QPen(Qt::black, 0.12 * unit));
    p.setBrush(amber);
    for (int side : {-1, 1}) {
        QPolygonF wing;
        wing << QPointF(px(side * 1.6), py(0.35)) << QPointF(px(side * 6.2), py(0.35))
             << QPointF(px(side * 6.2), py(-0.35)) << QPointF(px(side * 2.3), py(-0.35))
             << QPointF(px(side * 2.3), py(-1.5)) << QPointF(px(side * 1.6), py(-1.5));
        p.drawPolygon(wing);
    }
    p.drawRect(QRectF(QPointF(px(-0.4), py(0.4)), QPointF(px(0.4), py(-0.4))));
    // The heading index over the card and the vertical speed's marks.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double index = kRoseCentreY + kRoseRadius + 0.05;
    QPolygonF pointer;
    pointer << QPointF(px(-0.5), py(index + 0.9)) << QPointF(px(0.5), py(index + 0.9)) << QPointF(px(0), py(index));
    p.drawPolygon(pointer);
    // The vertical speed's marks where the needle's tip stands at level
    // flight and at 500, 1,000, 1,500, 2,000, 4,000 and 6,000 ft a minute
    // either way, each along the needle.
    p.setPen(QPen(Qt::white, 0.15 * unit));
    for (double fpm :
         {0.0, 500.0, 1000.0, 1500.0, 2000.0, 4000.0, 6000.0, -500.0, -1000.0, -1500.0, -2000.0, -4000.0, -6000.0}) {
        const double a = VsAngle(fpm), x = VsTipX(fpm), y = VsTipY(fpm);
        p.drawLine(QPointF(px(x), py(y)), QPointF(px(x + kVsMark * std::cos(a)), py(y - kVsMark * std::sin(a))));
    }
    p.end();
    return image;
}
