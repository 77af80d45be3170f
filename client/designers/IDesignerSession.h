#pragma once
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class IAGauge;
class TridomoModel;

// One entry of the data item list a designer offers for a needle: the text
// the list shows and the data slot the needle's parameter stores.
struct DesignerDataItem {
    QString Text;
    int Slot = 0;
    bool operator==(const DesignerDataItem&) const = default;
};

// The client-wide indication flags the flight instrument designer reads
// when it opens and sets on OK (1 shown, 0 not).
enum class IndicationFlag { Tas, Mach, Ttg };

// How a designer ended. The set-up window stands again where the designer
// stood; on OK with a repeat box the choice goes with it.
struct DesignerReturn {
    bool Ok = false;
    QPoint Position;
    bool RepeatForEngines = false;
    // After a repeat over the engine copies: the copy (an index into
    // EngineCopies) the set-up window edits and saves from; -1 keeps the gauge.
    int CurrentCopy = -1;
    bool operator==(const DesignerReturn&) const = default;
};

// What a designer needs of the edit session that opened it: the live gauge,
// the panel-wide values it reads and sets, and the hand-back. The set-up
// window implements it; tests use FakeDesignerSession.
//
// A designer writes onto the live gauge only; saving is the set-up window's
// work. Handing back never clears the panel's edit mark: only the set-up
// window does, when it closes itself.
class IDesignerSession {
public:
    virtual ~IDesignerSession() = default;

    // The gauge's control name on the panel; instruments are told apart by
    // it, exactly and with regard to case.
    virtual QString GaugeName() const = 0;
    // The live 3D gauge being edited; nullptr for a 2D gauge.
    virtual TridomoModel* Gauge3D() = 0;
    // The live 2D gauge being edited; nullptr for a 3D gauge.
    virtual IAGauge* Gauge2D() = 0;
    // The adjacent copies with the edited gauge's control name, engine 1
    // first, the edited gauge among them; a repeat over engines walks these
    // and nothing else.
    virtual std::vector<IAGauge*> EngineCopies() { return {}; }

    // Where the set-up window stood when it opened the designer.
    virtual QPoint Position() const = 0;
    // The data item catalogue: the engine group or the general group.
    virtual std::vector<DesignerDataItem> DataItems(bool engineGroup) const = 0;
    virtual int16_t Indication(IndicationFlag flag) const = 0;
    virtual void SetIndication(IndicationFlag flag, int16_t value) = 0;
    // The gauge colour of the panel (Windows colour 0x00BBGGRR).
    virtual int32_t GaugeColour() const { return 0; }
    // The 3D engine copies of the edited gauge, as EngineCopies.
    virtual std::vector<TridomoModel*> EngineCopies3D() { return {}; }
    // The gauge's size on the panel window, in pixels (the engine presets set it).
    virtual void ResizeGauge(int width, int height) { (void)width, (void)height; }
    // The reading the panel's live update last gave needle `needle` of the
    // edited gauge, in the needle's own units; nullopt before the first.
    virtual std::optional<double> NeedleReading(int needle) const
    {
        (void)needle;
        return std::nullopt;
    }
    // The fuel-flow display's unit: the fuel weight per gallon of the newest
    // data record, and the divisor the display divides the flow by.
    virtual float FuelWeightPerGallon() const { return 1; }
    virtual void SetFuelFlowDivisor(float divisor) { (void)divisor; }
    // The lamp colours of the control lights bar, as the panel build set them.
    virtual int32_t LampAmberColour() const { return 0x0040A2FF; }
    virtual int32_t LampOffColour() const { return 0x00608080; }
    // What the set-up window's gauge box shows; designers put it in their title.
    virtual QString GaugeTitle() const { return GaugeName(); }
    // The control lights bar's function list; "" for the program's txt/funlist.txt.
    virtual QString FunctionListPath() const { return QString(); }

    // The designer has closed. The set-up window shows itself again and
    // takes the gauge's size afresh, since a designer may have resized it.
    virtual void DesignerReturned(const DesignerReturn& how) = 0;
};
