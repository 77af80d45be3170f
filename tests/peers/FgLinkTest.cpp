// The FlightGear adapter's mapping table, frame reader and link, against a
// fake FlightGear: frames put in as FlightGear sends them, the property
// server's "set" lines taken from a TCP server of the test's own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QXmlStreamReader>
#include <atomic>
#include <cmath>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "RequestAreas.h"
#include "TestSupport.h"
#include "common/simwire/LinkProtocol.h"
#include "common/simwire/OffsetImage.h"
#include "common/simwire/SimOffsets.h"
#include "peers/fglink/FgLink.h"
#include "peers/fglink/FgMapping.h"
#include "peers/fglink/FgProtocol.h"
#include "peers/fglink/FgSenderGate.h"
#include "peers/fglink/ServerOffsets.h"
#include "server/cycle/DecodeRules.h"
#include "server/simlink/LocalSocketTransport.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The number a FlightGear property list file gives at a path of its
// elements (a bool's true 1, false 0), NaN when it gives none.
double PropertyListValue(const QString& file, const QStringList& path)
{
    QXmlStreamReader xml(ReadAll(file));
    QStringList at;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            at << xml.name().toString();
            if (at.mid(1) == path) {
                bool ok = false;
                const QString text = xml.readElementText().trimmed();
                if (text == QLatin1String("true") || text == QLatin1String("false"))
                    return text == QLatin1String("true") ? 1 : 0;
                const double v = text.toDouble(&ok);
                return ok ? v : NAN;
            }
        } else if (xml.isEndElement()) {
            at.removeLast();
        }
    }
    return NAN;
}

GenericProtocol ShippedProtocol()
{
    QString error;
    auto p = GenericProtocol::Parse(ReadAll(DataPath("fglink/Protocol/kordexfg.xml")), "kordexfg.xml", &error);
    EXPECT_TRUE(p) << error.toStdString();
    return p ? *p : GenericProtocol{};
}

MappingTable ShippedTable(const GenericProtocol& p, const QString& name = "c172p.map")
{
    QStringList errors;
    auto t = MappingTable::Parse(QString::fromUtf8(ReadAll(DataPath("fglink/" + name))), name, p.properties, &errors);
    EXPECT_TRUE(t) << errors.join('\n').toStdString();
    return t ? *t : MappingTable{};
}

// The protocol FlightGear is started with for a shipped table: the one the
// table makes.
GenericProtocol MadeProtocol(const QString& name)
{
    return GenericProtocol::ForTable(MappingTable::Properties(QString::fromUtf8(ReadAll(DataPath("fglink/" + name)))));
}

bool Spin(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// What the server's data cycle makes of the bytes the adapter puts into the
// image for a FlightGear value: one case per kind of row, the server's own
// decoding on the right.
TEST(FgMapping, TheServerReadsFlightGearsValuesInItsOwnUnits)
{
    const GenericProtocol p = ShippedProtocol();
    const MappingTable t = ShippedTable(p);
    const auto row = [&](uint32_t offset) -> const MappingRow& {
        for (const MappingRow& r : t.Rows())
            if (r.offset == offset)
                return r;
        ADD_FAILURE() << std::hex << offset;
        return t.Rows().front();
    };
    OffsetImage image;
    const auto put = [&](uint32_t offset, double value) { image.SetBytes(offset, row(offset).Encode(value)); };
    using namespace CycleDecode;
    struct Case {
        const char* what;
        uint32_t offset;
        double fg;
        std::function<double()> server;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        {"altitude ft", 0x0570, 3500.0,
         [&] { return Altitude(image.U32(0x0574), image.U32(0x0570) / 4294967296.0, false); }, 3500.0, 0.5},
        {"IAS kt", 0x02BC, 97.5, [&] { return image.U32(0x02BC) / 128.0; }, 97.5, 0.01},
        {"true heading", 0x0580, 271.3, [&] { return Angle32(image.U32(0x0580)); }, 271.3, 0.001},
        {"pitch up 5", 0x0578, 5.0, [&] { return Pitch(image.U32(0x0578)); }, 5.0, 0.001},
        {"bank right 10 (FS: -10)", 0x057C, 10.0, [&] { return Angle32(image.U32(0x057C)); }, 350.0, 0.001},
        {"latitude", 0x0564, 37.6189, [&] { return Latitude(static_cast<int32_t>(image.U32(0x0564))); }, 37.6189, 1e-5},
        {"longitude west", 0x056C, -122.375, [&] { return Longitude(image.U32(0x056C)); }, -122.375, 1e-5},
        {"vertical speed fpm", 0x02C8, -8.0 /* fps */, [&] { return VerticalSpeed(image.U16(0x02C8)); }, -480.0, 2},
        {"ground speed", 0x02B4, 110.0, [&] { return GroundSpeed(image.U32(0x02B4)); }, 110.0, 0.5},
        {"COM1", 0x034E, 118.3, [&] { return ComNavFrequency(image.U8(0x034E), image.U8(0x034F)); }, 118.3, 0.001},
        {"NAV1 108.95", 0x0350, 108.95, [&] { return ComNavFrequency(image.U8(0x0350), image.U8(0x0351)); }, 108.95,
         0.001},
        {"transponder", 0x0354, 7700, [&] { return Transponder(image.U8(0x0354), image.U8(0x0355)); }, 7700, 0},
        {"oil temperature degF -> C", 0x08B8, 212.0, [&] { return OilTemperature(image.U8(0x08B8), image.U8(0x08B9)); },
         100.0, 0.05},
        {"manifold pressure inHg", 0x08C0, 23.5,
         [&] { return (image.U8(0x08C1) + image.U8(0x08C0) / 256.0) * 0.1652 / 0.64; }, 23.5, 0.01},
        {"oil pressure psi", 0x08BA, 62.0, [&] { return (image.U8(0x08BB) + image.U8(0x08BA) / 256.0) * 0.55 / 0.64; },
         62.0, 0.01},
        {"EGT degF -> Rankine -> C", 0x3B70, 1400.0, [&] { return RankineToCelsius(image.F64(0x3B70)); }, 760.0, 0.05},
        {"RPM", 0x2408, 2350.0, [&] { return image.F64(0x2408); }, 2350.0, 0},
        {"tachometer: 2260 RPM is 83.7 % of 2700", 0x0898, 2260.0, [&] { return image.U16(0x0898) * 100.0 / 16384; },
         83.70, 0.01},
        {"turn rate: standard rate left, degrees a second", 0x037C, -1.0,
         [&] { return TurnRate(image.U16(0x037C)) / 170.66; }, -3.0, 0.01},
        {"fuel flow gph -> pph", 0x0918, 8.5, [&] { return image.F64(0x0918); }, 51.0, 1e-9},
        {"left tank level 50 %", 0x0B7C, 0.5, [&] { return TankLevel(image.U32(0x0B7C)); }, 50.0, 0.001},
        {"throttle 75 %", 0x088C, 0.75, [&] { return Throttle(image.U8(0x088C), image.U8(0x088D)); }, 75.0, 0.01},
        {"elevator trim nose down (FS negative)", 0x0BC0, 0.5, [&] { return ControlAxis(image.U16(0x0BC0)); }, -8192.0,
         1},
        {"flaps 2 of 3", 0x0BDC, 2.0 / 3, [&] { return image.U16(0x0BDC); }, 10922.0, 1},
        {"OAT", 0x0E8C, -12.5, [&] { return Temperature(image.U16(0x0E8C)); }, -12.5, 0.01},
        {"Mach", 0x11C6, 0.15, [&] { return image.U16(0x11C6) / 20480.0; }, 0.15, 0.0001},
        {"autopilot altitude", 0x07D4, 4500.0, [&] { return ApAltitude(image.U32(0x07D4)); }, 4500.0, 0},
        {"heading bug", 0x07CC, 90.0, [&] { return ApHeading(image.U16(0x07CC), 182.0444f); }, 90.0, 0.01},
        {"ADF 1234.5 main digits", 0x034C, 1234.5,
         [&] { return AdfFrequency(image.U8(0x034C), image.U8(0x034D), image.U8(0x0356), image.U8(0x0357)); }, 234.0,
         0},
        {"NAV1 needle half right", 0x0C48, 0.5, [&] { return SignedByte(image.U8(0x0C48)); }, 64.0, 1},
        {"localizer course 297.9 true: the runway's inverse heading", 0x0870, 297.903,
         [&] { return NavHeading(image.U16(0x0870)); }, 117.903, 0.01},
        {"localizer course 100 true wraps", 0x0870, 100, [&] { return NavHeading(image.U16(0x0870)); }, 280, 0.01},
        {"sea-level pressure", 0x0EC6, 29.92, [&] { return image.U16(0x0EC6) / 16.0; }, 1013.2, 0.1},
        {"landing lights on", 0x028C, 1, [&] { return image.U8(0x028C); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.offset, c.fg);
        EXPECT_NEAR(c.server(), c.expected, c.tolerance);
    }
    // The ADF's other digits come from their own rows of the same property.
    put(0x0356, 1234.5);
    put(0x0357, 1234.5);
    EXPECT_FLOAT_EQ(AdfFrequency(image.U8(0x034C), image.U8(0x034D), image.U8(0x0356), image.U8(0x0357)), 1234.5f);
    // The clock's two characters each for hours, minutes and seconds.
    const auto text = [&](uint32_t offset, int size) {
        return QByteArray(reinterpret_cast<const char*>(image.Bytes().data()) + offset, size);
    };
    put(0x0C20, 8);
    put(0x0C23, 7.9);
    put(0x0C26, 59.99);
    EXPECT_EQ(text(0x0C20, 2) + text(0x0C23, 2) + text(0x0C26, 2), "080759");
    put(0x0C20, 123);
    EXPECT_EQ(text(0x0C20, 2), "99");
    // The DME's four characters.
    put(0x0C29, 12.34);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image.Bytes().data()) + 0x0C29, 4), "12.3");
    put(0x0C29, 123.4);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image.Bytes().data()) + 0x0C29, 4), "123.");
}

