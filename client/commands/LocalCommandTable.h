#pragma once
#include <span>
#include "common/commands/CommandTables.h"

// The local command table localsort.txt as it is installed, in file order:
// each entry a user's name and 2000 plus the local code (LocalCodes.h) it
// stands for; the first entry is the file's comment. The hardware drivers'
// table and the key command dialog read the installed file; a test holds it,
// byte for byte, to this table (Commands::TableFileText).
namespace LocalCommandTable {

std::span<const Commands::TableEntry> Table();

}  // namespace LocalCommandTable
