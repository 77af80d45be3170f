// The editor's state file reader: any text reads or is refused whole.
#include <cstdlib>
#include "editor/core/ControlCfg.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    ControlState state;
    QString fault;
    if (ControlCfg::Parse(Fuzz::Text(data, size), &state, &fault) == ControlCfg::Result::Read) {
        // What was read writes and reads back the same.
        ControlState back;
        if (ControlCfg::Parse(ControlCfg::Format(state), &back, &fault) != ControlCfg::Result::Read || !(back == state))
            std::abort();
    }
    return 0;
}
