#pragma once
#include <QLabel>
#include <cstdint>

// A small bordered label whose back colour is the colour it stands for
// (Windows colour 0x00BBGGRR). A release of a mouse button over it is
// reported; the owner opens the colour dialog for the left button.
class ColourSwatch : public QLabel {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    int32_t Colour() const { return colour_; }
    void SetColour(int32_t colour);

    static QColor ToQColor(int32_t colour);
    static int32_t FromQColor(const QColor& colour);

signals:
    void Released(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int32_t colour_ = 0x00C0C0C0;
};