// Every row of the shipped table, both ways where it goes both ways: a value
// written into the image reads back as the property's value.
TEST(FgMapping, EveryRowOfTheShippedTablesGoesBothWays)
{
    for (const QString name : {"c172p.map", "jet.map", "trijet.map", "b747.map"}) {
        const GenericProtocol p = MadeProtocol(name);
        const MappingTable t = ShippedTable(p, name);
        ASSERT_GT(t.Rows().size(), 90u);
        for (const MappingRow& r : t.Rows()) {
            SCOPED_TRACE(QStringLiteral("%1 line %2 %3").arg(name).arg(r.line).arg(r.property).toStdString());
            if (r.type == MappingRow::Type::Text || r.field < 0)
                continue;
            // A value each unit can hold exactly enough.
            double v = 0.5;
            switch (r.unit) {
                case MappingRow::Unit::Bool:
                    v = 1;
                    break;
                case MappingRow::Unit::Com:
                    v = 121.75;
                    break;
                case MappingRow::Unit::Adf:
                case MappingRow::Unit::AdfTenths:
                case MappingRow::Unit::AdfThousands:
                    v = 1234.5;
                    break;
                default:
                    if (r.type == MappingRow::Type::Bcd)
                        v = 4321;
                    else if (r.type == MappingRow::Type::U || r.type == MappingRow::Type::S)
                        v = std::fabs(r.scale) >= 100 ? 0.25 : 37;
                    if (r.scale == 16383 || r.scale == -16383 || r.scale == 16384 || r.scale == 32767)
                        v = 0.25;
                    if (r.unit == MappingRow::Unit::DegFDegC)
                        v = 212;
                    if (r.Fits(v) != MappingRow::Fit::Good)  // a byte's row
                        v = 0.5;
                    break;
            }
            OffsetImage image;
            if (r.unit == MappingRow::Unit::Adf || r.unit == MappingRow::Unit::AdfTenths ||
                r.unit == MappingRow::Unit::AdfThousands) {
                for (const MappingRow& sibling : t.Rows())
                    if (sibling.property == r.property)
                        image.SetBytes(sibling.offset, sibling.Encode(v));
            } else {
                image.SetBytes(r.offset, r.Encode(v));
            }
            const std::optional<double> back = r.Decode(image);
            ASSERT_TRUE(back);
            // One step of the field, in the property's unit (a unit shrinks it by up to 4).
            const double step = r.type == MappingRow::Type::F ? 1e-9 : 4.0 / std::fabs(r.scale) + 1e-6;
            EXPECT_NEAR(*back, v, std::max(step, 1e-6));
        }
    }
}

// The shipped protocol file is the one its table makes (a row added to the
// table and not to the file would be refused at start), and each jet table
// answers for every engine its engine-count row gives the engine and turbine
// offsets the server reads, takes every engine's throttle back and gives the
// MCP heading back.
TEST(FgMapping, TheProtocolIsMadeFromTheTableAndTheJetTablesFillEveryEngine)
{
    EXPECT_EQ(ShippedProtocol().properties, MadeProtocol("c172p.map").properties);
    const struct {
        const char* table;
        int engines;
    } jets[] = {{"jet.map", 2}, {"trijet.map", 3}, {"b747.map", 4}};
    for (const auto& j : jets) {
        SCOPED_TRACE(j.table);
        QString error;
        const auto again = GenericProtocol::Parse(MadeProtocol(j.table).Xml("the jet"), "jet.xml", &error);
        ASSERT_TRUE(again) << error.toStdString();
        EXPECT_EQ(again->properties, MadeProtocol(j.table).properties);
        EXPECT_EQ(again->properties.last(), "/sim/signals/fdm-initialized");

        const MappingTable jet = ShippedTable(MadeProtocol(j.table), j.table);
        const auto mapped = [&](uint32_t offset) {
            return std::any_of(jet.Rows().begin(), jet.Rows().end(),
                               [&](const MappingRow& r) { return r.read && r.field >= 0 && r.Overlaps(offset, 1); });
        };
        // The engine count the table gives.
        const auto count =
            std::find_if(jet.Rows().begin(), jet.Rows().end(), [](const MappingRow& r) { return r.offset == 0x0AEC; });
        ASSERT_NE(count, jet.Rows().end());
        EXPECT_EQ(count->constant, j.engines);
        std::vector<int> perEngine(5, 0);
        for (const ServerOffset& s : ServerReadOffsets(j.engines)) {
            const bool wanted = s.name.endsWith(" N1") || s.name.endsWith(" N2") || s.name.endsWith(" EGT") ||
                                s.name.endsWith("fuel flow") || s.name.endsWith("throttle") || s.name.endsWith("EPR") ||
                                s.name.endsWith("ITT") || s.name.endsWith("(pounds per hour)");
            if (!wanted)
                continue;
            for (int e = 1; e <= j.engines; ++e)
                perEngine[static_cast<size_t>(e)] += s.name.startsWith(QStringLiteral("engine %1 ").arg(e));
            EXPECT_TRUE(mapped(s.offset)) << s.name.toStdString();
        }
        for (int e = 1; e <= j.engines; ++e)
            EXPECT_EQ(perEngine[static_cast<size_t>(e)], 13) << "engine " << e;
        // Every engine's throttle is written back to FlightGear's throttle of
        // that engine, and every engine's N1 is that engine's.
        for (int e = 0; e < j.engines; ++e) {
            const QString index = e == 0 ? QString() : QStringLiteral("[%1]").arg(e);
            const auto row = [&](uint32_t offset) {
                return std::find_if(jet.Rows().begin(), jet.Rows().end(),
                                    [&](const MappingRow& r) { return r.offset == offset; });
            };
            const auto throttle = row(0x088C + 0x98 * static_cast<uint32_t>(e));
            ASSERT_NE(throttle, jet.Rows().end());
            EXPECT_TRUE(throttle->write);
            EXPECT_EQ(throttle->property, "/controls/engines/engine" + index + "/throttle");
            const auto n1 = row(0x2000 + 0x100 * static_cast<uint32_t>(e));
            ASSERT_NE(n1, jet.Rows().end());
            EXPECT_EQ(n1->property, "/engines/engine" + index + "/n1");
            const auto egt = row(0x3B70 - 0xC0 * static_cast<uint32_t>(e));
            ASSERT_NE(egt, jet.Rows().end());
            EXPECT_EQ(egt->property, "/engines/engine" + index + "/egt-degf");
        }
        // The MCP heading the server writes comes back for the records'
        // autopilot heading, which the PFD's and the ND's heading bug show:
        // unmapped, every jet's bug stood at 000 whatever was dialled.
        const auto bug =
            std::find_if(jet.Rows().begin(), jet.Rows().end(), [](const MappingRow& r) { return r.offset == 0x07CC; });
        ASSERT_NE(bug, jet.Rows().end()) << "the autopilot heading";
        EXPECT_TRUE(bug->read && bug->write);
        EXPECT_EQ(bug->property, "/autopilot/settings/heading-bug-deg");
    }
    EXPECT_EQ(ServerReadOffsets(4).size() - ServerReadOffsets(1).size(),
              3 * (ServerReadOffsets(2).size() - ServerReadOffsets(1).size()));
}

