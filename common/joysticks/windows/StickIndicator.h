#pragma once

class QLabel;
class QWidget;

// The small red-or-white squares in which polling shows a button or an
// encoder at work.
QLabel* MakeStickIndicator(QWidget* parent);
void PaintStickIndicator(QLabel* indicator, bool red);
