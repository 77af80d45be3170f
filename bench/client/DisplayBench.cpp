// The live panel's costs: decoding one 4-engine record (goal at most 1 ms),
// one display pass of the sample cockpit's panel without drawing (the
// recording device; goal at most 5 ms) and the whole tick of that panel on
// OpenGL (goal at most 30 ms on Mesa software OpenGL; run under xvfb-run -a).
// Release build. Anything the panel reports during the passes is printed once.
#include <benchmark/benchmark.h>
#include "platform/app/GaugeFonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/BenchOpenGl.h"
#include "bench/support/MovingFlight.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmSetup.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordDecoder.h"
#include "common/link/RecordField.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/client/state/RecordBuilder.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"
#include "tridomo/render/gl/GlDevice.h"

#ifndef KX_SOURCE_DIR
#error "KX_SOURCE_DIR must name the source tree"
#endif

namespace {

using F = Link::RecordField;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "client_display_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    void SetStatusText(int, const QString& text) override
    {
        if (!text.isEmpty() && !said.contains(text)) {
            said << text;
            std::fprintf(stderr, "panel says: %s\n", qPrintable(text));
        }
    }
    bool LinkConnected() const override { return true; }
    QStringList said;
};

// A record in flight: every field a plausible number, engines running.
// `wander`: what a live simulator's values wander by in their last digits;
// `heading`, where given, the heading instead of one that creeps with `step`.
QString FlightRecord(int engines, int step, double wander = 0, double heading = -1)
{
    RecordBuilder b(engines);
    b.Set(F::EngineType, 1)
        .Set(F::Latitude, 52.3)
        .Set(F::Longitude, 4.76)
        .Set(F::Altitude, 5000 + step * 10 + wander)
        .Set(F::HeightAboveGround, 4800 + step * 10)
        .Set(F::Pitch, 5)
        .Set(F::Bank, 10)
        .Set(F::Heading, heading >= 0 ? heading : 90 + step % 90)
        .Set(F::TrueAirspeed, 260)
        .Set(F::IndicatedAirspeed, 250 + wander)
        .Set(F::VerticalSpeed, 2000)
        .Set(F::FuelMainLeftPct, 80)
        .Set(F::FuelMainRightPct, 79)
        .Set(F::FuelWeightPerGallon, 6.7)
        .Set(F::AltitudeSet, 1013)
        .Set(F::BaroSetting, 1013)
        .Set(F::BatterySwitch, 1)
        .Set(F::Com1, "118.5")
        .Set(F::TimeHours, 14)
        .Set(F::TimeMinutes, step % 60)
        .Set(F::ApAltitude, 12000)
        .Set(F::ApFlags1, 34)
        .Set(F::GearNose, 0)
        .Set(F::Mach, 0.45);
    for (int e = 1; e <= engines; ++e)
        b.Engine(e, F::N1Rpm, 85 + e)
            .Engine(e, F::N2Rpm, 90)
            .Engine(e, F::Egt, 600)
            .Engine(e, F::OilPressure, 60)
            .Engine(e, F::OilTemperature, 80)
            .Engine(e, F::FuelFlow, 5000)
            .Engine(e, F::Throttle, 80)
            .Engine(e, F::Epr, 1.6);
    return b.Text();
}

void BM_DecodeFourEngineRecord(benchmark::State& state)
{
    const QString record = FlightRecord(4, 1);
    RecordFieldArray fields(kRecordFieldCount, QStringLiteral("0"));
    PanelState previous;
    for (auto _ : state) {
        auto r = RecordDecoder::Decode(record, fields, previous, {});
        if (!r)
            state.SkipWithError(qPrintable(r.Error().Message));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DecodeFourEngineRecord)->Unit(benchmark::kMicrosecond);

// A pass without drawing: the gauges go through their whole render, but the
// device takes the draws without keeping them. The recording device's own
// bookkeeping (a text line and a vertex copy per draw) would otherwise be
// most of what is measured.
class DiscardingDevice : public RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    void SetTransform(TransformKind, const D3DXMATRIX&) override {}
    void SetTexture(const GaugeTexture*) override {}
    void DrawTriangleStrip(const GaugeVertex*, int) override {}
    void Clear(uint32_t) override {}
    void Present() override { Reset(); }
};

