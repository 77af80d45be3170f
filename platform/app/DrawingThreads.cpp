#include "platform/app/DrawingThreads.h"
#include <QByteArray>
#include <QString>
#include <QtGlobal>

int PanelDrawingThreads() { return kPanelDrawingThreads; }

int PinDrawingThreads(int threads)
{
    bool number = false;
    const int set = qEnvironmentVariable("LP_NUM_THREADS").toInt(&number);
    if (qEnvironmentVariableIsSet("LP_NUM_THREADS") && number && set >= 0)
        return set;
    qputenv("LP_NUM_THREADS", QByteArray::number(threads));
    return threads;
}
