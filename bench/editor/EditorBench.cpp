// The gauge editor's test view on OpenGL (software OpenGL here). Goals:
// Renew of a PFD-sized gauge to its first frame within 150 ms, and the
// render loop on the sample dial at 60 frames a second or more. Needs a
// display: run under xvfb-run -a.
#include <benchmark/benchmark.h>
#include "platform/app/GaugeFonts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <memory>

#include "bench/support/BenchOpenGl.h"
#include "common/paths/ProgramPaths.h"
#include "editor/edit/frmEdit.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

#ifndef KX_SOURCE_DIR
#error "KX_SOURCE_DIR must name the source tree"
#endif

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "editor_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process, as the OpenGL platform needs it.
    PinGaugeFonts();
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// A copy of the sample program folder: the editor may write into it.
const QString& Home()
{
    static QTemporaryDir dir;
    static const bool copied = [] {
        const QString from = QStringLiteral(KX_SOURCE_DIR "/data/Vantrel");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = dir.filePath(QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(file, to);
        }
        SetDialogs(std::make_unique<ScriptedDialogs>());
        return true;
    }();
    (void)copied;
    static const QString path = dir.path();
    return path;
}

bool Ready(benchmark::State& state)
{
    App();
    return OpenGlOrSkip(state);
}

std::unique_ptr<frmTest> Editor()
{
    ProgramPaths::SetProgramFolder(Home());
    auto w = std::make_unique<frmTest>(Home(), [] {});
    // Every Renew opens the edit dialog afresh, as in the program.
    frmEdit::Attach(*w);
    w->Start();
    return w;
}

void Choose(frmTest& w, const QString& gauge)
{
    const QSignalBlocker block(w.cboGauges);
    w.cboGauges->setCurrentIndex(w.cboGauges->findText(gauge));
}

void BM_RenewPfdToFirstFrame(benchmark::State& state)
{
    if (!Ready(state))
        return;
    auto w = Editor();
    Choose(*w, QStringLiteral("PFD"));
    if (w->cboGauges->currentText() != QStringLiteral("PFD")) {
        state.SkipWithError("the sample cockpit has no PFD gauge");
        return;
    }
    for (auto _ : state) {
        w->Renew();
        w->rungauge(0);
        benchmark::DoNotOptimize(w->UC3D->FrameImage().constBits());
    }
    frmEdit::CloseCurrent();
}
BENCHMARK(BM_RenewPfdToFirstFrame)->Unit(benchmark::kMillisecond);

// One round of the render loop: a frame, then the window's pending events.
void BM_RenderLoopSampleDial(benchmark::State& state)
{
    if (!Ready(state))
        return;
    auto w = Editor();
    Choose(*w, QStringLiteral("Asi"));
    w->Renew();
    QElapsedTimer clock;
    clock.start();
    int64_t frames = 0;
    for (auto _ : state) {
        w->rungauge(0);
        QCoreApplication::processEvents();
        ++frames;
    }
    frmEdit::CloseCurrent();
    state.counters["fps"] =
        static_cast<double>(frames) * 1000.0 / static_cast<double>(std::max<int64_t>(1, clock.elapsed()));
}
BENCHMARK(BM_RenderLoopSampleDial)->Unit(benchmark::kMillisecond);

}  // namespace