// Every row of the shipped tables serves a value the server reads (a read
// row) or writes (a write row), as the simulator's memory map names them.
TEST(FgMapping, EveryRowOfTheShippedTablesServesAValueOfTheMemoryMap)
{
    const std::vector<SimMemory::Value> read = SimMemory::Values(SimMemory::FsRead);
    const std::vector<SimMemory::Value> written = SimMemory::Values(SimMemory::Written);
    const auto serves = [](const MappingRow& r, const std::vector<SimMemory::Value>& values) {
        return std::any_of(values.begin(), values.end(), [&](const SimMemory::Value& v) {
            return v.type != SimMemory::Type::Bytes && r.Overlaps(v.offset, v.size);
        });
    };
    for (const QString name : {"c172p.map", "jet.map"}) {
        const MappingTable t = ShippedTable(MadeProtocol(name), name);
        ASSERT_FALSE(t.Rows().empty());
        for (const MappingRow& r : t.Rows()) {
            const std::string row = name.toStdString() + " row " + r.property.toStdString();
            EXPECT_TRUE(!r.read || serves(r, read)) << row << ": the server reads nothing there";
            EXPECT_TRUE(!r.write || serves(r, written)) << row << ": the server writes nothing there";
        }
    }
}

// The offsets the adapter says it leaves at 0 are the ones the server's FS
// data cycle reads, as the simulator's memory map names them: none that the
// server only writes (the propeller lever), none missing (the rotor, decoded
// for every simulator of the family), each engine's for each engine.
TEST(FgMapping, TheServersReadsAreTheFsFamilysReadsOfTheMemoryMap)
{
    std::set<uint32_t> listed;
    for (const ServerOffset& s : ServerReadOffsets(4))
        EXPECT_TRUE(listed.insert(s.offset).second) << s.name.toStdString();
    std::set<uint32_t> read;
    for (const SimMemory::Value& v : SimMemory::Values(SimMemory::FsRead, 4))
        if (v.type != SimMemory::Type::Bytes)
            read.insert(v.offset);
    EXPECT_EQ(listed, read);

    const auto named = [](int engines, uint32_t offset) {
        const std::vector<ServerOffset> all = ServerReadOffsets(engines);
        const auto it = std::find_if(all.begin(), all.end(), [&](const ServerOffset& s) { return s.offset == offset; });
        return it == all.end() ? std::string() : it->name.toStdString();
    };
    struct Case {
        int engines;
        uint32_t offset;
        std::string name;  // empty: not listed
    };
    const Case cases[] = {
        {1, 0x0908, "engine 1 rotor"}, {2, 0x0908 + 0x98, "engine 2 rotor"},
        {1, 0x0908 + 0x98, ""},        {4, 0x088E, ""},  // written by the server, never read
        {4, 0x088E + 3 * 0x98, ""},    {4, 0x088C + 3 * 0x98, "engine 4 throttle"},
        {1, 0x0378, "DME selector"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(named(c.engines, c.offset), c.name) << c.engines << " engines, offset " << std::hex << c.offset;
}

// The jet flights' aircraft have no electrical system of their own: each
// file puts the battery master on, else the engine display's readouts,
// which show their figures only on a powered aircraft, stand empty (the
// B747's N1, EGT and fuel flow boxes did).
TEST(FgMapping, TheJetFlightsAircraftIsPowered)
{
    for (const char* file : {"fglink/jsb737/737-set.xml", "fglink/jsb747/B747-set.xml"})
        EXPECT_EQ(PropertyListValue(DataPath(QLatin1String(file)), {"controls", "switches", "master-bat"}), 1) << file;
}

// The four-engine table is the twin jet's with two engines more: every
// offset the twin's table answers outside the engine blocks, the B747's
// answers from the same property (the altimeter's reading was missing, and
// the B747's altitude was the true one).
TEST(FgMapping, TheFourEngineTableAnswersEveryOffsetTheTwinsDoes)
{
    const MappingTable twin = ShippedTable(MadeProtocol("jet.map"), "jet.map");
    const MappingTable four = ShippedTable(MadeProtocol("b747.map"), "b747.map");
    const auto engineBlock = [](uint32_t offset) {
        return (offset >= 0x088C && offset < 0x088C + 4 * 0x98) || (offset >= 0x2000 && offset < 0x2400) ||
               (offset >= 0x3930 && offset <= 0x3B78) || offset == 0x0AEC;
    };
    for (const MappingRow& r : twin.Rows()) {
        if (engineBlock(r.offset))
            continue;
        const auto same = std::find_if(four.Rows().begin(), four.Rows().end(), [&](const MappingRow& f) {
            // A constant (the flap steps) is the aircraft's own.
            return f.offset == r.offset && (f.property == r.property || r.property.isEmpty()) && f.read == r.read &&
                   f.write == r.write;
        });
        EXPECT_TRUE(same != four.Rows().end())
            << "offset 0x" << std::hex << r.offset << " " << r.property.toStdString();
    }
}

// The ball and the maximum speed as the server reads them off FlightGear's
// own properties: the slip-skid ball (FlightGear counts it positive with
// the ball to the left, a tenth of a radian of its string a unit; the
// c172p's tube ends at 1.62) into the ball's byte, which the server turns
// into its record's ball (positive to the left, 127 at the tube's end); the
// c172p's never-exceed speed into the maximum speed in knots, and the jet's
// from the aircraft file the jet flights load (JSBSim's 737 has no limits
// of its own).
TEST(FgMapping, TheBallAndTheMaximumSpeedReachTheServerAsFlightGearGivesThem)
{
    const double jetVne = PropertyListValue(DataPath("fglink/jsb737/737-set.xml"), {"limits", "vne"});
    const struct {
        const char* table;
        const char* property;
        double value;
        double ball;      // the server's record value, or NaN
        double maxSpeed;  // knots, or NaN
    } cases[] = {
        {"c172p.map", "/instrumentation/slip-skid-ball/indicated-slip-skid", 0, 0, NAN},
        {"c172p.map", "/instrumentation/slip-skid-ball/indicated-slip-skid", 0.81, 63.5, NAN},
        {"c172p.map", "/instrumentation/slip-skid-ball/indicated-slip-skid", -0.81, -63.5, NAN},
        {"c172p.map", "/instrumentation/slip-skid-ball/indicated-slip-skid", 1.62, 127, NAN},
        {"c172p.map", "/limits/vne", 158, NAN, 158},
        {"jet.map", "/instrumentation/slip-skid-ball/indicated-slip-skid", 0.81, 63.5, NAN},
        {"jet.map", "/instrumentation/slip-skid-ball/indicated-slip-skid", -1.62, -127, NAN},
        {"jet.map", "/limits/vne", jetVne, NAN, 340},
        {"b747.map", "/limits/vne", PropertyListValue(DataPath("fglink/jsb747/B747-set.xml"), {"limits", "vne"}), NAN,
         365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(c.table), QLatin1String(c.property))
                         .arg(c.value)
                         .toStdString());
        const MappingTable t = ShippedTable(MadeProtocol(c.table), c.table);
        OffsetImage image;
        int rows = 0;
        for (const MappingRow& r : t.Rows())
            if (r.read && r.property == QLatin1String(c.property)) {
                EXPECT_EQ(r.Fits(c.value), MappingRow::Fit::Good);
                image.SetBytes(r.offset, r.Encode(c.value));
                ++rows;
            }
        ASSERT_EQ(rows, 1) << "rows that read the property";
        if (!std::isnan(c.ball)) {
            EXPECT_NEAR(CycleDecode::Ball(image.U8(0x036E)), c.ball, 1) << "the record's ball";
        }
        if (!std::isnan(c.maxSpeed)) {
            EXPECT_NEAR(image.U16(0x02C4) / 128.0, c.maxSpeed, 0.01) << "knots of the maximum speed";
        }
    }
}

TEST(FgMapping, ABadFileIsRefusedWholeWithFileAndLine)
{
    const QStringList props = {"/a", "/b"};
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0x0100 2 u 1 - r /nosuch\n", "t.map:2: unknown property /nosuch"},
        {"0x10000 2 u 1 - r /a\n", "t.map:2: bad offset 0x10000"},
        {"zz 2 u 1 - r /a\n", "t.map:2: bad offset zz"},
        {"0xFFFF 2 u 1 - r /a\n", "t.map:2: bad offset: the value runs past 0xFFFF"},
        {"0x0100 3 u 1 - r /a\n", "t.map:2: size 3 does not fit type u"},
        {"0x0100 8 bcd 1 - r /a\n", "t.map:2: size 8 does not fit type bcd"},
        {"# c\n0x0100 2 u 1 - r /a\n\n0x0101 1 u 1 - r /b\n",
         "t.map:5: duplicate: offset 0x0101 overlaps the row of line 3"},
        {"0x0100 2 u 1 - r /a\n0x0100 2 u 1 - w /b\n", "t.map:3: duplicate: offset 0x0100 overlaps the row of line 2"},
        {"0x0100 2 u 0 - r /a\n", "t.map:2: bad scale 0"},
        {"0x0100 2 u 1 furlongs r /a\n", "t.map:2: unknown unit furlongs"},
        {"0x0100 2 u 1 - x /a\n", "t.map:2: direction x is not r, w or rw"},
        {"0x0100 2 u 1 - rw =5\n", "t.map:2: a constant can only be read"},
        {"0x0100 2 u 1 -\n", "t.map:2: expected <offset>"},
        {"0x0100 2 u 1 com r /a\n", "t.map:2: unit com does not fit type u"},
        {"0x0200 2 bcd 1 adf r /a\n", "t.map:2: bad offset for unit adf"},
        {"0x0C29 4 text 1 dme rw /a\n", "t.map:2: a text row cannot be written"},
        {"0x0C20 2 u 1 digits r /a\n", "t.map:2: unit digits does not fit type u"},
        {"0x0100 2 u 1 - r /a 5..1\n", "t.map:2: bad plausible range 5..1"},
        {"0x0100 2 u 1 - r /a 1..x\n", "t.map:2: bad plausible range 1..x"},
        {"0x0100 2 u 1 - r /a -5\n", "t.map:2: bad plausible range -5"},
        {"0x0100 2 u 1 - r =3 0..5\n", "t.map:2: a constant has no plausible range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList errors;
        // A good row before the bad one: nothing of the file is taken.
        EXPECT_FALSE(MappingTable::Parse(QString("0x0300 1 u 1 - r /a\n") + c.text, "t.map", props, &errors));
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_TRUE(errors.first().startsWith(c.error)) << errors.first().toStdString();
    }
}

// A value no field or no aircraft can have: refused by the row, which keeps
// the offset's last good value; an angle wraps by design.
TEST(FgMapping, AValueBeyondItsFieldOrItsPlausibleRangeIsRefused)
{
    const QStringList props = {"/a"};
    using Fit = MappingRow::Fit;
    struct Case {
        const char* row;
        double value;
        Fit fit;
    };
    const Case cases[] = {
        {"0x0100 4 u 128 - r /a", 97.5, Fit::Good},
        {"0x0100 4 u 128 - r /a", -50, Fit::BeyondField},  // IAS -50 kt would wrap to 33,554,380 kt
        {"0x0100 4 u 128 - r /a", 3.4e7, Fit::BeyondField},
        {"0x0100 2 s 256 - r /a", -128, Fit::Good},
        {"0x0100 2 s 256 - r /a", 128, Fit::BeyondField},
        {"0x0100 8 fixed 0.30477119 - r /a", 41000, Fit::Good},
        {"0x0100 8 fixed 0.30477119 - r /a", 1e12, Fit::BeyondField},  // altitude 1e12 ft
        {"0x0100 2 bcd 1 com r /a", 136.975, Fit::Good},
        {"0x0100 2 bcd 1 com r /a", 250, Fit::BeyondField},
        {"0x0100 4 f 1 - r /a", 1e39, Fit::BeyondField},
        {"0x0100 8 f 1 - r /a", 1e20, Fit::Good},                            // the field holds it...
        {"0x0100 8 f 1 - r /a 0..10000", 1e20, Fit::Implausible},            // ...no engine turns so fast
        {"0x0100 4 s 111130.53125 - r /a -90..90", 1000, Fit::Implausible},  // latitude 1000
        {"0x0100 4 s 111130.53125 - r /a -90..90", -90, Fit::Good},
        {"0x0100 4 u 11930464.7111111 - r /a", 370, Fit::Good},    // heading 370 is heading 10
        {"0x0100 4 s -11930464.7111111 - r /a", -180, Fit::Good},  // bank -180 wraps to the field's end
        {"0x0100 2 u 182.0444444444 - r /a", -3.5, Fit::Good},     // a west variation
        {"0x0100 4 text 1 dme r /a", 1e9, Fit::Good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(c.row).arg(c.value).toStdString());
        QStringList errors;
        const auto t = MappingTable::Parse(QString::fromLatin1(c.row), "t.map", props, &errors);
        ASSERT_TRUE(t) << errors.join('\n').toStdString();
        EXPECT_EQ(t->Rows().front().Fits(c.value), c.fit);
    }
    // The shipped table's angles wrap: heading and bank at their ends fit.
    const GenericProtocol p = ShippedProtocol();
    const MappingTable shipped = ShippedTable(p);
    for (const MappingRow& r : shipped.Rows()) {
        if (r.offset == 0x0580 || r.offset == 0x057C || r.offset == 0x056C || r.offset == 0x02A0) {
            EXPECT_TRUE(r.Angle()) << std::hex << r.offset;
        }
        if (r.offset == 0x0564 || r.offset == 0x0570) {
            EXPECT_FALSE(r.Angle()) << std::hex << r.offset;
        }
    }
}

TEST(FgSenderGate, OnlyFlightGearsSenderOnceConnectedLearntAgainAfterALoss)
{
    using V = FgSenderGate::Verdict;
    const FgSenderGate::Sender fg{"127.0.0.1", 40001}, other{"127.0.0.1", 40002}, next{"127.0.0.1", 40003};
    struct Step {
        const char* what;
        char event;  // c connected, l lost, f a frame
        FgSenderGate::Sender from;
        V verdict;
    };
    const Step steps[] = {
        {"before the property server answers: not up, any frame fills the image", 'f', other, V::Take},
        {"", 'c', {}, V::Take},
        {"the first sender streaming then is FlightGear's", 'f', fg, V::Learnt},
        {"", 'f', fg, V::Take},
        {"another program's frames are dropped", 'f', other, V::Dropped},
        {"the same address from another port too", 'f', next, V::Dropped},
        {"", 'l', {}, V::Take},
        {"", 'c', {}, V::Take},
        {"the next FlightGear is learnt again", 'f', next, V::Learnt},
        {"the old one is no longer FlightGear", 'f', fg, V::Dropped},
    };
    FgSenderGate gate;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.event == 'c')
            gate.Connected();
        else if (s.event == 'l')
            gate.Lost();
        else
            EXPECT_EQ(gate.Check(s.from), s.verdict);
    }
}

