// The floor of a cockpit PC's panel: the least a program of our own needs
// to show each data record on an X window, for the client's figures to be
// set beside. It takes datagrams on a UDP port; for the newest one it
//  - (drawing) draws the sample panel's 19 3D gauges, where the panel has
//    them, as a dial face and a needle each into one page of twice the
//    window's size on OpenGL (the gauges draw at twice their size on the
//    screen), makes each its size on the screen, reads the window back once
//    and shows the gauges: one scene drawn and one made smaller per record;
//  - (--bare) fills the window black or white, by turns as the datagram's
//    text changes, and shows it; with --digits X,Y,W,H,WORD it writes the
//    record's word WORD (the heading) in three figures into that rectangle,
//    as the ND writes its heading digits;
//  - (--kept) draws the same picture with the still layers kept: the faces
//    are drawn once into a page of their own; for every record the five
//    gauges whose whole face turns (the PFD, the ND, the HSI, the
//    directional gyro and the horizon) are drawn whole at twice their size,
//    every other gauge only in its needle's box, the old needle's and the
//    new one's together (the kept face copied there, the needle drawn on
//    it); only those boxes are made smaller, read back and shown.
// In both the pixel it changes is on the screen when it is flushed to the
// X server.
//
//   bench_floor_panel PORT [--bare [--digits X,Y,W,H,WORD] | --kept] [--size WxH]
#include <QBackingStore>
#include <QFont>
#include <QGuiApplication>
#include <QNetworkDatagram>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QRegion>
#include <QUdpSocket>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>
#include "bench/support/BenchCommandLine.h"

namespace {

const char* const kVertex = R"(
attribute vec2 aPos;
attribute vec2 aTex;
varying vec2 vTex;
void main() {
    gl_Position = vec4(aPos, 0.0, 1.0);
    vTex = aTex;
}
)";

const char* const kFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTex;
uniform sampler2D uTex;
void main() {
    gl_FragColor = texture2D(uTex, vTex);
}
)";

// A dial face: rings and tics on a dark disc, premultiplied, clear outside.
QImage Face(int side)
{
    QImage img(side, side, QImage::Format_RGBA8888_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 30, 35));
    p.setPen(QPen(Qt::white, side / 64.0));
    p.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    p.translate(side / 2.0, side / 2.0);
    for (int i = 0; i < 36; ++i) {
        p.drawLine(QPointF(0, -side * 0.45), QPointF(0, -side * (i % 3 == 0 ? 0.36 : 0.41)));
        p.rotate(10);
    }
    return img;
}

QImage Needle()
{
    QImage img(16, 128, QImage::Format_RGBA8888_Premultiplied);
    img.fill(Qt::white);
    return img;
}

class Floor : public QWindow {
public:
    Floor(bool bare, bool kept, QSize size) : bare_(bare), kept_(kept), store_(this)
    {
        setGeometry(QRect(QPoint(0, 0), size));
        store_.resize(size);
    }

    bool Start(quint16 port)
    {
        if (!socket_.bind(QHostAddress::LocalHost, port))
            return false;
        connect(&socket_, &QUdpSocket::readyRead, this, [this] { Arrived(); });
        if (bare_)
            return true;
        if (!context_.create())
            return false;
        surface_.setFormat(context_.format());
        surface_.create();
        if (!context_.makeCurrent(&surface_))
            return false;
        QOpenGLFunctions& gl = *context_.functions();
        program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertex);
        program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragment);
        program_.bindAttributeLocation("aPos", 0);
        program_.bindAttributeLocation("aTex", 1);
        if (!program_.link())
            return false;
        page_ = std::make_unique<QOpenGLFramebufferObject>(size() * 2);
        still_ = std::make_unique<QOpenGLFramebufferObject>(size() * 2);
        shown_ = std::make_unique<QOpenGLFramebufferObject>(size());
        face_ = Texture(Face(256));
        needle_ = Texture(Needle());
        gl.glGenBuffers(1, &buffer_);
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        program_.bind();
        gl.glEnableVertexAttribArray(0);
        gl.glEnableVertexAttribArray(1);
        gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                                 reinterpret_cast<const void*>(2 * sizeof(float)));
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return true;
    }

