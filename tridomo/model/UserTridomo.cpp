#include "tridomo/model/UserTridomo.h"

UserTridomo::UserTridomo(QObject* parent) : QObject(parent) {}

bool UserTridomo::Initialise() {
    for (int16_t i = 0; i < tics(); ++i) CopyTicToLabel(i);
    return false;
}

void UserTridomo::InitScale() {
    if (ShowNames()) nameBoxText_ = GaugeNameText();
    PrepareScales();
}