TEST(FgProtocol, FramesAreCheckedBeforeAnyValueIsTaken)
{
    QString error;
    auto p = GenericProtocol::Parse(
        "<PropertyList><generic><output><var_separator>,</var_separator>"
        "<chunk><node>/a</node></chunk><chunk><node>/b</node></chunk><chunk><node>/c</node></chunk>"
        "</output></generic></PropertyList>",
        "p.xml", &error);
    ASSERT_TRUE(p) << error.toStdString();
    EXPECT_EQ(p->properties, (QStringList{"/a", "/b", "/c"}));
    using K = GenericFrame::Kind;
    EXPECT_EQ(GenericFrame::Parse("1,2.5,-3e2", *p).kind, K::Good);
    EXPECT_EQ(GenericFrame::Parse("1,2.5,-3e2", *p).values, (std::vector<double>{1, 2.5, -300}));
    EXPECT_EQ(GenericFrame::Parse("1,2.5", *p).kind, K::Short);
    EXPECT_EQ(GenericFrame::Parse("", *p).kind, K::Short);
    EXPECT_EQ(GenericFrame::Parse("1,2,3,4", *p).kind, K::Malformed);
    EXPECT_EQ(GenericFrame::Parse("1,x,3", *p).kind, K::Malformed);
    const GenericFrame nan = GenericFrame::Parse("1,nan,-inf", *p);
    EXPECT_EQ(nan.kind, K::NotFinite);
    EXPECT_EQ(nan.finite, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(nan.values[0], 1);

    for (const char* bad : {"<PropertyList><generic><output></output></generic></PropertyList>",
                            "<PropertyList><generic><output><binary_mode>true</binary_mode><chunk><node>/a</node>"
                            "</chunk></output></generic></PropertyList>",
                            "<PropertyList><generic><output><chunk><type>int</type></chunk></output></generic>"
                            "</PropertyList>",
                            "<PropertyList><generic>", "not xml"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(GenericProtocol::Parse(bad, "p.xml", &error));
    }
}

// The adapter against a fake FlightGear: frames by UDP, the property server a
// TCP server of the test's.
class FgLinkPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        protocol = ShippedProtocol();
        ASSERT_TRUE(properties.listen(QHostAddress::LocalHost, 0));
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        framePort = probe.localPort();
        probe.close();
        FgLink::Options o;
        o.linkName = dir.File("sim.sock");
        o.framePort = framePort;
        o.propertyPort = properties.serverPort();
        o.echo = false;
        o.staleMs = 200;
        o.silenceMs = 300;
        o.holdMs = 200;
        o.reconnectMs = 100;
        o.goneMs = goneMs;
        link = std::make_unique<FgLink>(o, protocol, ShippedTable(protocol));
        link->onLog = [this](const QString& line) { log << line; };
        QString error;
        ASSERT_TRUE(link->Start(&error)) << error.toStdString();
        ASSERT_TRUE(Spin([this] { return properties.hasPendingConnections(); }, 5000));
        peer.reset(properties.nextPendingConnection());
        // Frames are FlightGear's once its property server answers.
        ASSERT_TRUE(Spin([this] { return !log.filter("property server answers").isEmpty(); }, 5000));
    }
    // A frame with every property at `base` except those given; the flight
    // model runs unless said otherwise.
    QByteArray Frame(std::map<QString, QString> values, const QString& base = "0")
    {
        values.emplace("/sim/signals/fdm-initialized", "1");
        QStringList fields;
        for (const QString& prop : protocol.properties)
            fields << (values.count(prop) ? values.at(prop) : base);
        return fields.join(',').toLatin1() + "\n";
    }
    void Send(const QByteArray& frame)
    {
        const int before = link->FramesTaken();
        sender.writeDatagram(frame, QHostAddress::LocalHost, framePort);
        Spin([&] { return link->FramesTaken() > before; }, 2000);
    }
    // The "set" lines the property server has received so far.
    // The set lines FlightGear was sent so far: once there are `atLeast`
    // of them (a busy machine brings them late), or after a moment.
    QStringList Sets(int atLeast = 0)
    {
        QStringList lines;
        const auto read = [&] {
            received += QString::fromLatin1(peer->readAll());
            lines.clear();
            for (const QString& l : received.split("\r\n"))
                if (l.startsWith("set "))
                    lines << l;
            return atLeast > 0 && lines.size() >= atLeast;
        };
        Spin(read, atLeast > 0 ? 20000 : 50);
        read();
        return lines;
    }
    TempFolder dir;
    GenericProtocol protocol;
    QTcpServer properties;
    std::unique_ptr<QTcpSocket> peer;
    quint16 framePort = 0;
    QUdpSocket sender;
    std::unique_ptr<FgLink> link;
    QStringList log;
    QString received;
    int goneMs = 6000;
};

