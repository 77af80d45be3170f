#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QComboBox;
class QWidget;

// The helpers of modClient and modMain that touch widgets or open dialogs.
// Dialogs go through Dialogs() so tests can script the answers.
namespace modClient {

// Selects entry index without running the box's handlers; -1 clears.
void SetComboSelection(QComboBox* box, int index);

}  // namespace modClient

namespace modMain {

// Turns the classic filter "desc;pattern|desc;pattern" into the dialog's
// filters ("PNG (*.png)"), with "All Files (*.*)" always offered last.
QStringList OpenFileFilters(const QString& filter);
// The open-file dialog; the chosen path, or empty text on Cancel.
QString ShowOpenFileDialog(const QString& initialFolder, const QString& filter, const QString& title, QWidget* owner);
// The colour dialog, starting from dark blue; OK paints the control's
// background with the chosen colour and returns true.
bool PickColor(QWidget* owner, QWidget* control);
// Opens a document or URL with the desktop's handler; when none runs it, a
// "Browser Unavailable" warning box names the document.
void OpenDocument(const QString& document);
// A value below 12 is the entry index; a larger one is a colour, selected where
// the table holds it, otherwise stored as the custom colour (element 0) and
// entry 0 selected. The box's activated handler runs as for a click.
void SelectColourEntry(int32_t value, std::vector<int32_t>& colourTable, QComboBox* box);

}  // namespace modMain
