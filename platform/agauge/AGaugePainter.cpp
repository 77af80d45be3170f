#include "platform/agauge/AGaugePainter.h"
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>
#include <optional>

AGaugePainter::AGaugePainter(const QRectF& pixels)
    : pixels_(pixels), unit_(std::max(pixels.width(), pixels.height()) / 10.0)
{
}

QPointF AGaugePainter::ToPixels(double x, double y) const
{
    return {pixels_.center().x() + x * unit_, pixels_.center().y() - y * unit_};
}

QColor AGaugePainter::ToQColor(OleColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

OleColor AGaugePainter::FromQColor(const QColor& c)
{
    return OleColor(c.red()) | (OleColor(c.green()) << 8) | (OleColor(c.blue()) << 16);
}

void AGaugePainter::Paint(QPainter& p, const AGaugeModel& g) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(pixels_);
    PaintFrame(p, g);
    PaintTics(p, g);
    PaintHubs(p, g);
    PaintTexts(p, g);
    PaintEdges(p, g);
    p.restore();
}

void AGaugePainter::PaintFrame(QPainter& p, const AGaugeModel& g) const
{
    const QColor back = ToQColor(g.BackColor());
    if (g.FrameStyle() == 0) {
        p.fillRect(pixels_, back);
    } else {
        const QPointF a = ToPixels(std::min(g.FrameLeft(), g.FrameRight()), std::max(g.FrameTop(), g.FrameBottom()));
        const QPointF b = ToPixels(std::max(g.FrameLeft(), g.FrameRight()), std::min(g.FrameTop(), g.FrameBottom()));
        QRectF box = QRectF(a, b).normalized().intersected(pixels_);
        const double border = g.BorderWidth();
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(g.FrameColor()));
        if (g.FrameStyle() == 2)
            p.drawEllipse(box);
        else
            p.drawRect(box);
        const QRectF inner = box.adjusted(border, border, -border, -border);
        p.setBrush(back);
        if (g.FrameStyle() == 2)
            p.drawEllipse(inner);
        else
            p.drawRect(inner);
        if (!g.BackPicture().isNull()) {
            p.save();
            if (g.FrameStyle() == 2) {
                QPainterPath clip;
                clip.addEllipse(inner);
                p.setClipPath(clip, Qt::IntersectClip);
            }
            p.drawImage(inner, g.BackPicture());
            p.restore();
        }
        return;
    }
    if (!g.BackPicture().isNull())
        p.drawImage(pixels_, g.BackPicture());
}

std::optional<AGaugePainter::TicShape> AGaugePainter::ShapeOf(const AGaugeModel& g, const AGaugeTic& t) const
{
    if (t.StartValue == 1 || t.Width <= 0)
        return std::nullopt;
    const auto& scales = g.ScaleElements();
    AGaugeScale s;
    if (t.ScaleID >= 0 && t.ScaleID < int(scales.size()))
        s = scales[std::size_t(t.ScaleID)];
    const double angle = (s.StartAngle + t.FloatOffset) * std::numbers::pi / 180.0;
    const double dx = std::sin(angle), dy = std::cos(angle);  // along the axis
    const double nx = dy, ny = -dx;                           // across it
    const double ox = s.OriginX, oy = s.OriginY + s.Position;
    // A bar narrower than a pixel would not show at all.
    const double half = std::max(t.Width, 1.0 / unit_) / 2;
    TicShape shape;
    if (t.InnerRadius == t.OuterRadius) {
        const double cx = ox + dx * t.InnerRadius, cy = oy + dy * t.InnerRadius;
        shape.line = true;
        shape.outline << ToPixels(cx - nx * half, cy - ny * half) << ToPixels(cx + nx * half, cy + ny * half);
        return shape;
    }
    const double ax = ox + dx * t.InnerRadius, ay = oy + dy * t.InnerRadius;
    const double bx = ox + dx * t.OuterRadius, by = oy + dy * t.OuterRadius;
    shape.outline << ToPixels(ax - nx * half, ay - ny * half) << ToPixels(ax + nx * half, ay + ny * half);
    if (t.Style == 2) {
        shape.outline << ToPixels(bx, by);
    } else {
        shape.outline << ToPixels(bx + nx * half, by + ny * half) << ToPixels(bx - nx * half, by - ny * half);
    }
    shape.frame = t.Style == 1;
    return shape;
}