// A server's link connection and its greeting answered.
bool Greeted(QLocalSocket& server, const QString& name)
{
    server.connectToServer(name);
    if (!server.waitForConnected(2000))
        return false;
    const std::vector<uint8_t> hello = LinkFrame::Encode(LinkFrame::Type::Hello, 1, {});
    server.write(reinterpret_cast<const char*>(hello.data()), static_cast<qint64>(hello.size()));
    return Spin([&] { return server.bytesAvailable() >= 24; }, 5000) && server.readAll().endsWith("UIPCMAIN");
}

TEST_F(FgLinkPeer, ReadyOnlyWithFramesAndEveryWriteRowSetsItsProperty)
{
    EXPECT_EQ(link->Image().U8(0x3364), 1) << "not ready before the first frame";
    Send(Frame({{"/sim/signals/fdm-initialized", "0"}}));
    EXPECT_EQ(link->Image().U8(0x3364), 1) << "not ready while FlightGear is starting";
    EXPECT_FALSE(link->FlightGearUp());
    Send(Frame({{"/position/altitude-ft", "3000"}}));
    ASSERT_TRUE(Spin([&] { return link->FlightGearUp(); }, 2000));
    EXPECT_EQ(link->Image().U8(0x3364), 0);
    EXPECT_EQ(link->Image().U32(0x3308), 0xFADE0008u) << "FSX";
    EXPECT_EQ(link->Image().U16(0x0AEC), 1) << "the constant rows";
    EXPECT_EQ(received.isEmpty(), true);
    Spin([] { return false; }, 100);
    EXPECT_TRUE(QString::fromLatin1(peer->readAll()).startsWith("data\r\n"));

    // Every write row: its bytes written through the link reach FlightGear as
    // the property's value.
    const MappingTable t = ShippedTable(protocol);
    int writes = 0;
    for (const MappingRow& r : t.Rows()) {
        if (!r.write)
            continue;
        SCOPED_TRACE(r.property.toStdString());
        const double v = r.unit == MappingRow::Unit::Bool  ? 1
                         : r.unit == MappingRow::Unit::Com ? 122.8
                         : r.unit == MappingRow::Unit::Adf || r.unit == MappingRow::Unit::AdfTenths ||
                                 r.unit == MappingRow::Unit::AdfThousands
                             ? 415.5
                         : r.type == MappingRow::Type::Bcd ? 4321
                         : std::fabs(r.scale) >= 16383     ? 0.5
                                                           : 42;
        std::vector<uint8_t> area = WriteArea(r.offset, r.Encode(v));
        if (r.unit == MappingRow::Unit::Adf)  // the other ADF digits are in the image already
            for (const MappingRow& s : t.Rows())
                if (s.property == r.property && s.offset != r.offset)
                    link->Image().SetBytes(s.offset, s.Encode(v));
        const qsizetype before = Sets().size();
        ASSERT_EQ(link->Image().Answer(area), 1u);
        const QStringList sets = Sets(int(before) + 1);
        ASSERT_FALSE(sets.isEmpty());
        const QStringList words = sets.last().split(' ');
        ASSERT_EQ(words.size(), 3);
        EXPECT_EQ(words[1], r.property);
        EXPECT_NEAR(words[2].toDouble(), v, 1.0 / std::fabs(r.scale) + 1e-6);
        ++writes;
    }
    EXPECT_GT(writes, 40);
}

