#include "client/panel/TridomoSaver.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "client/panel/GaugePlacement.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/modMainHelpers.h"
#include "common/ini/clsIniRw.h"
#include "common/paths/ProgramPaths.h"
#include "tridomo/control/UserTridomo.h"

namespace TridomoSaver {

namespace {

int16_t Whole(double v)
{
    const double n = std::nearbyint(v);
    if (!(n >= -32768 && n <= 32767))
        throw RuntimeError(ErrOverflow);
    return static_cast<int16_t>(n);
}

std::vector<Step> Steps(std::initializer_list<const char*> names)
{
    std::vector<Step> steps;
    for (const char* n : names) {
        const QString s = QLatin1String(n);
        if (s == QLatin1String("?back"))
            steps.push_back({Step::BackImageCheck, {}});
        else if (s == QLatin1String("?rmi"))
            steps.push_back({Step::RmiModeKey, {}});
        else if (s == QLatin1String("?scale"))
            steps.push_back({Step::InitScale, {}});
        else
            steps.push_back({Step::Group, s});
    }
    return steps;
}

// The picture counts only when it is an image file that is there; a
// picture named "0" is the files' way of saying none.
bool BackImageThere(const QString& picture)
{
    QString file = picture;
    if (!file.isEmpty() && QFileInfo(file).isRelative())
        file = ProgramPaths::InProgramFolder(file);
    file.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return modMain::IsImageFile(file);
}

// The copy the groups are written into: beside the file, so that the
// rename that replaces the file stays on one disk.
QString WorkingCopy(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral("~") + info.completeBaseName() + QStringLiteral(".saving.ini"));
}

}  // namespace

const std::vector<Step>& Order(Family family)
{
    static const std::vector<Step> glass =
        Steps({"Meta", "Panel", "Needles", "Annulars", "Bugs", "Scales", "Tics", "Captions", "Fonts", "Frame"});
    static const std::vector<Step> aircraft =
        Steps({"Panel", "Meta", "?back", "Back", "Annulars", "Icons", "Bugs", "Hubs", "Needles", "Scales", "Tics",
               "Captions", "Fonts", "Frame", "?scale"});
    static const std::vector<Step> nav = Steps(
        {"Panel", "Meta", "?back", "Back", "Fonts", "?rmi", "Captions", "Needles", "Hubs", "Tics", "Frame", "?scale"});
    static const std::vector<Step> engine = Steps({"Panel", "Meta", "?back", "Back", "Annulars", "Bugs", "Captions",
                                                   "Fonts", "Hubs", "Needles", "Scales", "Tics", "Frame", "?scale"});
    switch (family) {
        case Family::Glass:
            return glass;
        case Family::Aircraft:
            return aircraft;
        case Family::Nav:
            return nav;
        case Family::Engine:
            break;
    }
    return engine;
}

void SaveGauge(UserTridomo& g, Family family, const QString& path, float V, float H)
{
    if (!g.isEnabled()) {
        // A gauge the panel does not show keeps the size its file gives.
        GaugePlacement p;
        QString error;
        if (!GaugePlacement::Read(path, p, error))
            throw RuntimeError(ErrPathFileAccess, error);
        g.resize(Whole(p.Width), Whole(p.Height));
    }
    // The stored place is the scaled one: a converted panel finds its
    // gauges where the new resolution puts them.
    const int16_t top = Whole(double(V) * g.ControlTop());
    const int16_t left = Whole(double(H) * g.ControlLeft());
    const int16_t height = Whole(double(V) * g.height());
    const int16_t width = Whole(double(V) * g.width());
    g.setGeometry(left, top, width, height);
    g.SetControlTop(top);
    g.SetControlLeft(left);
    g.SetControlWidth(width);
    g.SetControlHeight(height);
    g.SetRenderHeight(std::max(height, width));
    g.SetRenderWidth(std::max(height, width));

    const QString copy = WorkingCopy(path);
    QFile::remove(copy);
    if (QFile::exists(path) && !QFile::copy(path, copy))
        throw RuntimeError(ErrPathFileAccess);
    bool rebuild = false;
    try {
        for (const Step& step : Order(family)) {
            switch (step.kind) {
                case Step::Group:
                    if (!g.WriteIniSection(step.group, copy))
                        throw RuntimeError(ErrPathFileAccess);
                    break;
                case Step::BackImageCheck:
                    g.SetHasBackImage(BackImageThere(g.BackPicture()));
                    break;
                case Step::RmiModeKey:
                    // Only the ADF keeps a private section, written when its
                    // mode is not what the file says.
                    if (g.objectName() == QLatin1String("AdfInd") &&
                        (!g.SavedState() || g.SavedState()->AdfInRmiMode() != g.AdfInRmiMode()))
                        clsIniRw().WriteKey(QStringLiteral("Private"), QStringLiteral("RmiMode"),
                                            Variant::FromBool(g.AdfInRmiMode()), copy);
                    break;
                case Step::InitScale:
                    rebuild = true;
                    break;
            }
        }
        // One rename replaces the file: a reader never sees half a save.
        if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0)
            throw RuntimeError(ErrPathFileAccess);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
    g.MarkSaved();
    if (rebuild)
        g.InitScale();
}

}  // namespace TridomoSaver
