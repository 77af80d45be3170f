#include "client/fms/clsCDU.h"

#include <QStringList>

#include "client/fms/CduPageFile.h"
#include "common/classic/NumberText.h"
#include "tridomo/model/TridomoModel.h"

namespace {

constexpr int kCaptions = 40;
const QString kRuleLong = QStringLiteral("-------------");
const QString kRuleShort = QStringLiteral("------------");

// Right-aligned captions end here on the display.
constexpr float kRightEdge = 19.5f;

bool IsOptionKey(const QString& word)
{
    static const QStringList keys{QStringLiteral("<TO"),    QStringLiteral("<FMC"), QStringLiteral("<TO-1"),
                                  QStringLiteral("<TO-2"),  QStringLiteral("CLB>"), QStringLiteral("CLB-1>"),
                                  QStringLiteral("CLB-2>"), QStringLiteral("ARR>")};
    return keys.contains(word);
}

struct Alignment {
    bool known = false;
    QString align;
    float x = 0;
};

// The alignment a centre or title request stands for; "RR" only where allowed.
Alignment AlignmentFor(const QString& request, float leftX, bool allowRR)
{
    if (request == QLatin1String("L"))
        return {true, QStringLiteral("L"), leftX};
    if (request == QLatin1String("R"))
        return {true, QStringLiteral("L"), 2};
    if (allowRR && request == QLatin1String("RR"))
        return {true, QStringLiteral("L"), 4};
    if (request == QLatin1String("C"))
        return {true, QStringLiteral("C"), 0};
    return {};
}

}  // namespace

clsCDU::clsCDU(ICduHost* host) : host_(host) { ResetPage(); }

const clsCDU::CduLine& clsCDU::LineAt(int line) const
{
    static const CduLine empty;
    if (line < 1 || line > static_cast<int>(lines_.size()))
        return empty;
    return lines_[static_cast<size_t>(line - 1)];
}

clsCDU::CduLine* clsCDU::LinePtr(int line)
{
    if (line < 1 || line > static_cast<int>(lines_.size()))
        return nullptr;
    return &lines_[static_cast<size_t>(line - 1)];
}

void clsCDU::SetPAGE(const QString& page)
{
    bool ok = false;
    const int n = page.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > pages_)
        return;
    page_ = page;
    rowOffset_ = static_cast<int16_t>((n - 1) * 6);
}

void clsCDU::SetTitleColumn(const QString& request)
{
    titleRequest_ = request;
    const Alignment a = AlignmentFor(request, -12, false);
    if (a.known) {
        titleAlign_ = a.align;
        titleX_ = a.x;
    }
}

void clsCDU::SetCENlblCol(int row, const QString& request) { SetCENlblColAll(row + rowOffset_, request); }

void clsCDU::SetCENlblColAll(int line, const QString& request)
{
    CduLine* l = LinePtr(line);
    if (!l)
        return;
    l->cLabelRequest = request;
    const Alignment a = AlignmentFor(request, -8, false);
    if (a.known) {
        l->cLabelAlign = a.align;
        l->cLabelX = a.x;
    }
}

void clsCDU::SetCENCol(int row, const QString& request)
{
    CduLine* l = RowPtr(row);
    if (!l)
        return;
    l->cTextRequest = request;
    const Alignment a = AlignmentFor(request, -8, true);
    if (a.known) {
        l->cTextAlign = a.align;
        l->cTextX = a.x;
    }
}

void clsCDU::SetCENColAll(int line, const QString& request)
{
    CduLine* l = LinePtr(line);
    if (!l)
        return;
    l->cTextRequest = request;
    const Alignment a = AlignmentFor(request, -8, false);
    if (a.known) {
        l->cTextAlign = a.align;
        l->cTextX = a.x;
    }
}

void clsCDU::Redimension(int n)
{
    lines_.resize(static_cast<size_t>(std::max(n, 0)));
    for (CduLine& l : lines_) {
        l.lColour = kWhite;
        l.rColour = kWhite;
        l.lLabelFont = l.cLabelFont = l.rLabelFont = 0;
        l.lTextFont = l.cTextFont = l.rTextFont = 1;
    }
}

