// The FlightGear adapter's readers of what FlightGear gives it: the first
// part of the input is a protocol file, the rest frames read by it.
#include "tests/fuzz/FuzzSupport.h"
#include "peers/fglink/FgProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype cut = input.indexOf("\n\n");
    static const GenericProtocol fixed = [] {
        GenericProtocol p;
        p.properties = {"/a", "/b", "/c", "/d"};
        return p;
    }();
    QString error;
    std::optional<GenericProtocol> parsed;
    if (cut >= 0)
        parsed = GenericProtocol::Parse(input.left(cut), "p.xml", &error);
    const GenericProtocol& protocol = parsed ? *parsed : fixed;
    for (const QByteArray& line : input.mid(cut < 0 ? 0 : cut + 2).split('\n')) {
        const GenericFrame f = GenericFrame::Parse(line, protocol);
        if (f.kind == GenericFrame::Kind::Good || f.kind == GenericFrame::Kind::NotFinite)
            if (f.values.size() != static_cast<size_t>(protocol.properties.size()))
                __builtin_trap();
    }
    return 0;
}
