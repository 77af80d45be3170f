// Gauges drawn for real on OpenGL and compared with the pictures in
// tests/fixtures/tridomo/golden. Without an OpenGL context (no display)
// every test skips. KX_UPDATE_GOLDEN=1 writes the pictures anew.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/control/GaugeShot.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/GaugeRenderer.h"
#include "tridomo/render/TextTextures.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

class Golden : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
    }

    void Check(const QString& name, GaugeShotOptions options)
    {
        options.root = DataPath("Vantrel");
        options.renderSize = QSize(120, 120);
        QString error;
        const QImage frame = RenderGaugeFile(options, &error);
        ASSERT_FALSE(frame.isNull()) << error.toStdString();
        EXPECT_EQ(frame.size(), QSize(240, 240));
        const QString path = FixturePath("tridomo/golden/" + name + ".png");
        if (qEnvironmentVariableIsSet("KX_UPDATE_GOLDEN")) {
            ASSERT_TRUE(frame.save(path, "PNG"));
            return;
        }
        const QImage golden(path);
        ASSERT_FALSE(golden.isNull()) << "no picture " << path.toStdString();
        ASSERT_EQ(golden.size(), frame.size());
        const ImageDifference d = CompareImages(frame, golden);
        // Font rasterising and software OpenGL differ a little between
        // versions; a misplaced or missing element shows far more.
        EXPECT_LT(d.meanAbs, 2.0) << name.toStdString();
        EXPECT_LT(d.outliers, 0.01) << name.toStdString();
        if (d.meanAbs >= 2.0 || d.outliers >= 0.01)
            frame.save(QDir::temp().filePath(name + "-actual.png"), "PNG");
    }

    ScopedScriptedDialogs dialogs;
};

// Noise in every channel, premultiplied: every byte against every other.
QImage Noise(int width, int height)
{
    QImage noise(width, height, QImage::Format_ARGB32_Premultiplied);
    uint32_t seed = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int a = static_cast<int>(seed >> 24);
            const int r = static_cast<int>((seed >> 16) & 0xFF) * a / 255;
            const int g = static_cast<int>((seed >> 8) & 0xFF) * a / 255;
            const int b = static_cast<int>(seed & 0xFF) * a / 255;
            row[x] = qRgba(r, g, b, a);
        }
    }
    return noise;
}

GaugeVertex Corner(float x, float y, float u, float v, uint32_t colour)
{
    GaugeVertex c;
    c.x = x, c.y = y, c.z = 0, c.diffuse = colour, c.tu = u, c.tv = v;
    return c;
}

// A frame cleared and its scene begun, seen from 3 units in front of the
// origin, as the device tests below draw theirs.
void BeginFrame(GlDevice& device)
{
    const D3DXVECTOR3 eye{0, 0, -3}, at{0, 0, 0}, up{0, 1, 0};
    device.Clear(0xFF203040u);
    device.BeginScene();
    device.SetTransform(TransformKind::View, D3DXMatrixLookAtLH(eye, at, up));
    device.SetTransform(TransformKind::Projection, D3DXMatrixPerspectiveFovLH(0.8f, 1, 0.5f, 10));
}

// A golden fixture gauge, initialised and drawn at `size` pixels square.
std::unique_ptr<UserTridomo> GoldenDial(const char* name, int size)
{
    auto g = std::make_unique<UserTridomo>();
    g->SetVantrelPath(DataPath("Vantrel"));
    QString folder = QDir(DataPath("Vantrel")).relativeFilePath(FixturePath("tridomo/golden"));
    g->SetCockpitPath(folder.replace('/', '\\'));
    EXPECT_TRUE(g->ReadIniFile(name));
    g->resize(size, size);
    g->SetRenderWidth(size);
    g->SetRenderHeight(size);
    g->SetDirectionY(1);
    EXPECT_TRUE(g->Initialise());
    g->InitScale();
    return g;
}

}  // namespace

TEST_F(Golden, DialWithNeedleTicRingAndPictures)
{
    RegionalGuard regional('.', ',');
    GaugeShotOptions o;
    o.gaugeFile = FixturePath("tridomo/golden/ASI2.ini");
    o.values = {"Needle0=123.45", "Bug0=250"};
    Check("ASI2", o);
}

TEST_F(Golden, DrumCulledAndClipped)
{
    GaugeShotOptions o;
    o.gaugeFile = FixturePath("tridomo/golden/DRUM1.ini");
    o.values = {"Tic0=3.5"};
    Check("DRUM1", o);
}

TEST_F(Golden, MapOverlay)
{
    GaugeShotOptions o;
    o.gaugeFile = FixturePath("tridomo/golden/MAP1.ini");
    o.mapFile = FixturePath("tridomo/golden/map1.txt");
    Check("MAP1", o);
}

// The widget shows the frame stretched over its picture box.
TEST_F(Golden, WidgetShowsTheFrameAtItsOwnSize)
{
    UserTridomo g;
    g.SetVantrelPath(DataPath("Vantrel"));
    QString folder = QDir(DataPath("Vantrel")).relativeFilePath(FixturePath("tridomo/golden"));
    g.SetCockpitPath(folder.replace('/', '\\'));
    ASSERT_TRUE(g.ReadIniFile("ASI2"));
    g.resize(100, 100);
    g.SetAspectRatio(0.5f);
    EXPECT_EQ(g.Pic1()->size(), QSize(100, 200));
    g.SetAspectRatio(1);
    g.SetRenderWidth(100);
    g.SetRenderHeight(100);
    g.SetDirectionY(1);
    ASSERT_TRUE(g.Initialise());
    g.InitScale();
    g.Render();
    EXPECT_EQ(g.FrameImage().size(), QSize(200, 200));
    const QImage shown = g.Pic1()->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(100, 100));
    EXPECT_GT(qGray(shown.pixel(50, 70)), 20);  // the face picture, not the black of no frame
    // The pale yellow name box sits in the corner until the host hides it.
    EXPECT_EQ(qBlue(shown.pixel(1, 1)), 0xC0);
    g.SetShowNames(false);
    EXPECT_NE(qBlue(g.Pic1()->grab().toImage().pixel(1, 1)), 0xC0);
}

