#include "tridomo/model/GaugeColour.h"

#include "tridomo/model/modPublic.h"

GaugeColour::GaugeColour(int32_t colour, int16_t alpha) : colour_(colour), argb_(modPublic::ColorToARGB(colour, alpha))
{
}
