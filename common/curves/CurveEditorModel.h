#pragma once
#include <QPointF>
#include <QString>
#include <vector>

#include "common/curves/INeedleCurve.h"
#include "common/curves/IStickCurve.h"

// The arithmetic of the response-curve editor: the points a curve loads as,
// the graph's scales and the mapping between curve values and drawing units
// (4400 x 4400, origin top left, rows growing downwards), dragging, and the
// parameters that OK and Default write back. The window only draws what
// this gives and passes the mouse on.
//
// The server's copy edits stick curves only, rounds every dragged value to a
// whole number and draws one scale on both axes with a tick every 25 units.
class CurveEditorModel {
public:
    enum class Variant { Client, Server };
    enum class Target { Needle, Stick };
    enum class Mode { Linear, SecondDegree };

    static constexpr float kSize = 4400.0f;   // drawing units across and down
    static constexpr float kMargin = 350.0f;  // from the edges to the axes
    static constexpr float kPick = 40.0f;     // half the side of a point's square

    explicit CurveEditorModel(Variant variant = Variant::Client) : variant_(variant) {}

    // Loads a needle's curve (client only); the owner stays in use until the
    // next load. `scaleMin`/`scaleMax` are those of the needle's own scale.
    void InitForGauge(INeedleCurve* needle);
    // Loads the curve of a stick window's current axis; `axisReading`
    // (0..32767) places the pointer under the graph.
    void InitForStick(IStickCurve* stick, int stickNumber, int axisReading);

    // A mode chosen by the user: sets the number of points only and writes
    // nothing to the owner.
    void SelectMode(Mode mode);

    // OK: the points back into parameters, written to the owner. A parabola
    // is fitted through the points taken to the editor's decimals (2 for a
    // needle, whole numbers for a stick).
    void Apply();
    // Default: the default parameters of the owner and mode, written.
    void WriteDefaults();

    // Dragging, in drawing units. Press selects the first point within its
    // square; a move takes the position when the rules allow it; the release
    // ends the drag. Each returns true when something is to be redrawn.
    bool Press(QPointF at);
    bool Move(QPointF at);
    bool Release(QPointF at);

    struct Tick {
        float at;  // column (horizontal axis) or row (vertical axis)
        QString label;
    };
    struct Scales {
        int xMin = 0, xMax = 0, yTop = 0;
        int right = 0, axisRow = 0;  // end column of the horizontal axis, its row
        float xScale = 1, yScale = 1;
        float topLimit = 0, bottomLimit = 0, lastTickColumn = 0;
        std::vector<Tick> xTicks, yTicks;  // the last of each is the end tick
    };
    // The scales of the current points (computed again by Refresh()).
    const Scales& Graph() const { return scales_; }
    void Refresh();

    float Column(float x) const;
    float Row(float y) const;
    float ValueOfColumn(float c) const;
    float ValueOfRow(float r) const;

    // Point i (1..N) in curve units and in drawing units.
    QPointF Point(int i) const { return {X_[static_cast<size_t>(i)], Y_[static_cast<size_t>(i)]}; }
    QPointF Position(int i) const { return {Column(X_[static_cast<size_t>(i)]), Row(Y_[static_cast<size_t>(i)])}; }
    // The parabola's dots for every whole value across the graph (2nd degree).
    std::vector<QPointF> ParabolaDots() const;
    // The pointer under the axis for a stick, in percent of travel.
    float PointerPercent() const { return static_cast<float>(axisReading_) * 100.0f / 32767.0f; }

    int N() const { return n_; }
    Mode CurrentMode() const { return mode_; }
    Target CurrentTarget() const { return target_; }
    Variant CurrentVariant() const { return variant_; }
    int Selected() const { return selected_; }
    int StickNumber() const { return stickNumber_; }
    // What the two boxes inside the graph show.
    const QString& TextX() const { return textX_; }
    const QString& TextY() const { return textY_; }

private:
    void LoadMode(Mode mode);
    int Decimals() const { return target_ == Target::Needle ? 2 : 0; }
    float Rounded(float v) const;
    // A value taken to the editor's decimals (whole numbers: halves to even).
    float AtPrecision(float v) const;
    bool Accepts(int k, QPointF at) const;

    Variant variant_;
    Target target_ = Target::Stick;
    Mode mode_ = Mode::Linear;
    int n_ = 4;
    std::vector<float> X_, Y_;
    int selected_ = 0;
    int stickNumber_ = 0;
    int axisReading_ = 0;
    float scaleMin_ = 0, scaleMax_ = 0;
    IStickCurve* stick_ = nullptr;
    INeedleCurve* needle_ = nullptr;
    Scales scales_;
    QString textX_ = QStringLiteral("0"), textY_ = QStringLiteral("0");
};
