// Any text as the newest record, decoded twice on top of a good record as the
// panel tick does: a refused record leaves nothing half-applied, a decoded one
// has its engines and fields in range. The second round reads the text as
// from a server with a decimal comma, turned into this PC's form first; the
// turn changes separators only, never the length.
#include <cstdlib>
#include "client/state/RecordDecoder.h"
#include "common/link/WireNumbers.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString wire = Fuzz::Text(data, size);
    RecordFieldArray fields(kRecordFieldCount, QStringLiteral("0"));
    PanelState state;
    RecordDecoder::Context context;
    for (int round = 0; round < 2; ++round) {
        context.IsMaster = round == 1;
        const QString text = round == 1 ? Link::WithDecimalSeparator(wire, QLatin1Char(','), QLatin1Char('.')) : wire;
        if (text.size() != wire.size())
            std::abort();
        const auto r = RecordDecoder::Decode(text, fields, state, context);
        if (!r) {
            if (r.Error().Message.isEmpty())
                std::abort();
            continue;
        }
        if (r->Fields.size() != static_cast<size_t>(kRecordFieldCount) || r->State.LiveEngineCount < 1 ||
            r->State.LiveEngineCount > 4 || r->Fields[1] != QLatin1String("Data"))
            std::abort();
        if (r->Do.NdModeChanged && (r->Do.NdModeText.size() != 1 || r->Do.NdModeText < QLatin1String("1") ||
                                    r->Do.NdModeText > QLatin1String("7")))
            std::abort();
        fields = r->Fields;
        state = r->State;
    }
    return 0;
}
