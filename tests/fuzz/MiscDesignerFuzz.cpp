// The misc and digital readout designers over a garbled box file, with the same bytes as
// its function list: the box is set from the file, then opened, its bar
// assigned and inverted, and OK'd, without a throw.
#include "client/designers/DigitalDesigner.h"
#include "client/designers/MiscDesigner.h"
#include "client/panel/AGaugeSetup.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/state/ClientGlobals.h"
#include "platform/agauge/FakeAGauge.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QString list = Fuzz::WriteFile(data, size, QStringLiteral("funlist.txt"));
    const PanelColours colours;
    const AGaugeSetup setup(colours, QString());
    ClientGlobals globals;
    for (const char* kind : {"NavCom", "ApGa", "Cntls", "FlapLin", "GearInd", "ModeInd", "GenAnn", "TrimInd"}) {
        FakeAGauge box(QString::fromLatin1(kind));
        (void)setup.Misc(box, MiscSettings::Parse(bytes, box.Name(), box.Fonts()));
        MiscDesigner designer(box, globals);
        (void)designer.Load(list);
        designer.ClickBox(3);
        designer.Assign();
        designer.SetInvert(true);
        (void)designer.Ok();
    }
    FakeAGauge readout(QStringLiteral("dgN1"));
    (void)setup.Readout(readout, ReadoutSettings::ParseReadout(bytes, readout.Fonts()));
    DigitalDesigner digital(readout);
    if (digital.Load().isEmpty()) {
        digital.Form().Repeat = true;
        (void)digital.Ok({&readout});
    }
    return 0;
}
