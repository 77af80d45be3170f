// Gauge set-up: one drag step of a second-degree response curve over a
// scale of 0 .. 10000 (the move, the scales and the parabola's dots the
// graph draws), goal at most 5 ms; and "Save Gauge" of a resized dial of
// the twin test cockpit, its definition file written and its drawing
// rebuilt (InitScale), goal at most 50 ms. The save draws on OpenGL when a
// display is there (run under xvfb-run -a) and on the recording device
// otherwise.
#include <benchmark/benchmark.h>
#include "platform/app/GaugeFonts.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/setupwindows/IAdvancedDesigners.h"
#include "client/setupwindows/LocateSession.h"
#include "client/state/ClientGlobals.h"
#include "common/curves/CurveEditorModel.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"
#include "tridomo/render/gl/GlDevice.h"

#ifndef KX_SOURCE_DIR
#error "KX_SOURCE_DIR must name the source tree"
#endif

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "client_setup_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PinGaugeFonts();
    static auto* app = new QApplication(argc, argv);
    return *app;
}

class Needle : public INeedleCurve {
public:
    NeedleCurveValues Read() override { return values; }
    void Write(const NeedleCurveValues& v) override { values = v; }
    void SetHasSens() override {}
    float ScaleMin() override { return 0; }
    float ScaleMax() override { return 10000; }
    NeedleCurveValues values{0.00005f, 0.5f, 0, 1, 5000, 0, 0};
};

void BM_SecondDegreeDragStep(benchmark::State& state)
{
    Needle needle;
    CurveEditorModel model;
    model.InitForGauge(&needle);
    const QPointF start = model.Position(2);
    model.Press(start);
    int step = 0;
    size_t dots = 0;
    for (auto _ : state) {
        // Up and down by a few units, so that every step is a real move.
        const double dy = (step++ % 2 == 0) ? -15 : 15;
        model.Move(start + QPointF(0, dy));
        model.Refresh();
        const std::vector<QPointF> parabola = model.ParabolaDots();
        dots = parabola.size();
        benchmark::DoNotOptimize(parabola.data());
    }
    state.counters["dots"] = double(dots);
}
BENCHMARK(BM_SecondDegreeDragStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

class Host : public IPanelHost {
public:
    void SetPanelName(const QString&) override {}
    QString PanelName() const override { return {}; }
    void PanelTick() override {}
    void QuitDirectly() override {}
};

void BM_SaveGaugeOfADial(benchmark::State& state)
{
    App();
    QString why;
    const bool gl = GlDevice::Available(&why);
    if (!gl)
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
    QTemporaryDir home;
    const QString from = QStringLiteral(KX_SOURCE_DIR "/tests/fixtures/panel/Cockpits");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = home.filePath("Cockpits/" + QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
    ProgramPaths::SetProgramFolder(home.path());
    Globals() = ClientGlobals{};
    Globals().CockpitName = "Twin";
    Globals().CockpitDir = home.filePath("Cockpits/Twin/");
    Globals().PanelFileName = "panel1";
    Globals().GaugesFolder = "gauges1";
    ScopedScriptedDialogs dialogs;
    Host host;
    frmPanel panel(&host);
    panel.InitPanel();
    UserTridomo* asi = panel.Gauge3D("Asi");
    if (!asi) {
        state.SkipWithError("the test cockpit has no airspeed dial");
        return;
    }
    NoDesigners none;
    int width = asi->width();
    for (auto _ : state) {
        width = width == 200 ? 220 : 200;
        panel.cntgauge = asi;
        LocateSession session(panel, asi, none);
        session.Size(width);
        session.SaveGauge();
    }
    state.counters["opengl"] = gl ? 1 : 0;
    UserTridomo::SetDeviceFactory({});
}
BENCHMARK(BM_SaveGaugeOfADial)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