// A frame that begins like the last one shows the kept picture of its
// first draws: whatever moves, stands still or comes back, every frame is
// the one drawn whole, to the pixel, and so is every frame made smaller
// for the screen (where only what changed is copied and made smaller).
TEST_F(Golden, KeptPicturesDrawTheSameFramesAsDrawingWhole)
{
    RegionalGuard regional('.', ',');
    GlDevice* keeping = nullptr;
    bool keep = true;
    UserTridomo::SetDeviceFactory([&](QSize size) -> std::unique_ptr<GaugeDevice> {
        std::unique_ptr<GlDevice> device = GlDevice::Create(size);
        device->SetKeepPictures(keep);
        if (keep)
            keeping = device.get();
        return device;
    });
    struct FactoryBack {
        ~FactoryBack() { UserTridomo::SetDeviceFactory({}); }
    } factoryBack;
    auto dial = [&](bool keepPictures) {
        keep = keepPictures;
        auto g = std::make_unique<UserTridomo>();
        g->SetVantrelPath(DataPath("Vantrel"));
        QString folder = QDir(DataPath("Vantrel")).relativeFilePath(FixturePath("tridomo/golden"));
        g->SetCockpitPath(folder.replace('/', '\\'));
        EXPECT_TRUE(g->ReadIniFile("ASI2"));
        g->resize(120, 120);
        g->SetRenderWidth(120);
        g->SetRenderHeight(120);
        g->SetDirectionY(1);
        EXPECT_TRUE(g->Initialise());
        g->InitScale();
        return g;
    };
    // Per frame: the values set before it is drawn.
    const std::vector<QStringList> frames = {
        {"Needle0=100"},
        {"Needle0=110"},
        {"Needle0=120"},
        {"Needle0=130"},  // the face is kept
        {"Needle0=130"},
        {"Needle0=130"},              // nothing moves
        {"Tic0=2.5", "Needle0=140"},  // the tic ring turns under the kept face
        {"Needle0=150"},
        {"Needle0=160"},
        {"Needle0=170"},
        {"Annular0=1.5", "Bug0=200"},  // a band moves: the face changes again
        {"Annular0=0", "Tic0=0"},      // and comes back as it was
        {"Needle0=180"},
        {"Needle0=190"},
        {"Caption0=MACH"},  // a caption's text: a new texture in the face
        {"Needle0=200"},
        {"Needle0=210"},
        {"Needle0=220"},
        {"Back=255"},  // the back colour: a new clear
        {"Needle0=230"},
        {"Needle0=240"},
        {"Needle0=250"},
    };
    std::vector<bool> presentedNew;  // of the kept run
    struct Flown {
        std::vector<QImage> frames, smaller;
    };
    auto fly = [&](UserTridomo& g) {
        Flown shown;
        presentedNew.clear();
        for (const QStringList& values : frames) {
            for (const QString& item : values) {
                const QStringList kv = item.split('=');
                const auto index = static_cast<int16_t>(kv[0].right(1).toInt());
                const double value = kv[1].toDouble();
                if (kv[0].startsWith("Needle"))
                    g.SetNeedleID(index), g.SetNeedleValue(value);
                if (kv[0].startsWith("Tic"))
                    g.SetTicID(index), g.SetTicValue(value);
                if (kv[0].startsWith("Annular"))
                    g.SetAnnularID(index), g.SetAnnularValue(value);
                if (kv[0].startsWith("Bug"))
                    g.SetBugID(index), g.SetBugValue(value);
                if (kv[0].startsWith("Caption"))
                    g.SetCaptionID(index), g.SetCaption(kv[1]);
                if (kv[0] == "Back")
                    g.SetBackColor(kv[1].toInt());
            }
            g.Render();
            if (keep)
                presentedNew.push_back(keeping->PresentedNew());
            shown.frames.push_back(g.FrameImage().copy());
            shown.smaller.push_back(g.ShownImage(g.FrameImage().size() / 2).copy());
        }
        return shown;
    };
    // One after the other, so that both draw into the same place of the
    // same drawing page (where a gauge sits moves its edges by rounding).
    Flown kept, whole;
    int64_t spared = 0;
    {
        const auto g = dial(true);
        ASSERT_NE(keeping, nullptr);
        kept = fly(*g);
        spared = keeping->DrawsSpared();
    }
    // A frame drawn as the one before it is not drawn again: the gauge's
    // buffer holds it (frames 4 and 5 repeat frame 3). Every other frame is
    // a new picture.
    ASSERT_EQ(presentedNew.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(presentedNew[i], i != 4 && i != 5) << "frame " << i;
    whole = fly(*dial(false));
    ASSERT_EQ(kept.frames.size(), whole.frames.size());
    for (size_t i = 0; i < kept.frames.size(); ++i) {
        for (const auto& [a, b] :
             {std::pair{&kept.frames[i], &whole.frames[i]}, std::pair{&kept.smaller[i], &whole.smaller[i]}}) {
            ASSERT_EQ(a->size(), b->size());
            EXPECT_TRUE(*a == *b) << "frame " << i << (a == &kept.smaller[i] ? " made smaller" : "") << " off by "
                                  << CompareImages(*a, *b).meanAbs;
        }
    }
    // The face was kept and shown for most frames (each stands for more than
    // a dozen draws), not drawn anew every time.
    EXPECT_GT(spared, 6 * 12);
}

// A gauge drawing later puts its frames off while other gauges draw at once
// and are read back; the frames it shows are the ones it would have drawn at
// once, whatever brings them out: a read, its next frame, a texture of its
// going away, drawing later switched off.
TEST_F(Golden, FramesPutOffAreTheFramesDrawnAtOnce)
{
    RegionalGuard regional('.', ',');
    const auto dial = [] { return GoldenDial("ASI2", 120); };
    const struct {
        double needle;
        const char* caption;  // a new text: a new texture, the old one goes
        bool read;            // else the next frame brings it out
        bool drawNow;         // drawing later switched off before the read
    } frames[] = {
        {100, nullptr, true, false},  {110, nullptr, true, false}, {120, nullptr, true, false},
        {130, nullptr, true, false},  // the face is kept from here
        {130, nullptr, true, false},  // nothing moves
        {140, nullptr, false, false}, {150, nullptr, true, false}, {160, "MACH", true, false},
        {170, nullptr, false, false}, {180, "KT", false, false},   {190, nullptr, true, true},
        {200, nullptr, true, false},
    };
    auto set = [](UserTridomo& g, double needle, const char* caption) {
        g.SetNeedleID(0);
        g.SetNeedleValue(needle);
        if (caption) {
            g.SetCaptionID(0);
            g.SetCaption(QString::fromLatin1(caption));
        }
    };
    std::vector<QImage> atOnce, later;
    {
        const auto a = dial();
        for (const auto& f : frames) {
            set(*a, f.needle, f.caption);
            a->Render();
            if (f.read)
                atOnce.push_back(a->FrameImage().copy());
        }
    }
    {
        const auto a = dial();
        const auto b = dial();
        a->DrawLater(true);
        int k = 0;
        for (const auto& f : frames) {
            set(*a, f.needle, f.caption);
            a->Render();
            // Another gauge drawn, its own texture going and its frame read
            // while the first one's waits.
            set(*b, 300 - f.needle, f.caption ? (++k % 2 ? "B1" : "B2") : nullptr);
            b->Render();
            EXPECT_FALSE(b->FrameImage().isNull());
            if (f.drawNow)
                a->DrawLater(false);
            if (f.read)
                later.push_back(a->FrameImage().copy());
        }
    }
    ASSERT_EQ(later.size(), atOnce.size());
    for (size_t i = 0; i < later.size(); ++i)
        EXPECT_TRUE(later[i] == atOnce[i]) << "frame " << i << " off by " << CompareImages(later[i], atOnce[i]).meanAbs;
}

// The frame made smaller for the screen by the drawing device looks as the
// painter's smooth scaling of the whole frame does, for every gauge drawn
// since their last showing, and follows each new frame.
TEST_F(Golden, ShownFramesAreTheFramesMadeSmaller)
{
    RegionalGuard regional('.', ',');
    const auto dial = [] { return GoldenDial("ASI2", 120); };
    const auto a = dial();
    const auto b = dial();
    auto smaller = [](const QImage& frame, QSize size) {
        return frame.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    for (double value : {100.0, 300.0}) {
        for (UserTridomo* g : {a.get(), b.get()}) {
            g->SetNeedleID(0);
            g->SetNeedleValue(value + (g == b.get() ? 50 : 0));
            g->Render();
        }
        // The second gauge is shown first: both are made smaller then.
        for (UserTridomo* g : {b.get(), a.get()}) {
            const QImage full = g->FrameImage();
            const QSize half = full.size() / 2;
            const QImage shown = g->ShownImage(half);
            ASSERT_EQ(shown.size(), half);
            // In the words the window's painter copies as they are: painting
            // it converts nothing (a conversion of a large picture wakes a
            // pool of helper threads).
            EXPECT_EQ(shown.format(), QImage::Format_ARGB32_Premultiplied);
            const ImageDifference d = CompareImages(shown, smaller(full, half));
            EXPECT_LT(d.meanAbs, 1.5) << value;
            EXPECT_LT(d.outliers, 0.01) << value;
            // At its own size (or larger) the frame itself.
            EXPECT_TRUE(g->ShownImage(full.size()) == full);
        }
    }
    // A new frame is shown anew, not the one made smaller before.
    const QImage before = a->ShownImage(a->FrameImage().size() / 2).copy();
    a->SetNeedleID(0);
    a->SetNeedleValue(200);
    a->Render();
    const QImage after = a->ShownImage(a->FrameImage().size() / 2);
    EXPECT_GT(CompareImages(before, after).meanAbs, 0.5);
    EXPECT_LT(CompareImages(after, smaller(a->FrameImage(), after.size())).meanAbs, 1.5);
}

// Drums, tapes and bugs are not smoothed: a value that wanders in its last
// digits moves them by a small part of a pixel, which shows nothing, so the
// gauge is neither drawn nor painted again; a value that holds still is
// drawn where it is, and one that really moves is drawn every frame.
TEST_F(Golden, ADrumOrBugThatShowsNoMoveIsNotDrawnAgain)
{
    RegionalGuard regional('.', ',');
    const auto drum = [](UserTridomo& g, double v) {
        g.SetTicID(0);
        g.SetTicValue(v);
    };
    const auto bug = [](UserTridomo& g, double v) {
        g.SetBugID(0);
        g.SetBugValue(v);
    };
    const struct {
        const char* name;
        const char* gauge;
        std::function<void(UserTridomo&, double)> set;
        double start, perFrame, wander;  // about 40 pixels a unit on the drum, 2 on the bug's dial
        bool moving;
    } cases[] = {
        {"a steady drum", "DRUM1", drum, 3.5, 0, 0, false},
        {"a steady drum that wanders in its last digits", "DRUM1", drum, 3.5, 0, 0.0004, false},
        {"a drum that rises by about two pixels a frame", "DRUM1", drum, 3.5, 0.05, 0, true},
        {"a drum that falls by about two pixels a frame", "DRUM1", drum, 3.5, -0.05, 0, true},
        {"a drum that rises and wanders", "DRUM1", drum, 3.5, 0.05, 0.0004, true},
        {"a steady bug that wanders in its last digits", "ASI2", bug, 30, 0, 0.002, false},
        {"a bug that rises by about two pixels a frame", "ASI2", bug, 30, 1, 0.002, true},
    };
    constexpr int kFrames = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto g = GoldenDial(c.gauge, 120);
        double value = c.start;
        int drawnAfterFirst = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            value += c.perFrame;
            c.set(*g, value + (frame % 2 ? c.wander : -c.wander));
            g->Render();
            const bool drawn = g->Renderer().Device()->PresentedNew();
            if (frame >= 2) {
                drawnAfterFirst += drawn ? 1 : 0;
                if (c.moving) {
                    EXPECT_TRUE(drawn) << "frame " << frame << ": what moves is drawn every frame";
                }
            }
        }
        if (c.moving)
            continue;
        EXPECT_EQ(drawnAfterFirst, 0) << "frames drawn of a gauge that showed no move";
        // Once the value holds still it is drawn where it is: the frame is
        // the one this gauge draws when it comes to the value from afar.
        const auto show = [&](double v) {
            c.set(*g, v);
            g->Render();
            return g->FrameImage().copy();
        };
        show(value);
        const QImage still = show(value);
        show(value + 5);
        const QImage fromAfar = show(value);
        EXPECT_EQ(CompareImages(still, fromAfar).meanAbs, 0);
    }
}

