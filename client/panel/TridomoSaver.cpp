#include "client/panel/TridomoSaver.h"
#include "client/panel/GaugePlacement.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/clsIniRw.h"
#include "common/paths/ProgramPaths.h"
#include "tridomo/control/UserTridomo.h"
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace TridomoSaver {

namespace {

int16_t Whole(double v)
{
    const double n = std::nearbyint(v);
    if (!(n >= -32768 && n <= 32767))
        throw RuntimeError(ErrOverflow);
    return static_cast<int16_t>(n);
}

void Write(UserTridomo& g, const char* section, const QString& path)
{
    if (!g.WriteIniSection(QLatin1String(section), path))
        throw RuntimeError(ErrPathFileAccess);
}

// Before its picture section a gauge notes whether its picture is there.
void Back(UserTridomo& g, const QString& path)
{
    const QString picture = g.BackPicture();
    const QString file = QFileInfo(picture).isRelative() ? ProgramPaths::InProgramFolder(picture) : picture;
    g.SetHasBackImage(!picture.isEmpty() && QFileInfo(file).isFile());
    Write(g, "Back", path);
}

}  // namespace

void SaveGauge(UserTridomo& g, Family family, const QString& path, float V, float H)
{
    if (!g.isEnabled()) {
        // A gauge the panel does not show keeps the place its file gives.
        GaugePlacement p;
        QString error;
        if (!GaugePlacement::Read(path, p, error))
            throw RuntimeError(ErrPathFileAccess, error);
        g.setGeometry(Whole(p.Left), Whole(p.Top), Whole(p.Width), Whole(p.Height));
        g.SetControlTop(Whole(p.Top));
        g.SetControlLeft(Whole(p.Left));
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

    switch (family) {
    case Family::Glass:
        for (const char* s : {"Meta", "Panel", "Needles", "Annulars", "Bugs", "Scales", "Tics", "Captions", "Fonts",
                              "Frame"})
            Write(g, s, path);
        return;
    case Family::Aircraft:
        Write(g, "Panel", path);
        Write(g, "Meta", path);
        Back(g, path);
        for (const char* s : {"Annulars", "Icons", "Bugs", "Hubs", "Needles", "Scales", "Tics", "Captions", "Fonts",
                              "Frame"})
            Write(g, s, path);
        break;
    case Family::Nav:
        Write(g, "Panel", path);
        Write(g, "Meta", path);
        Back(g, path);
        Write(g, "Fonts", path);
        if (g.objectName() == QLatin1String("AdfInd"))
            clsIniRw().WriteKey(QStringLiteral("Private"), QStringLiteral("RmiMode"),
                                Variant::FromBool(g.AdfInRmiMode()), path);
        for (const char* s : {"Captions", "Fonts", "Needles", "Hubs", "Tics", "Frame"})
            Write(g, s, path);
        break;
    case Family::Engine:
        Write(g, "Panel", path);
        Write(g, "Meta", path);
        Back(g, path);
        for (const char* s : {"Annulars", "Bugs", "Captions", "Fonts", "Hubs", "Needles", "Scales", "Tics", "Frame"})
            Write(g, s, path);
        break;
    }
    g.InitScale();
}

}  // namespace TridomoSaver
