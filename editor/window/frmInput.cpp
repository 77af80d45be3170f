#include "editor/window/frmInput.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "editor/core/Stagger.h"

frmInput::frmInput(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Stagger values"));
    setObjectName(QStringLiteral("frmInput"));
    // 4680 x 2100 twips.
    setFixedSize(312, 140);
    auto* grid = new QGridLayout(this);
    const char* kinds[] = {"Scales", "Captions", "Icons"};
    for (int i = 0; i < 3; ++i) {
        chkElement[static_cast<size_t>(i)] = new QCheckBox(QString::fromLatin1(kinds[i]), this);
        grid->addWidget(chkElement[static_cast<size_t>(i)], 0, i);
    }
    txtStaggerX = new QLineEdit(QStringLiteral("0"), this);
    txtStaggerY = new QLineEdit(QStringLiteral("0"), this);
    grid->addWidget(new QLabel(QStringLiteral("Stagger X coordinates"), this), 1, 0, 1, 2);
    grid->addWidget(txtStaggerX, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Stagger Y-coordinates"), this), 2, 0, 1, 2);
    grid->addWidget(txtStaggerY, 2, 2);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmInput::Request(StaggerRequest* out) const
{
    StaggerRequest r;
    r.scales = chkElement[0]->isChecked();
    r.captions = chkElement[1]->isChecked();
    r.icons = chkElement[2]->isChecked();
    if (!StaggerRequest::ParseOffset(txtStaggerX->text(), &r.dx) ||
        !StaggerRequest::ParseOffset(txtStaggerY->text(), &r.dy))
        return false;
    *out = r;
    return true;
}