void AGaugePainter::PaintTics(QPainter& p, const AGaugeModel& g) const
{
    p.setPen(Qt::NoPen);
    for (const AGaugeTic& t : g.TicElements()) {
        const std::optional<TicShape> shape = ShapeOf(g, t);
        if (!shape)
            continue;
        const QColor colour = ToQColor(t.Color);
        if (shape->line) {
            p.setPen(QPen(colour, 1));
            p.drawLine(shape->outline[0], shape->outline[1]);
            p.setPen(Qt::NoPen);
        } else if (shape->frame) {
            p.setPen(QPen(colour, 1));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(shape->outline);
            p.setPen(Qt::NoPen);
        } else {
            p.setBrush(colour);
            p.drawPolygon(shape->outline);
        }
    }
}

std::vector<AGaugePainter::MarkBox> AGaugePainter::MarkBoxes(const AGaugeModel& g) const
{
    std::vector<MarkBox> marks;
    const auto& tics = g.TicElements();
    for (std::size_t i = 0; i < tics.size(); ++i) {
        // A tic in the back colour only covers what lies under it.
        if (tics[i].Color == g.BackColor())
            continue;
        if (const std::optional<TicShape> shape = ShapeOf(g, tics[i]))
            marks.push_back({shape->outline.boundingRect(), shape->frame, false, int(i)});
    }
    const auto& hubs = g.HubElements();
    for (std::size_t i = 0; i < hubs.size(); ++i) {
        const double r = hubs[i].Radius * unit_;
        const QPointF at = ToPixels(hubs[i].X, hubs[i].Y);
        if (r > 0)
            marks.push_back({QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), false, true, int(i)});
    }
    return marks;
}

void AGaugePainter::PaintHubs(QPainter& p, const AGaugeModel& g) const
{
    p.setPen(Qt::NoPen);
    for (const AGaugeHub& h : g.HubElements()) {
        p.setBrush(ToQColor(h.Color));
        const double r = h.Radius * unit_;
        p.drawEllipse(ToPixels(h.X, h.Y), r, r);
    }
}

namespace {
QFont QtFont(const std::vector<AGaugeFont>& fonts, int id)
{
    const AGaugeFont& f = fonts[std::size_t(id >= 0 && id < int(fonts.size()) ? id : 0)];
    QFont q(f.Name);
    q.setPointSizeF(f.Size);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setStrikeOut(f.Strikethru);
    q.setUnderline(f.Underline);
    return q;
}

void CentredText(QPainter& p, const QPointF& at, const QString& text)
{
    const QRectF box(at.x() - 2000, at.y() - 1000, 4000, 2000);
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// A digit line's digits and colour as drawn.
QString DigitText(const AGaugeNeedle& n)
{
    return n.Decimals < 0 ? AGaugeModel::NumberText(n.Value) : QString::number(n.Value, 'f', n.Decimals);
}

QColor DigitColour(const AGaugeNeedle& n)
{
    const QColor colour = AGaugePainter::ToQColor(n.DigitalColor);
    return QColor(colour.red() * n.Brightness / 255, colour.green() * n.Brightness / 255,
                  colour.blue() * n.Brightness / 255);
}
}  // namespace

std::vector<AGaugePainter::TextBox> AGaugePainter::TextBoxes(const AGaugeModel& g) const
{
    const auto ink = [this, &g](int fontId, const QPointF& at, const QString& text) {
        return InkOf(g, fontId, at, text);
    };
    // Parked elements stand far outside the -5..5 of the gauge.
    const auto parked = [](double x, double y) { return std::fabs(x) > 50 || std::fabs(y) > 50; };
    std::vector<TextBox> boxes;
    const auto& captions = g.CaptionElements();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const AGaugeCaption& c = captions[i];
        if (c.Text.trimmed().isEmpty() || parked(c.X, c.Y) || c.Color == g.BackColor())
            continue;
        boxes.push_back({c.Text, ink(c.FontID, ToPixels(c.X, c.Y), c.Text), true, int(i)});
    }
    const auto& needles = g.NeedleElements();
    for (std::size_t i = 0; i < needles.size(); ++i) {
        const AGaugeNeedle& n = needles[i];
        if (n.Brightness <= 0 || parked(n.DigitalX, n.DigitalY))
            continue;
        const QString text = DigitText(n);
        boxes.push_back({text, ink(n.FontID, ToPixels(n.DigitalX, n.DigitalY), text), false, int(i)});
    }
    return boxes;
}