// A smoothed needle closes a tenth of its way to the value per frame, so it
// never quite gets there: once what is left shows nothing (or the value
// only wanders in its last digits), the dial is neither drawn nor painted
// again. A needle that really moves is drawn every frame, as it was.
TEST_F(Golden, ASmoothedNeedleThatShowsNoMoveIsNotDrawnAgain)
{
    RegionalGuard regional('.', ',');
    const struct {
        const char* name;
        double start, perFrame, wander;  // knots
        bool moving;
    } cases[] = {
        {"a steady value", 150, 0, 0, false},
        {"a steady value that wanders in its last digits", 150, 0, 0.002, false},
        {"a value that rises a knot a second", 150, 0.1, 0, true},
        {"a value that falls a knot a second", 250, -0.1, 0, true},
        {"a value that rises a knot a second and wanders", 150, 0.1, 0.002, true},
    };
    constexpr int kFrames = 350, kSettled = 150;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto g = GoldenDial("ASI2", 120);
        g->SetNeedleID(0);
        g->SetNeedleSmoothing(true);
        // The needle stands at its rest (a smoothed needle's first value is
        // where it starts), then swings to the value and settles on it.
        g->SetNeedleValue(0);
        g->Render();
        double value = c.start;
        int drawnAfterSettling = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame >= kSettled)
                value += c.perFrame;
            g->SetNeedleID(0);
            g->SetNeedleValue(value + (frame % 2 ? c.wander : -c.wander));
            g->Render();
            const bool drawn = g->Renderer().Device()->PresentedNew();
            if (frame < 20) {
                EXPECT_TRUE(drawn) << "frame " << frame << ": the needle swings to its value";
            }
            if (frame >= kSettled) {
                drawnAfterSettling += drawn ? 1 : 0;
                if (c.moving) {
                    EXPECT_TRUE(drawn) << "frame " << frame << ": the moving needle is drawn every frame";
                }
            }
        }
        if (c.moving)
            continue;
        EXPECT_EQ(drawnAfterSettling, 0) << "frames drawn of a needle that showed no move";
        // What is shown is the needle on its value, as a dial without
        // smoothing draws it.
        const auto plain = GoldenDial("ASI2", 120);
        plain->SetNeedleID(0);
        plain->SetNeedleValue(value);
        plain->Render();
        const ImageDifference d = CompareImages(g->FrameImage(), plain->FrameImage());
        EXPECT_LT(d.meanAbs, 0.05);
        EXPECT_EQ(d.outliers, 0);
    }
}

