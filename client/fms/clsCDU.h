#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class TridomoModel;
struct CduLayout;

// What a CDU page needs of the FMS that owns it: the scratchpad lines and
// their flags, the probe that tells whether a link word has a page, and the
// layout file of a page.
class ICduHost {
public:
    virtual ~ICduHost() = default;
    virtual bool IsMess() const = 0;
    virtual bool IsError() const = 0;
    virtual QString Sp(int index) const = 0;
    virtual void SetSp(int index, const QString& text) = 0;
    // True when the FMS builds a page for the word (blanks already "_").
    virtual bool LinkHasPage(const QString& word) = 0;
    // The layout of the page; false (reported by the host) when its file is missing.
    virtual bool LoadLayout(const QString& pageName, CduLayout& layout) = 0;
};

// One CDU page: title, sub-pages of six rows, in every row a small label and
// a large text left, centre and right, with colours, fonts, read-only flags
// and the candidate lists of a selection page. Row accessors address a row
// of the sub-page on screen; the ...All accessors an absolute line
// (row + (sub-page - 1) x 6). Drawing only sets the 40 captions of the CDU
// display (title, page number, scratchpad, SAVED, then labels and texts by
// row); the panel renders them.
//
// A row accessor that reaches past the page's lines reads empty and writes
// nothing.
class clsCDU {
public:
    static constexpr int32_t kWhite = 0xFFFFFF;
    static constexpr int32_t kGrey = 0xC0C0C0;

    explicit clsCDU(ICduHost* host);

    bool Initialised = false;
    TridomoModel* CduDisplay = nullptr;
    QString name;
    QString ParentName;
    int16_t LastKeyHit = 0;
    int16_t EndOfList = 0;
    QString State;
    QString TITLE;
    QString Sp;
    QString SAVED;
    QString ErrorEntry;

    int16_t PAGES() const { return pages_; }
    QString PAGE() const { return page_; }
    // A number above PAGES, below 1 or no number is ignored.
    void SetPAGE(const QString& page);
    int16_t RowOffset() const { return rowOffset_; }
    int16_t LastIndex() const { return static_cast<int16_t>(LastKeyHit + rowOffset_); }
    int Lines() const { return static_cast<int>(lines_.size()); }

    void SetTitleColumn(const QString& request);
    QString TitleAlign() const { return titleAlign_; }
    float TitleX() const { return titleX_; }

    // Left column.
    QString LSK(int row) const { return Row(row).lText; }
    void SetLSK(int row, const QString& t)
    {
        if (auto* l = RowPtr(row))
            l->lText = t;
    }
    QString LSKAll(int line) const { return LineAt(line).lText; }
    void SetLSKAll(int line, const QString& t)
    {
        if (auto* l = LinePtr(line))
            l->lText = t;
    }
    QString LSKlbl(int row) const { return Row(row).lLabel; }
    void SetLSKlbl(int row, const QString& t)
    {
        if (auto* l = RowPtr(row))
            l->lLabel = t;
    }
    QString LSKlblAll(int line) const { return LineAt(line).lLabel; }
    void SetLSKlblAll(int line, const QString& t)
    {
        if (auto* l = LinePtr(line))
            l->lLabel = t;
    }
    void SetLSKColor(int line, int32_t c)
    {
        if (auto* l = LinePtr(line))
            l->lColour = c;
    }
    int32_t LSKColorAll(int line) const { return LineAt(line).lColour; }
    bool LSKRo(int row) const { return Row(row).lRo; }
    void SetLSKRo(int row, bool v)
    {
        if (auto* l = RowPtr(row))
            l->lRo = v;
    }
    int16_t LSKlblFont(int row) const { return Row(row).lLabelFont; }
    void SetLSKlblFont(int row, int16_t f)
    {
        if (auto* l = RowPtr(row))
            l->lLabelFont = f;
    }
    int16_t LSKFont(int row) const { return Row(row).lTextFont; }
    void SetLSKFont(int row, int16_t f)
    {
        if (auto* l = RowPtr(row))
            l->lTextFont = f;
    }
    int16_t LSKlblFontAll(int line) const { return LineAt(line).lLabelFont; }
    void SetLSKlblFontAll(int line, int16_t f)
    {
        if (auto* l = LinePtr(line))
            l->lLabelFont = f;
    }
    int16_t LSKFontAll(int line) const { return LineAt(line).lTextFont; }
    void SetLSKFontAll(int line, int16_t f)
    {
        if (auto* l = LinePtr(line))
            l->lTextFont = f;
    }

