#include "client/commands/frmKeyCmd.h"
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "client/commands/VirtualKeys.h"
#include "client/commands/frmViewKeys.h"
#include "platform/dialogs/Dialogs.h"

namespace {

// Windows colours 0x00BBGGRR of the key box: light green at rest, light red
// while it waits for a key.
const QColor kRestColour(0xC0, 0xFF, 0xC0);
const QColor kFocusColour(0xFF, 0xC0, 0xC0);

std::vector<CommandTableEntry> ReadList(const frmKeyCmd::Files& files, const char* name)
{
    const QString path = QDir(files.TextPath).filePath(QLatin1String(name));
    if (files.RequireFile)
        files.RequireFile(path);
    CommandTable table;
    CommandTable::ReadFile(path, table);
    if (files.Log)
        for (const QString& e : table.Errors)
            files.Log(e);
    return table.Commands();
}

}  // namespace

frmKeyCmd::frmKeyCmd(KeyTable& table, Files files, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), files_(std::move(files))
{
    setObjectName(QStringLiteral("frmKeyCmd"));
    setWindowTitle(QStringLiteral("Configure Key Commands"));
    std::vector<CommandTableEntry> global = ReadList(files_, "butsort.txt");
    std::vector<CommandTableEntry> local = ReadList(files_, "localsort.txt");
    editor_ = std::make_unique<KeyCommandEditor>(table, std::move(global), std::move(local));

    auto* grid = new QGridLayout(this);
    optFsimCmd = new QRadioButton(QStringLiteral("Cockpit (global)"), this);
    optLocalCmd = new QRadioButton(QStringLiteral("Panel (local)"), this);
    cboFsimCmd = new QComboBox(this);
    cboLocalCmd = new QComboBox(this);
    Label1 = new QLabel(QStringLiteral("Click the green field and press a key combination"), this);
    txtKeyBtn = new QLineEdit(this);
    txtKeyBtn->setReadOnly(true);
    txtKeyBtn->setToolTip(QStringLiteral("Click here and press key combination"));
    Label2 = new QLabel(QStringLiteral("Maximum allowed  2 control keys and another key (Ctrl-Alt-B)"), this);
    cmdAssign = new QPushButton(QStringLiteral("Assign"), this);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdView = new QPushButton(QStringLiteral("View Keys"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK->setDefault(true);
    grid->addWidget(optFsimCmd, 0, 0);
    grid->addWidget(cboFsimCmd, 0, 1, 1, 3);
    grid->addWidget(optLocalCmd, 1, 0);
    grid->addWidget(cboLocalCmd, 1, 1, 1, 3);
    grid->addWidget(Label1, 2, 0, 1, 2);
    grid->addWidget(txtKeyBtn, 2, 2, 1, 2);
    grid->addWidget(Label2, 3, 0, 1, 4);
    grid->addWidget(cmdAssign, 4, 0);
    grid->addWidget(cmdDelete, 4, 1);
    grid->addWidget(cmdView, 4, 2);
    grid->addWidget(cmdOK, 5, 2);
    grid->addWidget(cmdCancel, 5, 3);

    FillList(cboFsimCmd, KeyCommandEditor::List::Global);
    FillList(cboLocalCmd, KeyCommandEditor::List::Local);
    optFsimCmd->setChecked(true);
    cboLocalCmd->setEnabled(false);
    SetKeyBoxColour(false);
    ShowSelectedKey();

    connect(optFsimCmd, &QRadioButton::clicked, this, [this] {
        cboFsimCmd->setEnabled(true);
        cboLocalCmd->setEnabled(false);
        editor_->UseList(KeyCommandEditor::List::Global);
        ShowSelectedKey();
    });
    connect(optLocalCmd, &QRadioButton::clicked, this, [this] {
        cboFsimCmd->setEnabled(false);
        cboLocalCmd->setEnabled(true);
        editor_->UseList(KeyCommandEditor::List::Local);
        ShowSelectedKey();
    });
    connect(cboFsimCmd, &QComboBox::activated, this, [this](int i) { List_Click(KeyCommandEditor::List::Global, i); });
    connect(cboLocalCmd, &QComboBox::activated, this, [this](int i) { List_Click(KeyCommandEditor::List::Local, i); });
    connect(cmdAssign, &QPushButton::clicked, this, &frmKeyCmd::cmdAssign_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmKeyCmd::cmdDelete_Click);
    connect(cmdView, &QPushButton::clicked, this, &frmKeyCmd::cmdView_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmKeyCmd::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKeyCmd::cmdCancel_Click);
    txtKeyBtn->installEventFilter(this);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

frmKeyCmd::~frmKeyCmd() = default;

void frmKeyCmd::FillList(QComboBox* box, KeyCommandEditor::List list)
{
    for (const CommandTableEntry& e : editor_->Entries(list))
        box->addItem(e.Name, static_cast<int>(e.Code));
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void frmKeyCmd::ShowSelectedKey() { txtKeyBtn->setText(editor_->SelectedKeyText()); }

void frmKeyCmd::SetKeyBoxColour(bool focused)
{
    QPalette p = txtKeyBtn->palette();
    p.setColor(QPalette::Base, focused ? kFocusColour : kRestColour);
    txtKeyBtn->setPalette(p);
}

void frmKeyCmd::List_Click(KeyCommandEditor::List list, int index)
{
    editor_->UseList(list);
    editor_->Select(index);
    ShowSelectedKey();
}

bool frmKeyCmd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtKeyBtn) {
        if (event->type() == QEvent::FocusIn) {
            // The box waits for a key; the clipboard stays as it is.
            txtKeyBtn->clear();
            SetKeyBoxColour(true);
            keyPreview_ = true;
        } else if (event->type() == QEvent::FocusOut) {
            SetKeyBoxColour(false);
            keyPreview_ = false;
        }
    }
    if (event->type() == QEvent::KeyPress && keyPreview_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        Form_KeyDown(VirtualKeys::VirtualKey(*key), VirtualKeys::ShiftState(*key));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmKeyCmd::Form_KeyDown(int virtualKey, int shiftState)
{
    if (virtualKey == 0)
        return;
    if (const QString shown = editor_->Capture(virtualKey, shiftState); !shown.isEmpty())
        txtKeyBtn->setText(shown);
}

void frmKeyCmd::cmdAssign_Click()
{
    const auto ask = [this] {
        return MsgBox(QStringLiteral("This key combination is already in use, overwrite it?"), MsgButtons::YesNo,
                      MsgIcon::Exclamation, QStringLiteral("Set key command"), this) == MsgResult::Yes;
    };
    if (txtKeyBtn->text().isEmpty() || editor_->AssignKey(ask) == KeyCommandEditor::Assigned::NoKey)
        MsgBox(QStringLiteral("Please click box and press a keycombination"), MsgButtons::Ok, MsgIcon::None, QString(),
               this);
}

void frmKeyCmd::cmdDelete_Click()
{
    editor_->DeleteAssignment();
    QComboBox* box = editor_->ActiveList() == KeyCommandEditor::List::Global ? cboFsimCmd : cboLocalCmd;
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    ShowSelectedKey();
}

void frmKeyCmd::cmdView_Click()
{
    frmViewKeys view(editor_->ViewLines(), this);
    Dialogs().ExecModal(&view);
}

void frmKeyCmd::cmdOK_Click()
{
    if (files_.SaveKeyConfig)
        files_.SaveKeyConfig();
    accept();
}

void frmKeyCmd::cmdCancel_Click()
{
    if (files_.LoadKeyConfig)
        files_.LoadKeyConfig();
    reject();
}
