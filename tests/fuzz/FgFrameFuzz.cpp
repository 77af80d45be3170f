// The FlightGear adapter's readers of what FlightGear gives it: the first
// part of the input is a protocol file, the rest frames read by it.
#include "peers/fglink/FgProtocol.h"
#include "peers/fglink/FgSenderGate.h"
#include "tests/fuzz/FuzzSupport.h"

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
    // The sender check: each line comes from the port its first byte names,
    // and a line starting with "!" or "?" is the property server connecting
    // or going. Once a sender is learnt no other is taken until a loss.
    FgSenderGate gate;
    for (const QByteArray& line : input.mid(cut < 0 ? 0 : cut + 2).split('\n')) {
        if (line.startsWith('!'))
            gate.Connected();
        else if (line.startsWith('?'))
            gate.Lost();
        const FgSenderGate::Sender from{QStringLiteral("127.0.0.1"),
                                        static_cast<quint16>(line.isEmpty() ? 0 : static_cast<uint8_t>(line[0]))};
        const std::optional<FgSenderGate::Sender> before = gate.Learnt();
        const FgSenderGate::Verdict verdict = gate.Check(from);
        if (before && verdict != FgSenderGate::Verdict::Dropped && !(*before == from))
            __builtin_trap();
        if (verdict == FgSenderGate::Verdict::Dropped && (!before || *before == from))
            __builtin_trap();
        const GenericFrame f = GenericFrame::Parse(line, protocol);
        if (f.kind == GenericFrame::Kind::Good || f.kind == GenericFrame::Kind::NotFinite)
            if (f.values.size() != static_cast<size_t>(protocol.properties.size()))
                __builtin_trap();
    }
    return 0;
}
