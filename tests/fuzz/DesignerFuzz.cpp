// The flight instrument and engine instrument designers over a garbled
// gauge file: whatever the file gave, loading, the presets and OK for every
// instrument and kind neither crash nor raise.
#include "client/designers/EngineDesigner.h"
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
    for (const char* kind : {"Oil", "Fuel", "Custom", "SFuel", "FFlow", "VoltsEng", "N1", "OilPress"}) {
        TridomoModel gauge = model;
        FakeDesignerSession session;
        session.Name = QString::fromLatin1(kind);
        session.Model = &gauge;
        session.Reading = 12.5;
        session.EngineItems = {{QStringLiteral("a"), 45}};
        EngineDesigner designer(gauge, session);
        designer.Load();
        (void)designer.Ok();
        designer.Eicas();
        designer.Standard();
        designer.Form().Check(ECheck::Redline) = 1;
        (void)designer.Ok();
    }
    return 0;
}
