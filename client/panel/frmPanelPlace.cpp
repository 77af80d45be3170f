// The 3D gauges set up from their files, placed from their [Panel] sections
// and built: the one-time set-up (Init3DGauge), the closing initialisers of
// the glass, flight, navigation, fuel and engine gauges, and the ND's modes,
// which read the ND's file anew and place it again.
#include <QDir>
#include <QFileInfo>
#include "client/display/NdModeText.h"
#include "client/panel/GaugePlacement.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/NdModes.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmPanelParts.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniDocument.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/control/UserTridomo.h"

using namespace PanelParts;

bool frmPanel::Init3DGauge(UserTridomo* gauge, int index, const QString& mode)
{
    if (gauge->ControlInitialised())
        return true;
    const ClientGlobals& g = Globals();
    const QString file = gauge->objectName() + (index > 0 ? QString::number(index) : mode);
    try {
        gauge->SetControlID(static_cast<int16_t>(index - 1));
        gauge->SetVantrelPath(ProgramPaths::ProgramFolder());
        gauge->SetCockpitPath("Cockpits\\" + g.CockpitName + "\\" + GaugesFolder());
        gauge->SetQuadSize(2);
        gauge->SetRelativeResolution(2.0f);
        gauge->SetGaugeBorderStyle(ShowBorder);
        gauge->ReadIniFile(file);
    } catch (const RuntimeError& e) {
        // The control has told the user of a missing file; the panel names
        // it as well. The gauge stays out of the panel and the build goes on.
        if (e.Number() == ErrFileNotFound)
            MsgBox(GaugeFilePath(file) + " not found", MsgButtons::Ok, MsgIcon::Exclamation,
                   QStringLiteral("File error"));
        Report(QStringLiteral("Init panel: "), file + ".ini: " + e.Description());
        gauge->hide();
        gauge->setEnabled(false);
        return false;
    }
    gauge->setProperty("defFile", file);
    gauge->setEnabled(true);
    gauge->setVisible(true);
    SetTagOf(gauge, gauge->GaugeName());
    gauge->setToolTip(gauge->GaugeName());
    gauge->SetShowNames(host_ && host_->ShowGaugeNames());
    gauge->SetControlInitialised(true);
    return true;
}

// ---- ND modes ---------------------------------------------------------------

QString frmPanel::GetNdModeCode() const
{
    const UserTridomo* nd = Gauge3D(QStringLiteral("ND"));
    if (!nd)
        return {};
    return NdModes::ModeCode(nd->DispType(), nd->Mode());
}

void frmPanel::SwitchMode(const QString& requested)
{
    // The code names a gauge file: only "1" to "7" may.
    const QString mode = NdModeText::Parse(requested);
    if (mode.isEmpty()) {
        QString shown = requested.left(16);
        shown.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        Report(QStringLiteral("SwitchMode: "), "no ND mode: " + shown);
        return;
    }
    for (QWidget* w : Collection(PanelCollection::Glass)) {
        auto* nd = qobject_cast<UserTridomo*>(w);
        if (!nd || nd->objectName() != QLatin1String("ND"))
            continue;
        nd->SetControlInitialised(false);
        if (Init3DGauge(nd, 0, mode)) {
            // The placement reads the file of the mode just loaded.
            nd->SetModeId(mode);
            InitGlass(QStringLiteral("ND"));
            if (ServerConnected() && nd->CodeBase() == QLatin1String("Boeing") && CycleWaypoints)
                CycleWaypoints(0);
        }
        break;
    }
    if (host_)
        host_->WriteMasterFile(QStringLiteral("NDMODE"), mode);
}

QString frmPanel::GaugeFilePath(const QString& fileName) const
{
    return ProgramPaths::ToLocalPath(QDir(Globals().CockpitDir).filePath(GaugesFolder() + "/" + fileName + ".ini"));
}

