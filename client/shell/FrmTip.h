#pragma once
#include <QDialog>

class QPlainTextEdit;

// "Something went wrong with the network...": a fixed tool window with a
// read-only text and an OK button, centred on its owner.
class FrmTip : public QDialog {
    Q_OBJECT
public:
    explicit FrmTip(QWidget* owner);
    void SetTipText(const QString& text);
    QString TipText() const;

private:
    QPlainTextEdit* text_ = nullptr;
};