struct SamplePanel {
    // `drawing`, where given, gets every OpenGL device the gauges make.
    explicit SamplePanel(bool recording, std::vector<GlDevice*>* drawing = nullptr)
    {
        App();
        if (recording)
            UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<DiscardingDevice>(size); });
        else if (drawing)
            UserTridomo::SetDeviceFactory([drawing](QSize size) {
                std::unique_ptr<GlDevice> device = GlDevice::Create(size);
                drawing->push_back(device.get());
                return device;
            });
        const QString root = QStringLiteral(KX_SOURCE_DIR "/data/Vantrel");
        ProgramPaths::SetProgramFolder(root);
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Default";
        Globals().CockpitDir = root + "/Cockpits/Default/";
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        Globals().SimulatorVersion = 2;
        panel = std::make_unique<frmPanel>(&host);
        panel->resize(1024, 768);
        setup = std::make_unique<frmSetup>(panel.get());
        panel->show();
        QApplication::processEvents();
        // The tick runs by the benchmark's hand only.
        panel->StopTick();
    }
    ~SamplePanel()
    {
        setup.reset();
        panel.reset();
        UserTridomo::SetDeviceFactory({});
    }
    ScopedScriptedDialogs dialogs;
    Host host;
    std::unique_ptr<frmPanel> panel;
    std::unique_ptr<frmSetup> setup;
};

void BM_DisplayPassWithoutDrawing(benchmark::State& state)
{
    SamplePanel sample(true);
    const QString sent = FlightRecord(2, 1);
    sample.panel->StartPanel(sent);
    for (auto _ : state)
        sample.panel->display();
    state.counters["reports"] = static_cast<double>(sample.host.said.size());
}
BENCHMARK(BM_DisplayPassWithoutDrawing)->Unit(benchmark::kMillisecond);

// The paints the panel's 3D gauges get, counted from its making on.
struct PaintCount : QObject {
    explicit PaintCount(QWidget& panel)
    {
        for (UserTridomo* g : panel.findChildren<UserTridomo*>())
            g->Pic1()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        n += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int64_t n = 0;
};

// A tick of the sample panel on OpenGL; with `paint`, also the paint that
// shows it: what a record costs the window thread from its decoding to the
// panel on the screen. With `moving`, every record moves what the client
// load bench's live relay moves (every figure of the flight and the
// engines, MovingFlight at 20 records a second) rather than the heading,
// the altitude and the clock alone. Per tick: "read_back_px", the pixels
// read back from the gauges' buffers, "drawn_again_px", those drawn again
// over the last frame's picture, and "painted", the gauges painted.
void TickOnOpenGl(benchmark::State& state, bool paint, bool moving = false)
{
    App();
    if (!OpenGlOrSkip(state))
        return;
    std::vector<GlDevice*> drawing;
    SamplePanel sample(false, &drawing);
    PaintCount paints(*sample.panel);
    const QList<QByteArray> base = FlightRecord(2, 1).toLatin1().split(' ');
    const auto pixels = [&](int64_t (GlDevice::*count)() const) {
        int64_t n = 0;
        for (const GlDevice* d : drawing)
            n += (d->*count)();
        return n;
    };
    int step = 0;
    int64_t readBack = 0, drawnAgain = 0, painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++step;
        const QString sent = moving ? QString::fromLatin1(MovingFlight(base, step, 20)) : FlightRecord(2, step);
        const int64_t readBefore = pixels(&GlDevice::PixelsReadBack);
        const int64_t drawnBefore = pixels(&GlDevice::PixelsDrawnAgain);
        const int64_t paintsBefore = paints.n;
        state.ResumeTiming();
        sample.panel->StartPanel(sent);
        if (paint)
            sample.panel->repaint();
        state.PauseTiming();
        // The paintings the tick asked for, as the event loop gives them.
        if (paint)
            QApplication::processEvents();
        readBack += pixels(&GlDevice::PixelsReadBack) - readBefore;
        drawnAgain += pixels(&GlDevice::PixelsDrawnAgain) - drawnBefore;
        painted += paints.n - paintsBefore;
        state.ResumeTiming();
    }
    const auto perTick = [](int64_t n) {
        return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
    };
    state.counters["read_back_px"] = perTick(readBack);
    state.counters["drawn_again_px"] = perTick(drawnAgain);
    state.counters["painted"] = perTick(painted);
    state.counters["reports"] = static_cast<double>(sample.host.said.size());
}

