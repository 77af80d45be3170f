#pragma once
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include "TestSupport.h"
#include "client/planning/PlanningContext.h"
#include "common/log/Log.h"

// A program folder's FMS share in a temporary folder, filled from the sample
// data, with a fixed context pointing at it and the log going to a file of
// its own.
class PlanningShare {
public:
    PlanningShare()
    {
        context.share = folder.Path() + QStringLiteral("/FMS/");
        QDir().mkpath(context.share + QStringLiteral("plan"));
        QDir().mkpath(context.share + QStringLiteral("acft"));
        previousLog_ = Log::Path();
        Log::SetPath(folder.File(QStringLiteral("planner.log")));
    }
    ~PlanningShare() { Log::SetPath(previousLog_); }

    // Copies data/Vantrel/FMS into the share.
    void CopySample()
    {
        const QString from = DataPath(QStringLiteral("Vantrel/FMS"));
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = context.share + QDir(from).relativeFilePath(file);
            QDir().mkpath(QFileInfo(to).path());
            QFile::remove(to);
            QFile::copy(file, to);
        }
    }
    QString AircraftFile(const QString& name, const QString& ext) const
    {
        return context.share + QStringLiteral("acft/") + name + QLatin1Char('/') + name + QLatin1Char('.') + ext;
    }
    void WriteAircraftFile(const QString& name, const QString& ext, const QByteArray& bytes) const
    {
        QDir().mkpath(context.share + QStringLiteral("acft/") + name);
        QFile f(AircraftFile(name, ext));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QString LogText() const { return ::LogText(folder.Read(QStringLiteral("planner.log"))); }

    TempFolder folder;
    FixedPlanningContext context;

private:
    QString previousLog_;
};
