#include "client/display/PfdAttitude.h"
#include "tridomo/model/TridomoModel.h"

namespace PfdAttitude {

bool Turn(TridomoModel& d, double pitch, double bank)
{
    if (d.Scales() < kFirstRungScale + kRungs || d.Annulars() < 2)
        return false;
    d.SetAnnularID(0);
    if (d.AnnularScaleID() != 5)
        return false;
    for (int n : {0, 1}) {
        d.SetAnnularID(static_cast<int16_t>(n));
        d.SetAnnularValue(bank);
    }
    const double drop = -pitch * kPitchStep;
    const auto place = [&d, bank](int scale, double dy) {
        const Origin o = TurnedAboutCentre(bank, 0, dy);
        d.SetScaleID(static_cast<int16_t>(scale));
        // For the picture only: the rung stays laid out where its file has
        // it, so the display built anew (an ND mode switch builds the PFD
        // again) does not move it twice.
        d.MoveScaleOrigin(static_cast<float>(o.x), static_cast<float>(o.y));
    };
    place(5, drop);
    for (int i = 0; i < kRungs; ++i)
        place(kFirstRungScale + i, drop + RungPitch(i) * kPitchStep);
    for (int n = 0; n < d.tics(); ++n) {
        d.SetTicID(static_cast<int16_t>(n));
        const int rung = d.TicScaleID() - kFirstRungScale;
        if (rung >= 0 && rung < kRungs) {
            d.SetTicValue(bank);
            d.SetTicON(std::fabs(RungPitch(rung) - pitch) <= kRungReach);
        }
    }
    return true;
}

}  // namespace PfdAttitude
