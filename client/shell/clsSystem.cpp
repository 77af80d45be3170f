#include "client/shell/clsSystem.h"
#include "platform/sysinfo/SystemInfo.h"

clsSystem::clsSystem()
{
    const QSize s = ScreenSizePixels();
    displayX_ = s.width();
    displayY_ = s.height();
}

long clsSystem::GetCPUSpeed() const { return ReadCpuSpeedMHz(); }
