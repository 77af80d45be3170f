#pragma once
#include <QDialog>
#include <functional>
#include <memory>
#include "client/commands/KeyCommandEditor.h"

class KeyTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Configure Key Commands": binds key combinations to global (cockpit) and
// local (panel) commands in the live key table. OK writes the table to
// keyconfig.txt, Cancel reads the file again.
class frmKeyCmd : public QDialog {
    Q_OBJECT
public:
    // What the dialog needs of the program: the text folder's tables, a
    // check that ends the program when a table is missing, and the key
    // table's file.
    struct Files {
        QString TextPath;  // the folder of butsort.txt and localsort.txt
        std::function<void(const QString& path)> RequireFile;
        std::function<void()> LoadKeyConfig;
        std::function<void()> SaveKeyConfig;
        std::function<void(const QString&)> Log;
    };

    frmKeyCmd(KeyTable& table, Files files, QWidget* parent = nullptr);
    ~frmKeyCmd() override;

    KeyCommandEditor& Editor() { return *editor_; }

    QRadioButton* optFsimCmd = nullptr;
    QRadioButton* optLocalCmd = nullptr;
    QComboBox* cboFsimCmd = nullptr;
    QComboBox* cboLocalCmd = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtKeyBtn = nullptr;
    QPushButton* cmdAssign = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_KeyDown(int virtualKey, int shiftState);
    void cmdAssign_Click();
    void cmdDelete_Click();
    void cmdView_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList(QComboBox* box, KeyCommandEditor::List list);
    void ShowSelectedKey();
    void SetKeyBoxColour(bool focused);
    void List_Click(KeyCommandEditor::List list, int index);

    Files files_;
    std::unique_ptr<KeyCommandEditor> editor_;
    bool keyPreview_ = true;
};
