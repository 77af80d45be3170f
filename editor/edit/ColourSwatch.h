#pragma once
#include <QLabel>
#include <cstdint>
#include <functional>

// A small bordered label showing a colour (a Windows RGB value, 0x00BBGGRR;
// -1 for none); a click opens the colour dialog.
class ColourSwatch : public QLabel {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    int32_t Colour() const { return colour_; }
    void SetColour(int32_t colour);
    // Runs after a colour was chosen with OK; Cancel writes nothing.
    std::function<void(int32_t)> onChosen;
    // The dialog, as a click runs it.
    void Pick();

    static QColor ToQColor(int32_t windowsColour);
    static int32_t FromQColor(const QColor& colour);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int32_t colour_ = 0xC0C0C0;
};
