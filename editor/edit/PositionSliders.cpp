#include "editor/edit/PositionSliders.h"
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include "editor/core/GaugeSizing.h"
#include "editor/core/IndexCheck.h"
#include "editor/edit/EditPage.h"

namespace {

constexpr double kStepsPerUnit = 20.0;

}  // namespace

PositionSliders::PositionSliders(EditPage& page, QLineEdit* txtX, QLineEdit* txtY, Members members)
    : sldX(new QSlider(Qt::Horizontal, &page)),
      sldY(new QSlider(Qt::Vertical, &page)),
      txtX_(txtX),
      txtY_(txtY),
      m_(std::move(members))
{
    for (QSlider* s : {sldX, sldY})
        s->setRange(-500, 500);
    sldY->setInvertedAppearance(true);  // the minimum at the top
    EditPage::UnderFrame(sldX);
    EditPage::RightOfFrame(sldY);
    QObject::connect(sldX, &QSlider::valueChanged, &page, [this](int p) { Moved(true, p); });
    QObject::connect(sldY, &QSlider::valueChanged, &page, [this](int p) { Moved(false, p); });
    QObject::connect(txtX_, &QLineEdit::textEdited, &page, [this] { Typed(true); });
    QObject::connect(txtY_, &QLineEdit::textEdited, &page, [this] { Typed(false); });
}

int PositionSliders::Position(double value, int sign)
{
    return GaugeSizing::RoundEven(std::clamp(sign * value * kStepsPerUnit, -1e6, 1e6));
}

void PositionSliders::Show(double x, double y, const QString& xText, const QString& yText)
{
    {
        const QSignalBlocker bx(sldX);
        const QSignalBlocker by(sldY);
        sldX->setValue(Position(x, 1));
        sldY->setValue(Position(y, -1));
    }
    txtX_->setText(xText);
    txtY_->setText(yText);
}

void PositionSliders::Moved(bool isX, int position)
{
    if (!m_.select())
        return;
    if (isX) {
        m_.setX(position / kStepsPerUnit);
        txtX_->setText(m_.xText());
    } else {
        m_.setY(-position / kStepsPerUnit);
        txtY_->setText(m_.yText());
    }
    if (m_.moved)
        m_.moved();
}

void PositionSliders::Typed(bool isX)
{
    QLineEdit* box = isX ? txtX_ : txtY_;
    if (const std::optional<double> v = NumberBox::Real(box->text()))
        (isX ? sldX : sldY)->setValue(Position(*v, isX ? 1 : -1));
}
