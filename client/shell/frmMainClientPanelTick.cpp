// What the panel tick asks of the main window: the sub-panel switches and
// the "AP" frame; the repaint timer.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include "client/panel/frmPanel.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"

void frmMainClient::SelectSubpanelByAxis(int value) { modClient::SelectSubpanelByAxis(value); }

void frmMainClient::ShowAutopilot(const AutopilotBoxes& boxes)
{
    for (const auto& [caption, on] : boxes.Checks)
        if (auto* box = fraAP->findChild<QCheckBox*>("chk" + caption))
            box->setChecked(on);
    for (const auto& [name, text] : boxes.Texts)
        if (auto* box = fraAP->findChild<QLineEdit*>(name))
            box->setText(text);
}

// ---- The gauge set-up's reach into the main window ----------------------------

void frmMainClient::SetRepaintTimer(bool on) { panels_->SetRepaintTimer(on); }

bool frmMainClient::PanelEnabled() const { return chkPanel && chkPanel->isChecked(); }

void frmMainClient::tmrShow_Timer() { panels_->Repaint(); }
