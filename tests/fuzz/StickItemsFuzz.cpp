// The items of a poll of the server's own sticks, with either decimal
// separator: every item read has a finite value and reads back as the same
// item, to the seven digits a single is written with, when written again.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "common/joysticks/StickItems.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    if (size == 0)
        return 0;
    const QChar separator = data[0] & 1 ? QLatin1Char(',') : QLatin1Char('.');
    const QString text = Fuzz::Text(data + 1, size - 1);
    const std::vector<Link::CommandItem> items = StickItems::Read(text, separator);
    QString again;
    for (const Link::CommandItem& item : items) {
        if (!std::isfinite(item.Value) || item.Kind.contains(' '))
            std::abort();
        again += Link::WriteCommandItem(item, separator);
    }
    const std::vector<Link::CommandItem> back = StickItems::Read(again, separator);
    if (back.size() != items.size())
        std::abort();
    for (size_t i = 0; i < items.size(); ++i) {
        const double a = items[i].Value;
        const double b = back[i].Value;
        if (back[i].Kind != items[i].Kind || back[i].Code != items[i].Code ||
            std::fabs(a - b) > 1e-6 * std::max(1.0, std::fabs(a)))
            std::abort();
    }
    return 0;
}
