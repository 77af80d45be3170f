#pragma once
#include <array>

#include "client/designers/DesignerDialog.h"
#include "client/designers/FlightInstrumentEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Flight instrument settings": the designer of a 3D flight instrument.
// It loads the live gauge when it opens, writes the needle number, type and
// colour at once, and everything else on OK; it saves nothing. The window
// is thin: FlightInstrumentEditor does the work, the widgets mirror its form.
class frmAGauge : public DesignerDialog {
    Q_OBJECT
public:
    frmAGauge(IDesignerSession& session, TridomoModel& gauge, QWidget* parent = nullptr);

    // Opens the designer on the session's 3D gauge at the set-up window's
    // place, modally through the dialogs layer, and hands back how it
    // ended. A scripted "accepted" counts as OK pressed. The result code.
    static int Run(IDesignerSession& session, QWidget* owner = nullptr);

    void SetTabs();
    FlightInstrumentEditor& Editor() { return editor_; }
    // The form into the widgets, and back.
    void ShowForm();
    void TakeForm();

    // Handlers, public so that scripted tests press them.
    void cmdExit_Click() override;
    void cmdSens_Click();
    void optNType_Click(int index);
    void txtNeedleID_Change();
    void NumericBox_Change(Txt box);
    void Swatch_Release(Clr swatch, Qt::MouseButton button);

    std::array<QLineEdit*, static_cast<size_t>(Txt::Count)> Texts{};
    std::array<ColourSwatch*, static_cast<size_t>(Clr::Count)> Swatches{};
    std::array<QCheckBox*, static_cast<size_t>(Chk::Stop) + 1> Checks{};
    QRadioButton *optSpoiler = nullptr, *optHeat = nullptr, *optJetstart = nullptr, *optMagneto = nullptr;
    std::array<QRadioButton*, 3> optNType{};
    std::array<QLabel*, 14> Label1{};
    QLabel *Label2 = nullptr, *Label4 = nullptr, *lblFontID = nullptr, *lblUnit = nullptr, *lblscalar = nullptr;
    QComboBox* cboParams = nullptr;
    QGroupBox *fraNeedle = nullptr, *FraSpoiler = nullptr, *FraJetstart = nullptr;
    QPushButton *cmdSens = nullptr, *cmdExit = nullptr, *cmdCancel = nullptr;

private:
    void Build();
    QWidget* Control(const QString& name) const;

    IDesignerSession& session_;
    FlightInstrumentEditor editor_;
};
