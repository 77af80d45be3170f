#pragma once
#include <QDialog>

class QLineEdit;
class QTreeView;
class QFileSystemModel;

// "Browse to your OLD Kordex folder...": imports the cockpits of an older
// installation.
class frmDir : public QDialog {
    Q_OBJECT
public:
    explicit frmDir(QWidget* owner);
    // The chosen folder (the folder list's selection, or typed).
    QLineEdit* txtFolder = nullptr;
    void cmdOK_Click();

private:
    QTreeView* dirList1_ = nullptr;
    QFileSystemModel* model_ = nullptr;
};