QRectF AGaugePainter::InkOf(const AGaugeModel& g, int fontId, const QPointF& at, const QString& text) const
{
    // CentredText centres the line box on the point; the glyphs sit on its
    // baseline.
    const QFontMetricsF m(QtFont(g.FontElements(), fontId));
    const double left = at.x() - m.horizontalAdvance(text) / 2;
    const double baseline = at.y() - m.height() / 2 + m.ascent();
    return m.tightBoundingRect(text).translated(left, baseline);
}

void AGaugePainter::PaintTexts(QPainter& p, const AGaugeModel& g) const
{
    // Texts are drawn as plain text: caption texts come from gauge files.
    for (const AGaugeCaption& c : g.CaptionElements()) {
        if (c.Text.isEmpty())
            continue;
        p.setFont(QtFont(g.FontElements(), c.FontID));
        p.setPen(ToQColor(c.Color));
        CentredText(p, ToPixels(c.X, c.Y), c.Text);
    }
    for (const AGaugeNeedle& n : g.NeedleElements()) {
        if (n.Brightness <= 0)
            continue;
        p.setFont(QtFont(g.FontElements(), n.FontID));
        p.setPen(DigitColour(n));
        CentredText(p, ToPixels(n.DigitalX, n.DigitalY), DigitText(n));
    }
}

