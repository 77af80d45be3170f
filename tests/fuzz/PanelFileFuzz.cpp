// panel<n>.ini and the [Panel] placement of a gauge definition file: any
// file reads, bad keys are named, nothing else happens.
#include <cmath>
#include <cstdlib>
#include "client/panel/GaugePlacement.h"
#include "client/panel/PanelFile.h"
#include "client/panel/PanelSetup.h"
#include "client/state/ClientGlobals.h"
#include "common/ini/IniBatch.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const PanelFile f = PanelFile::Parse(bytes);
    for (const PanelFile::Custom& c : f.Customs())
        if (c.value.check < 0 || c.value.check > 2)
            std::abort();
    if (f.Engines && (*f.Engines < 1 || *f.Engines > 32))
        std::abort();
    // The settings window shows any file and writes it back whole.
    Presets().Fill();
    const PanelSetup setup = PanelSetup::FromFile(f, QStringLiteral("2"));
    if (setup.PanelIndex < 0 || setup.PanelIndex > 12 || setup.FrameIndex < 0 || setup.FrameIndex > 12 ||
        setup.GaugeIndex < 0 || setup.GaugeIndex > 3 || setup.Keys() < 116)
        std::abort();
    IniBatch batch{QString()};
    setup.Save(batch, f.XRes, f.YRes);
    GaugePlacement p;
    QString error;
    if (GaugePlacement::Parse(bytes, p, error) && (p.Width == 0 || !std::isfinite(p.AspectRatio)))
        std::abort();
    return 0;
}
