// Reading a gauge definition file of a primary flight display: 45 tic rings
// (speed and altitude tapes, pitch ladder, heading card), 16 bugs and 33
// captions, a few thousand keys. Goal: under 2 ms per reading.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tridomo/model/TridomoModel.h"

namespace {

void BuildPfd(TridomoModel& m)
{
    m.SetFamily("Boeing");
    m.SetCodeBase("B737");
    m.SetGaugeName("PFD");
    m.SetMode("A");
    m.SetDispType("LCD");
    m.SetGaugeFieldOfView(45);
    m.SetInflateLinScale(1);
    for (int i = 0; i < 6; ++i)
        m.AddScale(Variant::FromInteger(1));
    for (int i = 0; i < 4; ++i)
        m.AddFont(Variant::FromInteger(1));
    for (int i = 0; i < 45; ++i) {
        m.AddTic(Variant::FromInteger(1));
        m.SetTicScaleID(static_cast<int16_t>(i % 6));
        m.SetTicLabelRepeat(1);
        m.SetTicLabels(i % 3 == 0 ? 12 : 0);
        for (int16_t j = 0; j < m.TicLabels(); ++j)
            m.SetLabelValue(Variant::FromInteger(j), QString::number(j * 10));
    }
    for (int i = 0; i < 16; ++i) {
        m.AddBug(Variant::FromInteger(1));
        m.SetBugScaleID(static_cast<int16_t>(i % 6));
        m.SetBugValue(i * 10.5);
    }
    for (int i = 0; i < 33; ++i) {
        m.AddCaption(Variant::FromInteger(1));
        m.SetCaption(QStringLiteral("CAPTION %1").arg(i));
        m.SetCaptionFontID(static_cast<int16_t>(i % 4));
    }
    for (int i = 0; i < 6; ++i) {
        m.AddNeedle(Variant::FromInteger(1));
        m.SetNeedleScaleID(static_cast<int16_t>(i));
    }
    for (int i = 0; i < 8; ++i)
        m.AddAnnular(Variant::FromInteger(1));
    for (int i = 0; i < 12; ++i)
        m.AddIcon(Variant::FromInteger(1));
    m.AddHub(Variant::FromInteger(1));
}

void BM_ReadPfdGaugeFile(benchmark::State& state)
{
    QTemporaryDir dir;
    TridomoModel m;
    m.SetVantrelPath(dir.path());
    m.SetCockpitPath("gauges");
    m.SetQuadSize(2);
    QDir(dir.path()).mkpath("gauges");
    BuildPfd(m);
    if (!m.WriteIniFile("PFD1", true)) {
        state.SkipWithError("cannot write the gauge file");
        return;
    }
    QFile file(dir.filePath("gauges/PFD1.ini"));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    for (auto _ : state) {
        m.ReadIniFile("PFD1");
        benchmark::DoNotOptimize(m.tics());
    }
    state.counters["tics"] = m.tics();
    state.counters["bugs"] = m.Bugs();
    state.counters["captions"] = m.Captions();
    state.counters["keys"] = static_cast<double>(bytes.count('='));
    state.counters["kB"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(BM_ReadPfdGaugeFile)->Unit(benchmark::kMillisecond);

}  // namespace