void AGaugePainter::PaintEdges(QPainter& p, const AGaugeModel& g) const
{
    const QRectF r = pixels_.adjusted(0, 0, -1, -1);
    if (g.BevelOuter() != 0 && g.BevelWidth() > 0) {
        const QColor light(0xE0, 0xE0, 0xE0), dark(0x40, 0x40, 0x40);
        const bool raised = g.BevelOuter() == 1;
        for (int i = 0; i < int(g.BevelWidth()); ++i) {
            const QRectF e = r.adjusted(i, i, -i, -i);
            p.setPen(raised ? light : dark);
            p.drawLine(e.topLeft(), e.topRight());
            p.drawLine(e.topLeft(), e.bottomLeft());
            p.setPen(raised ? dark : light);
            p.drawLine(e.bottomLeft(), e.bottomRight());
            p.drawLine(e.topRight(), e.bottomRight());
        }
    }
    if (g.Outline()) {
        p.setPen(ToQColor(g.OutlineColor()));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

namespace {
bool Near(const QPointF& a, const QPointF& b)
{
    return std::fabs(a.x() - b.x()) < AGaugePainter::kUnseenMove &&
           std::fabs(a.y() - b.y()) < AGaugePainter::kUnseenMove;
}

bool SameFont(const AGaugeFont& a, const AGaugeFont& b)
{
    return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
           a.Strikethru == b.Strikethru && a.Underline == b.Underline;
}

bool SameFrame(const AGaugeModel& a, const AGaugeModel& b)
{
    return a.FrameStyle() == b.FrameStyle() && a.FrameColor() == b.FrameColor() && a.BackColor() == b.BackColor() &&
           a.FrameLeft() == b.FrameLeft() && a.FrameTop() == b.FrameTop() && a.FrameRight() == b.FrameRight() &&
           a.FrameBottom() == b.FrameBottom() && a.BorderWidth() == b.BorderWidth() &&
           a.BevelOuter() == b.BevelOuter() && a.BevelWidth() == b.BevelWidth() && a.Outline() == b.Outline() &&
           a.OutlineColor() == b.OutlineColor() &&
           (a.BackPicture().cacheKey() == b.BackPicture().cacheKey() || a.BackPicture() == b.BackPicture());
}
}  // namespace

bool AGaugePainter::ShowsAsDrawn(const AGaugeModel& drawn, const AGaugeModel& now) const
{
    if (!SameFrame(drawn, now) || drawn.Fonts() != now.Fonts())
        return false;
    for (int i = 0; i < now.Fonts(); ++i)
        if (!SameFont(drawn.FontElements()[std::size_t(i)], now.FontElements()[std::size_t(i)]))
            return false;
    return SameTics(drawn, now) && SameHubs(drawn, now) && SameTexts(drawn, now);
}

bool AGaugePainter::SameTics(const AGaugeModel& drawn, const AGaugeModel& now) const
{
    const auto& a = drawn.TicElements();
    const auto& b = now.TicElements();
    if (a.size() != b.size())
        return false;
    const auto sameScale = [&](int id) {
        const auto& sa = drawn.ScaleElements();
        const auto& sb = now.ScaleElements();
        if (id < 0 || id >= int(sa.size()) || id >= int(sb.size()))
            return sa.size() == sb.size();
        const AGaugeScale &x = sa[std::size_t(id)], &y = sb[std::size_t(id)];
        return x.OriginX == y.OriginX && x.OriginY == y.OriginY && x.StartAngle == y.StartAngle &&
               x.Position == y.Position;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        const AGaugeTic &x = a[i], &y = b[i];
        if (x.InnerRadius == y.InnerRadius && x.OuterRadius == y.OuterRadius && x.Width == y.Width &&
            x.Color == y.Color && x.FloatOffset == y.FloatOffset && x.ScaleID == y.ScaleID && x.Style == y.Style &&
            x.StartValue == y.StartValue && sameScale(x.ScaleID))
            continue;
        const std::optional<TicShape> was = ShapeOf(drawn, a[i]), is = ShapeOf(now, b[i]);
        if (!was || !is) {
            if (was || is)
                return false;
            continue;
        }
        if (a[i].Color != b[i].Color || was->line != is->line || was->frame != is->frame ||
            was->outline.size() != is->outline.size())
            return false;
        for (qsizetype k = 0; k < was->outline.size(); ++k)
            if (!Near(was->outline[k], is->outline[k]))
                return false;
    }
    return true;
}

bool AGaugePainter::SameHubs(const AGaugeModel& drawn, const AGaugeModel& now) const
{
    const auto& a = drawn.HubElements();
    const auto& b = now.HubElements();
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Color != b[i].Color || !Near(ToPixels(a[i].X, a[i].Y), ToPixels(b[i].X, b[i].Y)) ||
            std::fabs(a[i].Radius - b[i].Radius) * unit_ >= kUnseenMove)
            return false;
    return true;
}

bool AGaugePainter::SameTexts(const AGaugeModel& drawn, const AGaugeModel& now) const
{
    const auto& ca = drawn.CaptionElements();
    const auto& cb = now.CaptionElements();
    if (ca.size() != cb.size())
        return false;
    for (std::size_t i = 0; i < ca.size(); ++i) {
        if (ca[i].Text != cb[i].Text)
            return false;
        if (cb[i].Text.isEmpty())
            continue;
        if (ca[i].Color != cb[i].Color || ca[i].FontID != cb[i].FontID ||
            !Near(ToPixels(ca[i].X, ca[i].Y), ToPixels(cb[i].X, cb[i].Y)))
            return false;
    }
    const auto& na = drawn.NeedleElements();
    const auto& nb = now.NeedleElements();
    if (na.size() != nb.size())
        return false;
    for (std::size_t i = 0; i < na.size(); ++i) {
        const AGaugeNeedle &x = na[i], &y = nb[i];
        if (x.Value == y.Value && x.DigitalColor == y.DigitalColor && x.DigitalX == y.DigitalX &&
            x.DigitalY == y.DigitalY && x.Brightness == y.Brightness && x.Decimals == y.Decimals &&
            x.FontID == y.FontID)
            continue;
        const bool was = na[i].Brightness > 0, is = nb[i].Brightness > 0;
        if (was != is)
            return false;
        if (!is)
            continue;
        // A value that is no number is drawn (and fails) as it always was.
        if (!std::isfinite(na[i].Value) || !std::isfinite(nb[i].Value))
            return false;
        if (DigitColour(na[i]) != DigitColour(nb[i]) || na[i].FontID != nb[i].FontID ||
            DigitText(na[i]) != DigitText(nb[i]) ||
            !Near(ToPixels(na[i].DigitalX, na[i].DigitalY), ToPixels(nb[i].DigitalX, nb[i].DigitalY)))
            return false;
    }
    return true;
}