    // Centre column.
    QString CEN(int row) const { return Row(row).cText; }
    void SetCEN(int row, const QString& t)
    {
        if (auto* l = RowPtr(row))
            l->cText = t;
    }
    QString CENAll(int line) const { return LineAt(line).cText; }
    void SetCENAll(int line, const QString& t)
    {
        if (auto* l = LinePtr(line))
            l->cText = t;
    }
    QString CENlbl(int row) const { return Row(row).cLabel; }
    void SetCENlbl(int row, const QString& t)
    {
        if (auto* l = RowPtr(row))
            l->cLabel = t;
    }
    QString CENlblAll(int line) const { return LineAt(line).cLabel; }
    void SetCENlblAll(int line, const QString& t)
    {
        if (auto* l = LinePtr(line))
            l->cLabel = t;
    }
    void SetCENlblCol(int row, const QString& request);
    void SetCENlblColAll(int line, const QString& request);
    void SetCENCol(int row, const QString& request);
    void SetCENColAll(int line, const QString& request);
    QString CENAlignAll(int line) const { return LineAt(line).cTextAlign; }
    float CENXAll(int line) const { return LineAt(line).cTextX; }
    QString CENColRequestAll(int line) const { return LineAt(line).cTextRequest; }
    int16_t CENlblFont(int row) const { return Row(row).cLabelFont; }
    void SetCENlblFont(int row, int16_t f)
    {
        if (auto* l = RowPtr(row))
            l->cLabelFont = f;
    }
    int16_t CENFont(int row) const { return Row(row).cTextFont; }
    void SetCENFont(int row, int16_t f)
    {
        if (auto* l = RowPtr(row))
            l->cTextFont = f;
    }
    int16_t CENlblFontAll(int line) const { return LineAt(line).cLabelFont; }
    void SetCENlblFontAll(int line, int16_t f)
    {
        if (auto* l = LinePtr(line))
            l->cLabelFont = f;
    }
    int16_t CENFontAll(int line) const { return LineAt(line).cTextFont; }
    void SetCENFontAll(int line, int16_t f)
    {
        if (auto* l = LinePtr(line))
            l->cTextFont = f;
    }

    // Right column.
    QString RSK(int row) const { return Row(row).rText; }
    void SetRSK(int row, const QString& t)
    {
        if (auto* l = RowPtr(row))
            l->rText = t;
    }
    QString RSKAll(int line) const { return LineAt(line).rText; }
    void SetRSKAll(int line, const QString& t)
    {
        if (auto* l = LinePtr(line))
            l->rText = t;
    }
    QString RSKlbl(int row) const { return Row(row).rLabel; }
    void SetRSKlbl(int row, const QString& t)
    {
        if (auto* l = RowPtr(row))
            l->rLabel = t;
    }
    QString RSKlblAll(int line) const { return LineAt(line).rLabel; }
    void SetRSKlblAll(int line, const QString& t)
    {
        if (auto* l = LinePtr(line))
            l->rLabel = t;
    }
    void SetRSKColor(int row, int32_t c)
    {
        if (auto* l = RowPtr(row))
            l->rColour = c;
    }
    int32_t RSKColorAll(int line) const { return LineAt(line).rColour; }
    bool RSKRo(int row) const { return Row(row).rRo; }
    void SetRSKRo(int row, bool v)
    {
        if (auto* l = RowPtr(row))
            l->rRo = v;
    }
    int16_t RSKlblFont(int row) const { return Row(row).rLabelFont; }
    void SetRSKlblFont(int row, int16_t f)
    {
        if (auto* l = RowPtr(row))
            l->rLabelFont = f;
    }
    int16_t RSKFont(int row) const { return Row(row).rTextFont; }
    void SetRSKFont(int row, int16_t f)
    {
        if (auto* l = RowPtr(row))
            l->rTextFont = f;
    }
    int16_t RSKlblFontAll(int line) const { return LineAt(line).rLabelFont; }
    void SetRSKlblFontAll(int line, int16_t f)
    {
        if (auto* l = LinePtr(line))
            l->rLabelFont = f;
    }
    int16_t RSKFontAll(int line) const { return LineAt(line).rTextFont; }
    void SetRSKFontAll(int line, int16_t f)
    {
        if (auto* l = LinePtr(line))
            l->rTextFont = f;
    }