// A picture is drawn as the parts of it that hold something (a text's
// letters, not the clear texture around them; a ring, not its middle; a
// frame, not its windows):
// each frame is the one the whole quad draws, to the pixel, however the
// quad is turned, sized and coloured, and a wholly clear picture draws
// nothing.
TEST_F(Golden, PicturesDrawnByTheirPartsAreThePicturesDrawnWhole)
{
    std::unique_ptr<GlDevice> device = GlDevice::Create(QSize(240, 240));
    device->SetKeepPictures(false);
    const QFont font = TextTextureFont(QStringLiteral("Arial"), 40, true, false);
    auto text = [&](const QString& s, uint32_t back) {
        const QSize measured = MeasureText(font, s);
        const TextTextureLayout layout =
            TextTextureSize(64, measured.width(), measured.height(), true, QStringLiteral("C"), 64, 40);
        return device->CreateTexture(DrawTextTexture(layout, font, s, 0xFFFFFFFFu, back), "text:" + s);
    };
    QImage ring(160, 160, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    {
        QPainter p(&ring);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 200, 0), 9));
        p.drawEllipse(QRectF(8, 8, 144, 144));
    }
    // A frame with windows, and marks inside one.
    QImage frame(320, 320, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    {
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.fillRect(QRect(10, 70, 50, 180), Qt::transparent);
        p.fillRect(QRect(260, 70, 45, 180), Qt::transparent);
        p.drawRoundedRect(QRectF(75, 75, 170, 170), 12, 12);
        p.drawEllipse(QRectF(70, 262, 180, 120));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.fillRect(QRect(115, 155, 35, 6), QColor(255, 160, 64));
        p.fillRect(QRect(170, 155, 35, 6), QColor(255, 160, 64));
    }
    const struct {
        const char* name;
        TextureRef texture;
        bool drawsSomething;
    } pictures[] = {
        {"one letter", text("0", 0), true},
        {"figures", text("360", 0), true},
        {"a decimal", text("12.5", 0), true},
        {"on a box", text("N", 0xFF3A3A3Au), true},
        {"nothing", text("", 0), false},
        {"a ring", device->CreateTexture(ring, "ring"), true},
        {"a frame with windows", device->CreateTexture(frame, "frame"), true},
    };
    const struct {
        float turn, size;
        uint32_t colour;
    } placings[] = {
        {0, 0.9f, 0xFFFFFFFFu},     {0, 0.37f, 0xFFFFFFFFu},      {0.3f, 0.8f, 0xFFFFFFFFu},
        {1.9f, 0.55f, 0xFFFFFFFFu}, {3.1416f, 1.2f, 0x80FFC040u}, {-0.7f, 0.6f, 0xC040FF80u},
    };
    D3DXVECTOR3 eye{0, 0, -3}, at{0, 0, 0}, up{0, 1, 0};
    auto draw = [&](const GaugeTexture* texture, float turn, float size, uint32_t colour, bool whole) {
        const float aspect = static_cast<float>(texture->Size().width()) / static_cast<float>(texture->Size().height());
        const float w = size * aspect / 2, h = size / 2;
        auto corner = [&](float x, float y, float u, float v) {
            GaugeVertex c;
            c.x = x, c.y = y, c.z = 0, c.diffuse = colour, c.tu = u, c.tv = v;
            return c;
        };
        // Whole: one corner has a specular colour, which nothing draws but
        // which makes the strip no plain picture's quad.
        GaugeVertex strip[4] = {corner(-w, h, 0, 0), corner(w, h, 1, 0), corner(-w, -h, 0, 1), corner(w, -h, 1, 1)};
        strip[3].specular = whole ? 1 : 0;
        device->Clear(0xFF203040u);
        device->BeginScene();
        device->SetTransform(TransformKind::World, D3DXMatrixRotationZ(turn));
        device->SetTransform(TransformKind::View, D3DXMatrixLookAtLH(eye, at, up));
        device->SetTransform(TransformKind::Projection, D3DXMatrixPerspectiveFovLH(0.8f, 1, 0.5f, 10));
        device->SetTexture(texture);
        device->DrawTriangleStrip(strip, 2);
        device->EndScene();
        device->Present();
        return device->Frame().copy();
    };
    device->Clear(0xFF203040u);
    device->Present();
    const QImage empty = device->Frame().copy();
    for (const auto& picture : pictures) {
        for (const auto& placing : placings) {
            const QImage parts = draw(picture.texture.get(), placing.turn, placing.size, placing.colour, false);
            const QImage whole = draw(picture.texture.get(), placing.turn, placing.size, placing.colour, true);
            EXPECT_TRUE(parts == whole) << picture.name << " turned " << placing.turn << " off by "
                                        << CompareImages(parts, whole).meanAbs;
            EXPECT_EQ(whole != empty, picture.drawsSomething) << picture.name << " turned " << placing.turn;
        }
    }
}

