#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;

// Message boxes, input boxes and the common file, colour and font dialogs go
// through this one layer. The program installs the Qt backend; tests install
// ScriptedDialogs so that no modal box ever blocks a test.
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual MsgResult MessageBox(const MessageRequest& request, QWidget* owner) = 0;
    // Input box: the answer, or nullopt-like `ok == false` on Cancel.
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok,
                             QWidget* owner) = 0;
    // Open-file dialog; filters in Qt form ("PNG (*.png)"). Empty on Cancel.
    virtual QString OpenFile(const QString& title, const QString& folder, const QStringList& filters,
                             QWidget* owner) = 0;
    // Colour dialog; false on Cancel.
    virtual bool PickColour(const QColor& initial, QColor* chosen, QWidget* owner) = 0;
    // Font dialog; false on Cancel.
    virtual bool PickFont(const QFont& initial, QFont* chosen, QWidget* owner) = 0;
    // Opens a document or URL with the desktop's handler; false when none runs it.
    virtual bool OpenDocument(const QString& documentOrUrl) = 0;
    // Runs one of our own modal windows; its result code (QDialog::Accepted...).
    virtual int ExecModal(QDialog* dialog) = 0;
};

// The installed backend (the Qt one unless a test installed another).
IDialogs& Dialogs();
// Installs a backend and returns the previous one.
std::unique_ptr<IDialogs> SetDialogs(std::unique_ptr<IDialogs> dialogs);

// Shorthand for the classic MsgBox.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = QString(), QWidget* owner = nullptr);
