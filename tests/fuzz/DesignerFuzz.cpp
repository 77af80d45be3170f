// The flight instrument designer over a garbled gauge file: whatever the
// file gave, loading and OK for every instrument neither crash nor raise.
#include "client/designers/FakeDesignerSession.h"
#include "client/designers/FlightInstrumentEditor.h"
#include "common/classic/RuntimeError.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tridomo/model/GaugeFileReader.h"
#include "tridomo/model/TridomoModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString path = Fuzz::WriteFile(data, size, QStringLiteral("GAUGE1.ini"));
    TridomoModel model;
    try {
        GaugeFileReader reader(model, QStringLiteral("GAUGE1"), path);
        reader.Read();
    } catch (const RuntimeError&) {
        return 0;
    }
    for (const FlightInstrument& instrument : FlightInstrumentMap::Instruments()) {
        TridomoModel gauge = model;
        FakeDesignerSession session;
        session.Name = instrument.names.front();
        session.Model = &gauge;
        session.GeneralItems = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
        FlightInstrumentEditor editor(gauge, session);
        editor.Load();
        editor.NeedleNumber(QStringLiteral("3"));
        editor.SetNeedleType(1);
        (void)editor.Apply();
    }
    return 0;
}
