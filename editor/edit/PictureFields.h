#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class ColourSwatch;
class EditPage;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;
class UserTridomo;

// One picture of the gauge on the frame or back page: its colour swatch
// and number, its scale box with a slider in hundredths (0 to 2), and its
// image with the browse button.
class PictureFields {
public:
    struct Members {
        std::function<int32_t(const UserTridomo&)> colour;
        std::function<void(UserTridomo&, int32_t)> setColour;
        std::function<double(const UserTridomo&)> scale;
        std::function<void(UserTridomo&, double)> setScale;
        std::function<QString(const UserTridomo&)> picture;
        std::function<void(UserTridomo&, const QString&)> setPicture;
    };
    // The widgets are made by the page and handed in; the slider may come
    // later (SetSlider).
    PictureFields(EditPage& page, std::function<UserTridomo&()> gauge, Members members, ColourSwatch* swatch,
                  QLineEdit* colourBox, QLineEdit* scaleBox, QLineEdit* imageBox, QPushButton* browse);
    void SetSlider(QSlider* slider);
    // The rows of one picture ("Frame", "Back", "Mask") from `yTwips` down.
    static std::unique_ptr<PictureFields> Make(EditPage& page, Members members, const QString& word, int yTwips);

    // Shows the members; the slider follows the scale without writing it back.
    void Load();
    QWidget* BadField() const;
    void Store(UserTridomo& gauge) const;

    ColourSwatch* swatch;
    QLineEdit* colourBox;
    QLineEdit* scaleBox;
    QLineEdit* imageBox;
    QSlider* slider = nullptr;

    static QString PlainName(const QString& path);

private:
    std::function<UserTridomo&()> gauge_;
    Members m_;
};
