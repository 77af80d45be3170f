#include "client/panel/PanelColourWalk.h"
#include <QWidget>
#include "client/panel/IAGauges.h"
#include "tridomo/model/TridomoModel.h"

namespace PanelColourWalk {

void CommonColours(TridomoModel& gauge, const QString& name, const CommonColourChoice& choice)
{
    if (choice.BackColours)
        gauge.SetBackColor(choice.GaugeColour);
    if (choice.FrameColours)
        gauge.SetFrameColor(choice.FrameColour);
    if (name == QLatin1String("EngInd") || name == QLatin1String("EngAnn") || name == QLatin1String("AInd"))
        return;
    if (choice.Border)
        gauge.SetGaugeBorderStyle(choice.ShowBorder);
    if (!choice.FrameOn) {
        gauge.SetFramePicture(QString());
        gauge.SetHasFrameImage(false);
    }
}

void BackColours(IAGauges& boxes, QWidget* box, int32_t oldColour, int32_t newColour, int32_t gaugeColour)
{
    boxes.SetBackColor(box, newColour);
    const int tics = boxes.Tics(box);
    for (int i = 0; i < tics; ++i)
        if (boxes.TicColor(box, i) == oldColour)
            boxes.SetTicColor(box, i, newColour);
    const QString name = box->objectName();
    if (name == QLatin1String("NavCom")) {
        boxes.SetNeedleColor(box, 0, gaugeColour);
        boxes.SetNeedleColor(box, 1, gaugeColour);
        const int index = box->property("index").toInt();
        if (index != 7)
            boxes.SetTicColor(box, 0, 0);
        if (index == 6)
            boxes.SetTicColor(box, 1, 0);
    } else if (name == QLatin1String("ApGa")) {
        boxes.SetTicColor(box, 8, 0);
    }
}

}  // namespace PanelColourWalk
