// The Default cockpit's ND map as a pilot reads it, from its pictures: a fix
// straight ahead at the selected range stands on the compass rose (the arc of
// the expanded displays, the rose of the centred ones), one at half the range
// halfway out, in every mode and range; a range picked in the record draws
// the map of that range.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "client/display/NdShareReader.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"
#include "common/navdb/MemoryNavMapSource.h"
#include "common/navdb/NavRecordset.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

using F = Link::RecordField;

// The ND's picture in gauge units: 41.5 across, the middle at 0, y up.
constexpr double kNdHalf = 20.75;
constexpr double kLat = 50, kLon = 4;

// Where a display's rose stands: its middle (the aircraft) and radius.
struct Rose {
    const char* mode;
    double middleY, radius;
};
const Rose kRoses[] = {{"3", -20, 22}, {"6", 0, 17}};

// The box round the pixels that differ between two pictures, in gauge units
// (41.5 across, the middle at 0, y up); empty when none differ.
QRectF InkBetween(const QImage& with, const QImage& without)
{
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    const double w = with.width(), h = with.height();
    for (int py = 0; py < with.height(); ++py)
        for (int px = 0; px < with.width(); ++px)
            if (std::abs(qGray(with.pixel(px, py)) - qGray(without.pixel(px, py))) > 48) {
                const double x = (px + 0.5) / w * 2 * kNdHalf - kNdHalf;
                const double y = kNdHalf - (py + 0.5) / h * 2 * kNdHalf;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    return left > right ? QRectF() : QRectF(QPointF(left, bottom), QPointF(right, top));
}

// What an element adds to a gauge's picture: the picture with it and the box
// of the pixels it adds. `show(false)` hides it for the picture without it,
// `show(true)` puts it back as it was.
struct Ink {
    QImage with, without;
    QRectF box;
};

Ink InkOf(UserTridomo* gauge, const std::function<void(bool)>& show)
{
    const auto frame = [gauge] {
        gauge->Render();
        return gauge->FrameImage().convertToFormat(QImage::Format_RGB32);
    };
    Ink ink;
    ink.with = frame();
    show(false);
    ink.without = frame();
    show(true);
    ink.box = InkBetween(ink.with, ink.without);
    return ink;
}

class SampleNdMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        CopyTree(DataPath(QStringLiteral("Vantrel/Cockpits/Default")), home.File("Cockpits/Default"));
        for (const char* folder : {"GBmp", "MBmp", "txt"})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        UseCockpit(home.Path(), QStringLiteral("Default"));
        // Loaded: the map is rebuilt only when something asks for it.
        Globals().MainWindowLoaded = true;
        host.connected = true;
        panel = std::make_unique<frmPanel>(&host);
        panel->NdMap().SetSource(&nav);
    }
    // Fixes straight ahead (north, the aircraft heading north) at the given
    // distances in nautical miles, named F0, F1, ...
    void FixesAhead(const std::vector<double>& miles)
    {
        QVector<QVector<QVariant>> rows;
        for (size_t i = 0; i < miles.size(); ++i)
            rows.push_back({QStringLiteral("F%1").arg(i), QStringLiteral("INT"), kLat + miles[i] / 60, kLon, 0});
        nav.NavTables["Fixes"] = NavRecordset::FromRows({"id", "Type", "Lat", "Lon", "range"}, rows);
    }
    void Fly(int range)
    {
        const QString record = RecordBuilder(2)
                                   .Set(F::BatterySwitch, 1)
                                   .Set(F::IndicatedAirspeed, 250)
                                   .Set(F::Heading, 0)
                                   .Set(F::Latitude, kLat)
                                   .Set(F::Longitude, kLon)
                                   .Set(F::SwitchState3, range)
                                   .Set(F::SwitchState13, 1)  // waypoints shown
                                   .Text();
        for (int pass = 0; pass < 6; ++pass)
            panel->StartPanel(record);
    }
    // The middle of the box round the ink that map symbol `id` adds to the
    // picture (a triangle's middle, not its centroid), in gauge units; NaN
    // when it adds none.
    QPointF SymbolInk(const QString& id)
    {
        UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
        for (int16_t i = 0; i < nd->MapLabels(); ++i) {
            nd->SetMapLabelID(i);
            if (nd->MapLabel().trimmed() != id)
                continue;
            nd->SetSymbolID(i);
            if (!nd->SymbolOn())
                break;
            const QRectF ink = InkOf(nd, [nd](bool on) { nd->SetSymbolOn(on); }).box;
            if (!ink.isEmpty())
                return ink.center();
            break;
        }
        return {std::nan(""), std::nan("")};
    }

    TempFolder home;
    ScopedScriptedDialogs dialogs;
    PanelTestHost host;
    MemoryNavMapSource nav;
    std::unique_ptr<frmPanel> panel;
};

