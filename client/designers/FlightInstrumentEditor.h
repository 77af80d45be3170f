#pragma once
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "client/designers/FlightForm.h"
#include "client/designers/FlightInstrumentMap.h"
#include "client/designers/IDesignerSession.h"

class INeedleCurve;
class TridomoModel;

// The work of the flight instrument designer on one live 3D gauge, without
// widgets: loading the fields from the gauge by the instrument's tables, the
// needle handlers that write at once, and OK.
//
// Every access selects its element immediately before it, since the panel's
// live update moves the gauge's selectors whenever the dialog waits. Rows
// that name an element the gauge lacks are left out; loading lists them in
// Missing(). OK converts every value box first and writes nothing when one
// is not a number. OK writes only the fields the user changed since they
// were loaded: an element a field does not show exactly (an angle in
// degrees, two arcs that do not meet, a ring the instrument's table puts
// to another use) keeps what its file says until the user edits the field.
class FlightInstrumentEditor {
public:
    FlightInstrumentEditor(TridomoModel& gauge, IDesignerSession& session);

    void Load();
    FlightForm& Form() { return form_; }
    const FlightForm& Form() const { return form_; }
    const FlightInstrument* Instrument() const { return instrument_; }
    const std::vector<DesignerDataItem>& Items() const { return items_; }
    // Elements the tables name that the gauge lacks, as the message names them.
    const QStringList& Missing() const { return missing_; }

    // The needle number box changed to `typed`: filtered, brought into the
    // needles, and that needle loaded into the needle fields. A gauge
    // without needles shows "0" and selects none.
    void NeedleNumber(const QString& typed);
    // The needle in the box; -1 for a gauge without needles.
    int BoxNeedle() const;
    // "Pointer" (0), "Triangle" (1), "Arrow" (2): the style of the needle in
    // the box, at once.
    void SetNeedleType(int style);
    // The needle swatch: the colour of the needle in the box, at once.
    void SetNeedleColour(int32_t colour);
    // The response curve of the needle in the box; nullptr without needles.
    std::unique_ptr<INeedleCurve> NeedleCurve();

    // "" when OK may write, else the message naming the first bad field.
    QString Check() const;
    // Checks, then writes every field back; "" or the refusal (nothing written).
    QString Apply();

    // The image a needle gets when its style changes: only a needle drawn
    // from one of the stock images follows its style; nullopt keeps the image.
    static std::optional<QString> StockImage(const QString& image, int style, const QString& bitmapPath);

private:
    int Count(Elem elem) const;
    // The elements of a row that the gauge holds (first > last for none);
    // false when the row names one it lacks.
    bool Resolve(const MapRow& row, int& first, int& last) const;
    QVariant Read(Elem elem, int index, Member member);
    void Write(Elem elem, int index, Member member, const QVariant& value);
    void LoadRow(const MapRow& row, int index);
    QVariant OkValue(const MapRow& row, int index);
    void ApplyState(const std::vector<StateRow>& rows);
    void SelectDataItem(const QString& parameter);
    void NoteMissing(const MapRow& row);
    // Whether the field a row writes from differs from what was loaded.
    bool Changed(const MapRow& row) const;
    // The needle fields of the needle now in the box, as loaded.
    void KeepNeedleFields();

    TridomoModel& gauge_;
    IDesignerSession& session_;
    const FlightInstrument* instrument_ = nullptr;
    FlightForm form_;
    FlightForm loaded_;  // the fields as loading (or the needle box) filled them
    std::vector<DesignerDataItem> items_;
    QStringList missing_;
};
