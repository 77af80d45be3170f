#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class IAGauge;
struct ClientGlobals;

// The options of the misc instrument designer, one per optional control.
enum class MiscControl { Needle, Caption, Second, Blue, Wide, Outline, Bevel, Direction, Acft };

// The fields of the misc designer, without widgets.
struct MiscForm {
    QHash<MiscControl, int32_t> Colours;  // the swatches shown
    QHash<MiscControl, int> Checks;       // 0, 1, or 2 for the bevel box's grey
    QString Acft;
    QHash<MiscControl, bool> Shown;
    QStringList Labels = {QStringLiteral("Needle"), QStringLiteral("Text lines"), QStringLiteral("2nd text line")};
    // The annunciator bar.
    bool Annunciators = false;
    std::array<QString, 18> Boxes;
    int BoxDown = 0;
    bool AssignEnabled = false;
    QStringList Functions;
    int Function = -1;
    int Invert = 0;
};

// The work of the misc instrument designer on one live 2D gauge: its options
// as a table of rows by control name, what they load and what OK writes, and
// the annunciator bar's box assignment and colour inversion, which act at
// once. Every element access selects its element first; rows naming an
// element the gauge lacks are left out and named by Missing().
// The control lights bar's lamp colours, for the inversion preview.
struct MiscLampColours {
    int32_t Amber = 0x0040A2FF;
    int32_t Off = 0x00608080;
};

class MiscDesigner {
public:
    MiscDesigner(IAGauge& gauge, ClientGlobals& globals, MiscLampColours lamps = MiscLampColours());

    // Loads the options of the gauge's kind. `functionList` is the list
    // file ("" for the program's txt/funlist.txt); for the annunciator bar a
    // list that cannot be read gives the message to show and leaves the bar
    // panel off.
    QString Load(const QString& functionList = QString());
    MiscForm& Form() { return form_; }
    const MiscForm& Form() const { return form_; }
    bool HasOptions() const;
    const QStringList& Missing() const { return missing_; }

    // The annunciator bar: a box goes down, the chosen function goes into
    // it, the inversion flag and its preview.
    void ClickBox(int box);
    void Assign();
    void SetInvert(bool on);

    // Writes the shown options; "" or the refusal (nothing written).
    QString Ok();

private:
    IAGauge& gauge_;
    ClientGlobals& globals_;
    MiscLampColours lamps_;
    MiscForm form_;
    MiscForm loaded_;  // the fields as loading filled them: OK writes what differs
    QStringList missing_;
};
