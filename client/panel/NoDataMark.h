#pragma once
#include <QWidget>

// The mark a panel wears while it gets no data from the server: every
// instrument dimmed under the legend "NO DATA FROM KORDEX", so the values it
// still holds are never taken for live ones. It lies over the whole panel,
// follows the panel's size and lets the mouse through to the controls.
class NoDataMark : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kLegend = "NO DATA FROM KORDEX";
    // The legend's colour and how much of the panel's light the dimming
    // keeps (of 255).
    static QColor LegendColour() { return QColor(255, 176, 0); }
    static constexpr int kDimAlpha = 170;

    explicit NoDataMark(QWidget* panel);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
