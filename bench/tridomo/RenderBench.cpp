// Drawing 3D gauges on OpenGL (software OpenGL here): one frame of a typical
// dial, and one panel tick of 50 such dials, each rendered once and its
// frame read back as the panel's paint does, with the dials' still layers
// kept (as the panel draws) and, side by side, drawn whole every frame; and
// the floors of both. Goals: the kept tick at most 1.2 times its floor and
// at most 0.4 of the tick drawn whole, in instructions (callgrind:
// bench/tridomo/render_ratios.sh gives the ratios). Needs a display: run
// under xvfb-run -a.
#include <benchmark/benchmark.h>
#include "platform/app/GaugeFonts.h"

#include <QApplication>
#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <cstddef>
#include <memory>
#include <vector>

#include "bench/support/BenchOpenGl.h"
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
    static char name[] = "tridomo_render_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroying it among the static
    // objects would take the OpenGL platform down under the drawing.
    PinGaugeFonts();
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// The dial of the picture tests: face, frame and needle pictures, two bands,
// two tic rings (one labelled), a digital readout, a bug, a hub, captions.
std::unique_ptr<UserTridomo> Dial(int index)
{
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

bool Ready(benchmark::State& state)
{
    App();
    return OpenGlOrSkip(state);
}

void BM_RenderDial(benchmark::State& state)
{
    if (!Ready(state))
        return;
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

// One panel tick: each gauge's needle moved and the gauge rendered, then
// the panel's paint reads every gauge at its size on the screen.
void PanelTick(std::vector<std::unique_ptr<UserTridomo>>& panel, double value)
{
    for (auto& g : panel) {
        g->SetNeedleID(0);
        g->SetNeedleValue(value);
        g->Render();
    }
    for (auto& g : panel)
        benchmark::DoNotOptimize(g->ShownImage(g->size()).constBits());
}

// The dials drawn as the panel draws them (still layers kept), or, side by
// side, every layer drawn again each frame.
void Tick50Dials(benchmark::State& state, bool keepStill)
{
    if (!Ready(state))
        return;
    UserTridomo::SetDeviceFactory([keepStill](QSize size) -> std::unique_ptr<GaugeDevice> {
        std::unique_ptr<GlDevice> device = GlDevice::Create(size);
        device->SetKeepPictures(keepStill);
        return device;
    });
    std::vector<std::unique_ptr<UserTridomo>> panel;
    for (int i = 0; i < 50; ++i)
        panel.push_back(Dial(i));
    UserTridomo::SetDeviceFactory({});
    double value = 40;
    // The kept pictures are made in the first two frames.
    for (int i = 0; i < 2; ++i)
        PanelTick(panel, value += 1.5);
    if (const QString shot = qEnvironmentVariable("KX_BENCH_SHOT"); !shot.isEmpty())
        panel.front()->FrameImage().save(shot + (keepStill ? "/gauge_kept.png" : "/gauge_whole.png"));
    for (auto _ : state) {
        value = value >= 400 ? 40 : value + 1.5;
        PanelTick(panel, value);
    }
    state.counters["gauges"] = 50;
}

void BM_PanelTick50Dials(benchmark::State& state) { Tick50Dials(state, true); }
void BM_PanelTick50DialsDrawnWhole(benchmark::State& state) { Tick50Dials(state, false); }

// A fixed number of iterations when KX_BENCH_ITERATIONS says so: instruction
// counts (valgrind --tool=callgrind) of two runs with different counts give
// the instructions of one tick, without those of the set-up.
void Iterations(benchmark::internal::Benchmark* b)
{
    if (const int n = qEnvironmentVariableIntValue("KX_BENCH_ITERATIONS"); n > 0)
        b->Iterations(n);
}

BENCHMARK(BM_PanelTick50Dials)->Unit(benchmark::kMillisecond)->Apply(Iterations);
BENCHMARK(BM_PanelTick50DialsDrawnWhole)->Unit(benchmark::kMillisecond)->Apply(Iterations);

// The floors: the least the same work costs on this machine, drawn by a
// program of our own with plain OpenGL, side by side with the project's.
// Both draw the dial's own triangles (as the project draws them, turned and
// placed on the processor beforehand) into regions of one drawing page,
// with one texture atlas and one draw per gauge, make the readout's text
// anew each frame as the gauge does, and read every gauge back.
//  - drawn whole: clear, then every triangle of the frame;
//  - kept layers: the still layers (every draw before the first one that
//    moves) copied as one unblended quad from a kept page, then the moving
//    draws.
class Floor {
public:
    enum class Kind { Whole, Kept };

    Floor(Kind kind, int gauges) : kind_(kind), gauges_(gauges) {}

    bool Start(QString* why)
    {
        RecordDial();
        if (!context_.create())
            return *why = QStringLiteral("no OpenGL context"), false;
        surface_.setFormat(context_.format());
        surface_.create();
        if (!context_.makeCurrent(&surface_))
            return *why = QStringLiteral("no current context"), false;
        QOpenGLFunctions& gl = *context_.functions();
        program_.addShaderFromSourceCode(QOpenGLShader::Vertex, R"(
attribute vec4 aPos;
attribute vec4 aColour;
attribute vec2 aTex;
varying vec4 vColour;
varying vec2 vTex;
void main() {
    gl_Position = vec4(aPos.x, -aPos.y, 2.0 * aPos.z - aPos.w, aPos.w);
    vColour = aColour.bgra;
    vTex = aTex;
})");
        program_.addShaderFromSourceCode(QOpenGLShader::Fragment, R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 vColour;
varying vec2 vTex;
uniform sampler2D uTex;
void main() {
    vec4 t = texture2D(uTex, vTex);
    gl_FragColor = vec4(t.rgb * vColour.rgb * vColour.a, t.a * vColour.a);
})");
        program_.bindAttributeLocation("aPos", 0);
        program_.bindAttributeLocation("aColour", 1);
        program_.bindAttributeLocation("aTex", 2);
        if (!program_.link())
            return *why = program_.log(), false;
        const QSize page(10 * side_, (gauges_ + 9) / 10 * side_), shown(10 * kShown, (gauges_ + 9) / 10 * kShown);
        page_ = std::make_unique<QOpenGLFramebufferObject>(page, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                                           GL_RGBA8);
        kept_ = std::make_unique<QOpenGLFramebufferObject>(page, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                                           GL_RGBA8);
        shown_ = std::make_unique<QOpenGLFramebufferObject>(shown, QOpenGLFramebufferObject::NoAttachment,
                                                            GL_TEXTURE_2D, GL_RGBA8);
        // The atlas: every picture of the dial in a cell of its own.
        QImage atlas(kAtlas, kAtlas, QImage::Format_ARGB32_Premultiplied);
        atlas.fill(0x80C0C0C0u);
        gl.glGenTextures(1, &atlas_);
        gl.glBindTexture(GL_TEXTURE_2D, atlas_);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlas, kAtlas, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        atlas.constBits());
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glGenBuffers(1, &buffer_);
        // The kept pictures: the still layers drawn once, on a page of their own.
        kept_->bind();
        for (int g = 0; g < gauges_; ++g) {
            Region(g);
            gl.glClearColor(0, 0, 0, 1);
            gl.glClear(GL_COLOR_BUFFER_BIT);
            Draw(still_);
        }
        gl.glFinish();
        gl.glBindTexture(GL_TEXTURE_2D, kept_->texture());
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glBindTexture(GL_TEXTURE_2D, page_->texture());
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return true;
    }

    // The first gauge's last frame, to be looked at beside the gauge's own.
    const QImage& FirstFrame() const { return frames_.front(); }

    void Tick(double value)
    {
        context_.makeCurrent(&surface_);
        QOpenGLFunctions& gl = *context_.functions();
        page_->bind();
        program_.bind();
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        for (int a = 0; a < 3; ++a)
            gl.glEnableVertexAttribArray(static_cast<GLuint>(a));
        for (int g = 0; g < gauges_; ++g) {
            ReadoutText(value);
            Region(g);
            if (kind_ == Kind::Whole) {
                gl.glClearColor(0, 0, 0, 1);
                gl.glClear(GL_COLOR_BUFFER_BIT);
                Draw(whole_);
            } else {
                gl.glDisable(GL_BLEND);
                gl.glBindTexture(GL_TEXTURE_2D, kept_->texture());
                CopyQuad(Rect(g, side_), kept_->size());
                Draw(moving_);
            }
        }
        // Each gauge made smaller to its size on the screen, then read back.
        shown_->bind();
        gl.glDisable(GL_BLEND);
        gl.glBindTexture(GL_TEXTURE_2D, page_->texture());
        for (int g = 0; g < gauges_; ++g) {
            Region(g, kShown);
            CopyQuad(Rect(g, side_), page_->size());
        }
        gl.glFlush();
        for (int g = 0; g < gauges_; ++g) {
            const QRect r = Rect(g, kShown);
            if (frames_[static_cast<size_t>(g)].size() != r.size())
                frames_[static_cast<size_t>(g)] = QImage(r.size(), QImage::Format_RGBA8888_Premultiplied);
            gl.glReadPixels(r.x(), r.y(), r.width(), r.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            frames_[static_cast<size_t>(g)].bits());
        }
    }

private:
    struct Vertex {
        float x, y, z, w;
        uint32_t colour;
        float u, v;
        Vertex() = default;
        Vertex(float px, float py, float pu, float pv) : x(px), y(py), z(0.5f), w(1), colour(~0u), u(pu), v(pv) {}
    };
    static constexpr int kAtlas = 1024, kCells = 8, kShown = 200;

    static QRect Rect(int g, int side) { return {(g % 10) * side, (g / 10) * side, side, side}; }
    void Region(int g, int side = 0)
    {
        QOpenGLFunctions& gl = *context_.functions();
        const QRect r = Rect(g, side > 0 ? side : side_);
        gl.glViewport(r.x(), r.y(), r.width(), r.height());
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(r.x(), r.y(), r.width(), r.height());
    }
    // One unblended quad of the bound texture's rectangle `r` over the
    // whole viewport, filtered as the texture is set.
    void CopyQuad(const QRect& r, QSize page)
    {
        QOpenGLFunctions& gl = *context_.functions();
        const float w = static_cast<float>(page.width()), h = static_cast<float>(page.height());
        const float u0 = r.x() / w, u1 = (r.x() + r.width()) / w;
        const float v0 = r.y() / h, v1 = (r.y() + r.height()) / h;
        const Vertex quad[6] = {{-1, 1, u0, v0},  {1, 1, u1, v0}, {-1, -1, u0, v1},
                                {-1, -1, u0, v1}, {1, 1, u1, v0}, {1, -1, u1, v1}};
        Upload(quad, 6);
        gl.glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    void Upload(const Vertex* v, size_t n)
    {
        QOpenGLFunctions& gl = *context_.functions();
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), v, GL_STREAM_DRAW);
        gl.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
        gl.glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                 reinterpret_cast<const void*>(offsetof(Vertex, colour)));
        gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                 reinterpret_cast<const void*>(offsetof(Vertex, u)));
    }
    // One draw of triangles, blended and culled as the gauge's are.
    void Draw(const std::vector<Vertex>& triangles)
    {
        QOpenGLFunctions& gl = *context_.functions();
        program_.bind();
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        for (int a = 0; a < 3; ++a)
            gl.glEnableVertexAttribArray(static_cast<GLuint>(a));
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.glEnable(GL_CULL_FACE);
        gl.glFrontFace(GL_CCW);
        gl.glCullFace(GL_BACK);
        gl.glBindTexture(GL_TEXTURE_2D, atlas_);
        Upload(triangles.data(), triangles.size());
        gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    }
    // The readout's new text, made as a text texture and put in its cell.
    void ReadoutText(double value)
    {
        QImage text(64, 16, QImage::Format_ARGB32_Premultiplied);
        text.fill(Qt::transparent);
        {
            QPainter p(&text);
            p.setPen(Qt::yellow);
            p.drawText(text.rect(), Qt::AlignCenter, QString::number(value, 'f', 1));
        }
        QOpenGLFunctions& gl = *context_.functions();
        gl.glBindTexture(GL_TEXTURE_2D, atlas_);
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, text.width(), text.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                           text.constBits());
    }

    // The dial's draws, as the project makes them for two frames whose
    // needle differs: the draws before the first that differs are still.
    void RecordDial()
    {
        RecordingDevice* recording = nullptr;
        UserTridomo::SetDeviceFactory([&](QSize size) -> std::unique_ptr<GaugeDevice> {
            auto device = std::make_unique<RecordingDevice>(size);
            recording = device.get();
            return device;
        });
        auto g = Dial(0);
        UserTridomo::SetDeviceFactory({});
        recording->Reset();
        g->SetNeedleID(0);
        g->SetNeedleValue(120);
        g->Render();
        const std::vector<RecordingDevice::Draw> first = recording->Draws();
        recording->Reset();
        g->SetNeedleValue(130);
        g->Render();
        const std::vector<RecordingDevice::Draw>& second = recording->Draws();
        size_t still = 0;
        while (still < first.size() && still < second.size() && first[still].world == second[still].world &&
               first[still].vertices == second[still].vertices && first[still].texture == second[still].texture)
            ++still;
        const D3DXMATRIX& view = recording->View();
        for (size_t i = 0; i < second.size(); ++i) {
            const RecordingDevice::Draw& d = second[i];
            const D3DXMATRIX m = D3DXMatrixMultiply(D3DXMatrixMultiply(d.world, view), d.projection);
            const int cell = static_cast<int>(i) % (kCells * kCells);
            const float cu = static_cast<float>(cell % kCells) / kCells,
                        cv = static_cast<float>(cell / kCells) / kCells;
            auto turned = [&](const GaugeVertex& p) {
                Vertex v;
                v.x = p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0);
                v.y = p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1);
                v.z = p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2);
                v.w = p.x * m(0, 3) + p.y * m(1, 3) + p.z * m(2, 3) + m(3, 3);
                v.colour = p.diffuse;
                v.u = cu + p.tu / kCells;
                v.v = cv + p.tv / kCells;
                return v;
            };
            for (int t = 0; t < d.primitives; ++t) {
                const bool odd = (t % 2) != 0;
                for (int k : {odd ? t + 1 : t, odd ? t : t + 1, t + 2}) {
                    const Vertex v = turned(d.vertices[static_cast<size_t>(k)]);
                    whole_.push_back(v);
                    (i < still ? still_ : moving_).push_back(v);
                }
            }
        }
        frames_.resize(static_cast<size_t>(gauges_));
        side_ = recording->BackBufferSize().width();
    }

    Kind kind_;
    int gauges_;
    QOpenGLContext context_;
    QOffscreenSurface surface_;
    QOpenGLShaderProgram program_;
    int side_ = 0;  // the gauge's drawing buffer, square
    std::unique_ptr<QOpenGLFramebufferObject> page_, kept_, shown_;
    GLuint atlas_ = 0, buffer_ = 0;
    std::vector<Vertex> whole_, still_, moving_;
    std::vector<QImage> frames_;
};

