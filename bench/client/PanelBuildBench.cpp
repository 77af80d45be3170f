// Building the sample cockpit's twin-jet panel (about 50 gauges, 19 of them
// 3D) from its files: a fresh panel window, the settings window's build, and
// the window shown with every gauge drawn once. Goal: median at most 1 s
// (release build, Mesa software OpenGL). Needs a display: run under
// xvfb-run -a.
#include <benchmark/benchmark.h>
#include "platform/app/GaugeFonts.h"

#include <QApplication>
#include <QDir>
#include <memory>

#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmSetup.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/render/gl/GlDevice.h"

#ifndef KX_SOURCE_DIR
#error "KX_SOURCE_DIR must name the source tree"
#endif

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "client_panel_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process, as the OpenGL platform needs it.
    PinGaugeFonts();
    static auto* app = new QApplication(argc, argv);
    return *app;
}

class Host : public IPanelHost {
public:
    void SetPanelName(const QString&) override {}
    QString PanelName() const override { return {}; }
    void PanelTick() override {}
    void QuitDirectly() override {}
    void SetStatusText(int, const QString&) override {}
    void WriteMasterFile(const QString&, const QString&) override {}
    void CheckFmsType(int) override {}
};

void BM_SamplePanelBuildToShown(benchmark::State& state)
{
    App();
    QString why;
    if (!GlDevice::Available(&why)) {
        state.SkipWithError(qPrintable(QStringLiteral("no OpenGL: ") + why));
        return;
    }
    // The panel reads the sample cockpit in place; the build writes nothing there.
    const QString root = QStringLiteral(KX_SOURCE_DIR "/data/Vantrel");
    ProgramPaths::SetProgramFolder(root);
    ScopedScriptedDialogs dialogs;
    Host host;
    int gauges = 0;
    for (auto _ : state) {
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Default";
        Globals().CockpitDir = root + "/Cockpits/Default/";
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        auto panel = std::make_unique<frmPanel>(&host);
        panel->SetHasMaster(true);
        panel->SetIsMaster(true);
        panel->resize(1024, 768);
        frmSetup setup(panel.get());
        panel->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(panel->grab().toImage().constBits());
        gauges = 0;
        for (int c = 0; c <= static_cast<int>(PanelCollection::Glass); ++c)
            gauges += static_cast<int>(panel->Collection(static_cast<PanelCollection>(c)).size());
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = gauges;
}
BENCHMARK(BM_SamplePanelBuildToShown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