void clsCDU::ResetPage()
{
    pages_ = 1;
    page_ = QStringLiteral("1");
    rowOffset_ = 0;
    SAVED.clear();
    Redimension(pages_ * 6);
}

void clsCDU::ClearCaptions()
{
    if (!CduDisplay)
        return;
    for (int16_t c = 0; c < std::min<int16_t>(kCaptions, CduDisplay->Captions()); ++c) {
        CduDisplay->SetCaptionID(c);
        CduDisplay->SetCaption(QString());
    }
}

int32_t clsCDU::LinkColour(const QString& text)
{
    QString word = text;
    word.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (IsOptionKey(word) || !host_)
        return kWhite;
    return host_->LinkHasPage(word) ? kWhite : kGrey;
}

void clsCDU::InitCduPages(const QString& pageName)
{
    name = pageName;
    ClearCaptions();
    ResetPage();
    CduLayout layout;
    if (host_)
        host_->LoadLayout(pageName, layout);

    std::array<CduLayout::Item, 19> items;  // items 1..18 of the layout
    for (int i = 1; i <= 18; ++i)
        items[static_cast<size_t>(i)] = layout.At(i);
    for (int row = 1; row <= 6; ++row) {
        auto& left = items[static_cast<size_t>(row)];
        auto& right = items[static_cast<size_t>(row + 6)];
        auto& centre = items[static_cast<size_t>(row + 12)];
        if (left.label.endsWith(QLatin1Char('+'))) {
            left.label = kRuleLong;
            centre.label = kRuleLong;
            right.label = kRuleShort;
        } else if (left.label == QLatin1String("OTHER")) {
            left.label.clear();
            right.label.clear();
            centre.label = QStringLiteral("OTHER");
        }
        if (left.text == QLatin1String("<OTHER")) {
            left.text = QStringLiteral("<");
            centre.text = QStringLiteral("OTHER");
            right.text = QStringLiteral(">");
        }
    }
    TITLE = layout.title;
    for (int row = 1; row <= 6; ++row) {
        const auto& item = items[static_cast<size_t>(row)];
        SetLSKlblAll(row, item.label);
        if (item.text.startsWith(QLatin1Char('<')))
            SetLSKColor(row, LinkColour(item.text));
        SetLSKAll(row, item.text);
    }
    for (int row = 1; row <= 6; ++row) {
        const auto& item = items[static_cast<size_t>(row + 6)];
        SetRSKlblAll(row, item.label);
        if (item.text.endsWith(QLatin1Char('>')))
            lines_[static_cast<size_t>(row - 1)].rColour = LinkColour(item.text);
        SetRSKAll(row, item.text);
    }
    for (int row = 1; row <= 6; ++row) {
        const auto& item = items[static_cast<size_t>(row + 12)];
        SetCENlblAll(row, item.label);
        SetCENAll(row, item.text);
    }
    Initialised = true;
}

void clsCDU::AddPage(int n)
{
    if (n <= 0) {
        pages_ = static_cast<int16_t>(std::max(pages_ + n, 1));
        Redimension(pages_ * 6);
        return;
    }
    for (int i = 0; i < n; ++i) {
        ++pages_;
        Redimension(pages_ * 6);
        const int first = (pages_ - 1) * 6;  // line before the new sub-page
        if (name == QLatin1String("Rte") || name == QLatin1String("Legs")) {
            if (name == QLatin1String("Rte")) {
                SetLSKlblAll(first + 1, QStringLiteral("VIA"));
                SetRSKlblAll(first + 1, QStringLiteral("TO"));
                SetLSKAll(first + 1, QStringLiteral("-----"));
                SetRSKAll(first + 1, QStringLiteral("-----"));
            }
            SetLSKlblAll(first + 6, kRuleLong);
            SetCENlblAll(first + 6, kRuleLong);
            SetRSKlblAll(first + 6, kRuleShort);
            page_ = QString::number(pages_ - 1);
            rowOffset_ = static_cast<int16_t>((pages_ - 2) * 6);
        } else {
            page_ = QStringLiteral("1");
            rowOffset_ = 0;
        }
    }
}

