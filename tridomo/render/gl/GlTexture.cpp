#include "tridomo/render/gl/GlTexture.h"

#include <utility>

#include "tridomo/render/gl/GlShare.h"

namespace gldevice {

GlTexture::GlTexture(std::weak_ptr<GlShare> share, GLuint id, QSize size, QString source, PictureParts parts)
    : share_(std::move(share)),
      id_(id),
      serial_(++lastSerial_),
      size_(size),
      source_(std::move(source)),
      parts_(std::move(parts))
{
}

GlTexture::~GlTexture()
{
    if (auto share = share_.lock(); share && share->MakeCurrent()) {
        share->TextureGoing(serial_);
        share->Gl().glDeleteTextures(1, &id_);
        // Its name may come back for another texture.
        share->ForgetTexture();
    }
}

}  // namespace gldevice