    // Candidates of a selection page.
    float LatList(int row) const { return Row(row).lat; }
    void SetLatList(int row, float v)
    {
        if (auto* l = RowPtr(row))
            l->lat = v;
    }
    void SetLatListAll(int line, float v)
    {
        if (auto* l = LinePtr(line))
            l->lat = v;
    }
    float LonList(int row) const { return Row(row).lon; }
    void SetLonList(int row, float v)
    {
        if (auto* l = RowPtr(row))
            l->lon = v;
    }
    void SetLonListAll(int line, float v)
    {
        if (auto* l = LinePtr(line))
            l->lon = v;
    }
    QString TypeList(int row) const { return Row(row).type; }
    void SetTypeList(int row, const QString& v)
    {
        if (auto* l = RowPtr(row))
            l->type = v;
    }
    void SetTypeListAll(int line, const QString& v)
    {
        if (auto* l = LinePtr(line))
            l->type = v;
    }
    QString NameList(int row) const { return Row(row).name; }
    void SetNameList(int row, const QString& v)
    {
        if (auto* l = RowPtr(row))
            l->name = v;
    }
    void SetNameListAll(int line, const QString& v)
    {
        if (auto* l = LinePtr(line))
            l->name = v;
    }

    // Scratchpad caption only.
    void WriteToSP();
    // All 40 captions of the sub-page on screen.
    void WriteToGauge();
    // n lines; colours and fonts of every line back to their defaults.
    void Redimension(int n);
    // Loads the page from its layout file and marks it initialised.
    void InitCduPages(const QString& pageName);
    // n > 0 appends sub-pages, n <= 0 removes -n.
    void AddPage(int n);
    // Copies a row of the first sub-page to every sub-page.
    void UpdateChildren(int textRow, int labelRow, bool isLeft, bool isCentre = false);

private:
    struct CduLine {
        QString lLabel, lText;
        int32_t lColour = kWhite;
        bool lRo = false;
        int16_t lLabelFont = 0, lTextFont = 1;
        QString cLabel, cLabelRequest, cLabelAlign;
        float cLabelX = 0;
        int16_t cLabelFont = 0;
        QString cText, cTextRequest, cTextAlign;
        float cTextX = 0;
        int16_t cTextFont = 1;
        QString rLabel, rText;
        int32_t rColour = kWhite;
        bool rRo = false;
        int16_t rLabelFont = 0, rTextFont = 1;
        float lat = 0, lon = 0;
        QString type, name;
    };

    const CduLine& Row(int row) const { return LineAt(row + rowOffset_); }
    CduLine* RowPtr(int row) { return LinePtr(row + rowOffset_); }
    const CduLine& LineAt(int line) const;
    CduLine* LinePtr(int line);
    void ResetPage();
    void ClearCaptions();
    QString ScratchpadText() const;
    // Grey for a link whose word has no page; the option keys stay white.
    int32_t LinkColour(const QString& text);

    ICduHost* host_;
    int16_t pages_ = 1;
    QString page_ = QStringLiteral("1");
    int16_t rowOffset_ = 0;
    QString titleRequest_, titleAlign_;
    float titleX_ = 0;
    std::vector<CduLine> lines_;  // line n is lines_[n - 1]
};
