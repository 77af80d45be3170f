#include "client/designers/DesignerDialog.h"

#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QStringList>

#include "client/designers/ColourSwatch.h"
#include "client/designers/DesignerFields.h"
#include "client/designers/IDesignerSession.h"
#include "platform/dialogs/Dialogs.h"

namespace {

constexpr int32_t kBackColour = 0x00CBBEB4;

}  // namespace

void DesignerDialog::Place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

void DesignerDialog::SetUpWindow(int widthTwips, int heightTwips)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(widthTwips), Px(heightTwips));
}

void DesignerDialog::SetUpWindow(const QString& title, int widthTwips, int heightTwips)
{
    setWindowTitle(title);
    SetUpWindow(widthTwips, heightTwips);
    QPalette p = palette();
    p.setColor(QPalette::Window, ColourSwatch::ToQColor(kBackColour));
    setPalette(p);
    setAutoFillBackground(true);
}

bool DesignerDialog::PickColour(ColourSwatch* swatch)
{
    QColor chosen;
    if (!Dialogs().PickColour(ColourSwatch::ToQColor(swatch->Colour()), &chosen, this))
        return false;
    swatch->SetColour(ColourSwatch::FromQColor(chosen));
    return true;
}

void DesignerDialog::FilterNumericBox(QLineEdit* box, bool minusAllowed)
{
    const QString text = DesignerFields::Filtered(box->text(), 0, minusAllowed);
    if (text != box->text()) {
        QSignalBlocker block(box);
        box->setText(text);
    }
    box->setCursorPosition(static_cast<int>(text.size()));
}

void DesignerDialog::FinishOk(const QString& refusal)
{
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle(), this);
        return;
    }
    applied_ = true;
    accept();
}

int DesignerDialog::ExecAt(IDesignerSession& session, const QStringList& missing, QWidget* owner)
{
    move(session.Position());
    if (!missing.isEmpty())
        MsgBox(QStringLiteral("This gauge has no %1: those settings are left out.")
                   .arg(missing.join(QStringLiteral(", "))),
               MsgButtons::Ok, MsgIcon::Exclamation, windowTitle(), owner);
    int result = Dialogs().ExecModal(this);
    if (result == QDialog::Accepted && !applied_) {
        cmdExit_Click();
        if (!applied_)
            result = QDialog::Rejected;
    }
    return result;
}

int DesignerDialog::Decline(IDesignerSession& session)
{
    session.DesignerReturned({false, session.Position(), false, -1});
    return QDialog::Rejected;
}

int DesignerDialog::Unreadable(IDesignerSession& session, const QString& error, const QString& title, QWidget* owner)
{
    MsgBox(error, MsgButtons::Ok, MsgIcon::Exclamation, title, owner);
    return Decline(session);
}

void DesignerDialog::Return(IDesignerSession& session, bool ok, QPoint position, bool repeat, size_t engineCopies)
{
    const bool walked = repeat && engineCopies > 1;
    session.DesignerReturned({ok, position, repeat, walked ? 0 : -1});
}
