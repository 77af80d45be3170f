#include "client/panel/TitleBar.h"
#include <QMargins>
#include <QVariant>
#include <QWidget>
#include "common/log/Log.h"

namespace {
// The decoration a window had before it lost its title bar, so that giving
// it back restores the inside as it was.
constexpr const char* kDecoration = "titleBarDecoration";
}  // namespace

void ToggleTitleBar(QWidget* form)
{
    WriteLog(QStringLiteral("Remove border"));
    const bool captioned = !form->windowFlags().testFlag(Qt::FramelessWindowHint);
    // A window without decoration is its own outer rectangle.
    const QRect outer = captioned ? form->frameGeometry() : form->geometry();
    const QRect inner = form->geometry();
    const bool wasVisible = form->isVisible();
    if (captioned) {
        const QMargins decoration(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                                  outer.bottom() - inner.bottom());
        form->setProperty(kDecoration, QVariant::fromValue(QRect(decoration.left(), decoration.top(),
                                                                 decoration.right(), decoration.bottom())));
        form->setWindowFlag(Qt::FramelessWindowHint, true);
        form->setGeometry(outer);
    } else {
        const QRect d = form->property(kDecoration).toRect();
        form->setWindowFlag(Qt::FramelessWindowHint, false);
        form->setGeometry(outer.adjusted(d.x(), d.y(), -d.width(), -d.height()));
    }
    // Changing the flags hides a shown window.
    if (wasVisible)
        form->show();
}