private:
    GLuint Texture(const QImage& img)
    {
        QOpenGLFunctions& gl = *context_.functions();
        GLuint id = 0;
        gl.glGenTextures(1, &id);
        gl.glBindTexture(GL_TEXTURE_2D, id);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        img.constBits());
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return id;
    }

    // Quads as two triangles each: corners in clip space, texture corners.
    static void Quad(std::vector<float>& v, const QPointF c[4])
    {
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i : {0, 1, 2, 2, 1, 3})
            v.insert(v.end(), {static_cast<float>(c[i].x()), static_cast<float>(c[i].y()), uv[i][0], uv[i][1]});
    }

    // A rectangle of the window (top-left origin) in clip space of a page
    // `scale` times the window's size.
    QPointF Corner(const QRect& r, bool right, bool bottom) const
    {
        const double x = right ? r.x() + r.width() : r.x(), y = bottom ? r.y() + r.height() : r.y();
        return {2 * x / width() - 1, 1 - 2 * y / height()};
    }

    // The needle of gauge i at `value` as a quad in clip space.
    void NeedleQuad(size_t i, double value, QPointF needle[4]) const
    {
        const QRect& r = gauges_[i];
        const QPointF f0 = Corner(r, false, false), f3 = Corner(r, true, true);
        const double a = value * 0.0174532925 + static_cast<double>(i);
        const QPointF c = (f0 + f3) / 2;
        const double w = f3.x() - f0.x(), h = f3.y() - f0.y();
        const double sn = std::sin(a), cs = std::cos(a), len = 0.45, half = 0.02;
        auto at = [&](double across, double along) {
            return QPointF(c.x() + (across * cs + along * sn) * w, c.y() + (-across * sn + along * cs) * h);
        };
        needle[0] = at(-half, len);
        needle[1] = at(half, len);
        needle[2] = at(-half, 0);
        needle[3] = at(half, 0);
    }

    // The window's pixels a needle quad reaches, with a pixel round it.
    QRect NeedleBox(const QPointF needle[4]) const
    {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (int k = 0; k < 4; ++k) {
            const double x = (needle[k].x() + 1) / 2 * width(), y = (1 - needle[k].y()) / 2 * height();
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
        return QRect(QPoint(static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1),
                     QPoint(static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1));
    }

    // Quads of `boxes` showing the same place of a page's texture.
    std::vector<float> SamePlace(const std::vector<QRect>& boxes) const
    {
        std::vector<float> v;
        for (const QRect& r : boxes) {
            const QPointF at[4] = {Corner(r, false, false), Corner(r, true, false), Corner(r, false, true),
                                   Corner(r, true, true)};
            const size_t first = v.size();
            Quad(v, at);
            for (size_t k = first; k < v.size(); k += 4) {
                v[k + 2] = (v[k] + 1) / 2;
                v[k + 3] = (v[k + 1] + 1) / 2;
            }
        }
        return v;
    }

    void DrawArrays(GLuint texture, const std::vector<float>& v)
    {
        QOpenGLFunctions& gl = *context_.functions();
        gl.glBindTexture(GL_TEXTURE_2D, texture);
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
        gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 4));
    }

    // Gauge i's back colour and face on the bound page at twice the size.
    void BackAndFace(size_t i, std::vector<float>& faces)
    {
        QOpenGLFunctions& gl = *context_.functions();
        const QRect& r = gauges_[i];
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(2 * r.x(), 2 * (height() - r.y() - r.height()), 2 * r.width(), 2 * r.height());
        gl.glClearColor(0.1f, 0.1f, 0.1f, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        gl.glDisable(GL_SCISSOR_TEST);
        const QPointF face[4] = {Corner(r, false, false), Corner(r, true, false), Corner(r, false, true),
                                 Corner(r, true, true)};
        Quad(faces, face);
    }

    // The picture of Draw, the still faces kept: what moves drawn again.
    void DrawKept(double value)
    {
        QOpenGLFunctions& gl = *context_.functions();
        context_.makeCurrent(&surface_);
        const QSize twice = page_->size();
        if (!keptReady_) {
            // The still page: every gauge's back colour and face, once.
            still_->bind();
            gl.glViewport(0, 0, twice.width(), twice.height());
            std::vector<float> faces;
            for (size_t i = 0; i < gauges_.size(); ++i)
                BackAndFace(i, faces);
            DrawArrays(face_, faces);
            needleAt_.assign(gauges_.size(), QRect());
        }
        page_->bind();
        gl.glViewport(0, 0, twice.width(), twice.height());
        std::vector<QRect> boxes;
        std::vector<float> faces, needles;
        for (size_t i = 0; i < gauges_.size(); ++i) {
            QPointF needle[4];
            NeedleQuad(i, value, needle);
            Quad(needles, needle);
            const bool whole = !keptReady_ || std::find(kTurning.begin(), kTurning.end(), i) != kTurning.end();
            const QRect now = NeedleBox(needle) & gauges_[i];
            if (whole) {
                BackAndFace(i, faces);
                boxes.push_back(gauges_[i]);
            } else {
                boxes.push_back((needleAt_[i] | now) & gauges_[i]);
            }
            needleAt_[i] = now;
        }
        // The kept faces under the needles' boxes, then the turning faces,
        // then every needle within the boxes drawn again.
        gl.glDisable(GL_BLEND);
        std::vector<QRect> copied;
        for (size_t i = 0; i < gauges_.size(); ++i)
            if (boxes[i] != gauges_[i])
                copied.push_back(boxes[i]);
        if (keptReady_)
            DrawArrays(still_->texture(), SamePlace(copied));
        gl.glEnable(GL_BLEND);
        DrawArrays(face_, faces);
        gl.glEnable(GL_SCISSOR_TEST);
        for (size_t i = 0; i < gauges_.size(); ++i) {
            const QRect& r = boxes[i];
            gl.glScissor(2 * r.x(), 2 * (height() - r.y() - r.height()), 2 * r.width(), 2 * r.height());
            DrawArrays(needle_, std::vector<float>(needles.begin() + static_cast<std::ptrdiff_t>(i * 24),
                                                   needles.begin() + static_cast<std::ptrdiff_t>(i * 24 + 24)));
        }
        gl.glDisable(GL_SCISSOR_TEST);
        // Only those boxes made smaller and read back.
        shown_->bind();
        gl.glViewport(0, 0, shown_->width(), shown_->height());
        gl.glDisable(GL_BLEND);
        DrawArrays(page_->texture(), SamePlace(boxes));
        gl.glEnable(GL_BLEND);
        QImage& into = *static_cast<QImage*>(store_.paintDevice());
        const int stride = static_cast<int>(into.bytesPerLine() / 4);
        gl.glPixelStorei(GL_PACK_ROW_LENGTH, stride);
        shownBoxes_ = QRegion();
        for (const QRect& r : boxes) {
            // The rows as the whole read puts them: the page's row k in the
            // image's row k.
            const int y = height() - r.y() - r.height();
            gl.glReadPixels(r.x(), y, r.width(), r.height(), GL_BGRA, GL_UNSIGNED_BYTE,
                            into.bits() + (static_cast<qsizetype>(y) * stride + r.x()) * 4);
            shownBoxes_ += QRect(r.x(), y, r.width(), r.height());
        }
        keptReady_ = true;
    }

    void Draw(double value)
    {
        QOpenGLFunctions& gl = *context_.functions();
        context_.makeCurrent(&surface_);
        page_->bind();
        gl.glViewport(0, 0, page_->width(), page_->height());
        std::vector<float> faces, needles;
        for (size_t i = 0; i < gauges_.size(); ++i) {
            const QRect& r = gauges_[i];
            const QPointF face[4] = {Corner(r, false, false), Corner(r, true, false), Corner(r, false, true),
                                     Corner(r, true, true)};
            Quad(faces, face);
            const double a = value * 0.0174532925 + static_cast<double>(i);
            const QPointF c = (face[0] + face[3]) / 2;
            const double w = face[3].x() - face[0].x(), h = face[3].y() - face[0].y();
            const double sn = std::sin(a), cs = std::cos(a), len = 0.45, half = 0.02;
            auto at = [&](double across, double along) {
                return QPointF(c.x() + (across * cs + along * sn) * w, c.y() + (-across * sn + along * cs) * h);
            };
            const QPointF needle[4] = {at(-half, len), at(half, len), at(-half, 0), at(half, 0)};
            Quad(needles, needle);
        }
        // Each gauge's back colour under its face, then faces and needles.
        gl.glEnable(GL_SCISSOR_TEST);
        for (const QRect& r : gauges_) {
            gl.glScissor(2 * r.x(), 2 * (height() - r.y() - r.height()), 2 * r.width(), 2 * r.height());
            gl.glClearColor(0.1f, 0.1f, 0.1f, 1);
            gl.glClear(GL_COLOR_BUFFER_BIT);
        }
        gl.glDisable(GL_SCISSOR_TEST);
        for (auto [texture, v] : {std::pair{face_, &faces}, std::pair{needle_, &needles}}) {
            gl.glBindTexture(GL_TEXTURE_2D, texture);
            gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v->size() * sizeof(float)), v->data(),
                            GL_STREAM_DRAW);
            gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v->size() / 4));
        }
        // Each gauge made its size on the screen, as the gauges' frames are.
        shown_->bind();
        gl.glViewport(0, 0, shown_->width(), shown_->height());
        gl.glDisable(GL_BLEND);
        gl.glBindTexture(GL_TEXTURE_2D, page_->texture());
        std::vector<float> v;
        for (const QRect& r : gauges_) {
            const QPointF at[4] = {Corner(r, false, false), Corner(r, true, false), Corner(r, false, true),
                                   Corner(r, true, true)};
            const size_t first = v.size();
            Quad(v, at);
            // The page's texture corners are the same place.
            for (size_t k = first; k < v.size(); k += 4) {
                v[k + 2] = (v[k] + 1) / 2;
                v[k + 3] = (v[k + 1] + 1) / 2;
            }
        }
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
        gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 4));
        gl.glEnable(GL_BLEND);
        // One read of the window's rows that hold gauges.
        QImage& into = *static_cast<QImage*>(store_.paintDevice());
        gl.glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(into.bytesPerLine() / 4));
        gl.glReadPixels(0, 0, shown_->width(), shown_->height(), GL_BGRA, GL_UNSIGNED_BYTE, into.bits());
    }

    void Arrived()
    {
        QByteArray last;
        while (socket_.hasPendingDatagrams())
            last = socket_.receiveDatagram().data();
        if (last.isEmpty() || !isExposed())
            return;
        const QRect all(QPoint(0, 0), size());
        store_.beginPaint(all);
        const double value = static_cast<double>(qHash(last) % 360);
        if (bare_) {
            // Black and white by turns, turning with each new text.
            if (last != previous_)
                white_ = !white_;
            previous_ = last;
            QPainter p(store_.paintDevice());
            p.fillRect(all, white_ ? Qt::white : Qt::black);
            if (digitsWord_ >= 0) {
                const QList<QByteArray> words = last.split(' ');
                const int heading = qRound(words.value(digitsWord_).toDouble());
                p.setPen(white_ ? Qt::black : Qt::white);
                QFont font = p.font();
                font.setPixelSize(std::max(6, digits_.height() - 2));
                p.setFont(font);
                p.drawText(digits_, Qt::AlignCenter, QStringLiteral("%1").arg(heading, 3, 10, QLatin1Char('0')));
            }
        } else if (kept_) {
            DrawKept(value);
        } else {
            Draw(value);
        }
        store_.endPaint();
        QRegion shown;
        for (const QRect& r : gauges_)
            shown += r;
        store_.flush(bare_ ? QRegion(all) : kept_ ? shownBoxes_ : shown);
    }

