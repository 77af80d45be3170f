// Panel rebuilds as a cockpit meets them: the real server ends again and
// again (TERM, every sixth time a kill -9) and is started again, while
// several clients, drawing their panels on OpenGL in X windows, have their
// CDU keys pressed all the while. Every rebuild its new server's answer
// brings must leave each client running, with nothing reported by the
// address checker in what it wrote.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>
#include "SystemTestSupport.h"

using namespace SystemTest;

namespace {

constexpr int kClients = 6;
constexpr int kRebuilds = 200;

// CDU keys, one every 250 ms from the first record for `ms`: the route page,
// letters into the scratchpad, the line select keys, the page key and EXEC,
// over and over, so a key meets the panel at every stage of its rebuilds.
QByteArray CduKeysAllTheWhile(int ms)
{
    static const int kKeys[] = {1117, 1069, 1066, 1066, 1082, 1118, 1069, 1066, 1079, 1083,
                                1119, 1120, 1121, 1124, 1125, 1126, 1122, 1123, 1066, 1119};
    QByteArray script = "# CDU keys every 250 ms for the whole run\n";
    int i = 0;
    for (int at = 500; at < ms; at += 250)
        script += QByteArray::number(at) + ' ' + QByteArray::number(kKeys[i++ % std::size(kKeys)]) + '\n';
    return script;
}

// One cockpit PC: its own program folder and client, on a slot of its own of
// the one server.
struct Pc {
    std::unique_ptr<Site> folder;  // the first PC's is the site that runs the server
    Site* site = nullptr;
    QString said;      // everything the client wrote
    int rebuilds = 0;  // panels built after the first
    int keys = 0;      // keys its script pressed
    bool servedOnce = false;

    bool Crashed() const { return said.contains("ERROR: AddressSanitizer") || !site->client.Running(); }
};

TEST(PanelRebuilds, TwoHundredWithTheRealServerEndingUnderCduKeysCrashNoClient)
{
    RunAboveTheRestOfTheMachine();
    Site site{kClients};
    std::vector<Pc> pcs(kClients);
    struct Tell {
        Site& site;
        std::vector<Pc>& pcs;
        ~Tell()
        {
            if (!::testing::Test::HasFailure())
                return;
            site.TellIfFailed();
            // The address checker's report from its start, else the end of
            // what the client wrote.
            for (std::size_t i = 0; i < pcs.size(); ++i) {
                const qsizetype report = pcs[i].said.indexOf("ERROR: AddressSanitizer");
                std::printf("--- client %zu wrote\n%s\n", i,
                            qPrintable(report >= 0 ? pcs[i].said.mid(report, 8000) : pcs[i].said.right(6000)));
            }
        }
    } tell{site, pcs};

    QTemporaryDir dir;
    const QString script = dir.filePath("keys.txt");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CduKeysAllTheWhile(600000));
    }
    ASSERT_TRUE(site.StartStandin());
    ASSERT_TRUE(site.StartServer());
    ASSERT_TRUE(site.ServerLog().WaitForLine("SetSocks", 60000));
    for (int i = 0; i < kClients; ++i) {
        Pc& pc = pcs[i];
        if (i == 0) {
            pc.site = &site;
        } else {
            pc.folder = std::make_unique<Site>(kClients);
            pc.site = pc.folder.get();
        }
        pc.site->WriteClientFile("txt/keyconfig.txt", CduKeyConfig());
        // Slot i of the one server; each PC names itself its FMS master.
        pc.site->clientKeys = {{"Port", QByteArray::number(site.Port() + i)}, {"KeyCommandsOn", "1"}};
        pc.site->clientArguments = {"--key-script", script};
        pc.site->client.platform = QStringLiteral("xcb");
        ASSERT_TRUE(pc.site->StartClient(1500000)) << "client " << i;
    }
    // Every client served once, its panel built and keyed.
    const auto allServed = [&](std::vector<bool>& served) {
        return WaitFor(
            [&] {
                bool all = true;
                for (int i = 0; i < kClients; ++i) {
                    Pc& pc = pcs[i];
                    pc.said += pc.site->client.Output();
                    for (const QString& line : pc.site->ClientLog().NewLines()) {
                        if (line.contains("Re-init panel setup")) {
                            if (pc.servedOnce)
                                ++pc.rebuilds;
                            pc.servedOnce = true;
                        }
                        if (line.contains("Key script: key"))
                            ++pc.keys;
                        if (line.contains("Link: records from") || line.contains("Link: the same answer again"))
                            served[i] = true;
                    }
                    all = all && (served[i] || pc.Crashed());
                }
                return all;
            },
            180000);
    };
    {
        std::vector<bool> served(kClients, false);
        ASSERT_TRUE(allServed(served)) << "not every client was served";
    }
    for (int i = 0; i < kClients; ++i)
        ASSERT_FALSE(pcs[i].Crashed()) << "client " << i << " before any rebuild";

    const auto total = [&] {
        int n = 0;
        for (const Pc& pc : pcs)
            n += pc.rebuilds;
        return n;
    };
    QElapsedTimer clock;
    clock.start();
    int ends = 0;
    bool crashed = false;
    while (total() < kRebuilds && !crashed && clock.elapsed() < 900000) {
        // The server ends as a user or the desktop ends it, or is killed.
        ++ends;
        if (ends % 6 == 0)
            site.server.Kill();
        else
            ASSERT_EQ(site.server.EndBySignal(SIGTERM, 30000), 0) << "end " << ends;
        site.ForgetServerLog();
        ASSERT_TRUE(site.StartServer()) << "start " << ends;
        ASSERT_TRUE(site.ServerLog().WaitForLine("SetSocks", 60000)) << "start " << ends;
        std::vector<bool> served(kClients, false);
        const bool all = allServed(served);
        for (int i = 0; i < kClients; ++i)
            if (pcs[i].Crashed()) {
                crashed = true;
                ADD_FAILURE() << "client " << i << " ended at the server's end " << ends << " after " << pcs[i].rebuilds
                              << " rebuilds";
            }
        ASSERT_TRUE(all || crashed) << "not every client was served again after the server's end " << ends;
    }
    int keys = 0;
    for (const Pc& pc : pcs)
        keys += pc.keys;
    std::printf("%d panel rebuilds in %d server ends over %lld s, %d CDU keys pressed\n", total(), ends,
                static_cast<long long>(clock.elapsed() / 1000), keys);
    EXPECT_GE(total(), kRebuilds);
    // Each client ends through its Exit, its address checker silent.
    for (int i = 0; i < kClients; ++i) {
        Pc& pc = pcs[i];
        const bool wasRunning = pc.site->client.Running();
        const int code = pc.site->client.EndBySignal(SIGTERM, 60000);
        pc.said += pc.site->client.Output();
        EXPECT_TRUE(wasRunning) << "client " << i;
        // Its CDU keys were pressed through the rebuilds (four a second).
        EXPECT_GE(pc.keys, 200) << "client " << i;
        EXPECT_EQ(code, 0) << "client " << i;
        EXPECT_FALSE(pc.said.contains("ERROR: AddressSanitizer")) << "client " << i;
    }
}

}  // namespace
