#include "common/curves/CurveEditorModel.h"

#include <array>
#include <cmath>

#include "common/classic/NumberText.h"
#include "common/helpers/QuadReg.h"
#include "common/helpers/modClientHelpers.h"

namespace {

int Whole(double v) { return static_cast<int>(std::nearbyint(v)); }

// A segment without width has no slope to keep; it is never evaluated.
float Slope(float dy, float dx) { return dx == 0.0f ? 0.0f : dy / dx; }

// The smallest whole number not below v.
float Uint(float v) { return std::ceil(v); }

}  // namespace

void CurveEditorModel::InitForGauge(INeedleCurve* needle)
{
    if (!needle || variant_ == Variant::Server)
        return;
    target_ = Target::Needle;
    needle_ = needle;
    stick_ = nullptr;
    textX_ = textY_ = QStringLiteral("0");
    X_.assign(6, 0.0f);
    Y_.assign(6, 0.0f);
    selected_ = 0;
    const NeedleCurveValues c = needle->Read();
    scaleMin_ = needle->ScaleMin();
    scaleMax_ = needle->ScaleMax();
    const float max = scaleMax_;
    if (c.X3 != 0.0f) {
        LoadMode(Mode::Linear);
        X_[2] = c.X2;
        Y_[2] = Y_[1] + c.X2 * c.M1;
        X_[3] = c.X3;
        Y_[3] = Y_[2] + (c.X3 - c.X2) * c.M2;
        X_[4] = c.X4;
        Y_[4] = Y_[3] + (c.X4 - c.X3) * c.M3;
        X_[5] = max;
        Y_[5] = Y_[4] + (max - c.X4) * c.M4;
        if (Y_[5] < scaleMin_)
            Y_[5] = scaleMin_;
    } else {
        LoadMode(Mode::SecondDegree);
        const std::array<float, 3> xs{scaleMin_, c.X2, 0.9f * max};
        for (size_t i = 0; i < xs.size(); ++i) {
            X_[i + 1] = xs[i];
            Y_[i + 1] = c.M1 * xs[i] * xs[i] + c.M2 * xs[i] + c.M3;
        }
        X_[4] = max;
    }
    Refresh();
}

void CurveEditorModel::InitForStick(IStickCurve* stick, int stickNumber, int axisReading)
{
    if (!stick)
        return;
    target_ = Target::Stick;
    stick_ = stick;
    needle_ = nullptr;
    stickNumber_ = stickNumber;
    axisReading_ = axisReading;
    textX_ = textY_ = QStringLiteral("0");
    X_.assign(5, 0.0f);
    Y_.assign(5, 0.0f);
    selected_ = 0;
    const float m1 = stick->m1(), x2 = stick->x2(), m2 = stick->m2(), x3 = stick->x3(), m3 = stick->m3();
    if (x3 != 0.0f) {
        LoadMode(Mode::Linear);
        Y_[1] = stick->y1();
        X_[2] = x2;
        Y_[2] = Y_[1] + x2 * m1;
        X_[3] = x3;
        Y_[3] = Y_[2] + (x3 - x2) * m2;
        X_[4] = 100.0f;
        Y_[4] = Y_[3] + (100.0f - x3) * m3;
    } else {
        LoadMode(Mode::SecondDegree);
        const std::array<float, 3> xs{0.0f, x2, 100.0f};
        for (size_t i = 0; i < xs.size(); ++i) {
            X_[i + 1] = xs[i];
            Y_[i + 1] = m1 * xs[i] * xs[i] + m2 * xs[i] + m3;
        }
        X_[4] = 100.0f;
    }
    Refresh();
}

void CurveEditorModel::LoadMode(Mode mode)
{
    mode_ = mode;
    if (mode == Mode::SecondDegree)
        n_ = 3;
    else
        n_ = target_ == Target::Needle ? 5 : 4;
}