void clsCDU::UpdateChildren(int textRow, int labelRow, bool isLeft, bool isCentre)
{
    for (int p = 1; p <= pages_; ++p) {
        const int base = (p - 1) * 6;
        if (isLeft) {
            if (textRow >= 1)
                SetLSKAll(base + textRow, LSKAll(textRow));
            if (labelRow >= 1)
                SetLSKlblAll(base + labelRow, LSKlblAll(labelRow));
        } else {
            if (textRow >= 1)
                SetRSKAll(base + textRow, RSKAll(textRow));
            if (labelRow >= 1)
                SetRSKlblAll(base + labelRow, RSKlblAll(labelRow));
        }
        if (isCentre) {
            if (textRow >= 1)
                SetCENAll(base + textRow, CENAll(textRow));
            if (labelRow >= 1)
                SetCENlblAll(base + labelRow, CENlblAll(labelRow));
        }
    }
}

QString clsCDU::ScratchpadText() const
{
    if (!host_)
        return {};
    if (host_->IsMess())
        return host_->Sp(3);
    if (host_->IsError())
        return host_->Sp(2);
    return host_->Sp(1);
}

void clsCDU::WriteToSP()
{
    if (!CduDisplay)
        return;
    if (CduDisplay->Captions() <= 2)
        return;
    CduDisplay->SetCaptionID(2);
    CduDisplay->SetCaption(ScratchpadText());
}

void clsCDU::WriteToGauge()
{
    if (!CduDisplay)
        return;
    TridomoModel& d = *CduDisplay;
    // A display with fewer captions shows what fits; the rest is not written.
    const int16_t captions = d.Captions();
    auto select = [&](int id) {
        if (id >= captions)
            return false;
        d.SetCaptionID(static_cast<int16_t>(id));
        return true;
    };
    // A display with one font draws the large texts in it too.
    const int16_t lastFont = std::max<int16_t>(static_cast<int16_t>(d.Fonts() - 1), 0);
    auto font = [&](int16_t f) { return std::min(f, lastFont); };
    if (select(0)) {
        d.SetCaption(TITLE);
        if (!titleRequest_.isEmpty()) {
            d.SetCaptionAlign(titleAlign_);
            d.SetCaptionX(titleX_);
        }
    }
    if (select(1))
        d.SetCaption(page_ + QLatin1Char('/') + QString::number(pages_));
    if (select(2))
        d.SetCaption(ScratchpadText());
    if (host_ && (host_->IsMess() || host_->IsError()))
        host_->SetSp(1, ErrorEntry);
    if (select(3))
        d.SetCaption(SAVED);
    const QString rightEdge = SingleText(kRightEdge);
    for (int r = 1; r <= 6; ++r) {
        const CduLine& l = LineAt(rowOffset_ + r);
        if (select(2 * r + 2)) {
            d.SetCaption(l.lLabel);
            d.SetCaptionFontID(font(l.lLabelFont));
        }
        if (select(2 * r + 3)) {
            d.SetCaptionColor(l.lColour);
            d.SetCaption(l.lText);
            d.SetCaptionFontID(font(l.lTextFont));
        }
        if (select(2 * r + 14)) {
            if (!l.cLabelRequest.isEmpty()) {
                d.SetCaptionAlign(l.cLabelAlign);
                d.SetCaptionX(l.cLabelX);
            }
            d.SetCaption(l.cLabel);
            d.SetCaptionFontID(font(l.cLabelFont));
        }
        if (select(2 * r + 15)) {
            if (!l.cTextRequest.isEmpty()) {
                d.SetCaptionAlign(l.cTextAlign);
                d.SetCaptionX(l.cTextX);
            }
            d.SetCaption(l.cText);
            d.SetCaptionFontID(font(l.cTextFont));
        }
        if (select(2 * r + 26)) {
            d.SetCaptionAlign(QStringLiteral("R"));
            d.SetCaptionXRight(rightEdge);
            d.SetCaption(l.rLabel);
            d.SetCaptionFontID(font(l.rLabelFont));
        }
        if (select(2 * r + 27)) {
            d.SetCaptionAlign(QStringLiteral("R"));
            d.SetCaptionXRight(rightEdge);
            d.SetCaptionColor(l.rColour);
            d.SetCaption(l.rText);
            d.SetCaptionFontID(font(l.rTextFont));
        }
    }
}
