#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "tridomo/model/TridomoModel.h"

class GaugeDevice;
class GaugeRenderer;
class QLineEdit;

// The 3D gauge control. Hosts create one per gauge, set its folders and
// identity, read a gauge definition file, size it, call Initialise and
// InitScale, and on every update select elements, set their values and call
// Render. Every property and method of the model (TridomoModel) is a member
// of the control; TridomoMembers.h lists them with their names and fixed
// identifiers for calls by name or number.
//
// The control is a widget: its picture (Pic1) fills it (taller when
// AspectRatio is below 1) and shows the last rendered frame stretched over
// it; the gauge-name box sits in its top-left corner.
//
// Errors reach the host as RuntimeError (number and text); a host catches
// them at every call site.
class UserTridomo : public QWidget, public TridomoModel {
    Q_OBJECT
public:
    // Makes the drawing device of a gauge with a back buffer of that size.
    // The default makes the OpenGL device; tests and tools may make others.
    using DeviceFactory = std::function<std::unique_ptr<GaugeDevice>(QSize backBuffer)>;
    static void SetDeviceFactory(DeviceFactory factory);  // empty: the OpenGL device again

    explicit UserTridomo(QWidget* parent = nullptr);
    ~UserTridomo() override;

    // Handle of the control's window; 0 while it has none.
    int32_t Hwnd() const;

    // Drawing.
    // Makes the drawing device (a buffer of RelativeResolution x the render
    // size), the camera and the projection, and copies every tic ring's
    // settings into its labels. True; a device that cannot be made raises
    // device I/O error (57). Textures go with the old device: InitScale again.
    bool Initialise();
    // Builds every element: quads, textures, the scale mapping, the scale
    // copies of needles and bugs, the readouts' colours and place; sets the
    // gauge-name text. Without a device the geometry is still laid out.
    void InitScale();
    // Rebuilds the flagged elements and draws one frame, layer by layer.
    // Object variable not set (91) before Initialise.
    void Render();
    // Paints a frame Render drew and the screen does not show yet at once,
    // rather than when the window next paints; nothing when the control is
    // not on the screen or shows its last frame already. Tells whether it
    // painted.
    bool ShowNow();
    // Where on `window` (an ancestor) the control has a frame drawn that the
    // screen does not show yet; empty where it has none or is not on the
    // screen. One painting of those places shows them all.
    QRect UnshownPlace(const QWidget* window) const;
    // While on, the frames Render makes are put off rather than drawn: the
    // gauges drawn after them go to the screen first. Switched off, the
    // frame put off is drawn and shown at the next painting. A painting in
    // between draws it first, so the picture is never an old one.
    void DrawLater(bool on);
    void DrawGauge(int16_t DrawID);
    void Transform3D(float Rx, float Ry, float Rz, float Sc, float Tx, float Ty, float Tz, float Cx, float Cy,
                     float Cz);
    void Transform3DZRaw(float RA);
    void TransLate3DRaw(float X, float y, float z);
    // The text the gauge-name box shows after InitScale.
    const QString& NameBoxText() const { return nameBoxText_; }
    // The last rendered frame at the back buffer's size; null before the first.
    QImage FrameImage();
    // The last rendered frame made `shown` in size for the screen, or at the
    // back buffer's size where the device leaves the scaling to the painter.
    QImage ShownImage(QSize shown);
    GaugeRenderer& Renderer() { return *renderer_; }
    QWidget* Pic1() const { return pic1_; }
    QLineEdit* txtTooltip() const { return txtTooltip_; }

    // Settings that change what the widget shows.
    void SetShowNames(bool v);
    void SetAspectRatio(float ratio);
    void SetGaugeBorderStyle(int32_t style);

protected:
    // The map methods give the map texture tables their new sizes.
    void SymbolTablesResized(int count) override;
    void LineTablesResized(int count) override;
    void MapLabelTablesResized(int count) override;

signals:
    void Click();
    void DblClick();
    // Button, Shift, X and y of the picture box (twips from its top-left
    // corner), passed by reference as the event interface declares them.
    void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& y);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class GaugePicture;
    void LayOut();

    std::unique_ptr<GaugeRenderer> renderer_;
    QWidget* pic1_ = nullptr;
    QLineEdit* txtTooltip_ = nullptr;
    QString nameBoxText_ = QStringLiteral("txtTooltip");
    bool unshown_ = false;    // a frame drawn since the picture box last painted
    bool drawLater_ = false;  // frames are put off
};
