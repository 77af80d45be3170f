// The tape designer over a garbled tape file: the tape is set from whatever
// the file gave, then opened and OK'd in the designer, which reads, refuses
// or applies but never throws.
#include "client/designers/TapeDesigner.h"
#include "client/panel/AGaugeSetup.h"
#include "client/panel/EnginePresets.h"
#include "client/panel/TapeSettings.h"
#include "platform/agauge/FakeAGauge.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::StartGui();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const PanelColours colours;
    const AGaugeSetup setup(colours, QString());
    const EnginePresets presets([] { return OleColor(0x202020); });
    for (const char* kind : {"tpEPR", "tpN1", "tpOilP", "tpOilT", "tpOilQ", "tpVib"}) {
        FakeAGauge tape(QString::fromLatin1(kind));
        const bool engine = kind[2] != 'O' && kind[2] != 'V';
        (void)setup.Tape(tape, TapeSettings::Parse(bytes, engine, tape.Fonts()));
        TapeDesigner designer(tape, presets, 0x202020);
        if (designer.Load().isEmpty()) {
            designer.Form().Repeat = true;
            (void)designer.Ok({&tape});
        }
    }
    return 0;
}
