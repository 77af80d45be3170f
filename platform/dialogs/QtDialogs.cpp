#include "platform/dialogs/QtDialogs.h"
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

MsgResult QtDialogs::MessageBox(const MessageRequest& request, QWidget* owner)
{
    QMessageBox box(owner);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.icon) {
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (request.buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        default:
            return MsgResult::Ok;
    }
}

QString QtDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok,
                            QWidget* owner)
{
    return QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, defaultText, ok);
}

QString QtDialogs::OpenFile(const QString& title, const QString& folder, const QStringList& filters, QWidget* owner)
{
    return QFileDialog::getOpenFileName(owner, title, folder, filters.join(QStringLiteral(";;")));
}

bool QtDialogs::PickColour(const QColor& initial, QColor* chosen, QWidget* owner)
{
    const QColor c = QColorDialog::getColor(initial, owner);
    if (!c.isValid())
        return false;
    *chosen = c;
    return true;
}

bool QtDialogs::PickFont(const QFont& initial, QFont* chosen, QWidget* owner)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, owner);
    if (ok)
        *chosen = f;
    return ok;
}

bool QtDialogs::OpenDocument(const QString& documentOrUrl)
{
    const QUrl url = QUrl::fromUserInput(documentOrUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

int QtDialogs::ExecModal(QDialog* dialog) { return dialog->exec(); }
