#pragma once

class QWidget;

// Takes the title bar off a window that has one, or gives it back to one
// without, and keeps the window's outer size: the inside grows by the
// decoration the title bar took, or shrinks by it again.
void ToggleTitleBar(QWidget* form);
