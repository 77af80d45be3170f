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
        const QString text =
            n.Decimals < 0 ? AGaugeModel::NumberText(n.Value) : QString::number(n.Value, 'f', n.Decimals);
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
    const auto& needles = g.NeedleElements();
    for (std::size_t i = 0; i < needles.size(); ++i) {
        const AGaugeNeedle& n = needles[i];
        if (n.Brightness <= 0)
            continue;
        QColor colour = ToQColor(n.DigitalColor);
        colour = QColor(colour.red() * n.Brightness / 255, colour.green() * n.Brightness / 255,
                        colour.blue() * n.Brightness / 255);
        const QString text =
            n.Decimals < 0 ? AGaugeModel::NumberText(n.Value) : QString::number(n.Value, 'f', n.Decimals);
        p.setFont(QtFont(g.FontElements(), n.FontID));
        p.setPen(colour);
        CentredText(p, ToPixels(n.DigitalX, n.DigitalY), text);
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