TEST_F(FgLinkPeer, BadFramesKeepTheLastGoodValuesAndAreSaidOncePerKind)
{
    Send(Frame({{"/instrumentation/airspeed-indicator/indicated-speed-kt", "95"}, {"/orientation/heading-deg", "90"}}));
    ASSERT_EQ(link->Image().U32(0x02BC), 95u * 128);
    for (int i = 0; i < 3; ++i) {
        sender.writeDatagram("1,2,3\n", QHostAddress::LocalHost, framePort);
        sender.writeDatagram(Frame({}, "x"), QHostAddress::LocalHost, framePort);
        Send(Frame({{"/instrumentation/airspeed-indicator/indicated-speed-kt", "nan"},
                    {"/orientation/heading-deg", "inf"},
                    {"/position/altitude-ft", "1000"}}));
    }
    EXPECT_EQ(link->Image().U32(0x02BC), 95u * 128) << "NaN keeps the last good value";
    EXPECT_NEAR(CycleDecode::Angle32(link->Image().U32(0x0580)), 90, 0.001);
    EXPECT_NEAR(CycleDecode::Altitude(link->Image().U32(0x0574), link->Image().U32(0x0570) / 4294967296.0, false), 1000,
                0.5)
        << "the good values of the same frame are taken";
    EXPECT_EQ(log.filter("fewer values").size(), 1);
    EXPECT_EQ(log.filter("not the protocol file's").size(), 1);
    EXPECT_EQ(log.filter("NaN or infinite").size(), 1);
    // Silence: said once, the values stay.
    ASSERT_TRUE(Spin([&] { return !log.filter("No frames from FlightGear").isEmpty(); }, 3000));
    EXPECT_EQ(link->Image().U32(0x02BC), 95u * 128);
    EXPECT_TRUE(link->FlightGearUp()) << "silence alone is not a lost FlightGear";
}

TEST_F(FgLinkPeer, UnmappedOffsetsReadZeroAndTheirWritesAreSaidOnce)
{
    EXPECT_EQ(log.filter("Unmapped offsets, read as 0:").size(), 1);
    EXPECT_TRUE(log.filter("Unmapped offsets").first().contains("0x0378 DME selector"));
    EXPECT_FALSE(log.filter("Unmapped offsets").first().contains("0x036E ball"));
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> area = WriteArea(0x033C, {1});
        EXPECT_EQ(link->Image().Answer(area), 1u);
    }
    EXPECT_EQ(log.filter("A write to 0x033C has no property; ignored").size(), 1);
    EXPECT_TRUE(Sets().isEmpty());
}

// The start's list of unmapped offsets is the server's reads: the rotor,
// which the FS data cycle decodes for every simulator, is in it; the
// propeller lever, which the server only writes, is not.
TEST_F(FgLinkPeer, TheUnmappedOffsetsAreTheServersReads)
{
    ASSERT_EQ(log.filter("Unmapped offsets, read as 0:").size(), 1);
    const QString unmapped = log.filter("Unmapped offsets").first();
    EXPECT_TRUE(unmapped.contains("0x0908 engine 1 rotor"));
    EXPECT_FALSE(unmapped.contains("0x088E"));
    EXPECT_FALSE(unmapped.contains("propeller lever"));
}

TEST_F(FgLinkPeer, AServerSeesFlightGearGoAndTheAdapterServesAgainWhenItIsBack)
{
    Send(Frame({}));
    ASSERT_TRUE(Spin([&] { return link->FlightGearUp(); }, 2000));
    QLocalSocket server;
    server.connectToServer(dir.File("sim.sock"));
    ASSERT_TRUE(server.waitForConnected(2000));
    const std::vector<uint8_t> hello = LinkFrame::Encode(LinkFrame::Type::Hello, 1, {});
    server.write(reinterpret_cast<const char*>(hello.data()), static_cast<qint64>(hello.size()));
    ASSERT_TRUE(Spin([&] { return server.bytesAvailable() >= 24; }, 2000));
    EXPECT_TRUE(server.readAll().endsWith("UIPCMAIN"));

    // FlightGear closes: the server's connection goes with it.
    peer->abort();
    ASSERT_TRUE(Spin([&] { return server.state() == QLocalSocket::UnconnectedState; }, 3000));
    EXPECT_FALSE(link->FlightGearUp());
    EXPECT_EQ(link->Image().U8(0x3364), 1);
    EXPECT_EQ(log.filter("FlightGear lost").size(), 1);

    // Back: the adapter reconnects by itself and is ready with the next frame.
    ASSERT_TRUE(Spin([this] { return properties.hasPendingConnections(); }, 3000));
    peer.reset(properties.nextPendingConnection());
    Send(Frame({}));
    ASSERT_TRUE(Spin([&] { return link->FlightGearUp(); }, 2000));
    EXPECT_EQ(link->Image().U8(0x3364), 0);
}

