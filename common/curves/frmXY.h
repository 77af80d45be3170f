#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "common/curves/CurveEditorModel.h"

class CurveGraph;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The response-curve editor "Sensitivity": the curve of a needle or of a
// stick axis as points to drag. OK writes the curve back to its owner,
// Default writes the default curve, Cancel writes nothing; all three close.
// The server's copy (Variant::Server) edits stick curves only.
class frmXY : public QDialog {
    Q_OBJECT
public:
    explicit frmXY(CurveEditorModel::Variant variant = CurveEditorModel::Variant::Client, QWidget* parent = nullptr);

    // The set-up window of stick `id` (0..8), whose current axis the editor
    // addresses; null for a stick without one.
    using StickTable = std::function<IStickCurve*(int id)>;
    void SetStickTable(StickTable table) { sticks_ = std::move(table); }

    // Loads the current needle's curve; the caller then shows the window.
    void InitForGauge(INeedleCurve* needle);
    // Loads the curve of the current axis of stick `id`; `axisValue` is the
    // reading its set-up window shows. The caller then shows the window.
    void InitForStick(int id, int axisValue);

    CurveEditorModel& Model() { return model_; }

    CurveGraph* Pic1 = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    std::array<QRadioButton*, 2> optMode{};
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdDefault = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void optMode_Click(int index);
    void cmdStart_Click();
    void cmdDefault_Click();
    void cmdCancel_Click();
    void cmdOK_Click();

private:
    void ShowLoaded();
    void ShowTexts();

    CurveEditorModel model_;
    StickTable sticks_;
};
