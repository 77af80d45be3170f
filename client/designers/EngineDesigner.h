#pragma once
#include <QStringList>
#include <vector>

#include "client/designers/EngineForm.h"
#include "client/designers/FlightInstrumentMap.h"
#include "client/designers/IDesignerSession.h"

class TridomoModel;

// One gauge kind of the engine instrument designer, as a row: which element
// layout its fields stand for and what it offers.
struct EngineKind {
    enum class Layout { Oil, Fuel, Other };
    enum class Numeral { Digital, SFuel, Custom };
    QStringList names;  // empty: every other engine kind
    Layout layout = Layout::Other;
    bool meters = false;      // "VoltsEng", "AmpsEng": rings and tic as column 0 of "Fuel"
    bool engineItems = true;  // the parameter list: engine items, else the general ones
    bool repeat = true;       // "Repeat settings for next engines" offered
    Numeral numeral = Numeral::Digital;
    bool unitFrame = false;        // "FFlow": the unit options stand for the unit caption
    bool scaleRing = true;         // the "Scale" swatch stands for annular 3 without a sector needle too
    bool columnsByScales = false;  // "Custom": two columns when the gauge has two scales
};

// The work of the engine instrument designer on one live 3D gauge, without
// widgets: loading, the live handlers (needle box, needle type and colour,
// unit options, step boxes), OK with ApplyRedLine and the repeat over the
// engine copies, and the "Standard" and "EICAS" presets.
//
// Every element access selects its element first and is skipped, and named
// in Missing(), when the gauge lacks the element. OK converts every box it
// will write first and writes nothing when one is not a number.
class EngineDesigner {
public:
    EngineDesigner(TridomoModel& gauge, IDesignerSession& session);

    static const EngineKind& KindOf(const QString& name);

    void Load();
    EngineForm& Form() { return form_; }
    const EngineForm& Form() const { return form_; }
    const EngineKind& Kind() const { return kind_; }
    const std::vector<DesignerDataItem>& Items() const { return items_; }
    const QStringList& Missing() const { return missing_; }

    void NeedleNumber(const QString& typed);
    int BoxNeedle() const;
    void SetNeedleType(int style);
    void SetNeedleColour(int32_t colour);
    void SetUnit(int option);
    void SetStops(bool on);
    void SetSmallStops(bool on);
    void FillParameterList(bool engineItemsOnly);

    QString Check() const;
    // Checks, then applies to the gauge and, with the repeat box, to every
    // engine copy. "" or the refusal.
    QString Ok();
    void ApplySettings(TridomoModel& g);
    void ApplyRedLine(TridomoModel& g, bool on);

    void Standard();
    void Eicas();

private:
    bool Has(TridomoModel& g, Elem elem, int index);
    void SelectDataItem(const QString& parameter);
    void LoadRing(int annular, EBox start, EBox stop, ESwatch swatch, int column);
    // Shows or hides the step boxes `boxes`(0) and (1) of the "Stops" rows.
    void ShowSteps(const QString& boxes, bool on);
    bool TwoColumns() const { return form_.Columns == 2; }

    TridomoModel& gauge_;
    IDesignerSession& session_;
    QString name_;
    const EngineKind& kind_;
    EngineForm form_;
    EngineForm loaded_;  // the fields as loading filled them: OK writes what differs
    std::vector<DesignerDataItem> items_;
    QStringList missing_;
};