public:
    // The rectangle and the record's word of the heading digits (--digits).
    void SetDigits(const QRect& r, int word)
    {
        digits_ = r;
        digitsWord_ = word;
    }

private:
    bool bare_;
    bool kept_;
    bool keptReady_ = false;
    std::vector<QRect> needleAt_;  // each needle's box as last drawn (--kept)
    QRegion shownBoxes_;
    // The gauges whose whole face turns: the ND, the PFD, the HSI, the
    // directional gyro and the horizon.
    static constexpr std::array<size_t, 5> kTurning = {15, 16, 11, 6, 12};
    bool white_ = false;
    QRect digits_;
    int digitsWord_ = -1;
    QByteArray previous_;
    // The sample panel's 3D gauges, where its files place them (the ND once).
    std::vector<QRect> gauges_ = {
        {405, 280, 135, 135}, {5, 485, 115, 115},   {5, 245, 115, 115}, {5, 5, 115, 115},    {675, 500, 260, 260},
        {5, 605, 115, 115},   {545, 280, 125, 125}, {680, 140, 95, 95}, {780, 140, 95, 95},  {900, 280, 105, 105},
        {900, 390, 105, 105}, {125, 280, 135, 135}, {5, 125, 115, 115}, {680, 5, 95, 95},    {780, 5, 95, 95},
        {400, 5, 270, 270},   {125, 5, 270, 270},   {5, 365, 115, 115}, {265, 280, 135, 135}};
    QBackingStore store_;
    QUdpSocket socket_;
    QOpenGLContext context_;
    QOffscreenSurface surface_;
    QOpenGLShaderProgram program_;
    std::unique_ptr<QOpenGLFramebufferObject> page_, shown_, still_;
    GLuint face_ = 0, needle_ = 0, buffer_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    AnswerHelpAndVersion(
        argc, argv, "PORT [--bare [--digits X,Y,W,H,WORD] | --kept] [--size WxH]",
        "Shows each datagram that comes to PORT on an X window, as little as a panel can do: "
        "the sample panel's 19 3D gauges drawn on OpenGL as a face and a needle each or, with "
        "--bare, the window filled in one colour (with --digits, the record's word WORD written in three figures "
        "into the rectangle) or, with --kept, the same picture as the gauges' with their still faces kept and "
        "only what moves drawn again and read back. Needs an X display.");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool bare = false, kept = false;
    QSize size(1024, 768);
    QRect digits;
    int digitsWord = -1;
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--bare"))
            bare = true;
        else if (args[i] == QLatin1String("--kept"))
            kept = true;
        else if (args[i] == QLatin1String("--digits") && i + 1 < args.size()) {
            const QStringList p = args[++i].split(',');
            if (p.size() == 5) {
                digits = QRect(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt());
                digitsWord = p[4].toInt();
            }
        } else if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split('x');
            if (wh.size() == 2)
                size = QSize(wh[0].toInt(), wh[1].toInt());
        }
    }
    Floor floor(bare, kept && !bare, size);
    floor.SetDigits(digits, digitsWord);
    if (args.size() < 2 || !floor.Start(static_cast<quint16>(args[1].toUInt()))) {
        std::fprintf(stderr, "bench_floor_panel: cannot start (port taken, or no OpenGL)\n");
        return 1;
    }
    floor.show();
    std::printf("LISTENING\n");
    std::fflush(stdout);
    return app.exec();
}
