#include "tridomo/render/GaugeRenderer.h"

#include <QSet>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "tridomo/render/GaugeGeometry.h"
#include "tridomo/render/ShapeLayout.h"
#include "tridomo/render/TextTextures.h"

using namespace ShapeLayout;

namespace {

// A picture that cannot be read is drawn without it: one line in the log
// per file and run of the program, not one per frame.
void LogUnreadable(const QString& path, const QString& why)
{
    static QSet<QString> logged;
    if (logged.contains(path))
        return;
    logged.insert(path);
    WriteLog(QStringLiteral("Tridomo: %1 cannot be read, drawn without it (%2)").arg(path, why));
}

}  // namespace

GaugeRenderer::GaugeRenderer(TridomoModel& model) : m_(model) {}

void GaugeRenderer::SetDevice(std::unique_ptr<GaugeDevice> device)
{
    DropTextures();
    textsMade_.clear();
    recentTexts_.clear();
    localPaths_.clear();
    device_ = std::move(device);
    if (!device_)
        return;
    const D3DXVECTOR3 eye =
        GaugeGeometry::CameraEye(m_.CameraPositionX(), m_.CameraPositionY(), m_.CameraDistanceFactor());
    const D3DXVECTOR3 up{static_cast<float>(m_.DirectionX()), static_cast<float>(m_.DirectionY()), 0};
    view_ = D3DXMatrixLookAtLH(eye, {0, 0, 0}, up);
    device_->SetTransform(TransformKind::View, view_);
    standardProjection_ = GaugeGeometry::StandardProjection(m_.GaugeFieldOfView());
    device_->SetTransform(TransformKind::Projection, standardProjection_);
}

void GaugeRenderer::DropTextures()
{
    tables_ = TextureTables();
    ringsShown_.clear();
    bugsShown_.clear();
}

// ---- Helpers ---------------------------------------------------------------------

const ScaleEntry& GaugeRenderer::Scale(int16_t id)
{
    m_.SetScaleID(id);
    const std::vector<ScaleEntry>& scales = m_.ScaleEntries();
    if (id < 0 || static_cast<size_t>(id) >= scales.size())
        throw RuntimeError(ErrSubscript);
    return scales[static_cast<size_t>(id)];
}

TextureRef GaugeRenderer::Picture(const QString& storedPath, int side, TextureFilter filter)
{
    if (!device_)
        return nullptr;
    const auto known = localPaths_.constFind(storedPath);
    const bool found = known != localPaths_.constEnd();
    const QString local = found ? *known : ProgramPaths::ToLocalPath(storedPath);
    try {
        TextureRef picture = device_->ImageTexture(local, QSize(side, side), filter);
        if (!found && picture)
            localPaths_.insert(storedPath, local);
        return picture;
    } catch (const RuntimeError& e) {
        if (found) {
            // Gone from where it was found: looked for again.
            localPaths_.remove(storedPath);
            return Picture(storedPath, side, filter);
        }
        LogUnreadable(local, e.Description());
        return nullptr;
    }
}

TextureRef GaugeRenderer::SharedPicture(const char* file)
{
    // The tic and band pictures are shared by the whole family.
    const QString path =
        m_.VantrelPath() + QStringLiteral("\\GBmp\\") + m_.Family() + QLatin1Char('\\') + QLatin1String(file);
    return Picture(path, 8, TextureFilter::Smooth);
}

void GaugeRenderer::Put(std::vector<TextureRef>& table, int slot, TextureRef texture)
{
    if (slot < 0)
        throw RuntimeError(ErrSubscript);
    if (static_cast<size_t>(slot) >= table.size())
        table.resize(static_cast<size_t>(slot) + 1);
    table[static_cast<size_t>(slot)] = std::move(texture);
}

float GaugeRenderer::TextStep(int16_t font, const QString& text, uint32_t colour, uint32_t back,
                              std::vector<TextureRef>& table, int slot, const QString& align)
{
    m_.SetFontID(font);
    SetTextSize(m_.FontResolution());
    const TextSizeRecord& size = SharedTextSize();
    const float z = CSng(static_cast<double>(m_.FontSize()) * size.TextScale);
    const QFont qfont = TextTextureFont(m_.Fontname(), z, m_.FontBold(), m_.FontItalic());
    const QSize measured = MeasureText(qfont, text);
    const TextTextureLayout layout =
        TextTextureSize(size.TextResolution, measured.width(), measured.height(), true, align, size.TextResolution, z);
    if (device_) {
        const uint32_t clear = m_.GaugeTransparent() ? 0x33FFFFFFu : back;
        const QString from = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                                 .arg(qfont.toString(), QString::number(colour), QString::number(clear))
                                 .arg(layout.width)
                                 .arg(layout.height)
                                 .arg(layout.rect.x())
                                 .arg(layout.rect.y())
                                 .arg(layout.rect.width())
                                 .arg(layout.rect.height()) +
                             QLatin1Char('|') + text;
        TextMade* made = slot >= 0 ? &textsMade_[{&table, slot}] : nullptr;
        const bool same = made && static_cast<size_t>(slot) < table.size() && table[static_cast<size_t>(slot)] &&
                          made->from == from && made->texture.lock() == table[static_cast<size_t>(slot)];
        if (!same) {
            TextureRef texture;
            if (const TextureRef* recent = recentTexts_.object(from)) {
                texture = *recent;
            } else {
                texture = device_->CreateTexture(DrawTextTexture(layout, qfont, text, colour, clear),
                                                 QStringLiteral("text:") + text);
                recentTexts_.insert(from, new TextureRef(texture));
            }
            if (made)
                *made = {texture, from};
            Put(table, slot, std::move(texture));
        }
    } else if (slot >= 0 && static_cast<size_t>(slot) >= table.size()) {
        table.resize(static_cast<size_t>(slot) + 1);
    }
    lastWidthRatio_ = layout.widthRatio;
    return layout.widthRatio;
}

// ---- Map tables -----------------------------------------------------------------------

void GaugeRenderer::ResetSymbolTextures(int n)
{
    tables_.SymbolTextures.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
}

void GaugeRenderer::ResetLineTextures(int n)
{
    tables_.LineTextures.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
}

void GaugeRenderer::ResizeMapLabelTextures(int n)
{
    tables_.MapLabelTextures.resize(static_cast<size_t>(std::max(n, 0)));
}
