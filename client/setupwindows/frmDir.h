#pragma once
#include <QDialog>
#include <functional>

class QFileSystemModel;
class QPushButton;
class QTreeView;

// "Browse to your OLD Vantrel folder...": imports the cockpits of an older
// installation as the program's templates.
class frmDir : public QDialog {
    Q_OBJECT
public:
    // `reloadPanel` runs after a completed import (the main window's Reload).
    frmDir(const QString& programFolder, std::function<void()> reloadPanel, QWidget* owner);

    QTreeView* dirList1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The folder open in the folder tree.
    QString CurrentFolder() const;
    void SetCurrentFolder(const QString& folder);
    void cmdOK_Click();

private:
    void Problem(const QString& description);
    QString program_;
    std::function<void()> reloadPanel_;
    QFileSystemModel* model_ = nullptr;
};
