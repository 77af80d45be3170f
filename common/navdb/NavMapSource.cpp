#include "common/navdb/NavMapSource.h"
#include <cmath>

void NavMapSource::SetMapLatitude(float latitude)
{
    mapLatitude_ = latitude;
    cosMidLatitude_ = static_cast<float>(std::cos(latitude * 0.0174532930056254));
}

void NavMapSource::SetMapRadius(float radius)
{
    mapRadius_ = radius;
    minLatitude_ = mapLatitude_ - radius;
    maxLatitude_ = mapLatitude_ + radius;
    // Toward the poles the half-width grows without bound (and divides by 0
    // at a pole); beyond half the globe the window holds every longitude.
    const float cosine = std::fabs(cosMidLatitude_);
    const float halfWidth = (cosine * 180.0f <= std::fabs(radius)) ? 180.0f : radius / cosine;
    minLongitude_ = mapLongitude_ - halfWidth;
    maxLongitude_ = mapLongitude_ + halfWidth;
}

NavMapSource::LongitudeBands NavMapSource::Bands() const
{
    LongitudeBands b;
    b.west1 = minLongitude_;
    b.east1 = maxLongitude_;
    if (maxLongitude_ - minLongitude_ >= 360.0f) {
        b.west1 = -180.0;
        b.east1 = 181.0;
    } else if (minLongitude_ < -180.0f) {
        b.west1 = -180.0;
        b.west2 = minLongitude_ + 360.0;
        b.east2 = 181.0;
    } else if (maxLongitude_ > 180.0f) {
        b.east1 = 181.0;
        b.west2 = -180.0;
        b.east2 = maxLongitude_ - 360.0;
    }
    return b;
}