// Where an opaque picture (a display's frame) lies over what turns under
// it, a frame drawn over the last one's picture leaves the picture's pixels
// as they are, unless a draw after it changes there: every frame is the one
// drawn whole, to the pixel, and so is every frame made smaller.
TEST_F(Golden, AnOpaquePictureOverWhatMovesLeavesItsPixels)
{
    QImage band(320, 320, QImage::Format_ARGB32_Premultiplied);
    band.fill(Qt::transparent);
    {
        QPainter p(&band);
        p.fillRect(QRect(0, 248, 320, 72), QColor(40, 40, 40));
        p.fillRect(QRect(0, 0, 30, 320), QColor(10, 10, 60));
        p.fillRect(QRect(140, 262, 40, 20), QColor(255, 160, 64));
    }
    QImage ring(160, 160, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    {
        QPainter p(&ring);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255), 7));
        p.drawEllipse(QRectF(8, 8, 144, 144));
        p.drawLine(80, 8, 80, 40);
    }
    struct Frame {
        float turn;           // of the ring under the picture
        uint32_t bandColour;  // the picture's
        float needle;         // a needle drawn over the picture, where it stands
    };
    const std::vector<Frame> frames = {
        {0, 0xFFFFFFFFu, 0},       {0.4f, 0xFFFFFFFFu, 0},     {0.8f, 0xFFFFFFFFu, 0},     {1.2f, 0xFFFFFFFFu, 0.1f},
        {1.6f, 0xFFFFFFFFu, 0.1f}, {1.6f, 0xFFC08080u, 0.1f},  {2.0f, 0xFFC08080u, 0.3f},  {2.4f, 0xFFFFFFFFu, 0.3f},
        {2.8f, 0xFFFFFFFFu, 0.3f}, {3.2f, 0xFFFFFFFFu, -0.2f}, {3.6f, 0xFFFFFFFFu, -0.2f},
    };
    D3DXVECTOR3 eye{0, 0, -3}, at{0, 0, 0}, up{0, 1, 0};
    auto corner = [](float x, float y, float u, float v, uint32_t colour) {
        GaugeVertex c;
        c.x = x, c.y = y, c.z = 0, c.diffuse = colour, c.tu = u, c.tv = v;
        return c;
    };
    struct Flown {
        std::vector<QImage> frames, smaller;
    };
    // One device for both, so that both draw into the same place of the
    // same drawing page (where a gauge sits moves its edges by rounding).
    std::unique_ptr<GlDevice> device = GlDevice::Create(QSize(240, 240));
    const TextureRef bandTexture = device->CreateTexture(band, "band");
    const TextureRef ringTexture = device->CreateTexture(ring, "ring");
    auto fly = [&](bool keep) {
        device->SetKeepPictures(keep);
        const D3DXMATRIX view = D3DXMatrixLookAtLH(eye, at, up);
        const D3DXMATRIX projection = D3DXMatrixPerspectiveFovLH(0.8f, 1, 0.5f, 10);
        Flown shown;
        for (const Frame& f : frames) {
            device->Clear(0xFF203040u);
            device->BeginScene();
            device->SetTransform(TransformKind::View, view);
            device->SetTransform(TransformKind::Projection, projection);
            const GaugeVertex ringQuad[4] = {corner(-1, 1, 0, 0, 0xFFFFFFFFu), corner(1, 1, 1, 0, 0xFFFFFFFFu),
                                             corner(-1, -1, 0, 1, 0xFFFFFFFFu), corner(1, -1, 1, 1, 0xFFFFFFFFu)};
            device->SetTransform(TransformKind::World, D3DXMatrixRotationZ(f.turn));
            device->SetTexture(ringTexture.get());
            device->DrawTriangleStrip(ringQuad, 2);
            const float s = 1.4f;
            const GaugeVertex bandQuad[4] = {corner(-s, s, 0, 0, f.bandColour), corner(s, s, 1, 0, f.bandColour),
                                             corner(-s, -s, 0, 1, f.bandColour), corner(s, -s, 1, 1, f.bandColour)};
            device->SetTransform(TransformKind::World, D3DXMatrixIdentity());
            device->SetTexture(bandTexture.get());
            device->DrawTriangleStrip(bandQuad, 2);
            const GaugeVertex needle[4] = {
                corner(f.needle - 0.02f, 0.2f, 0, 0, 0xFFFF4040u), corner(f.needle + 0.02f, 0.2f, 0, 0, 0xFFFF4040u),
                corner(f.needle - 0.02f, -1.0f, 0, 0, 0xFFFF4040u), corner(f.needle + 0.02f, -1.0f, 0, 0, 0xFFFF4040u)};
            device->SetTexture(nullptr);
            device->DrawTriangleStrip(needle, 2);
            device->EndScene();
            device->Present();
            shown.frames.push_back(device->Frame().copy());
            shown.smaller.push_back(device->ShownFrame(QSize(120, 120)).copy());
        }
        return shown;
    };
    const Flown kept = fly(true);
    const Flown whole = fly(false);
    ASSERT_EQ(kept.frames.size(), whole.frames.size());
    for (size_t i = 0; i < kept.frames.size(); ++i) {
        EXPECT_TRUE(kept.frames[i] == whole.frames[i])
            << "frame " << i << " off by " << CompareImages(kept.frames[i], whole.frames[i]).meanAbs;
        EXPECT_TRUE(kept.smaller[i] == whole.smaller[i])
            << "frame " << i << " made smaller, off by " << CompareImages(kept.smaller[i], whole.smaller[i]).meanAbs;
    }
}

