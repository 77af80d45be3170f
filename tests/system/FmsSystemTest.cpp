// The FMS master through the real programs: the stand-in and the server
// serve the client, the crew keys a route on the master's CDU, activates and
// executes it; the plan lands in the FMS folder, every other cockpit PC's
// flag is set and the server is told to load the plan.
#include "SystemTestSupport.h"
#include "client/planning/RouteRecord.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/navdb/AiracImport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace SystemTest;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FmsSystem, ARouteKeyedOnTheMastersCduIsExecutedAndPublished)
{
    Site site{1, kBehindRelay};
    struct Tell {
        Site& site;
        ~Tell() { site.TellIfFailed(); }
    } tell{site};
    Relay relay(site.Port(), kBehindRelay);
    ASSERT_TRUE(relay.Bound());
    ASSERT_TRUE(AiracImport(site.File("Vantrel/FMS/db/zentavo.mdb")).Run(FixturePath(QStringLiteral("airac"))).Ok);
    // A second cockpit PC has announced itself in the master's FMS folder.
    site.WriteClientFile("FMS/ND_SECOND", "0\r\n");

    // Function keys bound to the CDU's keys; letters type into the scratchpad.
    site.WriteClientFile("txt/keyconfig.txt", "2115,\t1117,\t\"CDU RTE\",\"F6\"\r\n"
                                              "2501,\t1118,\t\"CDU LSK 1\",\"F7\"\r\n"
                                              "2507,\t1119,\t\"CDU RSK 1\",\"F8\"\r\n"
                                              "2127,\t1120,\t\"CDU NEXT PAGE\",\"F9\"\r\n"
                                              "2512,\t1122,\t\"CDU RSK 6\",\"F11\"\r\n"
                                              "2128,\t1123,\t\"CDU EXEC\",\"F12\"\r\n");
    QTemporaryDir dir;
    const QString script = dir.filePath("route.txt");
    {
        QByteArray text = "# RTE, origin EBBR, destination EBOS, BRAVO, ACTIVATE, EXEC\n";
        // After the panel's rebuild for the served cockpit; far enough apart
        // that a loaded machine keeps them in order.
        int at = 6000;
        const auto press = [&](int code) {
            text += QByteArray::number(at) + ' ' + QByteArray::number(code) + '\n';
            at += 400;
        };
        const auto type = [&](const char* word) {
            for (const char* c = word; *c; ++c)
                press(1000 + *c);
        };
        press(1117);
        type("EBBR");
        press(1118);
        type("EBOS");
        press(1119);
        press(1120);
        type("BRAVO");
        press(1119);
        press(1122);
        at += 1500;
        press(1123);
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    site.clientKeys = {{"KeyCommandsOn", "1"}};
    site.clientArguments = {"--key-script", script};
    ASSERT_TRUE(site.StartStandin());
    ASSERT_TRUE(site.StartServer());
    ASSERT_TRUE(site.StartClient(90000));

    const auto sent = [&relay] {
        QByteArray all;
        for (const Relay::Datagram& d : relay.fromClient)
            all += d.data;
        return all;
    };
    ASSERT_TRUE(WaitFor([&] { return sent().contains("P 218 0 "); }, 60000)) << sent().right(2000).constData();
    EXPECT_LT(sent().indexOf("T 67 1 "), sent().indexOf("P 218 0 "));

    std::vector<RouteRecord> legs;
    ExecFile::Error error;
    ASSERT_TRUE(ExecFile::Parse(ReadAll(site.File("Vantrel/FMS/EXEC")), legs, error));
    QStringList idents;
    for (const RouteRecord& r : legs)
        idents << r.Ident.trimmed();
    EXPECT_TRUE(idents.contains("BRAVO")) << idents.join(',').toStdString();
    EXPECT_TRUE(ExecFile::Parse(ReadAll(site.File("Vantrel/FMS/PROF")), legs, error));
    EXPECT_EQ(FmsLineFile::ReadFirstItem(site.File("Vantrel/FMS/ND_SECOND")), "1");
}

}  // namespace
