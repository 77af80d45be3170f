#pragma once
#include <QObject>
#include <cstdint>

#include "tridomo/model/TridomoModel.h"

// The 3D gauge control. Hosts create one per gauge, set its folders and
// identity, read a gauge definition file, and on every update select
// elements, set their values and call Render. Every property and method of
// the model (TridomoModel) is a member of the control; TridomoMembers.h lists
// them with their names and fixed identifiers for calls by name or number.
//
// Errors reach the host as RuntimeError (number and text); a host catches
// them at every call site.
//
// The drawing (the picture box, the device, the textures) is added to this
// class by the renderer; until then the drawing members do the model's part
// only, and the control is a plain QObject.
class UserTridomo : public QObject, public TridomoModel {
    Q_OBJECT
public:
    explicit UserTridomo(QObject* parent = nullptr);

    // Handle of the control's window; 0 while it has none.
    int32_t Hwnd() const { return 0; }

    // Drawing.
    // True when the drawing device is set up: False until the renderer.
    bool Initialise();
    // Builds every element from the model: here the model's part, the scale
    // mapping, the scale copies of needles and bugs, the readouts' colours
    // and place, and the gauge-name text.
    void InitScale();
    void Render() {}
    void DrawGauge(int16_t) {}
    void Transform3D(float, float, float, float, float, float, float, float, float, float) {}
    void Transform3DZRaw(float) {}
    void TransLate3DRaw(float, float, float) {}
    // The text the gauge-name box shows after InitScale.
    const QString& NameBoxText() const { return nameBoxText_; }

signals:
    void Click();
    void DblClick();
    // Button, Shift, X and y of the picture box, passed by reference as the
    // event interface declares them.
    void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& y);

private:
    QString nameBoxText_ = QStringLiteral("txtTooltip");
};
