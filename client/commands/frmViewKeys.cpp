#include "client/commands/frmViewKeys.h"
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmViewKeys::frmViewKeys(const QStringList& lines, QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmViewKeys"));
    setWindowTitle(QStringLiteral("Assigned keys"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->addItems(lines);
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    layout->addWidget(List1);
    layout->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 360);
}
