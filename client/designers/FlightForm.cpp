#include "client/designers/FlightForm.h"

FlightForm::FlightForm() { Colours.fill(kSwatchStart); }

QString FlightForm::Name(Txt t)
{
    static const char* const names[] = {"txtMin",  "txtVs",   "txtVfe",      "txtVno",        "txtVne",
                                        "txtStop", "txtMax",  "txtScStart",  "txtScStop",     "txtBlueLine",
                                        "txtName", "txtUnit", "txtNeedleID", "txtNeedlestop", "txtScalar"};
    return QString::fromLatin1(names[static_cast<size_t>(t)]);
}

QString FlightForm::Name(Clr c)
{
    static const char* const names[] = {"clrVs",   "clrVfe", "clrVno",  "clrVne", "clrBlue",  "clrTics",  "clrInd",
                                        "clrName", "clrTas", "clrMach", "clrSKy", "clrEarth", "clrNeedle"};
    return QString::fromLatin1(names[static_cast<size_t>(c)]);
}

QString FlightForm::Name(Chk c)
{
    static const char* const names[] = {"chkBlueline", "chkRedline", "chkAnnulars", "chkBarpole", "chkTas",
                                        "chkMach",     "chkRmi",     "chkRoll",     "chkShape",   "chkTTG",
                                        "chkBaro",     "chkBubbles", "chkStop",     "optHeat",    "optMagneto"};
    return QString::fromLatin1(names[static_cast<size_t>(c)]);
}

QString FlightForm::Caption(Txt t) const
{
    if (t == Txt::Max)
        return MaxCaption;
    static const char* const captions[] = {"Scale 0",  "Vstall",    "Vfe",         "Vno",        "Vne",
                                           "Red stop", "Scale top", "Scale Start", "Scale Stop", "Blue line",
                                           "Name",     "Unit",      "Needle ID",   "Stopvalue",  "Scalar"};
    return QString::fromLatin1(captions[static_cast<size_t>(t)]);
}
