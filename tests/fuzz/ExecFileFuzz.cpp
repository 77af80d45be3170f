// The executed legs of the master's EXEC: any bytes parse into a whole plan
// whose records all hold five-character idents, texts within the limit and
// positions on the globe, and which written again reads back, or fail and
// leave the legs read before as they were. The guidance's item
// reading of EXEC and PROF takes the same bytes: a whole listing with n + 1
// records (none for n <= 0) and five-character idents, or a reason and
// nothing taken. The pair mark of any bytes is 0 or within its range, a
// file always pairs with itself, and a refused pair says why in plain
// characters.
#include <cmath>
#include <cstdlib>
#include "common/fmsfiles/ExecFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    ExecFile::Listing listing;
    listing.highest = -7;
    QString reason;
    if (!ExecFile::ParseItems(bytes, listing, reason)) {
        if (reason.isEmpty() || listing.highest != -7 || !listing.records.empty())
            std::abort();
    } else {
        const size_t expected = listing.highest > 0 ? static_cast<size_t>(listing.highest) + 1 : 0;
        if (listing.records.size() != expected)
            std::abort();
        for (const RouteRecord& r : listing.records)
            if (r.Ident.size() != 5)
                std::abort();
    }

    const int mark = ExecFile::PairMark(bytes);
    if (mark < 0 || mark > ExecFile::kMaxPairMark)
        std::abort();
    QString why;
    if (!ExecFile::SamePair(bytes, bytes, &why))
        std::abort();
    const QByteArray half = bytes.left(static_cast<qsizetype>(size / 2));
    if (!ExecFile::SamePair(bytes, half, &why)) {
        if (why.isEmpty() || mark == 0 || ExecFile::PairMark(half) == 0)
            std::abort();
        for (const QChar c : why)
            if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
                std::abort();
    }

    std::vector<RouteRecord> legs(2);
    legs[1].SetIdent(QStringLiteral("KEEP"));
    ExecFile::Error error;
    if (!ExecFile::Parse(bytes, legs, error)) {
        if (legs.size() != 2 || legs[1].Ident != QLatin1String("KEEP ") || error.message.isEmpty())
            std::abort();
        // The fault's text quotes only plain characters of the file.
        for (const QChar c : error.Text())
            if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
                std::abort();
        return 0;
    }
    if (legs.empty() || legs.size() > static_cast<size_t>(ExecFile::kMaxIndex) + 1)
        std::abort();
    for (const RouteRecord& r : legs) {
        if (r.Ident.size() != 5 || r.Name.size() > ExecFile::kMaxText || r.Remark.size() > ExecFile::kMaxText ||
            r.Type.size() > ExecFile::kMaxText || !std::isfinite(r.Lat) || !std::isfinite(r.Lon) ||
            std::fabs(r.Lat) > 90 || std::fabs(r.Lon) > 180 || !std::isfinite(r.TAS))
            std::abort();
        for (const QChar c : r.Ident + r.Name + r.Type)
            if (c.category() == QChar::Other_Control)
                std::abort();
    }
    // What the writer makes of a plan reads back whole.
    std::vector<RouteRecord> again;
    if (!ExecFile::Parse(ExecFile::Format(legs), again, error) || again.size() != legs.size())
        std::abort();
    return 0;
}
