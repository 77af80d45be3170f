#include "client/planning/PlannerHost.h"
#include <QFileInfo>
#include "common/log/Log.h"

bool PlannerHost::RequireFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    missing.append(path);
    WriteLog(path + QStringLiteral(" not found"));
    return false;
}

void PlannerHost::Report(const QString& text)
{
    reports.append(text);
    WriteLog(text);
}