// A record's way to the ND on the screen, on the window thread: from the
// tick's start to the end of its first painting of the panel, the ND's,
// which waits for OpenGL to draw the ND, reads it back and hands it to the
// window system. "to_nd_ms" is its mean over the ticks; the time per
// iteration is the whole tick's. Nothing before the ND in the pass should
// add to it but the values set in the pass's order.
void BM_RecordToNdShownOnOpenGl(benchmark::State& state)
{
    App();
    if (!OpenGlOrSkip(state))
        return;
    SamplePanel sample(false);
    struct FirstPainting : QObject {
        QElapsedTimer since;
        qint64 at = -1;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::UpdateRequest || at >= 0)
                return false;
            // The painting itself, then the time.
            o->event(e);
            at = since.nsecsElapsed();
            return true;
        }
    } first;
    sample.panel->window()->installEventFilter(&first);
    double total = 0;
    int64_t painted = 0;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString sent = FlightRecord(2, ++step);
        first.at = -1;
        state.ResumeTiming();
        first.since.start();
        sample.panel->StartPanel(sent);
        if (first.at >= 0) {
            total += static_cast<double>(first.at) / 1e6;
            ++painted;
        }
        // The rest of the tick's paintings, as the event loop gives them.
        QApplication::processEvents();
    }
    sample.panel->window()->removeEventFilter(&first);
    state.counters["to_nd_ms"] = painted > 0 ? total / static_cast<double>(painted) : 0;
    state.counters["painted"] = static_cast<double>(painted);
    state.counters["reports"] = static_cast<double>(sample.host.said.size());
}
BENCHMARK(BM_RecordToNdShownOnOpenGl)->Unit(benchmark::kMillisecond);

// A tick of the sample panel on OpenGL on a record that stays as it was
// but for its values' last digits (no readout's text changes), with the
// paintings it asks for: once the smoothed needles have come to their
// values nothing on the screen moves, and the tick should draw and paint
// nothing. "painted" counts the gauges painted per tick. With
// KX_BENCH_ITERATIONS, instruction counts (callgrind) of two runs give one
// tick's instructions without the set-up.
void BM_SteadyTickAndPaintOnOpenGl(benchmark::State& state)
{
    App();
    if (!OpenGlOrSkip(state))
        return;
    SamplePanel sample(false);
    int tick = 0;
    const auto next = [&] {
        const QString sent = FlightRecord(2, 1, ++tick % 2 ? 0.302 : 0.298);
        sample.panel->StartPanel(sent);
    };
    // A smoothed needle closes a tenth of its way per tick.
    for (int settle = 0; settle < 150; ++settle) {
        next();
        QApplication::processEvents();
    }
    PaintCount paints(*sample.panel);
    for (auto _ : state) {
        next();
        QApplication::processEvents();
    }
    state.counters["painted"] = benchmark::Counter(static_cast<double>(paints.n), benchmark::Counter::kAvgIterations);
    state.counters["reports"] = static_cast<double>(sample.host.said.size());
}

// KX_BENCH_ITERATIONS, when set, in place of `iterations`.
void IterationsOr(benchmark::internal::Benchmark* b, int iterations)
{
    const int n = qEnvironmentVariableIntValue("KX_BENCH_ITERATIONS");
    if (n > 0 || iterations > 0)
        b->Iterations(n > 0 ? n : iterations);
}

BENCHMARK(BM_SteadyTickAndPaintOnOpenGl)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    IterationsOr(b, 0);
});

// The ND on a heading that jumps by 97 degrees a record, everything else
// still: its rose turns on every tick (the smoothed heading moves on each),
// so the ND is drawn again over nearly its whole face while the other
// gauges rest (but the other displays of the heading). "tick_ms": the
// tick with its paintings; with KX_BENCH_ITERATIONS (and LP_NUM_THREADS=0
// for one thread) two runs' instruction counts (callgrind) give one tick's.
void BM_NdHeadingStepsOnOpenGl(benchmark::State& state)
{
    App();
    if (!OpenGlOrSkip(state))
        return;
    SamplePanel sample(false);
    QElapsedTimer since;
    double total = 0;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString sent = FlightRecord(2, 0, 0, (step++ * 97) % 360);
        state.ResumeTiming();
        since.start();
        sample.panel->StartPanel(sent);
        QApplication::processEvents();
        total += static_cast<double>(since.nsecsElapsed()) / 1e6;
    }
    state.counters["tick_ms"] = step > 0 ? total / step : 0;
    state.counters["reports"] = static_cast<double>(sample.host.said.size());
}
BENCHMARK(BM_NdHeadingStepsOnOpenGl)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    IterationsOr(b, 0);
});

// With KX_BENCH_ITERATIONS, as the steady tick, one tick's instructions.
void BM_WholeTickOnOpenGl(benchmark::State& state) { TickOnOpenGl(state, false); }
BENCHMARK(BM_WholeTickOnOpenGl)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    IterationsOr(b, 50);
});

void BM_WholeTickAndPaintOnOpenGl(benchmark::State& state) { TickOnOpenGl(state, true); }
BENCHMARK(BM_WholeTickAndPaintOnOpenGl)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    IterationsOr(b, 50);
});

// As the whole tick with its paint, every figure moving as the live relay
// moves them.
void BM_MovingTickAndPaintOnOpenGl(benchmark::State& state) { TickOnOpenGl(state, true, true); }
BENCHMARK(BM_MovingTickAndPaintOnOpenGl)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    IterationsOr(b, 50);
});

}  // namespace
