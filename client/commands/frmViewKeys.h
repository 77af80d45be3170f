#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;

// "Assigned keys": one line per key table row whose command a list knows.
class frmViewKeys : public QDialog {
    Q_OBJECT
public:
    frmViewKeys(const QStringList& lines, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
};