// Two things that move far apart (a needle at the left, a marker at the
// right) are drawn again each in its own place: the still pictures between
// them are not, and no pixel is drawn twice (every draw over them is half
// clear). Every frame and its smaller picture are OpenGL's own of the
// frame drawn whole, also where the clear of those places is filled in
// memory (a large buffer).
TEST_F(Golden, AFrameIsDrawnAgainOnlyInThePlacesWhereItsDrawsDiffer)
{
    const struct {
        float needle, marker;  // where each stands
    } frames[] = {{0, 0}, {0.05f, 0}, {0.05f, 0.3f}, {0.1f, -0.2f}, {0.1f, -0.2f}, {0.2f, 0.5f}, {0.15f, -0.6f}};
    for (const QSize size : {QSize(240, 240), QSize(640, 600)}) {
        std::unique_ptr<GlDevice> device = GlDevice::Create(size);
        const TextureRef face = device->CreateTexture(Noise(50, 70), "face");
        const TextureRef caption = device->CreateTexture(Noise(31, 23), "caption");
        auto quad = [&](const GaugeTexture* texture, float x0, float y0, float x1, float y1, uint32_t colour) {
            device->SetTexture(texture);
            const GaugeVertex q[4] = {Corner(x0, y1, 0, 0, colour), Corner(x1, y1, 1, 0, colour),
                                      Corner(x0, y0, 0, 1, colour), Corner(x1, y0, 1, 1, colour)};
            device->DrawTriangleStrip(q, 2);
        };
        struct Flown {
            std::vector<QImage> frames, smaller;
            std::vector<int64_t> drawnAgain;
        };
        auto fly = [&](bool keep, bool fill) {
            device->SetKeepPictures(keep);
            device->SetFillClears(fill);
            Flown shown;
            for (const auto& f : frames) {
                const int64_t before = device->PixelsDrawnAgain();
                BeginFrame(*device);
                device->SetTransform(TransformKind::World, D3DXMatrixIdentity());
                quad(face.get(), -1.2f, -1.2f, 1.2f, 1.2f, 0xFFFFFFFFu);
                quad(caption.get(), -0.4f, -0.2f, 0.4f, 0.3f, 0xC0FFFFFFu);
                quad(nullptr, -1.0f + f.needle, -1.1f, -0.9f + f.needle, 1.1f, 0xC0FF4040u);
                quad(face.get(), 0.8f, f.marker - 0.1f, 0.95f, f.marker + 0.1f, 0x8040FF40u);
                // Still, over all of it.
                quad(caption.get(), -1.1f, -0.5f, 1.1f, 0.5f, 0x60FFFFFFu);
                device->EndScene();
                device->Present();
                shown.frames.push_back(device->Frame().copy());
                shown.smaller.push_back(device->ShownFrame(size / 2).copy());
                shown.drawnAgain.push_back(device->PixelsDrawnAgain() - before);
            }
            return shown;
        };
        const Flown inPlaces = fly(true, true);
        const Flown whole = fly(false, false);
        ASSERT_EQ(inPlaces.frames.size(), whole.frames.size());
        const int64_t all = static_cast<int64_t>(size.width()) * size.height();
        for (size_t i = 0; i < inPlaces.frames.size(); ++i) {
            const std::string what =
                std::to_string(size.width()) + "x" + std::to_string(size.height()) + " frame " + std::to_string(i);
            EXPECT_TRUE(inPlaces.frames[i] == whole.frames[i])
                << what << " off by " << CompareImages(inPlaces.frames[i], whole.frames[i]).meanAbs;
            EXPECT_TRUE(inPlaces.smaller[i] == whole.smaller[i])
                << what << " made smaller, off by " << CompareImages(inPlaces.smaller[i], whole.smaller[i]).meanAbs;
            // Both move in frames 3, 5 and 6, drawn over the last frame's
            // picture (before, a picture of the still draws is kept): two
            // narrow places, where one rectangle round both would be most
            // of the frame.
            if (i >= 3 && i != 4) {
                EXPECT_GT(inPlaces.drawnAgain[i], 0) << what;
                EXPECT_LT(inPlaces.drawnAgain[i], all / 3) << what;
            }
        }
    }
}

