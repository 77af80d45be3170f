#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include "tridomo/render/GaugeDevice.h"

// Pictures of a gauge are drawn from images on disk (png, bmp, jpg, gif)
// reduced or enlarged to a fixed square size per element kind. Opaque pure
// red (0xFFFF0000) is the transparent colour of every picture; it is made
// transparent before the image is resized, so its edges blend away instead
// of leaving a red seam.
namespace ImageTextures {

// The image in ARGB32 premultiplied at the size. RuntimeError path/file
// access error (75) when the file is missing or not a readable image.
QImage LoadKeyedImage(const QString& localPath, QSize size, TextureFilter filter);

// The transparent colour key.
inline constexpr uint32_t kColourKey = 0xFFFF0000u;

}  // namespace ImageTextures
