// The gauge definition reader on one file: it reads or refuses with a
// RuntimeError, whatever the file holds.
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
    }
    return 0;
}
