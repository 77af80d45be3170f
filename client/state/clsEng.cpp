#include "client/state/clsEng.h"
#include "common/classic/RuntimeError.h"

namespace {
size_t Box(int16_t id)
{
    if (id < 0 || id > 17)
        throw RuntimeError(ErrSubscript);
    return static_cast<size_t>(id);
}
}  // namespace

void clsEng::SetAnnCaptions(const QString& caption) { annCaptions_[Box(annCapID_)] = caption; }

QString clsEng::AnnCaptions() const { return annCaptions_[Box(annCapID_)]; }
