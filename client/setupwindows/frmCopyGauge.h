#pragma once
#include <QDialog>
#include <vector>
#include "common/cockpits/CockpitFolders.h"

class QComboBox;
class QPushButton;
class frmPanel;

// "Replace gauge on current panel": replaces one gauge's files on the current
// panel by those of the same gauge in a template panel.
class frmCopyGauge : public QDialog {
    Q_OBJECT
public:
    // One entry of the gauge list: the gauge's display name, its control
    // name and its file kind (1: 3D gauge, ".ini"; 2: 2D gauge or label, ".cfg").
    struct GaugeEntry {
        QString display;
        QString control;
        int kind = 1;
    };
    // The panel's gauges, collection by collection, one entry per control name.
    static std::vector<GaugeEntry> GaugeEntries(const frmPanel& panel);

    frmCopyGauge(const CockpitFolders& folders, const std::vector<GaugeEntry>& gauges, QWidget* owner);

    QComboBox* cboPanel = nullptr;
    QComboBox* cboPanelPath = nullptr;
    QComboBox* cboGauge = nullptr;
    QComboBox* cboGaugePath = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Copies into the current cockpit's current gauges folder (the client's
    // globals at the moment of OK).
    void cmdOK_Click();

private:
    CockpitFolders folders_;
    std::vector<CockpitFolders::TemplatePanel> panels_;
};
