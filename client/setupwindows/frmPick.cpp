#include "client/setupwindows/frmPick.h"

#include "common/log/Log.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
const QString kBadName = QStringLiteral("Please type a name without \\ / : * ? \" < > |");
}

frmPick::frmPick(const CockpitFolders& folders, const QString& cockpitName, int panelCount, QWidget* owner)
    : QDialog(owner), folders_(folders), proposed_(cockpitName), panelCount_(panelCount)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName(QStringLiteral("frmPick"));
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Select a panel from each list to add or change in your cockpit"), this),
                    0, 0, 1, 3);
    for (int i = 0; i < CockpitFolders::kSlots; ++i) {
        chkPanel[static_cast<size_t>(i)] = new QCheckBox(QStringLiteral("Panel %1").arg(i + 1), this);
        cboPanel[static_cast<size_t>(i)] = new QComboBox(this);
        grid->addWidget(chkPanel[static_cast<size_t>(i)], i + 1, 0);
        grid->addWidget(cboPanel[static_cast<size_t>(i)], i + 1, 1);
    }
    cboPath = new QComboBox(this);
    cboPath->hide();
    pic1 = new QLabel(this);
    lblpaneldir = new QLabel(this);
    grid->addWidget(pic1, 1, 2, CockpitFolders::kSlots, 1);
    grid->addWidget(lblpaneldir, CockpitFolders::kSlots + 1, 0, 1, 3);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    grid->addWidget(cmdOK, CockpitFolders::kSlots + 2, 0);
    grid->addWidget(cmdCancel, CockpitFolders::kSlots + 2, 1);
    grid->addWidget(cmdClear, CockpitFolders::kSlots + 2, 2);

    for (auto* list : cboPanel)
        list->setEnabled(false);
    for (int i = 1; i < CockpitFolders::kSlots; ++i)
        chkPanel[static_cast<size_t>(i)]->setEnabled(false);
    cmdOK->setEnabled(false);

    panels_ = folders_.TemplatePanels();
    for (const CockpitFolders::TemplatePanel& p : panels_) {
        for (auto* list : cboPanel)
            list->addItem(p.name);
        cboPath->addItem(p.file);
    }
    for (auto* list : cboPanel)
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);

    // Ticking runs the slot's click steps, as the tick box does for the user.
    const QStringList current = folders_.CockpitPanels(cockpitName);
    for (int k = 0; k < current.size() && k < CockpitFolders::kSlots; ++k) {
        QComboBox* list = cboPanel[static_cast<size_t>(k)];
        int found = -1;
        for (int i = 0; i < list->count() && found < 0; ++i)
            if (list->itemText(i).trimmed() == current[k].trimmed())
                found = i;
        if (found < 0) {
            list->setCurrentIndex(list->count() - 1);
            continue;
        }
        list->setCurrentIndex(found);
        chkPanel[static_cast<size_t>(k)]->setChecked(true);
        chkPanel_Click(k);
        opening_[static_cast<size_t>(k)] = list->itemText(found);
    }
    cboPanel_Click(0);

    for (int i = 0; i < CockpitFolders::kSlots; ++i) {
        connect(chkPanel[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i] { chkPanel_Click(i); });
        connect(cboPanel[static_cast<size_t>(i)], &QComboBox::activated, this, [this, i] { cboPanel_Click(i); });
        connect(cboPanel[static_cast<size_t>(i)], &QComboBox::highlighted, this, [this, i] { cboPanel_Click(i); });
        cboPanel[static_cast<size_t>(i)]->installEventFilter(this);
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmPick::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdClear, &QPushButton::clicked, this, &frmPick::cmdClear_Click);
    setWindowTitle(QStringLiteral("Panel picker - current panel: ") + cockpitName);
    QApplication::restoreOverrideCursor();
}

void frmPick::cboPanel_Click(int index)
{
    QComboBox* list = cboPanel[static_cast<size_t>(index)];
    list->setToolTip(list->currentText());
    const QPixmap picture(folders_.PreviewPicture(list->currentText()));
    pic1->setPixmap(picture);
    pic1->resize(picture.size());
    cboPath->setCurrentIndex(list->currentIndex());
    lblpaneldir->setText(cboPath->currentText());
}

bool frmPick::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < CockpitFolders::kSlots; ++i)
            if (watched == cboPanel[static_cast<size_t>(i)])
                cboPanel_Click(i);
    return QDialog::eventFilter(watched, event);
}