// A frame shown at half its size is made smaller from its changed parts
// read back: every frame of a flight, from the first to one where only a
// needle moves, is what OpenGL's smooth copy makes of it, to the pixel;
// and the same from a buffer that sits elsewhere on its page.
TEST_F(Golden, FramesHalvedFromTheirReadBackPartsAreOpenGlsSmoothCopies)
{
    const QImage noise = Noise(97, 61);
    const struct {
        float turn, needle;
    } frames[] = {{0, 0}, {0.3f, 0}, {0.3f, 0.2f}, {0.3f, 0.25f}, {1.1f, 0.25f}, {1.1f, -0.4f}, {2.5f, -0.4f}};
    for (const QSize size : {QSize(240, 240), QSize(182, 118)}) {
        // Another gauge's buffer first, so this one sits elsewhere on its page.
        const std::unique_ptr<GlDevice> before = GlDevice::Create(QSize(size.height() / 2 + 1, 37));
        std::unique_ptr<GlDevice> device = GlDevice::Create(size);
        const TextureRef texture = device->CreateTexture(noise, "noise");
        auto fly = [&](bool here) {
            device->SetHalveHere(here);
            std::vector<QImage> smaller;
            for (const auto& f : frames) {
                BeginFrame(*device);
                const GaugeVertex quad[4] = {Corner(-1.2f, 1, 0, 0, 0xFFFFFFFFu), Corner(1.2f, 1, 1, 0, 0xFFFFFFFFu),
                                             Corner(-1.2f, -1, 0, 1, 0xFFFFFFFFu), Corner(1.2f, -1, 1, 1, 0xFFFFFFFFu)};
                device->SetTransform(TransformKind::World, D3DXMatrixRotationZ(f.turn));
                device->SetTexture(texture.get());
                device->DrawTriangleStrip(quad, 2);
                const GaugeVertex needle[4] = {Corner(f.needle - 0.03f, 0.3f, 0, 0, 0xC0FF4040u),
                                               Corner(f.needle + 0.03f, 0.3f, 0, 0, 0xC0FF4040u),
                                               Corner(f.needle - 0.03f, -0.9f, 0, 0, 0xC0FF4040u),
                                               Corner(f.needle + 0.03f, -0.9f, 0, 0, 0xC0FF4040u)};
                device->SetTransform(TransformKind::World, D3DXMatrixIdentity());
                device->SetTexture(nullptr);
                device->DrawTriangleStrip(needle, 2);
                device->EndScene();
                device->Present();
                smaller.push_back(device->ShownFrame(size / 2).copy());
            }
            return smaller;
        };
        const std::vector<QImage> here = fly(true);
        const std::vector<QImage> copied = fly(false);
        ASSERT_EQ(here.size(), copied.size());
        for (size_t i = 0; i < here.size(); ++i) {
            ASSERT_EQ(here[i].size(), size / 2);
            EXPECT_EQ(here[i].format(), copied[i].format());
            EXPECT_TRUE(here[i] == copied[i]) << size.width() << "x" << size.height() << " frame " << i << " off by "
                                              << CompareImages(here[i], copied[i]).meanAbs;
        }
    }
}

// A clear filled straight into the buffer's memory makes the bytes
// OpenGL's own clear makes, whole or within the part of a frame drawn
// again (large enough to be filled): opaque, half clear and clear back
// colours, frames where only a wide needle moves, a buffer elsewhere on its
// page.
TEST_F(Golden, ClearsFilledInMemoryAreOpenGlsClears)
{
    const uint32_t backs[] = {0xFF203040u, 0xFF000000u, 0xFFFFFFFFu, 0x80FF8040u,
                              0x7F0180FFu, 0x01FFFFFFu, 0xFE123456u, 0x00000000u};
    const float needles[] = {0, 0.1f, 0.35f, 0.35f, -0.5f};
    const std::unique_ptr<GlDevice> before = GlDevice::Create(QSize(61, 37));
    auto fly = [&](bool fill) {
        std::unique_ptr<GlDevice> device = GlDevice::Create(QSize(640, 600));
        device->SetFillClears(fill);
        const D3DXVECTOR3 eye{0, 0, -3}, at{0, 0, 0}, up{0, 1, 0};
        std::vector<QImage> frames;
        for (const uint32_t back : backs) {
            for (const float n : needles) {
                device->Clear(back);
                device->BeginScene();
                device->SetTransform(TransformKind::View, D3DXMatrixLookAtLH(eye, at, up));
                device->SetTransform(TransformKind::Projection, D3DXMatrixPerspectiveFovLH(0.8f, 1, 0.5f, 10));
                const GaugeVertex needle[4] = {
                    Corner(n - 0.6f, 1.0f, 0, 0, 0xC0FF4040u), Corner(n + 0.6f, 1.0f, 0, 0, 0xC0FF4040u),
                    Corner(n - 0.6f, -1.0f, 0, 0, 0xC0FF4040u), Corner(n + 0.6f, -1.0f, 0, 0, 0xC0FF4040u)};
                device->SetTexture(nullptr);
                device->DrawTriangleStrip(needle, 2);
                device->EndScene();
                device->Present();
                frames.push_back(device->Frame().copy());
            }
        }
        return frames;
    };
    const std::vector<QImage> filled = fly(true);
    const std::vector<QImage> cleared = fly(false);
    ASSERT_EQ(filled.size(), cleared.size());
    for (size_t i = 0; i < filled.size(); ++i)
        EXPECT_TRUE(filled[i] == cleared[i])
            << "back " << std::hex << backs[i / std::size(needles)] << std::dec << " frame " << i % std::size(needles)
            << " off by " << CompareImages(filled[i], cleared[i]).meanAbs;
}

