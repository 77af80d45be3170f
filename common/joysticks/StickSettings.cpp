#include "common/joysticks/StickSettings.h"

bool StickSettings::AxisEncoderMode() const { return axes[3].EncoderPair.trimmed() == QLatin1String("1"); }

int StickSettings::ButtonMode() const
{
    if (buttons[3].ButtonKind == ButtonSetting::Encoder)
        return 2;
    for (const ButtonSetting& b : buttons) {
        if (b.ButtonKind == ButtonSetting::Switch)
            return 0;
    }
    return 1;
}
