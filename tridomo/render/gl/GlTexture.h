#pragma once
#include <QOpenGLFunctions>
#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

#include "tridomo/render/GaugeDevice.h"
#include "tridomo/render/gl/PictureParts.h"

namespace gldevice {

class GlShare;

// A picture on the shared context, with the parts of it that hold something.
class GlTexture : public GaugeTexture {
public:
    GlTexture(std::weak_ptr<GlShare> share, GLuint id, QSize size, QString source, PictureParts parts);
    // Lets gauges holding draws with it draw them first.
    ~GlTexture() override;
    QSize Size() const override { return size_; }
    QString Source() const override { return source_; }
    GLuint Id() const { return id_; }
    // Never the same for two textures, unlike the name OpenGL gives.
    uint64_t Serial() const { return serial_; }
    const PictureParts& Parts() const { return parts_; }

private:
    static inline std::atomic<uint64_t> lastSerial_{0};
    std::weak_ptr<GlShare> share_;
    GLuint id_;
    uint64_t serial_;
    QSize size_;
    QString source_;
    PictureParts parts_;
};

}  // namespace gldevice
