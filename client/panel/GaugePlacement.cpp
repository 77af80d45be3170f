#include "client/panel/GaugePlacement.h"
#include <cmath>
#include "common/ini/IniDocument.h"
#include "common/ini/clsIniRw.h"

namespace {
// Pixels of a panel: anything beyond this is a garbled file, not a panel.
constexpr double kMaxPixels = 32767;

bool Number(const IniDocument& doc, const char* key, double& out, QString& error)
{
    const QString text = doc.Get(QStringLiteral("Panel"), QLatin1String(key));
    const Variant v = clsIniRw::KeyValue(text);
    if (!v.IsNumber()) {
        error = QStringLiteral("%1: %2").arg(
            QLatin1String(key), text.isEmpty() ? QStringLiteral("missing") : QStringLiteral("not a number"));
        return false;
    }
    out = v.ToDouble();
    if (!std::isfinite(out) || std::fabs(out) > kMaxPixels) {
        error = QStringLiteral("%1: out of range").arg(QLatin1String(key));
        return false;
    }
    return true;
}
}  // namespace

bool GaugePlacement::Parse(const QByteArray& bytes, GaugePlacement& out, QString& error)
{
    IniDocument doc;
    doc.Parse(bytes);
    double top = 0, left = 0, height = 0, width = 0;
    if (!Number(doc, "Top", top, error) || !Number(doc, "Left", left, error) || !Number(doc, "Height", height, error) ||
        !Number(doc, "Width", width, error))
        return false;
    if (width == 0) {
        error = QStringLiteral("Width: 0, division by zero");
        return false;
    }
    GaugePlacement p;
    p.Top = top;
    p.Left = left;
    p.Height = static_cast<float>(height);
    p.Width = static_cast<float>(width);
    p.AspectRatio = p.Height / p.Width;
    const Variant dx = clsIniRw::KeyValue(doc.Get(QStringLiteral("Panel"), QStringLiteral("DirectionX")));
    const double d = dx.IsNumber() ? dx.ToDouble() : 0;
    p.DirectionX = (std::isfinite(d) && std::fabs(d) < 32768) ? static_cast<int>(std::rint(d)) : 0;
    p.DirectionY = p.DirectionX != 0 ? 0 : 1;
    p.RenderSide = static_cast<int>(std::rint(height > width ? height : width));
    out = p;
    return true;
}

bool GaugePlacement::Read(const QString& path, GaugePlacement& out, QString& error)
{
    QByteArray bytes;
    if (IniDocument::ReadFile(path, &bytes) != IniDocument::LoadResult::Read) {
        error = path + " not found";
        return false;
    }
    return Parse(bytes, out, error);
}
