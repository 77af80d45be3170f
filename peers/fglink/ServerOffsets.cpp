#include "peers/fglink/ServerOffsets.h"
#include "common/simwire/SimOffsets.h"

std::vector<ServerOffset> ServerReadOffsets(int engines)
{
    std::vector<ServerOffset> all;
    for (const SimMemory::Value& v : SimMemory::Values(SimMemory::FsRead, engines)) {
        // A block is read whole for the values in it, which have names of their own.
        if (v.type == SimMemory::Type::Bytes)
            continue;
        all.push_back({v.offset, QString::fromStdString(v.name)});
    }
    return all;
}