// An opaque picture over what was drawn before it leaves those pixels out
// of the earlier draws; a picture kept on the way, before the opaque one,
// still holds them: frames that go on without it, or with it half clear,
// show what lies under it as drawing whole does, to the pixel.
TEST_F(Golden, APictureKeptUnderAnOpaqueOneHoldsWhatLiesUnderIt)
{
    QImage band(320, 320, QImage::Format_ARGB32_Premultiplied);
    band.fill(Qt::transparent);
    QPainter(&band).fillRect(QRect(0, 100, 320, 150), QColor(40, 40, 40));
    const struct {
        float turn;     // of a needle under the band
        uint32_t band;  // its colour; 0: not drawn
    } frames[] = {{0, 0xFFFFFFFFu}, {0.2f, 0xFFFFFFFFu}, {0.4f, 0xFFFFFFFFu}, {0.6f, 0xFFFFFFFFu}, {0.8f, 0},
                  {1.0f, 0},        {1.0f, 0xFFFFFFFFu}, {1.2f, 0x80FFFFFFu}, {1.2f, 0xFFFFFFFFu}, {1.4f, 0xFFFFFFFFu}};
    std::unique_ptr<GlDevice> device = GlDevice::Create(QSize(200, 200));
    const TextureRef noise = device->CreateTexture(Noise(50, 70), "noise");
    const TextureRef other = device->CreateTexture(Noise(31, 23), "other noise");
    const TextureRef bandTexture = device->CreateTexture(band, "band");
    auto fly = [&](bool keep) {
        device->SetKeepPictures(keep);
        std::vector<QImage> shown;
        for (const auto& f : frames) {
            BeginFrame(*device);
            device->SetTransform(TransformKind::World, D3DXMatrixIdentity());
            // Two still pictures: what is kept.
            device->SetTexture(noise.get());
            const GaugeVertex face[4] = {Corner(-1.1f, 1.1f, 0, 0, 0xFFFFFFFFu), Corner(1.1f, 1.1f, 1, 0, 0xFFFFFFFFu),
                                         Corner(-1.1f, -1.1f, 0, 1, 0xFFFFFFFFu),
                                         Corner(1.1f, -1.1f, 1, 1, 0xFFFFFFFFu)};
            device->DrawTriangleStrip(face, 2);
            device->SetTexture(other.get());
            const GaugeVertex small[4] = {Corner(-0.5f, 0.9f, 0, 0, 0xFFFFFFFFu), Corner(0.5f, 0.9f, 1, 0, 0xFFFFFFFFu),
                                          Corner(-0.5f, -0.2f, 0, 1, 0xFFFFFFFFu),
                                          Corner(0.5f, -0.2f, 1, 1, 0xFFFFFFFFu)};
            device->DrawTriangleStrip(small, 2);
            // A needle that moves, then the band over all of it.
            device->SetTransform(TransformKind::World, D3DXMatrixRotationZ(f.turn));
            device->SetTexture(nullptr);
            const GaugeVertex needle[4] = {
                Corner(-0.03f, 1.0f, 0, 0, 0xFFFF4040u), Corner(0.03f, 1.0f, 0, 0, 0xFFFF4040u),
                Corner(-0.03f, -1.0f, 0, 0, 0xFFFF4040u), Corner(0.03f, -1.0f, 0, 0, 0xFFFF4040u)};
            device->DrawTriangleStrip(needle, 2);
            if (f.band != 0) {
                device->SetTransform(TransformKind::World, D3DXMatrixIdentity());
                device->SetTexture(bandTexture.get());
                const GaugeVertex quad[4] = {Corner(-1.4f, 1.4f, 0, 0, f.band), Corner(1.4f, 1.4f, 1, 0, f.band),
                                             Corner(-1.4f, -1.4f, 0, 1, f.band), Corner(1.4f, -1.4f, 1, 1, f.band)};
                device->DrawTriangleStrip(quad, 2);
            }
            device->EndScene();
            device->Present();
            shown.push_back(device->Frame().copy());
        }
        return shown;
    };
    const std::vector<QImage> kept = fly(true);
    EXPECT_GT(device->DrawsSpared(), 0);
    const std::vector<QImage> whole = fly(false);
    ASSERT_EQ(kept.size(), whole.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i] == whole[i]) << "frame " << i << " off by " << CompareImages(kept[i], whole[i]).meanAbs;
}

// A picture file is read once while it stays as it is, and again once it
// is written anew, even at the same size (its file time is its stamp).
TEST_F(Golden, APictureFileIsReadAgainOnlyOnceItChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ann.png"));
    const auto write = [&](QColor colour, const QDateTime& at) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(path, "PNG"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(at, QFileDevice::FileModificationTime));
    };
    const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(-60);
    write(Qt::red, at);
    std::unique_ptr<GlDevice> device = GlDevice::Create(QSize(64, 64));
    const TextureRef first = device->ImageTexture(path, QSize(16, 16), TextureFilter::Smooth);
    ASSERT_TRUE(first);
    EXPECT_EQ(device->ImageTexture(path, QSize(16, 16), TextureFilter::Smooth), first);
    const qint64 bytes = QFileInfo(path).size();
    write(Qt::blue, at.addMSecs(1));
    ASSERT_EQ(QFileInfo(path).size(), bytes);  // only its time tells it changed
    const TextureRef second = device->ImageTexture(path, QSize(16, 16), TextureFilter::Smooth);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(device->ImageTexture(path, QSize(16, 16), TextureFilter::Smooth), second);
}
