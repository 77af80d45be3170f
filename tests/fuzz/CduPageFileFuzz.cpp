// CDU page layout files: any file gives a title and at most 25 items, and a
// page loaded from it draws on a 40-caption display.
#include <cstdlib>

#include "client/fms/CduPageFile.h"
#include "client/fms/clsCDU.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tridomo/model/TridomoModel.h"

namespace {

class Host : public ICduHost {
public:
    QByteArray bytes;
    bool IsMess() const override { return false; }
    bool IsError() const override { return false; }
    QString Sp(int) const override { return {}; }
    void SetSp(int, const QString&) override {}
    bool LinkHasPage(const QString& word) override { return word.size() % 2 == 0; }
    bool LoadLayout(const QString&, CduLayout& layout) override
    {
        layout = CduLayout::Parse(bytes);
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CduLayout layout = CduLayout::Parse(bytes);
    if (layout.items.size() > static_cast<size_t>(CduLayout::kMaxItems))
        std::abort();
    Host host;
    host.bytes = bytes;
    TridomoModel display;
    display.SetCaptions(40);
    clsCDU page(&host);
    page.CduDisplay = &display;
    page.name = QStringLiteral("Rte");
    page.InitCduPages(QStringLiteral("Rte"));
    if (page.PAGES() != 1 || page.Lines() != 6)
        std::abort();
    page.AddPage(2);
    page.WriteToGauge();
    return 0;
}
