// The local command table as installed, and what its commands do.
#include <gtest/gtest.h>
#include <QFile>
#include "FakeCommandPanel.h"
#include "TestSupport.h"
#include "client/commands/CommandSender.h"
#include "client/commands/LocalCodes.h"
#include "client/commands/LocalCommandTable.h"
#include "client/commands/LocalCommands.h"
#include "client/state/CommandQueue.h"

namespace {

// The key table and the hardware drivers find a local command by its name in
// localsort.txt: the installed file is the table, byte for byte.
TEST(LocalCommandTable, TheInstalledCopyIsTheTable)
{
    QFile file(DataPath(QStringLiteral("Vantrel/txt/localsort.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Commands::TableFileText(LocalCommandTable::Table()));
}

// Every command a user can bind does something: an item for the server, a
// call of the panel or the CDU, or a setting the client keeps.
TEST(LocalCommandTable, EveryCommandActs)
{
    int commands = 0;
    for (const Commands::TableEntry& e : LocalCommandTable::Table()) {
        if (e.name[0] == '#')
            continue;
        ++commands;
        CommandQueue queue;
        CommandSender sender{queue};
        EfisState efis;
        FakeCommandPanel panel;
        panel.cduPage = QStringLiteral("RTE");
        panel.mode = QStringLiteral("PLAN");
        LocalCommands local{efis, sender, panel};
        local.ExecuteLocalCodes(static_cast<int16_t>(e.code - LocalCode::kLocalCodeBase));
        const bool kept = efis.MinsReference != 0 || efis.BaroUnit != 0;
        EXPECT_TRUE(queue.TakeReply().size() > 2 || !panel.calls.isEmpty() || kept) << e.name;
    }
    EXPECT_EQ(commands, 87);
}

}  // namespace