TEST_F(SampleNdMap, AFixAtTheSelectedRangeStandsOnTheRoseAndOneAtHalfRangeHalfwayOut)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    for (const Rose& rose : kRoses) {
        panel->SwitchMode(QLatin1String(rose.mode));
        for (const int range : {5, 10, 20, 40}) {
            SCOPED_TRACE(QStringLiteral("ND%1, range %2").arg(QLatin1String(rose.mode)).arg(range).toStdString());
            FixesAhead({range / 2.0, range * 0.9});
            Fly(range);
            QStringList faults;
            if (qEnvironmentVariableIsSet("KX_SHOTS"))
                panel->Gauge3D(QStringLiteral("ND"))
                    ->FrameImage()
                    .save(QDir(qEnvironmentVariable("KX_SHOTS"))
                              .filePath(QStringLiteral("ND%1-map-%2.png").arg(QLatin1String(rose.mode)).arg(range)));
            for (const auto& [id, miles] : {std::pair{"F0", range / 2.0}, std::pair{"F1", range * 0.9}}) {
                const QPointF p = SymbolInk(QLatin1String(id));
                if (std::isnan(p.y())) {
                    faults << QStringLiteral("%1 (%2 NM ahead) not drawn").arg(QLatin1String(id)).arg(miles);
                    continue;
                }
                const double want = rose.middleY + rose.radius * miles / range;
                // Half a unit is about five pixels of the 400-pixel display.
                if (std::fabs(p.y() - want) > 0.5 || std::fabs(p.x()) > 0.5)
                    faults << QStringLiteral("%1 NM ahead drawn at %2 NM (y %3, the range's %4 at %5 units)")
                                  .arg(miles)
                                  .arg((p.y() - rose.middleY) / rose.radius * range, 0, 'f', 1)
                                  .arg(p.y(), 0, 'f', 2)
                                  .arg(want, 0, 'f', 2)
                                  .arg(rose.radius);
            }
            // The range figures stand by the rose (outside the arc, between
            // the full rose's figures and its marks), the
            // half-range figures halfway out.
            UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
            for (const auto& [caption, from, to] : {std::tuple{32, 0.8, 1.2}, std::tuple{28, 0.4, 0.6}}) {
                nd->SetCaptionID(static_cast<int16_t>(caption));
                const QString text = nd->Caption();
                const QRectF ink = InkOf(nd, [nd, &text](bool on) { nd->SetCaption(on ? text : QString()); }).box;
                const double out = std::hypot(ink.center().x(), ink.center().y() - rose.middleY) / rose.radius;
                if (ink.isEmpty() || out < from || out > to)
                    faults << QStringLiteral("the range figure \"%1\" at %2 of the rose's radius")
                                  .arg(text)
                                  .arg(out, 0, 'f', 2);
            }
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

// The map prints over none of the display's texts and stays inside its
// rose, as an airliner's keeps its data fields, heading box and range
// figures clear and ends its map at the compass: with fixes (each with its
// name) every two units across the whole display and a route crossing it
// along every row and both diagonals, no pixel of the map's ink lies inside
// a shown text's ink or beyond the rose, and no name's on the rose's
// figures, in every map display and range.
TEST_F(SampleNdMap, TheMapPrintsOverNoFixedTextAndStaysInsideItsRose)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    for (const Rose& rose : kRoses) {
        panel->SwitchMode(QLatin1String(rose.mode));
        for (const int range : {5, 10, 20, 40}) {
            SCOPED_TRACE(QStringLiteral("ND%1, range %2").arg(QLatin1String(rose.mode)).arg(range).toStdString());
            // The fixes in gauge units off the aircraft's place, north up.
            const double perMile = rose.radius / range;
            QVector<QVector<QVariant>> rows;
            for (int gx = -10; gx <= 10; ++gx)
                for (int gy = -10; gy <= 10; ++gy) {
                    const double east = 2 * gx / perMile, north = (2 * gy - rose.middleY) / perMile;
                    const double lat = kLat + north / 60;
                    rows.push_back({QStringLiteral("N%1").arg((gx + 10) * 21 + gy + 10, 4, 10, QLatin1Char('0')),
                                    QStringLiteral("INT"), lat, kLon + east / 60 / std::cos(lat * M_PI / 180), 0});
                }
            nav.NavTables["Fixes"] = NavRecordset::FromRows({"id", "Type", "Lat", "Lon", "range"}, rows);
            Fly(range);
            // The route in map units (gauge units off the aircraft's place):
            // a leg along every unit's row, and the two diagonals.
            std::vector<float> x1, y1, x2, y2, course;
            const auto leg = [&](double ax, double ay, double bx, double by) {
                x1.push_back(static_cast<float>(ax));
                y1.push_back(static_cast<float>(ay - rose.middleY));
                x2.push_back(static_cast<float>(bx));
                y2.push_back(static_cast<float>(by - rose.middleY));
                course.push_back(static_cast<float>(std::atan2(bx - ax, by - ay) * 180 / M_PI));
            };
            for (double y = -20.5; y <= 20.5; y += 1)
                leg(-21, y, 21, y);
            leg(-21, -21, 21, 21);
            leg(-21, 21, 21, -21);
            const size_t n = x1.size();
            const std::vector<int16_t> opacity(n, 255), multi(n, 0);
            const std::vector<int32_t> colour(n, 0xFF00FF);
            const std::vector<QString> ids(n);
            const std::unique_ptr<bool[]> valid(new bool[n]);
            std::fill(valid.get(), valid.get() + n, true);
            nd->SetLines_6(x1, y1, x2, y2, course, opacity, colour, ids, multi, std::span<const bool>(valid.get(), n));
            nd->SetMapTransformationXYR(0, 0, 0);
            // The map on and off, as it was shown.
            std::vector<bool> symbols, labels;
            for (int16_t i = 0; i < nd->Symbols(); ++i) {
                nd->SetSymbolID(i);
                symbols.push_back(nd->SymbolOn());
            }
            for (int16_t i = 0; i < nd->MapLabels(); ++i) {
                nd->SetMapLabelID(i);
                labels.push_back(nd->MapLabelOn());
            }
            ASSERT_GT(std::count(symbols.begin(), symbols.end(), true), 20) << "the fixes not on the map";
            const auto showMap = [&](bool on) {
                for (int16_t i = 0; i < nd->Symbols(); ++i) {
                    nd->SetSymbolID(i);
                    nd->SetSymbolOn(on && symbols[static_cast<size_t>(i)]);
                }
                for (int16_t i = 0; i < nd->MapLabels(); ++i) {
                    nd->SetMapLabelID(i);
                    nd->SetMapLabelOn(on && labels[static_cast<size_t>(i)]);
                }
                for (int16_t i = 0; i < nd->Lines(); ++i) {
                    nd->SetLineID(i);
                    nd->SetLineOn(on);
                }
            };
            const Ink map = InkOf(nd, showMap);
            ASSERT_FALSE(map.box.isEmpty()) << "no map drawn";
            if (qEnvironmentVariableIsSet("KX_SHOTS"))
                map.with.save(
                    QDir(qEnvironmentVariable("KX_SHOTS"))
                        .filePath(QStringLiteral("ND%1-texts-%2.png").arg(QLatin1String(rose.mode)).arg(range)));
            QStringList faults;
            const double perPixel = 2 * kNdHalf / map.with.width();
            // Nothing of the map beyond its rose but the outer half of a
            // symbol standing on it (4.42 units high).
            int outside = 0;
            for (int py = 0; py < map.with.height(); ++py)
                for (int px = 0; px < map.with.width(); ++px) {
                    const double x = (px + 0.5) * perPixel - kNdHalf, y = kNdHalf - (py + 0.5) * perPixel;
                    if (std::hypot(x, y - rose.middleY) > rose.radius + 2.5 &&
                        std::abs(qGray(map.with.pixel(px, py)) - qGray(map.without.pixel(px, py))) > 48)
                        ++outside;
                }
            if (outside > 0)
                faults << QStringLiteral("%1 pixels of the map beyond the rose").arg(outside);
            // No name on a figure of the rose (ring 2's): the names' ink
            // against the figures'.
            const Ink names = InkOf(nd, [&](bool on) {
                for (int16_t i = 0; i < nd->MapLabels(); ++i) {
                    nd->SetMapLabelID(i);
                    nd->SetMapLabelOn(on && labels[static_cast<size_t>(i)]);
                }
            });
            // The figures' own ink, with the map off.
            showMap(false);
            const Ink figures = InkOf(nd, [nd](bool on) {
                nd->SetTicID(2);
                nd->SetTicLabel(on);
            });
            int onFigures = 0;
            for (int py = 0; py < map.with.height(); ++py)
                for (int px = 0; px < map.with.width(); ++px)
                    if (std::abs(qGray(names.with.pixel(px, py)) - qGray(names.without.pixel(px, py))) > 48 &&
                        std::abs(qGray(figures.with.pixel(px, py)) - qGray(figures.without.pixel(px, py))) > 48)
                        ++onFigures;
            if (onFigures > 0)
                faults << QStringLiteral("%1 pixels of the map's names on the rose's figures").arg(onFigures);
            // Each shown text's ink, with the map off.
            showMap(false);
            for (int16_t c = 0; c < nd->Captions(); ++c) {
                nd->SetCaptionID(c);
                const QString text = nd->Caption();
                if (!nd->CaptionOn() || text.trimmed().isEmpty())
                    continue;
                const QRectF box = InkOf(nd, [nd, c, &text](bool on) {
                                       nd->SetCaptionID(c);
                                       nd->SetCaption(on ? text : QString());
                                   }).box;
                if (box.isEmpty())
                    continue;
                int inked = 0;
                for (int py = 0; py < map.with.height(); ++py)
                    for (int px = 0; px < map.with.width(); ++px) {
                        const QPointF at((px + 0.5) * perPixel - kNdHalf, kNdHalf - (py + 0.5) * perPixel);
                        if (box.contains(at) &&
                            std::abs(qGray(map.with.pixel(px, py)) - qGray(map.without.pixel(px, py))) > 48)
                            ++inked;
                    }
                if (inked > 0)
                    faults << QStringLiteral("%1 pixels of the map on caption %2 \"%3\"").arg(inked).arg(c).arg(text);
            }
            showMap(true);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

// The range figures never read as one number with the rose's figures: at
// every heading no figure of the rose (ring 2's) stands on a range figure's
// line within 2.5 units of it (about three figures' width) or on it, in the
// map displays and the plan.
TEST_F(SampleNdMap, TheRangeFiguresStandOffTheRosesFigures)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    constexpr double kGap = 2.5;
    for (const char* mode : {"3", "6", "7"}) {
        panel->SwitchMode(QLatin1String(mode));
        FixesAhead({});
        Fly(10);
        // The range figures' ink, which stands still as the rose turns.
        std::vector<std::pair<QString, QRectF>> figures;
        for (const int16_t c : {28, 29, 32, 33}) {
            nd->SetCaptionID(c);
            const QString text = nd->Caption();
            if (!nd->CaptionOn() || text.trimmed().isEmpty())
                continue;
            const QRectF box = InkOf(nd, [nd, c, &text](bool on) {
                                   nd->SetCaptionID(c);
                                   nd->SetCaption(on ? text : QString());
                               }).box;
            ASSERT_FALSE(box.isEmpty()) << "range figure " << c << " not drawn";
            figures.emplace_back(text, box);
        }
        ASSERT_GE(figures.size(), 2u);
        const bool plan = QLatin1String(mode) == QLatin1String("7");
        QStringList faults;
        for (int heading = 0; heading < 360; heading += plan ? 360 : 5) {
            for (int16_t t : {0, 1, 2}) {
                nd->SetTicID(t);
                nd->SetTicValue(plan ? 0 : -heading);
            }
            nd->SetTicID(2);
            const Ink rose = InkOf(nd, [nd](bool on) {
                nd->SetTicID(2);
                nd->SetTicLabel(on);
            });
            ASSERT_FALSE(rose.box.isEmpty()) << "no rose figures";
            const double perPixel = 2 * kNdHalf / rose.with.width();
            for (const auto& [text, box] : figures) {
                const QRectF beside = box.adjusted(-kGap, 0, kGap, 0);
                int inked = 0;
                for (int py = 0; py < rose.with.height(); ++py)
                    for (int px = 0; px < rose.with.width(); ++px) {
                        const QPointF at((px + 0.5) * perPixel - kNdHalf, kNdHalf - (py + 0.5) * perPixel);
                        if (beside.contains(at) &&
                            std::abs(qGray(rose.with.pixel(px, py)) - qGray(rose.without.pixel(px, py))) > 48)
                            ++inked;
                    }
                if (inked > 0) {
                    faults << QStringLiteral("ND%1 heading %2: a rose figure beside the range figure \"%3\"")
                                  .arg(QLatin1String(mode))
                                  .arg(heading)
                                  .arg(text);
                    if (qEnvironmentVariableIsSet("KX_SHOTS"))
                        rose.with.save(QDir(qEnvironmentVariable("KX_SHOTS"))
                                           .filePath(QStringLiteral("ND%1-beside-%2.png").arg(mode).arg(heading)));
                }
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

// The glass displays on the screen are the ones just drawn, right after a
// mode switch too: at each switch, with the aircraft somewhere else, the
// very next pass's picture of the PFD and the ND on the window is the frame
// that pass drew (not one a switch before).
TEST_F(SampleNdMap, AfterAModeSwitchTheWindowShowsTheGlassDisplaysJustDrawn)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    panel->show();
    UserTridomo* pfd = panel->Gauge3D(QStringLiteral("PFD"));
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    ASSERT_NE(pfd, nullptr);
    ASSERT_NE(nd, nullptr);
    const auto pass = [this](int altitude, int heading, int range) {
        panel->StartPanel(RecordBuilder(2)
                              .Set(F::BatterySwitch, 1)
                              .Set(F::IndicatedAirspeed, 250)
                              .Set(F::Altitude, altitude)
                              .Set(F::Heading, heading)
                              .Set(F::Latitude, kLat)
                              .Set(F::Longitude, kLon)
                              .Set(F::SwitchState3, range)
                              .Text());
    };
    // The gauge as the window shows it, and its frame made as small.
    const auto shown = [](UserTridomo* g) { return g->Pic1()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto drawn = [](UserTridomo* g) {
        return g->FrameImage()
            .scaled(g->Pic1()->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto meanDifference = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return 255.0;
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        return sum / (a.width() * a.height());
    };
    FixesAhead({});
    int altitude = 9614, heading = 0;
    for (const char* mode : {"2", "5", "3", "6", "1", "4", "7", "2"}) {
        SCOPED_TRACE(QStringLiteral("to ND%1").arg(QLatin1String(mode)).toStdString());
        for (int k = 0; k < 4; ++k)
            pass(altitude, heading, 10);
        QCoreApplication::processEvents();
        const QImage pfdBefore = shown(pfd);
        panel->SwitchMode(QLatin1String(mode));
        altitude += 700;
        heading = (heading + 40) % 360;
        pass(altitude, heading, 20);
        QCoreApplication::processEvents();
        for (UserTridomo* g : {pfd, nd}) {
            const QImage onWindow = shown(g), frame = drawn(g);
            EXPECT_LT(meanDifference(onWindow, frame), 3) << g->objectName().toStdString() << " not the frame drawn";
        }
        EXPECT_GT(meanDifference(shown(pfd), pfdBefore), 0.5) << "the PFD as before the switch";
    }
}

// The map's aircraft symbol is a triangle standing on the aircraft's place
// and narrowing up along its heading, as an airliner's ND draws it, not a
// white bar: about two units wide at its foot, its top a point.
TEST_F(SampleNdMap, TheAircraftSymbolIsATriangleOnTheAircraftsPlace)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    for (const Rose& rose : kRoses) {
        SCOPED_TRACE(QStringLiteral("ND%1").arg(QLatin1String(rose.mode)).toStdString());
        panel->SwitchMode(QLatin1String(rose.mode));
        FixesAhead({});
        Fly(10);
        // The needles that start at the aircraft's place off: the track
        // line (2) and the wind's (6).
        for (int16_t n : {2, 6}) {
            nd->SetNeedleID(n);
            nd->SetNeedleOn(false);
        }
        nd->SetNeedleID(3);
        ASSERT_TRUE(nd->NeedleOn());
        const Ink symbol = InkOf(nd, [nd](bool on) { nd->SetNeedleOn(on); });
        if (qEnvironmentVariableIsSet("KX_SHOTS"))
            symbol.with.save(
                QDir(qEnvironmentVariable("KX_SHOTS")).filePath(QStringLiteral("ND%1-aircraft.png").arg(rose.mode)));
        const QImage &with = symbol.with, &without = symbol.without;
        const QRectF ink = symbol.box;
        ASSERT_FALSE(ink.isEmpty()) << "no aircraft symbol";
        // QRectF's top is the lowest y here.
        EXPECT_NEAR(ink.top(), rose.middleY, 0.3) << "the symbol's foot";
        EXPECT_NEAR(ink.center().x(), 0, 0.3);
        EXPECT_GT(ink.width(), 1.5) << "units wide";
        EXPECT_GT(ink.height(), 2) << "units tall";
        // Its ink across, in pixels, in the lowest and the highest fifth of
        // its height.
        const double perPixel = 2 * kNdHalf / with.width();
        const auto across = [&](double from, double to) {
            int left = with.width(), right = -1;
            for (int py = 0; py < with.height(); ++py) {
                const double y = kNdHalf - (py + 0.5) * perPixel;
                if (y < ink.top() + from * ink.height() || y > ink.top() + to * ink.height())
                    continue;
                for (int px = 0; px < with.width(); ++px)
                    if (std::abs(qGray(with.pixel(px, py)) - qGray(without.pixel(px, py))) > 48) {
                        left = std::min(left, px);
                        right = std::max(right, px);
                    }
            }
            return right - left + 1;
        };
        const int foot = across(0, 0.2), head = across(0.8, 1);
        EXPECT_LT(head * 2, foot) << head << " pixels across at its top, " << foot << " at its foot";
    }
}

// The wind as a pilot reads it: an arrow beside its figures (right of them,
// on their line, clear of them), pointing where the wind blows, in every
// heading-up display; not a bar over the aircraft symbol.
TEST_F(SampleNdMap, TheWindArrowStandsBesideItsFiguresPointingWhereTheWindBlows)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    const QString record = RecordBuilder(2)
                               .Set(F::BatterySwitch, 1)
                               .Set(F::IndicatedAirspeed, 250)
                               .Set(F::Heading, 0)
                               .Set(F::Latitude, kLat)
                               .Set(F::Longitude, kLon)
                               .Set(F::WindDirection, 270)
                               .Set(F::WindSpeed, 20)
                               .Text();
    for (const char* mode : {"1", "2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(QStringLiteral("ND%1").arg(QLatin1String(mode)).toStdString());
        panel->SwitchMode(QLatin1String(mode));
        FixesAhead({});
        for (int pass = 0; pass < 6; ++pass)
            panel->StartPanel(record);
        nd->SetNeedleID(6);
        ASSERT_TRUE(nd->NeedleOn());
        const Ink wind = InkOf(nd, [nd](bool on) { nd->SetNeedleOn(on); });
        if (qEnvironmentVariableIsSet("KX_SHOTS"))
            wind.with.save(QDir(qEnvironmentVariable("KX_SHOTS")).filePath(QStringLiteral("ND%1-wind.png").arg(mode)));
        const QImage &with = wind.with, &without = wind.without;
        const QRectF arrow = wind.box;
        ASSERT_FALSE(arrow.isEmpty()) << "no wind arrow";
        nd->SetCaptionID(4);
        const QString text = nd->Caption();
        ASSERT_EQ(text, QStringLiteral("270\u00b0/20"));
        const QRectF figures = InkOf(nd, [nd, text](bool on) { nd->SetCaption(on ? text : QString()); }).box;
        ASSERT_FALSE(figures.isEmpty());
        EXPECT_FALSE(arrow.intersects(figures)) << "the arrow on its figures";
        EXPECT_GT(arrow.left(), figures.right()) << "right of its figures";
        EXPECT_LT(arrow.left() - figures.right(), 2) << "units from its figures";
        EXPECT_NEAR(arrow.center().y(), figures.center().y(), 0.8) << "on their line";
        // A wind from the west blows east: the arrow lies across, its head
        // (the wider end) to the right.
        EXPECT_GT(arrow.width(), arrow.height() * 1.5);
        const double perPixel = 2 * kNdHalf / with.width();
        int leftInk = 0, rightInk = 0, leftRows = 0, rightRows = 0;
        for (int px = 0; px < with.width(); ++px) {
            const double x = (px + 0.5) * perPixel - kNdHalf;
            if (x < arrow.left() || x > arrow.right())
                continue;
            int column = 0;
            for (int py = 0; py < with.height(); ++py)
                column += std::abs(qGray(with.pixel(px, py)) - qGray(without.pixel(px, py))) > 48 ? 1 : 0;
            (x < arrow.center().x() ? leftInk : rightInk) += column;
            (x < arrow.center().x() ? leftRows : rightRows) += 1;
        }
        EXPECT_GT(rightInk, leftInk) << "its head not to the east";
    }
}

// A fix or waypoint on the map is a four-pointed star, as an airliner's ND
// draws it, not a station's triangle: its ink reaches the middle of each
// side of its box (the points) and leaves the box's corners empty (a
// triangle's base fills the lower two).
TEST_F(SampleNdMap, AFixIsDrawnAsAFourPointedStar)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    for (const char* mode : {"3", "6"}) {
        SCOPED_TRACE(QStringLiteral("ND%1").arg(QLatin1String(mode)).toStdString());
        panel->SwitchMode(QLatin1String(mode));
        FixesAhead({5});
        Fly(10);
        int16_t symbol = -1;
        for (int16_t i = 0; i < nd->MapLabels(); ++i) {
            nd->SetMapLabelID(i);
            if (nd->MapLabel().trimmed() == QLatin1String("F0"))
                symbol = i;
        }
        ASSERT_GE(symbol, 0) << "F0 not on the map";
        nd->SetSymbolID(symbol);
        ASSERT_TRUE(nd->SymbolOn());
        // The map's names off: only the symbol's own ink counts.
        for (int16_t i = 0; i < nd->MapLabels(); ++i) {
            nd->SetMapLabelID(i);
            nd->SetMapLabelOn(false);
        }
        nd->Render();
        const QImage with = nd->FrameImage().convertToFormat(QImage::Format_RGB32);
        nd->SetSymbolID(symbol);
        nd->SetSymbolOn(false);
        nd->Render();
        const QImage without = nd->FrameImage().convertToFormat(QImage::Format_RGB32);
        if (qEnvironmentVariableIsSet("KX_SHOTS"))
            with.save(QDir(qEnvironmentVariable("KX_SHOTS")).filePath(QStringLiteral("ND%1-fix.png").arg(mode)));
        int left = with.width(), right = -1, top = with.height(), bottom = -1;
        const auto inked = [&](int x, int y) {
            return std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))) > 48;
        };
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (inked(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left) << "the fix adds no ink";
        const int w = right - left + 1, h = bottom - top + 1;
        ASSERT_GE(std::min(w, h), 8) << "a symbol too small to read";
        // Ink within a fifth of the box round a point of it.
        const auto near = [&](double fx, double fy) {
            const int cx = left + static_cast<int>(fx * (w - 1)), cy = top + static_cast<int>(fy * (h - 1));
            const int rx = std::max(1, w / 10), ry = std::max(1, h / 10);
            for (int y = std::max(top, cy - ry); y <= std::min(bottom, cy + ry); ++y)
                for (int x = std::max(left, cx - rx); x <= std::min(right, cx + rx); ++x)
                    if (inked(x, y))
                        return true;
            return false;
        };
        for (const auto& [fx, fy, name] : {std::tuple{0.5, 0.0, "top"}, std::tuple{0.5, 1.0, "bottom"},
                                           std::tuple{0.0, 0.5, "left"}, std::tuple{1.0, 0.5, "right"}})
            EXPECT_TRUE(near(fx, fy)) << "no point at the " << name;
        for (const auto& [fx, fy, name] : {std::tuple{0.0, 0.0, "top left"}, std::tuple{1.0, 0.0, "top right"},
                                           std::tuple{0.0, 1.0, "bottom left"}, std::tuple{1.0, 1.0, "bottom right"}})
            EXPECT_FALSE(near(fx, fy)) << "ink in the " << name << " corner";
        EXPECT_LT(std::abs(w - h), std::max(w, h) / 5 + 1) << w << " x " << h << " pixels";
    }
}

// The VOR and approach displays show the radio course against the rose, as
// an airliner's do: no FMS map (fixes, names, the route) under it.
TEST_F(SampleNdMap, TheVorAndApproachDisplaysDrawNoMap)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    for (const char* mode : {"1", "2", "4", "5", "3"}) {
        SCOPED_TRACE(QStringLiteral("ND%1").arg(QLatin1String(mode)).toStdString());
        panel->SwitchMode(QLatin1String(mode));
        FixesAhead({2, 4});
        Fly(10);
        int shown = 0;
        for (int16_t i = 0; i < nd->Symbols(); ++i) {
            nd->SetSymbolID(i);
            shown += nd->SymbolOn() ? 1 : 0;
        }
        for (int16_t i = 0; i < nd->MapLabels(); ++i) {
            nd->SetMapLabelID(i);
            shown += nd->MapLabelOn() ? 1 : 0;
        }
        for (int16_t i = 0; i < nd->Lines(); ++i) {
            nd->SetLineID(i);
            shown += nd->LineOn() ? 1 : 0;
        }
        if (QLatin1String(mode) == QLatin1String("3"))
            EXPECT_GT(shown, 0) << "the map display shows its fixes";
        else
            EXPECT_EQ(shown, 0) << "map elements shown";
    }
}

// The plan display shows its rose north up, whatever the heading, its ring
// at the selected range from the plan's centre (the map's factor 2.745 puts
// the range 20 / 1.3725 units out) with N at the top.
TEST_F(SampleNdMap, ThePlanDisplaysRoseStandsNorthUpAtTheRange)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    panel->SwitchMode(QStringLiteral("7"));
    ASSERT_EQ(nd->Mode(), "PLAN");
    const QString record = RecordBuilder(2)
                               .Set(F::BatterySwitch, 1)
                               .Set(F::IndicatedAirspeed, 250)
                               .Set(F::Heading, 90)
                               .Set(F::SwitchState3, 10)
                               .Text();
    for (int pass = 0; pass < 6; ++pass)
        panel->StartPanel(record);
    const auto inkOf = [nd](int tic) {
        nd->SetTicID(static_cast<int16_t>(tic));
        const bool was = nd->TicON();
        return InkOf(nd, [nd, was](bool on) { nd->SetTicON(on && was); }).box;
    };
    constexpr double kRing = 20 / (2.745 / 2);
    const QRectF marks = inkOf(1);
    ASSERT_FALSE(marks.isEmpty()) << "no rose";
    EXPECT_NEAR(marks.top(), -kRing, 0.3);  // QRectF's top is the lowest y here
    EXPECT_NEAR(marks.bottom(), kRing, 0.3);
    EXPECT_NEAR(marks.left(), -kRing, 0.3);
    EXPECT_NEAR(marks.right(), kRing, 0.3);
    // The rose's figures: N at the top, clear of the ring, with the heading
    // east.
    const QRectF figures = inkOf(2);
    ASSERT_FALSE(figures.isEmpty()) << "no north";
    EXPECT_GT(figures.bottom(), kRing - 3.5);
    EXPECT_LT(figures.bottom(), kRing);
}

// The PFD's selected-altitude bug as a pilot reads it: beside the tape at
// the selected altitude while that is in the tape's view (450 ft either side
// of the box), parked at the tape's end on the selected altitude's side
// beyond; never level with the box while the aircraft is off that altitude.
TEST_F(SampleNdMap, ThePfdsSelectedAltitudeBugStandsOnTheTapeAtItsAltitude)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* pfd = panel->Gauge3D(QStringLiteral("PFD"));
    ASSERT_NE(pfd, nullptr);
    // The aircraft's own heading is no target: not in a target's magenta.
    pfd->SetCaptionID(18);
    EXPECT_NE(pfd->CaptionColor() & 0xFFFFFF, 0xFF00FF) << "the heading readout in magenta";
    constexpr double kPerFoot = 2.4 / 100;  // the tape's units a foot
    const struct {
        int altitude, selected;
    } cases[] = {{9700, 10000}, {9630, 10000}, {9700, 9400}, {5000, 5200}, {9700, 12000}, {9700, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 ft, %2 selected").arg(c.altitude).arg(c.selected).toStdString());
        const QString record = RecordBuilder(2)
                                   .Set(F::BatterySwitch, 1)
                                   .Set(F::IndicatedAirspeed, 250)
                                   .Set(F::Altitude, c.altitude)
                                   .Set(F::ApAltitude, c.selected)
                                   .Text();
        for (int pass = 0; pass < 40; ++pass)
            panel->StartPanel(record);
        pfd->SetBugID(1);
        ASSERT_TRUE(pfd->BugOn());
        const Ink bug = InkOf(pfd, [pfd](bool on) { pfd->SetBugOn(on); });
        const QRectF ink = bug.box;
        if (qEnvironmentVariableIsSet("KX_SHOTS")) {
            bug.with.save(QDir(qEnvironmentVariable("KX_SHOTS"))
                              .filePath(QStringLiteral("PFD-altbug-%1-%2.png").arg(c.altitude).arg(c.selected)));
        }
        const double off = std::clamp(c.selected - c.altitude, -450, 450);
        if (ink.isEmpty()) {
            ADD_FAILURE() << "no selected-altitude bug";
            continue;
        }
        EXPECT_NEAR(ink.center().y(), off * kPerFoot, 0.3)
            << "the bug's middle at " << ink.center().y() << " units, the box's at 0";
    }
}

// The PFD's vertical speed figures as a pilot reads them: from 400 ft a
// minute, above the scale (its ends 11 units either side of the middle) in a
// climb and below it in a descent, clear of the selected altitude and the
// flight modes; none in level flight or below 400 ft a minute.
TEST_F(SampleNdMap, ThePfdsVerticalSpeedFiguresStandOnTheSideTheAircraftGoes)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* pfd = panel->Gauge3D(QStringLiteral("PFD"));
    ASSERT_NE(pfd, nullptr);
    constexpr double kScaleEnd = 11;
    // What caption `n` adds to the picture.
    const auto inkOf = [pfd](int n) {
        pfd->SetCaptionID(static_cast<int16_t>(n));
        const QString text = pfd->Caption();
        return InkOf(pfd, [pfd, text](bool on) { pfd->SetCaption(on ? text : QString()); }).box;
    };
    const struct {
        int fpm;
        int side;  // +1 above the scale, -1 below, 0 none
    } cases[] = {{1500, 1}, {-1500, -1}, {600, 1}, {-3000, -1}, {300, 0}, {-300, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 ft a minute").arg(c.fpm).toStdString());
        const QString record = RecordBuilder(2)
                                   .Set(F::BatterySwitch, 1)
                                   .Set(F::IndicatedAirspeed, 250)
                                   .Set(F::Altitude, 9700)
                                   .Set(F::ApAltitude, 10000)
                                   .Set(F::VerticalSpeed, c.fpm)
                                   .Text();
        for (int pass = 0; pass < 6; ++pass)
            panel->StartPanel(record);
        // The widest flight modes the annunciator shows.
        for (const auto& [n, text] : {std::pair{9, "FMC SPD"}, std::pair{10, "LNAV"}, std::pair{11, "VNAV PTH"}}) {
            pfd->SetCaptionID(static_cast<int16_t>(n));
            pfd->SetCaption(QLatin1String(text));
        }
        pfd->SetCaptionID(8);
        const QString shown = pfd->Caption();
        const Ink vs = InkOf(pfd, [pfd, shown](bool on) { pfd->SetCaption(on ? shown : QString()); });
        const QRectF figures = vs.box;
        if (qEnvironmentVariableIsSet("KX_SHOTS"))
            vs.with.save(
                QDir(qEnvironmentVariable("KX_SHOTS")).filePath(QStringLiteral("PFD-vs-figures-%1.png").arg(c.fpm)));
        if (c.side == 0) {
            EXPECT_TRUE(figures.isEmpty()) << "figures at " << figures.center().y() << " units";
            continue;
        }
        ASSERT_FALSE(figures.isEmpty()) << "no figures";
        // QRectF's top is the lowest y here.
        if (c.side > 0)
            EXPECT_GT(figures.top(), kScaleEnd) << "the figures' foot at " << figures.top() << " units";
        else
            EXPECT_LT(figures.bottom(), -kScaleEnd) << "the figures' head at " << figures.bottom() << " units";
        EXPECT_LT(figures.right(), kNdHalf) << "cut by the display's edge";
        for (int other : {1, 2, 7, 9, 10, 11, 14, 19, 27, 29}) {
            const QRectF ink = inkOf(other);
            EXPECT_FALSE(!ink.isEmpty() && ink.intersects(figures)) << "the figures on caption " << other;
        }
    }
}

}  // namespace
