#include "client/panel/frmSetup.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmSetup::frmSetup(frmPanel* panel, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Panel setup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Engines"), this));
    txtEng = new QLineEdit(this);
    txtEng->setEnabled(false);
    layout->addWidget(txtEng);
    if (panel) {
        built_ = panel->InitPanel();
        txtEng->setText(QString::number(Globals().EngineCount));
    }
}