// FlightGear stalls (a busy machine) and comes back: the server, through
// its own transport as its link sends (a short timeout, sent again), is kept
// waiting, never answered with the values from before the stall, and the
// frame after the stall answers it; the link stands all along.
TEST_F(FgLinkPeer, AStallKeepsTheServerWaitingAndTheFrameAfterItAnswers)
{
    Send(Frame({{"/position/altitude-ft", "3000"}}));
    ASSERT_TRUE(Spin([&] { return link->FlightGearUp(); }, 2000));
    struct Exchanged {
        ISimTransport::Status status;
        double altitude;
    };
    std::mutex m;
    std::vector<Exchanged> exchanged;  // the server sends, one after the other, for up to 20 s
    std::atomic<bool> connected{false}, done{false};
    const auto count = [&] {
        std::lock_guard lock(m);
        return exchanged.size();
    };
    std::thread server([&, name = dir.File("sim.sock")] {
        LocalSocketTransport transport(name);
        connected = !transport.Connect().isEmpty();
        QElapsedTimer clock;
        clock.start();
        while (connected && clock.elapsed() < 20000) {
            std::vector<uint8_t> area(LinkArea::kReadHeader + 8 + LinkArea::kEndMark, 0);
            LinkArea::Put32(area.data(), LinkArea::kRead);
            LinkArea::Put32(area.data() + 4, 0x0570);
            LinkArea::Put32(area.data() + 8, 8);
            LinkArea::Put32(area.data() + 12, 1);
            uint32_t answer = 0;
            const ISimTransport::Status s = transport.Exchange(area, &answer, 300);
            const double altitude = CycleDecode::Altitude(LinkArea::Get32(area.data() + 20),
                                                          LinkArea::Get32(area.data() + 16) / 4294967296.0, false);
            std::lock_guard lock(m);
            exchanged.push_back({s, altitude});
            if (s == ISimTransport::Status::Failed ||
                (s == ISimTransport::Status::Ok && std::fabs(altitude - 4000) < 1))
                break;
        }
        done = true;
    });
    // No frame comes: the stall begins with the first request that finds no
    // fresh values, and the next two sends time out.
    const bool waited = Spin([&] { return !log.filter("the server's requests wait for the next").isEmpty(); }, 10000);
    const size_t stalled = count();
    const bool timedOut = waited && Spin([&] { return count() >= stalled + 2; }, 10000);
    Send(Frame({{"/position/altitude-ft", "4000"}}));
    EXPECT_TRUE(Spin([&] { return done.load(); }, 10000));
    server.join();
    ASSERT_TRUE(connected);
    ASSERT_TRUE(waited) << "the requests were answered without a frame";
    EXPECT_TRUE(timedOut);
    std::lock_guard lock(m);
    ASSERT_FALSE(exchanged.empty());
    for (size_t i = stalled; i + 1 < exchanged.size(); ++i)
        EXPECT_EQ(exchanged[i].status, ISimTransport::Status::TimedOut) << "send " << i << ", while stalled";
    EXPECT_EQ(exchanged.back().status, ISimTransport::Status::Ok);
    EXPECT_NEAR(exchanged.back().altitude, 4000, 1) << "the frame after the stall answers";
    EXPECT_TRUE(link->FlightGearUp());
    EXPECT_TRUE(log.filter("FlightGear lost").isEmpty());
    EXPECT_EQ(log.filter("A frame from FlightGear after").size(), 1);
}