void frmPick::chkPanel_Click(int index)
{
    const int n = CockpitFolders::kSlots;
    int u = n;
    for (int i = 0; i < n && u == n; ++i)
        if (!chkPanel[static_cast<size_t>(i)]->isChecked())
            u = i;
    for (int i = u + 2; i < n; ++i)
        chkPanel[static_cast<size_t>(i)]->setEnabled(false);
    for (int i = u; i < n; ++i)
        cboPanel[static_cast<size_t>(i)]->setEnabled(false);
    if (chkPanel[static_cast<size_t>(index)]->isChecked()) {
        cboPanel[static_cast<size_t>(index)]->setEnabled(true);
        if (index + 1 < n)
            chkPanel[static_cast<size_t>(index + 1)]->setEnabled(true);
    } else {
        cboPanel[static_cast<size_t>(index)]->setEnabled(false);
        for (int i = index + 1; i < n; ++i) {
            const QSignalBlocker quiet(chkPanel[static_cast<size_t>(i)]);
            chkPanel[static_cast<size_t>(i)]->setChecked(false);
            chkPanel[static_cast<size_t>(i)]->setEnabled(false);
            cboPanel[static_cast<size_t>(i)]->setEnabled(false);
        }
    }
    // Without any template panel there is nothing to build a cockpit of.
    cmdOK->setEnabled(chkPanel[0]->isChecked() && !panels_.empty());
}

void frmPick::cmdClear_Click()
{
    for (auto* list : cboPanel)
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    for (int i = 1; i < CockpitFolders::kSlots; ++i) {
        chkPanel[static_cast<size_t>(i)]->setChecked(false);
        chkPanel_Click(i);
    }
    proposed_ = QStringLiteral("Default");
}

void frmPick::cmdOK_Click()
{
    QString name;
    for (;;) {
        bool ok = false;
        name = Dialogs()
                   .InputBox(QStringLiteral("Select a name for your cockpit"), QStringLiteral("Save panel"), proposed_,
                             &ok, this)
                   .trimmed();
        if (!ok || name.isEmpty())
            return;
        const CockpitFolders::NameCheck check = folders_.CheckCockpitName(name);
        if (check == CockpitFolders::NameCheck::Free)
            break;
        if (check == CockpitFolders::NameCheck::Bad) {
            MsgBox(kBadName, MsgButtons::Ok, MsgIcon::Exclamation, QApplication::applicationName(), this);
            continue;
        }
        if (check == CockpitFolders::NameCheck::Default) {
            if (MsgBox(QStringLiteral("Default cannot be overwritten"), MsgButtons::OkCancel, MsgIcon::None,
                       QApplication::applicationName(), this) == MsgResult::Ok)
                continue;
            return;
        }
        const MsgResult answer = MsgBox(QStringLiteral("This name already exists, overwrite it?"),
                                        MsgButtons::YesNoCancel, MsgIcon::None, QApplication::applicationName(), this);
        if (answer == MsgResult::Yes)
            break;
        if (answer != MsgResult::No)
            return;
    }

    std::array<CockpitFolders::Slot, CockpitFolders::kSlots> choice;
    for (int k = 0; k < CockpitFolders::kSlots; ++k) {
        CockpitFolders::Slot& slot = choice[static_cast<size_t>(k)];
        QComboBox* list = cboPanel[static_cast<size_t>(k)];
        slot.ticked = chkPanel[static_cast<size_t>(k)]->isChecked() && list->currentIndex() >= 0;
        if (slot.ticked)
            slot.panelFile = panels_[static_cast<size_t>(list->currentIndex())].file;
        slot.changed = list->currentText() != opening_[static_cast<size_t>(k)];
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const CockpitFolders::Result result = folders_.BuildCockpit(
        name, proposed_, choice, panelCount_,
        [this](const QString& pattern) {
            QApplication::restoreOverrideCursor();
            const bool yes =
                MsgBox(QStringLiteral("Do you want to delete ") + pattern + QStringLiteral("?"), MsgButtons::YesNo,
                       MsgIcon::Exclamation, QStringLiteral("Delete panel frame bitmap"), this) == MsgResult::Yes;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return yes;
        },
        &error);
    QApplication::restoreOverrideCursor();
    if (result != CockpitFolders::Result::Done) {
        const QString text = QStringLiteral("Cockpit ") + name + QStringLiteral(" not saved: ") + error;
        WriteLog(text);
        MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QApplication::applicationName(), this);
        return;
    }
    accept();
}