void CurveEditorModel::SelectMode(Mode mode)
{
    // Only OK and Default write the owner, so Cancel leaves the curve as it
    // was whatever mode was chosen on the way.
    LoadMode(mode);
}

float CurveEditorModel::AtPrecision(float v) const
{
    return Decimals() == 0 ? static_cast<float>(Whole(v))
                           : modClient::RoundToDecimals(v, static_cast<int16_t>(Decimals()));
}

void CurveEditorModel::Apply()
{
    auto x = [this](int i) { return X_[static_cast<size_t>(i)]; };
    auto y = [this](int i) { return Y_[static_cast<size_t>(i)]; };
    auto fit = [&](int last, std::array<float, 3>& coefficients) {
        std::array<float, 4> xs{}, ys{};
        for (int i = 0; i <= last && i < 4; ++i) {
            xs[static_cast<size_t>(i)] = AtPrecision(x(i + 1));
            ys[static_cast<size_t>(i)] = AtPrecision(y(i + 1));
        }
        QuadReg::QuadraticFit(xs, ys, static_cast<int16_t>(last), coefficients);
    };
    if (target_ == Target::Stick && stick_) {
        float m1, m2, m3;
        float x3 = x(3);
        std::array<float, 3> co{};
        if (mode_ == Mode::Linear) {
            m1 = Slope(y(2) - y(1), x(2));
            m2 = Slope(y(3) - y(2), x(3) - x(2));
            // A parabola switched to three segments ends in two points at
            // 100; the last break point then goes halfway.
            if (x(4) == x(3))
                x3 = (x(2) + x(4)) / 2.0f;
            X_[3] = x3;
            m3 = Slope(y(4) - y(3), x(4) - x3);
        } else {
            fit(n_ - 1, co);
            m1 = co[0];
            m2 = co[1];
            m3 = co[2];
            x3 = 0;
            X_[3] = 0;
        }
        stick_->Sety1(y(1));
        stick_->Setm1(m1);
        stick_->Setx2(x(2));
        stick_->Setm2(m2);
        stick_->Setx3(x3);
        stick_->Setm3(m3);
    } else if (target_ == Target::Needle && needle_) {
        NeedleCurveValues c;
        if (mode_ == Mode::Linear) {
            c.M1 = Slope(y(2), x(2));
            c.M2 = Slope(y(3) - y(2), x(3) - x(2));
            c.M3 = Slope(y(4) - y(3), x(4) - x(3));
            c.M4 = Slope(y(5) - y(4), x(5) - x(4));
            c.X3 = x(3);
        } else {
            std::array<float, 3> co{};
            fit(n_ - 1, co);
            c.M1 = co[0];
            c.M2 = co[1];
            c.M3 = co[2];
            c.M4 = 0;
            c.X3 = 0;
        }
        c.X2 = x(2);
        c.X4 = x(4);
        needle_->Write(c);
        needle_->SetHasSens();
    }
}

void CurveEditorModel::WriteDefaults()
{
    if (target_ == Target::Stick && stick_) {
        if (variant_ == Variant::Server)
            LoadMode(Mode::Linear);
        if (mode_ != Mode::Linear)
            return;
        stick_->Sety1(0);
        stick_->Setm1(1);
        stick_->Setm2(1);
        stick_->Setm3(1);
        stick_->Setx2(33);
        stick_->Setx3(66);
    } else if (target_ == Target::Needle && needle_) {
        NeedleCurveValues c;
        const float max = scaleMax_;
        if (mode_ == Mode::Linear) {
            c = {1, 1, 1, 1, 0.5f * max, 0.75f * max, max};
        } else {
            c.M1 = -0.06666666f;
            c.X2 = -1.1f;
            c.M2 = 0.9333333f;
            c.X3 = 0;
            c.M3 = 3;
            c.X4 = 6;
            c.M4 = 0;
        }
        needle_->Write(c);
    }
}

