#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
struct StaggerRequest;

// "Stagger values": which kinds to move and by how much.
class frmInput : public QDialog {
    Q_OBJECT
public:
    explicit frmInput(QWidget* parent = nullptr);
    std::array<QCheckBox*, 3> chkElement{};  // Scales, Captions, Icons
    QLineEdit* txtStaggerX = nullptr;
    QLineEdit* txtStaggerY = nullptr;
    // False when an offset box holds no number.
    bool Request(StaggerRequest* out) const;
};
