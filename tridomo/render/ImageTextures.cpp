#include "tridomo/render/ImageTextures.h"

#include <QImageReader>

#include "common/classic/RuntimeError.h"

namespace ImageTextures {

QImage LoadKeyedImage(const QString& localPath, QSize size, TextureFilter filter)
{
    QImageReader reader(localPath);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw RuntimeError(ErrPathFileAccess, reader.errorString());
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == kColourKey)
                line[x] = 0;
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio,
                             filter == TextureFilter::Smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    return image;
}

}  // namespace ImageTextures
