// The 2D files of the panel (engine indicator boxes, digital readouts,
// tapes, misc boxes, radios, labels) and the control-lights function list: any file reads to the item where it breaks,
// and a picture it names is a plain name below the image folders or nothing. Whatever a file gave, setting a gauge of
// its kind from it reports a refusal and never throws.
#include <cstdlib>
#include "client/panel/AGaugeSetup.h"
#include "client/panel/FunctionList.h"
#include "client/panel/LabelSettings.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/TapeSettings.h"
#include "platform/agauge/FakeAGauge.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::StartGui();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    for (const ReadoutSettings& s : {ReadoutSettings::ParseIndicator(bytes), ReadoutSettings::ParseReadout(bytes, 3)}) {
        if (s.BackPicture.contains(QLatin1String("..")) || s.BackPicture.startsWith(QLatin1Char('/')))
            std::abort();
    }
    (void)LabelSettings::Parse(bytes);
    (void)TapeSettings::Parse(bytes, true, 2);
    (void)TapeSettings::Parse(bytes, false, 3);
    for (const char* kind : {"GenAnn", "ApGa", "TrimInd", "Cntls", "FlapLin", "GearInd", "ModeInd", "AutoP"})
        (void)MiscSettings::Parse(bytes, QString::fromLatin1(kind), 2);
    (void)RadioSettings::Parse(bytes, 2).RadioOffset();
    (void)SafeImageName(Fuzz::Text(data, size));
    (void)FunctionList::Parse(bytes).Caption(1);

    const PanelColours colours;
    const AGaugeSetup setup(colours, QString());
    FakeAGauge indicator(QStringLiteral("EngInd")), readout(QStringLiteral("dgN1"));
    (void)setup.Indicator(indicator, ReadoutSettings::ParseIndicator(bytes));
    (void)setup.Readout(readout, ReadoutSettings::ParseReadout(bytes, readout.Fonts()));
    for (const char* kind : {"tpEPR", "tpN1", "tpOilP", "tpOilT", "tpOilQ", "tpVib"}) {
        FakeAGauge tape(QString::fromLatin1(kind));
        const bool engine = kind[2] != 'O' && kind[2] != 'V';
        (void)setup.Tape(tape, TapeSettings::Parse(bytes, engine, tape.Fonts()));
    }
    for (const char* kind : {"GenAnn", "ApGa", "TrimInd", "Cntls", "FlapLin", "GearInd", "ModeInd", "AutoP"}) {
        FakeAGauge box(QString::fromLatin1(kind));
        (void)setup.Misc(box, MiscSettings::Parse(bytes, box.Name(), box.Fonts()));
    }
    for (int index : {0, 5, 7}) {
        FakeAGauge radio(QStringLiteral("NavCom"), index);
        (void)setup.Radio(radio, RadioSettings::Parse(bytes, radio.Fonts()));
    }
    return 0;
}
