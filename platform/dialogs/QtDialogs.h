#pragma once
#include "platform/dialogs/Dialogs.h"

// The real backend: Qt's message box, input dialog and common dialogs.
class QtDialogs : public IDialogs {
public:
    MsgResult MessageBox(const MessageRequest& request, QWidget* owner) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok,
                     QWidget* owner) override;
    QString OpenFile(const QString& title, const QString& folder, const QStringList& filters, QWidget* owner) override;
    bool PickColour(const QColor& initial, QColor* chosen, QWidget* owner) override;
    bool PickFont(const QFont& initial, QFont* chosen, QWidget* owner) override;
    bool OpenDocument(const QString& documentOrUrl) override;
    int ExecModal(QDialog* dialog) override;
};