void CurveEditorModel::Refresh()
{
    Scales s;
    const float w = kSize;
    const float xLast = X_.size() > static_cast<size_t>(n_) ? X_[static_cast<size_t>(n_)] : 0.0f;
    s.xMin = X_.size() > 1 ? Whole(X_[1]) : 0;
    s.right = Whole(w - kMargin);
    s.axisRow = Whole(w - kMargin);
    s.bottomLimit = w - kMargin;
    const QChar sep = QLatin1Char('.');
    if (variant_ == Variant::Server) {
        s.xMax = X_.size() > 4 ? Whole(X_[4]) : 0;
        s.yTop = s.xMax;
        // A curve whose ends round together would have no scale at all.
        const int range = s.xMax - s.xMin > 0 ? s.xMax - s.xMin : 1;
        s.xScale = s.yScale = (w - 2 * kMargin) / static_cast<float>(range);
        const int t = Whole(static_cast<double>(s.xScale) * 25.0);
        const int count = static_cast<int>(Uint(static_cast<float>(range) / 25.0f));
        for (int i = 0; i < count; ++i) {
            const QString label = SingleText(static_cast<float>(s.xMin + i * 25), sep);
            s.xTicks.push_back({kMargin + static_cast<float>(i * t), label});
            s.yTicks.push_back({w - (kMargin + static_cast<float>(i * t)), label});
        }
        s.xTicks.push_back({static_cast<float>(s.right), SingleText(static_cast<float>(s.xMax), sep)});
        s.yTicks.push_back({kMargin, SingleText(static_cast<float>(s.xMax), sep)});
        const float across = static_cast<float>(range) / 25.0f * static_cast<float>(t);
        s.topLimit = w - (across + kMargin);
        s.lastTickColumn = kMargin + across;
    } else {
        s.xMax = Whole(xLast);
        s.yTop = Whole(static_cast<double>(xLast) * 1.067);
        int xRange = s.xMax - s.xMin;
        int yRange = s.yTop - s.xMin;
        if (xRange <= 0)
            xRange = 1;
        if (yRange <= 0)
            yRange = 1;
        const float xStep = static_cast<float>(xRange) / 8.0f;
        s.xScale = (w - 2 * kMargin) / static_cast<float>(xRange);
        const int tx = Whole(static_cast<double>(s.xScale) * static_cast<double>(xStep));
        const float yStep = static_cast<float>(yRange) / 8.0f;
        s.yScale = (w - 2 * kMargin) / static_cast<float>(yRange);
        const int ty = Whole(static_cast<double>(s.yScale) * static_cast<double>(yStep));
        const int xCount = static_cast<int>(Uint(static_cast<float>(xRange) / xStep));
        for (int i = 0; i < xCount; ++i)
            s.xTicks.push_back(
                {kMargin + static_cast<float>(i * tx),
                 SingleText(modClient::RoundToDecimals(static_cast<float>(s.xMin) + static_cast<float>(i) * xStep, 1),
                            sep)});
        s.xTicks.push_back(
            {static_cast<float>(s.right), SingleText(modClient::RoundToDecimals(static_cast<float>(s.xMax), 1), sep)});
        const int yCount = static_cast<int>(Uint(static_cast<float>(yRange) / yStep));
        for (int i = 0; i < yCount; ++i)
            s.yTicks.push_back({w - (kMargin + static_cast<float>(i * ty)),
                                DoubleText(static_cast<double>(s.xMin) + i * static_cast<double>(yStep), sep)});
        s.yTicks.push_back({kMargin, QString::number(s.yTop)});
        s.topLimit = w - (static_cast<float>(8 * ty) + kMargin);
        s.lastTickColumn = kMargin + static_cast<float>(8 * tx);
    }
    scales_ = std::move(s);
}

float CurveEditorModel::Column(float x) const
{
    return (x - static_cast<float>(scales_.xMin)) * scales_.xScale + kMargin;
}

