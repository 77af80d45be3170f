#pragma once
#include <cstdint>

#include "tridomo/model/GaugeVertex.h"
#include "tridomo/model/clsShapes3D.h"

// The geometry operations of an element: writing its quads, turning and
// moving vertices, placing a template quad (the SetStart operations) and
// copying it along the arc of its scale (the Repeat operations).
//
// Angles are radians in the dial plane; a positive angle turns the point
// (0, r) to (r sin a, r cos a), clockwise on the screen. Every turn takes
// sin and cos in double precision and uses them rounded to single, as the
// gauges were laid out that way. An element with fewer than four vertices,
// or a Repeat count below 1, raises subscript out of range (9).
namespace ShapeLayout {

// One corner of a quad, specular 0. Subscript (9) outside the vertex table.
void DefineQUAD(clsShapes3D& e, int32_t index, float x, float y, float z, uint32_t colour, float tu, float tv);
// Vertices = 4 and the quad (left, top) .. (right, bottom) at z 0 in one colour,
// corner 0 top left (0, 0), 1 top right (1, 0), 2 bottom left (0, 1), 3 bottom right (1, 1).
void DefineTemplateQuad(clsShapes3D& e, float left, float top, float right, float bottom, uint32_t colour);

// The vertex transforms: the result keeps only the position (colour,
// specular and texture coordinates 0).
GaugeVertex RotateVertexZ(const GaugeVertex& v, float angle);
GaugeVertex RotateVertexX(const GaugeVertex& v, float angle);
GaugeVertex TranslateVertex(const GaugeVertex& v, float dx, float dy);

void SetStartTic(clsShapes3D& e, float angle, int16_t slot);
void SetStartLabel(clsShapes3D& e, float angle, int16_t slot);
void SetStartAnnular(clsShapes3D& e, float angle, int16_t slot);
void SetStartNeedle(clsShapes3D& e, int16_t slot, float dy);
void SetStartBug(clsShapes3D& e, int16_t slot, float dy);
// Captions, map labels, hubs, icons, symbols and lines are placed by their
// builds: these only record the slot and one shape.
void SetStartFlat(clsShapes3D& e, int16_t slot);

// Copies of the placed template (quad 0) along the arc: count quads in all,
// `step` radians apart times the multiplier; with `reverse` the copy at the
// largest angle comes first. Then everything moves by (tx, ty).
void RepeatTics(clsShapes3D& e, int16_t count, float step, int16_t multiplier, float tx, float ty, bool reverse);
// The same with the copies at the curved angles of NonLinValue: copy j lies
// at step x (NonLinValue(start + delta j) - start) / delta.
void RepeatTicsNonlin(clsShapes3D& e, int16_t count, float step, float delta, float start, int16_t multiplier, float tx,
                      float ty, bool reverse);
// Labels turn with the arc when TicLabelRotated is set, else they stay
// upright with their centres on the circle of TicLabelRadius from startAngle.
void RepeatLabels(clsShapes3D& e, int16_t count, float startAngle, float step, int16_t multiplier, float tx, float ty,
                  bool reverse);
void RepeatLabelsNonlin(clsShapes3D& e, int16_t count, float startAngle, float step, float delta, float start,
                        int16_t multiplier, float tx, float ty, bool reverse);
// Band segments; a flat band's first segment is turned 0.75 of a step
// forward and its last 0.6 of a step back, so the ends meet the band's
// values.
void RepeatAnnulars(clsShapes3D& e, int16_t count, float step, int16_t multiplier, float tx, float ty, bool reverse);

}  // namespace ShapeLayout
