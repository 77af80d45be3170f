// Every text the client receives from the server, decoded and sorted into
// stop request, configuration reply or data record as the client's reception
// does; a reply is read.
#include "client/shell/LinkTexts.h"
#include "common/classic/RuntimeError.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString text = Fuzz::Text(data, size);
    try {
        switch (ClassifyServerText(text)) {
        case ServerText::StopRequest: break;
        case ServerText::ConfigurationReply: (void)ParseConfigurationReply(text); break;
        case ServerText::DataRecord: break;
        }
    } catch (const RuntimeError&) {
    }
    return 0;
}