bool frmPanel::PlaceAndBuild(UserTridomo* gauge, const QString& fileName, bool frameColour, QString& error,
                             const std::function<void()>& setUp)
{
    const QString path = GaugeFilePath(fileName);
    if (!QFileInfo::exists(path)) {
        MsgBox(path + " not found", MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"));
        gauge->hide();
        gauge->setEnabled(false);
        error = path + " not found";
        return false;
    }
    try {
        if (frameColour)
            gauge->SetFrameColor(colours_.PanelFrameColor);
        GaugePlacement p;
        if (!GaugePlacement::Read(path, p, error))
            return false;
        gauge->SetAspectRatio(p.AspectRatio);
        gauge->setGeometry(Pixels(p.Left), Pixels(p.Top), Pixels(p.Width), Pixels(p.Height));
        gauge->SetDirectionX(static_cast<int16_t>(p.DirectionX));
        gauge->SetDirectionY(static_cast<int16_t>(p.DirectionY));
        gauge->SetControlTop(static_cast<int16_t>(gauge->y()));
        gauge->SetControlLeft(static_cast<int16_t>(gauge->x()));
        gauge->SetControlHeight(static_cast<int16_t>(gauge->height()));
        gauge->SetControlWidth(static_cast<int16_t>(gauge->width()));
        gauge->SetRenderHeight(static_cast<int16_t>(p.RenderSide));
        gauge->SetRenderWidth(static_cast<int16_t>(p.RenderSide));
        if (setUp)
            setUp();
        gauge->setProperty("built", false);
        gauge->Initialise();
        gauge->InitScale();
        gauge->setProperty("built", true);
    } catch (const RuntimeError& e) {
        error = e.Description();
        return false;
    }
    return true;
}

void frmPanel::InitGlass(const QString& controlname)
{
    for (QWidget* w : Collection(PanelCollection::Glass)) {
        auto* g = qobject_cast<UserTridomo*>(w);
        if (!g || !g->isEnabled())
            continue;
        const QString name = g->objectName();
        const QString file = name == QLatin1String("ND") ? "ND" + g->ModeId() : name;
        const auto setUp = [&] {
            if (controlname == QLatin1String("ND")) {
                if (g->HasNavMap())
                    MapSetUp(g);
                return;
            }
            if (!controlname.isEmpty())
                return;
            if (name == QLatin1String("PFD")) {
                if (g->Family() == QLatin1String("Boeing")) {
                    g->SetIconID(g->Icons() < 10 ? 1 : 10);
                    g->SetIconOn(false);
                }
                for (int tic : {20, 21}) {
                    g->SetTicID(static_cast<int16_t>(tic));
                    for (int label : {0, 5, 10, 15})
                        g->SetLabelValue(Variant::FromInteger(static_cast<int16_t>(label)), QStringLiteral("00"));
                }
            } else if (name == QLatin1String("ND") && g->HasNavMap()) {
                MapSetUp(g);
            }
        };
        QString error;
        // One gauge that fails leaves the others to be built.
        if (!PlaceAndBuild(g, file, false, error, setUp))
            Report(QStringLiteral("Init Glass: "), error);
    }
}

void frmPanel::MapSetUp(UserTridomo* nd)
{
    nd->InitData();
    ndMapFactor_ = NdModes::MapFactor(nd->DispType(), nd->Mode());
    ndMapRadius_ = NdModes::MapRadius(NdRange(), ndMapFactor_, nd->DispType());
    nd->SetScaleID(0);
    ndMapOriginX_ = 19 + nd->ScaleOriginX();
    ndMapOriginY_ = 19 - nd->ScaleOriginY();
    int symbols = 0, lines = 0;
    if (InitNavData)
        InitNavData(ndMapRadius_, symbols, lines);
}

void frmPanel::InitAcfGauge(UserTridomo* g)
{
    if (!g || !g->isEnabled())
        return;
    const auto setUp = [&] {
        if (g->objectName() == QLatin1String("Asi")) {
            // An indicator without the TAS or Mach window has no icon for it.
            for (int icon = 0; icon < 2; ++icon) {
                AsiWindowState[icon] = 0;
                if (icon < g->Icons()) {
                    g->SetIconID(static_cast<int16_t>(icon));
                    AsiWindowState[icon] = g->IconOn() ? 1 : 0;
                }
            }
        }
    };
    QString error;
    if (!PlaceAndBuild(g, g->property("defFile").toString(), true, error, setUp))
        Report(QStringLiteral("Init Acf: "), error);
}

void frmPanel::InitAcf()
{
    for (QWidget* w : Collection(PanelCollection::Acf))
        InitAcfGauge(qobject_cast<UserTridomo*>(w));
}

void frmPanel::InitNav()
{
    for (QWidget* w : Collection(PanelCollection::Nav)) {
        auto* g = qobject_cast<UserTridomo*>(w);
        if (!g || !g->isEnabled())
            continue;
        const QString file = g->property("defFile").toString();
        const auto setUp = [&] {
            if (g->objectName() == QLatin1String("HSInd")) {
                IniDocument doc;
                doc.Load(GaugeFilePath(file));
                HsiTimeToGo = doc.Get(QStringLiteral("Caption2"), QStringLiteral("Caption")) == QLatin1String("TTG");
            }
        };
        QString error;
        if (!PlaceAndBuild(g, file, true, error, setUp))
            Report(QStringLiteral("Init Nav: "), error);
    }
}

void frmPanel::InitFuel()
{
    for (QWidget* w : Collection(PanelCollection::Fuel)) {
        auto* g = qobject_cast<UserTridomo*>(w);
        if (!g || !g->isEnabled())
            continue;
        QString error;
        if (!PlaceAndBuild(g, g->property("defFile").toString(), true, error, {}))
            Report(QStringLiteral("Init Fuel: "), error);
    }
}

void frmPanel::InitEng(QWidget* gauge)
{
    const QString name = gauge->objectName();
    if (name == QLatin1String("EngInd") || name == QLatin1String("EngAnn")) {
        InitEngIndicators(gauge);
        return;
    }
    auto* g = qobject_cast<UserTridomo*>(gauge);
    if (!g || !g->isEnabled())
        return;
    QString error;
    if (!PlaceAndBuild(g, g->property("defFile").toString(), true, error, {}))
        Report(QStringLiteral("Init Eng: "), error);
}

void frmPanel::RemoveElements(UserTridomo* g, bool switchOn)
{
    try {
        for (int i = 0; i < g->Captions(); ++i) {
            g->SetCaptionID(static_cast<int16_t>(i));
            g->SetCaptionOn(switchOn);
        }
        for (int i = 0; i < g->tics(); ++i) {
            g->SetTicID(static_cast<int16_t>(i));
            g->SetTicON(switchOn);
        }
        for (int i = 0; i < g->Annulars(); ++i) {
            g->SetAnnularID(static_cast<int16_t>(i));
            g->SetAnnularOn(switchOn);
        }
        const QString name = g->objectName();
        if (name == QLatin1String("Asi")) {
            // The TAS and Mach windows follow their own switches.
            const struct {
                int icon, first, second, state;
            } windows[] = {{1, 3, 4, AsiWindowState[1]}, {0, 1, 2, AsiWindowState[0]}};
            // An indicator without these windows has nothing to show.
            for (const auto& w : windows) {
                if (w.icon >= g->Icons())
                    continue;
                g->SetIconID(static_cast<int16_t>(w.icon));
                g->SetIconOn(w.state == 1);
                for (int c : {w.first, w.second}) {
                    g->SetCaptionID(static_cast<int16_t>(c));
                    g->SetCaptionOn(w.state == 1);
                }
            }
        } else if (name == QLatin1String("Alti")) {
            g->SetCaptionID(0);
            g->SetCaptionOn(true);
        }
    } catch (const RuntimeError& e) {
        Report(QStringLiteral("Rem Elements: "), e.Description());
    }
}
