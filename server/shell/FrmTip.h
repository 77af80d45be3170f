#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QPlainTextEdit;

// The server's tip window: a read-only text on light yellow, "Do not show
// this window again" and OK. Its caption is "Kordex Checklist" unless the
// caller names another.
class FrmTip : public QDialog {
    Q_OBJECT
public:
    explicit FrmTip(QWidget* owner, const QString& caption = QStringLiteral("Kordex Checklist"),
                    bool doNotShowEnabled = true);
    void SetTipText(const QString& text);
    QString TipText() const;
    bool DoNotShowAgain() const;
    bool DoNotShowEnabled() const;
    // The show-tip setting after OK: the box decides only while it is enabled.
    int ShowTipAfter(int showTip) const;

private:
    QPlainTextEdit* text_ = nullptr;
    QCheckBox* doNotShow_ = nullptr;
};
