#include "common/helpers/modWidgetHelpers.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include "platform/dialogs/Dialogs.h"

namespace modClient {

void SetComboSelection(QComboBox* box, int index)
{
    if (box == nullptr)
        return;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

}  // namespace modClient

namespace modMain {

QStringList OpenFileFilters(const QString& filter)
{
    // The classic filter is a flat list: every "|" and every ";" separates, and
    // the items pair up as description, pattern.
    QStringList items = filter.split(QRegularExpression(QStringLiteral("[|;]")));
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();

    QStringList filters;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QString& description = items[i];
        const QString& pattern = items[i + 1];
        if (pattern.isEmpty())
            continue;
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        if (description.endsWith(shown, Qt::CaseInsensitive))
            filters << description;
        else if (description.isEmpty())
            filters << shown;
        else
            filters << description + QLatin1Char(' ') + shown;
    }
    filters << QStringLiteral("All Files (*.*)");
    return filters;
}

QString ShowOpenFileDialog(const QString& initialFolder, const QString& filter, const QString& title, QWidget* owner)
{
    QString folder = initialFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return Dialogs().OpenFile(title, folder, OpenFileFilters(filter), owner);
}

bool PickColor(QWidget* owner, QWidget* control)
{
    QColor chosen;
    if (!Dialogs().PickColour(QColor(0, 0, 128), &chosen, owner))
        return false;
    if (control != nullptr) {
        // BackColor is the window colour of a picture or label, the base of a
        // text box and the face of a button: set all three.
        QPalette palette = control->palette();
        palette.setColor(QPalette::Window, chosen);
        palette.setColor(QPalette::Base, chosen);
        palette.setColor(QPalette::Button, chosen);
        control->setPalette(palette);
        control->setAutoFillBackground(true);
    }
    return true;
}

void OpenDocument(const QString& document)
{
    // Callers build file URLs and paths with the Windows separator.
    QString target = document;
    if (!target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (Dialogs().OpenDocument(target))
        return;

    // The desktop gives no error number, only that nothing could open the
    // document, which is what the missing file association used to mean.
    MsgBox(QCoreApplication::applicationName() + QStringLiteral(" could not find a file association for ") + document +
               QStringLiteral(" on your system. You should check that your browser ") +
               QStringLiteral("is correctly installed and associated with this type of file."),
           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Browser Unavailable"));
}

void SelectColourEntry(int32_t value, std::vector<int32_t>& colourTable, QComboBox* box)
{
    int index = 0;
    if (value < 12) {
        index = value;
    } else {
        const auto found = std::find(colourTable.begin(), colourTable.end(), value);
        if (found != colourTable.end()) {
            index = static_cast<int>(found - colourTable.begin());
        } else {
            if (colourTable.empty())
                colourTable.resize(1);
            colourTable[0] = value;
        }
    }
    if (box == nullptr)
        return;
    // Setting the list index used to run the click handler even when the index
    // stayed the same; the handlers now listen to activated, so raise it here.
    box->setCurrentIndex(index);
    if (index >= 0 && index < box->count())
        emit box->activated(index);
}

}  // namespace modMain
