#include "common/simwire/SimOffsets.h"
#include <algorithm>
#include <string_view>

namespace SimMemory {

std::vector<Value> Values(uint8_t use, int engines)
{
    std::vector<Value> values;
    for (const Field& f : kFields) {
        if ((f.use & use) == 0)
            continue;
        const bool engineField = std::string_view(f.name).starts_with("engine %1");
        const int count = engineField ? std::clamp(engines, 1, int{f.count}) : f.count;
        for (int i = 1; i <= count; ++i) {
            std::string name = f.name;
            if (const size_t at = name.find("%1"); at != std::string::npos)
                name.replace(at, 2, std::to_string(i));
            values.push_back({static_cast<uint32_t>(static_cast<int32_t>(f.offset) + f.step * (i - 1)), f.size, f.type,
                              f.use, std::move(name)});
        }
    }
    return values;
}

const Field* Find(uint32_t offset)
{
    for (const Field& f : kFields)
        if (f.offset == offset)
            return &f;
    return nullptr;
}

}  // namespace SimMemory
