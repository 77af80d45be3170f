#include "editor/edit/PictureFields.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include "editor/core/GaugeSizing.h"
#include "editor/core/IndexCheck.h"
#include "editor/edit/ColourSwatch.h"
#include "editor/edit/EditPage.h"
#include "tridomo/control/UserTridomo.h"

namespace {

// The control keeps picture scales in single precision: shown with its 7 digits.
QString ScaleText(double scale) { return NumberBox::Text(static_cast<float>(scale)); }

}  // namespace

PictureFields::PictureFields(EditPage& page, std::function<UserTridomo&()> gauge, Members members,
                             ColourSwatch* swatchIn, QLineEdit* colourBoxIn, QLineEdit* scaleBoxIn,
                             QLineEdit* imageBoxIn, QPushButton* browse)
    : swatch(swatchIn),
      colourBox(colourBoxIn),
      scaleBox(scaleBoxIn),
      imageBox(imageBoxIn),
      gauge_(std::move(gauge)),
      m_(std::move(members))
{
    swatch->onChosen = [this](int32_t colour) {
        m_.setColour(gauge_(), colour);
        colourBox->setText(QString::number(colour));
    };
    QObject::connect(browse, &QPushButton::clicked, &page, [this, &page] {
        page.Browse(imageBox, [this](const QString& path) { m_.setPicture(gauge_(), path); });
    });
    // Typed scales move the slider, which sets the member.
    QObject::connect(scaleBox, &QLineEdit::textEdited, &page, [this] {
        if (!slider)
            return;
        if (const std::optional<double> v = NumberBox::Real(scaleBox->text()))
            slider->setValue(GaugeSizing::RoundEven(std::clamp(*v, -1e6, 1e6) * 100));
    });
}

void PictureFields::SetSlider(QSlider* sliderIn)
{
    slider = sliderIn;
    slider->setRange(0, 200);
    QObject::connect(slider, &QSlider::valueChanged, scaleBox, [this](int value) {
        m_.setScale(gauge_(), value / 100.0);
        scaleBox->setText(ScaleText(m_.scale(gauge_())));
    });
}

QString PictureFields::PlainName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

void PictureFields::Load()
{
    const UserTridomo& g = gauge_();
    swatch->SetColour(m_.colour(g));
    colourBox->setText(QString::number(m_.colour(g)));
    scaleBox->setText(ScaleText(m_.scale(g)));
    imageBox->setText(PlainName(m_.picture(g)));
    if (slider) {
        // Showing the page must not round the scale the file holds.
        const QSignalBlocker block(slider);
        slider->setValue(GaugeSizing::RoundEven(std::clamp(m_.scale(g), 0.0, 2.0) * 100));
    }
}

QWidget* PictureFields::BadField() const { return NumberBox::Real(scaleBox->text()) ? nullptr : scaleBox; }

void PictureFields::Store(UserTridomo& g) const
{
    m_.setColour(g, swatch->Colour());
    m_.setScale(g, *NumberBox::Real(scaleBox->text()));
    // Only the copy in the gauge's image folder, by its plain name.
    const QString name = PlainName(imageBox->text());
    m_.setPicture(g, name.isEmpty() ? QString() : g.BitmapPath() + QLatin1Char('\\') + name);
}

std::unique_ptr<PictureFields> PictureFields::Make(EditPage& page, Members members, const QString& word, int y)
{
    page.Label(word + QStringLiteral("Color"), 240, y);
    auto* swatch = new ColourSwatch(&page);
    page.Place(swatch, 1680, y);
    QLineEdit* colourBox = page.Box(2040, y, 1200);
    page.Label(word + QStringLiteral("PicScale"), 240, y + 360);
    QLineEdit* scaleBox = page.Box(2040, y + 360, 1200);
    page.Label(word + QStringLiteral("Picture"), 240, y + 720);
    QLineEdit* imageBox = page.Box(2040, y + 720, 2400);
    auto* browse = new QPushButton(QStringLiteral("....."), &page);
    page.Place(browse, 4500, y + 720, 435);
    return std::make_unique<PictureFields>(
        page, [&page]() -> UserTridomo& { return page.PageGauge(); }, std::move(members), swatch, colourBox, scaleBox,
        imageBox, browse);
}
