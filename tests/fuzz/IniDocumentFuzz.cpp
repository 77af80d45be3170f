// The ini document: any bytes parse, store back unchanged, and a value set
// reads back as set after a store and a fresh parse.
#include <cstdlib>
#include "common/ini/IniDocument.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    IniDocument doc;
    doc.Parse(bytes);
    if (doc.Bytes() != bytes)
        std::abort();  // unchanged lines must keep their bytes

    // Names taken from the input itself reach the sections and keys it has.
    const QString text = Fuzz::Text(data, size);
    const QString section = text.section(QLatin1Char('['), 1, 1).section(QLatin1Char(']'), 0, 0);
    const QString key = text.section(QLatin1Char('\n'), 1, 1).section(QLatin1Char('='), 0, 0).trimmed();
    (void)doc.Get(section, key);
    (void)doc.GetSection(section);
    (void)doc.HasSection(section);

    const QString value = QStringLiteral("v 1,5");
    if (doc.Set(section, key, value)) {
        IniDocument again;
        again.Parse(doc.Bytes());
        if (again.Get(section, key) != value)
            std::abort();
    }
    doc.DeleteKey(section, key);
    doc.SetSection(section, QStringLiteral("a=1") + QChar(0) + QStringLiteral("b=2") + QChar(0));
    doc.DeleteSection(section);
    (void)doc.Bytes();
    return 0;
}
