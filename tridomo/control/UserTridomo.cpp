#include "tridomo/control/UserTridomo.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "tridomo/render/GaugeGeometry.h"
#include "tridomo/render/GaugeRenderer.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

UserTridomo::DeviceFactory& Factory()
{
    static UserTridomo::DeviceFactory factory;
    return factory;
}

constexpr int kTwipsPerPixel = 15;

}  // namespace

// The picture box of the control: shows the last frame and reports the mouse.
class GaugePicture : public QWidget {
public:
    explicit GaugePicture(UserTridomo* owner) : QWidget(owner), owner_(owner) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        owner_->unshown_ = false;
        QPainter painter(this);
        // The frame made smaller by the drawing device where it can: that is
        // a quarter of the pixels to read back and no scaling here.
        const QImage frame = owner_->ShownImage(devicePixelRatioF() == 1.0 ? size() : QSize());
        if (frame.isNull()) {
            painter.fillRect(rect(), Qt::black);
        } else if (frame.size() == size()) {
            // The frame covers the picture box: copied as it is, without
            // blending it over what was there.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, frame);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), frame);
        }
        if (owner_->GaugeBorderStyle() == 1) {
            painter.setPen(Qt::black);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        int16_t button = event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1;
        const Qt::KeyboardModifiers mods = event->modifiers();
        int16_t shift = static_cast<int16_t>((mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
                                             (mods & Qt::AltModifier ? 4 : 0));
        float x = static_cast<float>(event->position().x() * kTwipsPerPixel);
        float y = static_cast<float>(event->position().y() * kTwipsPerPixel);
        emit owner_->MouseDown(button, shift, x, y);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()))
            emit owner_->Click();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override { emit owner_->DblClick(); }

private:
    UserTridomo* owner_;
};

void UserTridomo::SetDeviceFactory(DeviceFactory factory) { Factory() = std::move(factory); }

UserTridomo::UserTridomo(QWidget* parent) : QWidget(parent), renderer_(std::make_unique<GaugeRenderer>(*this))
{
    pic1_ = new GaugePicture(this);
    pic1_->setObjectName(QStringLiteral("Pic1"));
    txtTooltip_ = new QLineEdit(QStringLiteral("txtTooltip"), pic1_);
    txtTooltip_->setObjectName(QStringLiteral("txtTooltip"));
    txtTooltip_->setGeometry(0, 0, 1215 / kTwipsPerPixel, 285 / kTwipsPerPixel);
    txtTooltip_->setReadOnly(true);
    txtTooltip_->setEnabled(false);
    txtTooltip_->setStyleSheet(QStringLiteral("background-color: #FFFFC0; color: black; border: none;"));
    LayOut();
}

UserTridomo::~UserTridomo() = default;

int32_t UserTridomo::Hwnd() const { return static_cast<int32_t>(internalWinId()); }

void UserTridomo::LayOut()
{
    pic1_->setGeometry(0, 0, qRound(width() * PictureWidthFactor()), qRound(height() * PictureHeightFactor()));
}

void UserTridomo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void UserTridomo::SetShowNames(bool v)
{
    TridomoModel::SetShowNames(v);
    txtTooltip_->setVisible(v);
}

void UserTridomo::SetAspectRatio(float ratio)
{
    TridomoModel::SetAspectRatio(ratio);
    LayOut();
}

void UserTridomo::SetGaugeBorderStyle(int32_t style)
{
    TridomoModel::SetGaugeBorderStyle(style);
    pic1_->update();
}

bool UserTridomo::Initialise()
{
    const QSize size =
        GaugeGeometry::BackBufferSize(RelativeResolution(), RenderWidth(), RenderHeight(), pic1_->size());
    std::unique_ptr<GaugeDevice> device = Factory() ? Factory()(size) : GlDevice::Create(size);
    if (device)
        device->DrawLater(drawLater_);
    renderer_->SetDevice(std::move(device));
    for (int16_t i = 0; i < tics(); ++i)
        CopyTicToLabel(i);
    return true;
}

void UserTridomo::InitScale()
{
    if (ShowNames()) {
        nameBoxText_ = GaugeNameText();
        txtTooltip_->setText(nameBoxText_);
    }
    renderer_->InitScale();
}

void UserTridomo::Render()
{
    renderer_->Render();
    // A frame the same as the one shown needs no painting.
    if (GaugeDevice* device = renderer_->Device(); device && !device->PresentedNew())
        return;
    unshown_ = true;
    // A frame put off is not asked to be painted yet: the painting of the
    // gauges drawn after it would wait for its drawing.
    if (!drawLater_)
        pic1_->update();
}

void UserTridomo::DrawLater(bool on)
{
    drawLater_ = on;
    if (GaugeDevice* device = renderer_->Device())
        device->DrawLater(on);
    if (!on && unshown_)
        pic1_->update();
}

bool UserTridomo::ShowNow()
{
    if (!unshown_ || !pic1_->isVisible())
        return false;
    pic1_->repaint();
    return true;
}

QRect UserTridomo::UnshownPlace(const QWidget* window) const
{
    if (!unshown_ || !pic1_->isVisible())
        return {};
    return QRect(pic1_->mapTo(window, QPoint(0, 0)), pic1_->size());
}

void UserTridomo::DrawGauge(int16_t DrawID) { renderer_->DrawGauge(DrawID); }

void UserTridomo::Transform3D(float Rx, float Ry, float Rz, float Sc, float Tx, float Ty, float Tz, float Cx, float Cy,
                              float Cz)
{
    renderer_->Transform3D(Rx, Ry, Rz, Sc, Tx, Ty, Tz, Cx, Cy, Cz);
}

void UserTridomo::Transform3DZRaw(float RA) { renderer_->Transform3DZRaw(RA); }

void UserTridomo::TransLate3DRaw(float X, float y, float z) { renderer_->TransLate3DRaw(X, y, z); }

QImage UserTridomo::FrameImage()
{
    GaugeDevice* device = renderer_->Device();
    return device ? device->Frame() : QImage();
}

QImage UserTridomo::ShownImage(QSize shown)
{
    GaugeDevice* device = renderer_->Device();
    return device ? device->ShownFrame(shown) : QImage();
}

void UserTridomo::SymbolTablesResized(int count) { renderer_->ResetSymbolTextures(count); }

void UserTridomo::LineTablesResized(int count) { renderer_->ResetLineTextures(count); }

void UserTridomo::MapLabelTablesResized(int count) { renderer_->ResizeMapLabelTextures(count); }