// A peer that does not wait for its answers piles frames up while FlightGear
// stalls: it is dropped, not queued for without end.
TEST_F(FgLinkPeer, APeerThatPilesUpFramesWhileFlightGearStallsIsDropped)
{
    Send(Frame({}));
    ASSERT_TRUE(Spin([&] { return link->FlightGearUp(); }, 2000));
    QLocalSocket peerSocket;
    ASSERT_TRUE(Greeted(peerSocket, dir.File("sim.sock")));
    const std::vector<uint8_t> area(LinkArea::kEndMark, 0);
    const auto process = [&](uint32_t sequence) {
        const std::vector<uint8_t> f = LinkFrame::Encode(LinkFrame::Type::Process, sequence, area);
        peerSocket.write(reinterpret_cast<const char*>(f.data()), static_cast<qint64>(f.size()));
    };
    // As a server asks: the next request once the last one is answered,
    // until one waits.
    uint32_t sequence = 2;
    process(sequence);
    ASSERT_TRUE(Spin(
        [&] {
            if (peerSocket.bytesAvailable() > 0) {
                peerSocket.readAll();
                process(++sequence);
            }
            return !log.filter("the server's requests wait for the next").isEmpty();
        },
        10000));
    for (int i = 0; i < 70; ++i)
        process(++sequence);
    EXPECT_TRUE(Spin([&] { return peerSocket.state() == QLocalSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(log.filter("DROPPED a connection that sent").size(), 1);
    EXPECT_TRUE(link->FlightGearUp()) << "FlightGear itself is not lost";
}

TEST_F(FgLinkPeer, ValuesNoAircraftHasKeepTheLastGoodOnesAndAreSaidOncePerRow)
{
    const QString alt = "/position/altitude-ft", ias = "/instrumentation/airspeed-indicator/indicated-speed-kt",
                  lat = "/position/latitude-deg", rpm = "/engines/engine/rpm";
    Send(Frame({{alt, "3000"}, {ias, "95"}, {lat, "52.5"}, {rpm, "2300"}}));
    const std::vector<uint8_t> good(link->Image().Bytes().begin(), link->Image().Bytes().end());
    struct Case {
        const char* what;
        QString property;
        const char* value;
        uint32_t offset, size;
    };
    const Case cases[] = {
        {"altitude 1e12 ft", alt, "1e12", 0x0570, 8},
        {"IAS -50 kt", ias, "-50", 0x02BC, 4},
        {"latitude 1000", lat, "1000", 0x0564, 4},
        {"rpm 1e20", rpm, "1e20", 0x2408, 8},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::map<QString, QString> values{
                {alt, "3000"}, {ias, "95"}, {lat, "52.5"}, {rpm, "2300"}, {"/position/longitude-deg", "4.5"}};
            values[c.property] = c.value;
            Send(Frame(values));
            EXPECT_TRUE(std::equal(good.begin() + c.offset, good.begin() + c.offset + c.size,
                                   link->Image().Bytes().begin() + c.offset))
                << "the offset keeps its last good value";
            EXPECT_NEAR(CycleDecode::Longitude(link->Image().U32(0x056C)), 4.5, 1e-5)
                << "the other values of the frame are taken";
            const QString offset = "0x" + QString::number(c.offset, 16).toUpper().rightJustified(4, QLatin1Char('0'));
            EXPECT_EQ(log.filter(c.property + " = ").filter(offset + " keeps").size(), 1) << "said once";
        }
    }
    EXPECT_EQ(log.filter("rpm = 1e+20, outside 0..10000").filter("0x2408").size(), 1);
    EXPECT_EQ(log.filter("altitude-ft = 1e+12, outside -2000..100000; 0x0570 keeps its last good value").size(), 1);
}

// Another local program's frames never reach the image once FlightGear's
// sender is known: not beside FlightGear's, not alone while FlightGear is
// quiet. After a loss the next FlightGear's sender is learnt.
TEST_F(FgLinkPeer, OnlyFlightGearsSenderFeedsTheImage)
{
    const QString alt = "/position/altitude-ft";
    const auto altitude = [&] {
        return CycleDecode::Altitude(link->Image().U32(0x0574), link->Image().U32(0x0570) / 4294967296.0, false);
    };
    Send(Frame({{alt, "1000"}}));
    ASSERT_NEAR(altitude(), 1000, 0.5);
    QUdpSocket intruder;
    for (int i = 0; i < 5; ++i) {
        intruder.writeDatagram(Frame({{alt, "9999"}}), QHostAddress::LocalHost, framePort);
        Send(Frame({{alt, QString::number(1000 + i)}}));
        EXPECT_NEAR(altitude(), 1000 + i, 0.5);
    }
    // FlightGear quiet, the intruder alone.
    for (int i = 0; i < 5; ++i)
        intruder.writeDatagram(Frame({{alt, "9999"}}), QHostAddress::LocalHost, framePort);
    Spin([] { return false; }, 200);
    EXPECT_NEAR(altitude(), 1004, 0.5);
    EXPECT_EQ(log.filter(", not FlightGear's sender").size(), 1) << "said once";

    // FlightGear lost and back with another sender: that one is learnt.
    peer->abort();
    ASSERT_TRUE(Spin([&] { return !link->FlightGearUp() && !log.filter("property server closed").isEmpty(); }, 3000));
    ASSERT_TRUE(Spin([this] { return properties.hasPendingConnections(); }, 3000));
    peer.reset(properties.nextPendingConnection());
    ASSERT_TRUE(Spin([this] { return log.filter("property server answers").size() == 2; }, 3000));
    QUdpSocket next;
    const int before = link->FramesTaken();
    next.writeDatagram(Frame({{alt, "2000"}}), QHostAddress::LocalHost, framePort);
    ASSERT_TRUE(Spin([&] { return link->FramesTaken() > before; }, 2000));
    EXPECT_NEAR(altitude(), 2000, 0.5);
    Send(Frame({{alt, "3000"}}));
    EXPECT_NEAR(altitude(), 2000, 0.5) << "the old sender is no longer FlightGear's";
}

// A flood of the frame port (large datagrams as fast as a program sends
// them) never keeps the adapter from answering the server, and FlightGear's
// newest frame still counts.
TEST_F(FgLinkPeer, AFloodOfTheFramePortDoesNotStopTheServersAnswers)
{
    Send(Frame({}));
    ASSERT_TRUE(Spin([&] { return link->FlightGearUp(); }, 2000));
    std::atomic<bool> stop{false};
    const quint16 port = framePort;
    // Several senders, so that the port is never empty for long.
    std::vector<std::thread> flood;
    for (int t = 0; t < 4; ++t)
        flood.emplace_back([&stop, port] {
            const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const std::string junk(60000, '7');
            while (!stop)
                (void)::sendto(fd, junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            ::close(fd);
        });
    // The flood is on the port once the adapter tells its first datagram; on
    // a busy machine the senders may take a while to get a core.
    const bool flooded = Spin([&] { return !log.filter(", not FlightGear's sender").isEmpty(); }, 60000);
    if (!flooded) {
        stop = true;
        for (std::thread& t : flood)
            t.join();
        FAIL() << "the flood never reached the frame port";
    }
    int answered = 0;
    for (int i = 0; i < 5; ++i) {
        QLocalSocket one;
        answered += Greeted(one, dir.File("sim.sock")) ? 1 : 0;
    }
    // FlightGear's own frames, at its rate, each taken: the flood leaves no
    // room in the port for them otherwise, and a FlightGear whose frames
    // are all lost is reported gone.
    const QString alt = "/position/altitude-ft";
    int taken = 0;
    for (int i = 0; i < 20; ++i) {
        Send(Frame({{alt, QString::number(1000 + i)}}));
        taken += std::fabs(
                     CycleDecode::Altitude(link->Image().U32(0x0574), link->Image().U32(0x0570) / 4294967296.0, false) -
                     (1000 + i)) < 0.5
                     ? 1
                     : 0;
    }
    stop = true;
    for (std::thread& t : flood)
        t.join();
    EXPECT_EQ(answered, 5);
    EXPECT_GE(taken, 18) << "of FlightGear's 20 frames taken during the flood";
    EXPECT_TRUE(link->FlightGearUp());
    EXPECT_TRUE(Spin([&] { return log.filter(", not FlightGear's sender").size() == 1; }, 3000));
    EXPECT_EQ(log.filter(", not FlightGear's sender").size(), 1);
}

// Datagrams are read a bounded number per turn: what waits beyond that is
// read in the next turns, after the server's requests.
TEST_F(FgLinkPeer, DatagramsAreReadABoundedNumberPerTurn)
{
    Send(Frame({}));
    const int before = link->FramesTaken();
    const int queued = 80;
    const QByteArray frame = Frame({});
    for (int i = 0; i < queued; ++i)
        ASSERT_EQ(sender.writeDatagram(frame, QHostAddress::LocalHost, framePort), frame.size());
    // Turns of the window thread's events, one at a time, up to the first that reads.
    QElapsedTimer clock;
    clock.start();
    while (link->FramesTaken() == before && clock.elapsed() < 5000)
        QCoreApplication::processEvents();
    const int firstTurn = link->FramesTaken() - before;
    EXPECT_GT(firstTurn, 0);
    // One bounded read, or two where the silence check came due in the same
    // turn (it reads what waits before it judges the quiet; on a busy
    // machine it does): never the whole queue of a flood.
    EXPECT_LE(firstTurn, 2 * 64);
    EXPECT_TRUE(Spin([&] { return link->FramesTaken() - before == queued; }, 5000)) << link->FramesTaken() - before;
}

// FlightGear stopped (its property server's connection still up) sends no
// frames: after the set time it is reported gone as a lost one is, the
// server's link is closed, and it is up again with its next frame.
class FgLinkQuiet : public FgLinkPeer {
protected:
    void SetUp() override
    {
        goneMs = 800;
        FgLinkPeer::SetUp();
    }
};

TEST_F(FgLinkQuiet, AFlightGearThatSendsNothingIsReportedGoneAndComesBackByItself)
{
    Send(Frame({}));
    ASSERT_TRUE(Spin([&] { return link->FlightGearUp(); }, 2000));
    QLocalSocket server;
    ASSERT_TRUE(Greeted(server, dir.File("sim.sock")));
    QElapsedTimer quiet;
    quiet.start();
    ASSERT_TRUE(Spin([&] { return server.state() == QLocalSocket::UnconnectedState; }, 10000));
    EXPECT_GE(quiet.elapsed(), 700);
    EXPECT_FALSE(link->FlightGearUp());
    EXPECT_EQ(link->Image().U8(0x3364), 1) << "not ready to fly";
    EXPECT_EQ(log.filter("No frames from FlightGear for 800 ms: FlightGear is reported gone").size(), 1);
    EXPECT_EQ(peer->state(), QAbstractSocket::ConnectedState) << "the property server's connection stood";

    Send(Frame({}));
    ASSERT_TRUE(Spin([&] { return link->FlightGearUp(); }, 2000));
    EXPECT_EQ(link->Image().U8(0x3364), 0);
    QLocalSocket again;
    EXPECT_TRUE(Greeted(again, dir.File("sim.sock")));
}

}  // namespace
