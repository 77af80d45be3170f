#pragma once
#include <QWidget>

class QLineEdit;
class frmPanel;

// The panel settings window: loading it builds the panel.
class frmSetup : public QWidget {
    Q_OBJECT
public:
    explicit frmSetup(frmPanel* panel, QWidget* parent = nullptr);
    QLineEdit* txtEng = nullptr;
    // Whether the build on load finished.
    bool PanelBuilt() const { return built_; }

private:
    bool built_ = false;
};