float CurveEditorModel::Row(float y) const
{
    return kSize - ((y - static_cast<float>(scales_.xMin)) * scales_.yScale + kMargin);
}

float CurveEditorModel::ValueOfColumn(float c) const
{
    return (c - kMargin) / scales_.xScale + static_cast<float>(scales_.xMin);
}

float CurveEditorModel::ValueOfRow(float r) const
{
    return ((kSize - kMargin) - r) / scales_.yScale + static_cast<float>(scales_.xMin);
}

float CurveEditorModel::Rounded(float v) const
{
    if (variant_ == Variant::Server)
        return static_cast<float>(Whole(v));
    return modClient::RoundToDecimals(v, static_cast<int16_t>(Decimals()));
}

bool CurveEditorModel::Press(QPointF at)
{
    selected_ = 0;
    for (int i = 1; i <= n_ && i < static_cast<int>(X_.size()); ++i) {
        const QPointF p = Position(i);
        if (p.x() - kPick < at.x() && at.x() < p.x() + kPick && p.y() - kPick < at.y() && at.y() < p.y() + kPick) {
            selected_ = i;
            return true;
        }
    }
    return false;
}

bool CurveEditorModel::Accepts(int k, QPointF at) const
{
    const float row = static_cast<float>(at.y());
    const float col = static_cast<float>(at.x());
    if (!(scales_.topLimit < row && row < scales_.bottomLimit))
        return false;
    if (k == 1 || k == n_)
        return true;
    return Column(X_[static_cast<size_t>(k - 1)]) < col && col < Column(X_[static_cast<size_t>(k + 1)]);
}

bool CurveEditorModel::Move(QPointF at)
{
    const int k = selected_;
    if (k == 0)
        return false;
    if (!Accepts(k, at))
        return true;  // the point stays, drawn as the one being dragged
    const bool whole = variant_ == Variant::Server;
    const bool storeRounded = whole || mode_ == Mode::SecondDegree;
    auto shown = [this](float v) { return SingleText(Rounded(v)); };
    float& x = X_[static_cast<size_t>(k)];
    float& y = Y_[static_cast<size_t>(k)];
    if (k == 1 || k == n_) {
        textX_ = shown(ValueOfColumn(k == 1 ? kMargin : scales_.lastTickColumn));
    } else {
        x = ValueOfColumn(static_cast<float>(at.x()));
        if (storeRounded)
            x = Rounded(x);
        textX_ = shown(x);
    }
    y = ValueOfRow(static_cast<float>(at.y()));
    if (storeRounded)
        y = Rounded(y);
    textY_ = shown(y);
    return true;
}

bool CurveEditorModel::Release(QPointF /*at*/)
{
    // The point is drawn where its values put it; a release at a refused
    // place leaves it where the last accepted move took it.
    if (selected_ == 0)
        return false;
    selected_ = 0;
    return true;
}

std::vector<QPointF> CurveEditorModel::ParabolaDots() const
{
    std::vector<QPointF> dots;
    std::array<float, 4> cols{}, rows{};
    for (int i = 1; i <= n_ && i <= 4 && i < static_cast<int>(X_.size()); ++i) {
        cols[static_cast<size_t>(i - 1)] = static_cast<float>(Whole(Column(X_[static_cast<size_t>(i)])));
        rows[static_cast<size_t>(i - 1)] = static_cast<float>(Whole(Row(Y_[static_cast<size_t>(i)])));
    }
    std::array<float, 3> co{};
    QuadReg::QuadraticFit(cols, rows, static_cast<int16_t>(n_ - 1), co);
    const int from = std::max(scales_.xMin, -32768);
    const int to = std::min(scales_.xMax, 32767);
    for (int v = from; v <= to; ++v) {
        const float c = Column(static_cast<float>(v));
        dots.emplace_back(c, co[0] * c * c + co[1] * c + co[2]);
    }
    return dots;
}
