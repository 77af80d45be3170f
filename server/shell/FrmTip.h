#pragma once
#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

// The server's tip window: a read-only text, "Do not show this window again"
// and OK.
class FrmTip : public QDialog {
    Q_OBJECT
public:
    FrmTip(QWidget* owner, const QString& caption, bool doNotShowEnabled);
    void SetTipText(const QString& text);
    QString TipText() const;
    bool DoNotShowAgain() const;

private:
    QPlainTextEdit* text_ = nullptr;
    QCheckBox* doNotShow_ = nullptr;
};
