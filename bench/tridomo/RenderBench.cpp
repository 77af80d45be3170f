// Drawing 3D gauges on OpenGL (software OpenGL here): one frame of a typical
// dial, and one panel tick of 50 such dials, each rendered once and its
// frame read back as the panel's paint does. Goal: the 50-gauge tick under
// 25 ms with software OpenGL. Needs a display: run under xvfb-run -a.
#include "platform/app/GaugeFonts.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <memory>
#include <vector>

#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/GlDevice.h"

#ifndef KX_SOURCE_DIR
#error "KX_SOURCE_DIR must name the source tree"
#endif

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "tridomo_render_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroying it among the static
    // objects would take the OpenGL platform down under the drawing.
    PinGaugeFonts();
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// The dial of the picture tests: face, frame and needle pictures, two bands,
// two tic rings (one labelled), a digital readout, a bug, a hub, captions.
std::unique_ptr<UserTridomo> Dial(int index) {
    auto g = std::make_unique<UserTridomo>();
    const QString root = QStringLiteral(KX_SOURCE_DIR "/data/Vantrel");
    QString folder = QDir(root).relativeFilePath(QStringLiteral(KX_SOURCE_DIR "/tests/fixtures/tridomo/golden"));
    g->SetVantrelPath(root);
    g->SetCockpitPath(folder.replace('/', '\\'));
    g->SetControlID(static_cast<int16_t>(index));
    g->ReadIniFile(QStringLiteral("ASI2"));
    g->resize(200, 200);
    g->SetRenderWidth(200);
    g->SetRenderHeight(200);
    g->SetDirectionX(0);
    g->SetDirectionY(1);
    g->Initialise();
    g->InitScale();
    return g;
}

bool Ready(benchmark::State& state) {
    App();
    QString why;
    if (GlDevice::Available(&why)) return true;
    state.SkipWithError(qPrintable(QStringLiteral("no OpenGL: ") + why));
    return false;
}

void BM_RenderDial(benchmark::State& state) {
    if (!Ready(state)) return;
    auto g = Dial(0);
    double value = 40;
    for (auto _ : state) {
        value = value >= 400 ? 40 : value + 1.5;
        g->SetNeedleID(0);
        g->SetNeedleValue(value);
        g->Render();
        benchmark::DoNotOptimize(g->FrameImage().constBits());
    }
}
BENCHMARK(BM_RenderDial)->Unit(benchmark::kMillisecond);

void BM_PanelTick50Dials(benchmark::State& state) {
    if (!Ready(state)) return;
    std::vector<std::unique_ptr<UserTridomo>> panel;
    for (int i = 0; i < 50; ++i) panel.push_back(Dial(i));
    double value = 40;
    for (auto _ : state) {
        value = value >= 400 ? 40 : value + 1.5;
        for (auto& g : panel) {
            g->SetNeedleID(0);
            g->SetNeedleValue(value);
            g->Render();
        }
        // The panel paints every gauge once the tick is done, each at its
        // size on the screen.
        for (auto& g : panel) benchmark::DoNotOptimize(g->ShownImage(g->size()).constBits());
    }
    state.counters["gauges"] = 50;
}
BENCHMARK(BM_PanelTick50Dials)->Unit(benchmark::kMillisecond);

}  // namespace
