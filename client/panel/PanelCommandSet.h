#pragma once
#include <QObject>
#include "client/commands/CduKeys.h"
#include "client/commands/CommandSender.h"
#include "client/commands/EfisState.h"
#include "client/commands/ICommandPanel.h"
#include "client/commands/KeyCommands.h"
#include "client/commands/LocalCommands.h"
#include "client/commands/PanelReadings.h"

class frmPanel;

// The panel's command entry points and their state, for one panel window:
// the EFIS mirrors, the read-back values, the key lookup, the local command
// table and the CDU keyboard, reaching the panel, its host and the FMS
// through ICommandPanel. Its key filter sits ahead of the panel's child
// widgets, so every key pressed in the panel window reaches the lookup first
// while the key preview is on.
class PanelCommandSet : public QObject, public ICommandPanel {
public:
    explicit PanelCommandSet(frmPanel& panel);
    ~PanelCommandSet() override;

    EfisState Efis;
    PanelReadings Readings;
    CommandSender Sender;
    LocalCommands Local{Efis, Sender, *this};
    CduKeys Cdu{*this};
    KeyCommands Keys{nullptr, Sender, Local, Cdu, *this};

    // ICommandPanel
    QString NdCodeBase() const override;
    QString NdDispType() const override;
    QString NdMode() const override;
    void SetNdCaptionId(int id) override;
    void SwitchMode(const QString& mode) override;
    void CycleWaypoints(int step) override;
    void RequestMapUpdate() override;
    int SubPanelIndex() const override;
    int SubPanelCount() const override;
    void SelectSubPanel(int index) override;
    void ReloadPanel() override;
    bool CduPageUp() override;
    void TypeSpecificCduCommands(int code) override;
    void CduLsk(int key) override;
    void CduRsk(int key) override;
    void TypeScratchpad(int character) override;
    void SetStatusText(int panel, const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmPanel& panel_;
};
