#include "client/designers/EngineForm.h"

namespace {
const char* const kBoxNames[] = {"txtMin",    "txtBaseStart",  "txtBaseStop", "txtGreenline",
                                 "txtGrStop", "txtYellowLine", "txtYelStop",  "txtRedline",
                                 "txtTop",    "txtMax",        "txtScStart",  "txtScStop"};
}

EngineForm::EngineForm()
{
    Colours.fill(kSwatchStart);
    for (int c = 0; c < 2; ++c)
        for (size_t b = 0; b < size_t(EBox::Count); ++b)
            Boxes[size_t(c)][b] = QString::fromLatin1(kBoxNames[b]);
}

QString EngineForm::BoxName(EBox b, int column)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(kBoxNames[size_t(b)])).arg(column);
}

QString EngineForm::BoxCaption(EBox b)
{
    static const char* const captions[] = {"Scale min",   "Ring 0 Start", "Ring 0 Stop", "Ring 1 Start",
                                           "Ring 1 Stop", "Ring 2 Start", "Ring 2 Stop", "Ring 3 Start",
                                           "Ring 3 Stop", "Scale max",    "Scale Start", "Scale Stop"};
    return QString::fromLatin1(captions[size_t(b)]);
}

QString EngineForm::SwatchName(ESwatch s)
{
    static const char* const names[] = {"clrBase",  "clrGreen", "clrYellow", "clrRed",   "clrTics",
                                        "clrValue", "clrName",  "clrUnit",   "clrScale", "clrNeedle"};
    return QString::fromLatin1(names[size_t(s)]);
}

QString EngineForm::CheckName(ECheck c)
{
    static const char* const names[] = {"chkAnnulars", "chkTics", "chkTic1", "chkLabels", "chkRedline",
                                        "chkValue",    "chkName", "chkUnit", "chkStop",   "chkRepeat"};
    return QString::fromLatin1(names[size_t(c)]);
}
