#pragma once

// Panel positions and sizes arrive as Singles (from gauge files) and as
// 16-bit integers (from the designers); both end as whole pixels. Sizes are
// never negative.
namespace AGaugeGeometry {
int Pixels(double v);
int Size(double v);
}  // namespace AGaugeGeometry