void Floor50Dials(benchmark::State& state, Floor::Kind kind)
{
    if (!Ready(state))
        return;
    Floor floor(kind, 50);
    QString why;
    if (!floor.Start(&why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    double value = 40;
    for (int i = 0; i < 2; ++i)
        floor.Tick(value += 1.5);
    // KX_BENCH_SHOT=<folder>: the floor's frame saved there, to see that it
    // draws what the gauge draws.
    if (const QString shot = qEnvironmentVariable("KX_BENCH_SHOT"); !shot.isEmpty())
        floor.FirstFrame().save(shot + (kind == Floor::Kind::Whole ? "/floor_whole.png" : "/floor_kept.png"));
    for (auto _ : state) {
        value = value >= 400 ? 40 : value + 1.5;
        floor.Tick(value);
    }
    state.counters["gauges"] = 50;
}
void BM_Floor50DialsDrawnWhole(benchmark::State& state) { Floor50Dials(state, Floor::Kind::Whole); }
void BM_Floor50DialsKeptLayers(benchmark::State& state) { Floor50Dials(state, Floor::Kind::Kept); }
BENCHMARK(BM_Floor50DialsDrawnWhole)->Unit(benchmark::kMillisecond)->Apply(Iterations);
BENCHMARK(BM_Floor50DialsKeptLayers)->Unit(benchmark::kMillisecond)->Apply(Iterations);

}  // namespace
