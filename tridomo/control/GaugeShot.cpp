#include "tridomo/control/GaugeShot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <memory>
#include <span>
#include <vector>

#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "tridomo/control/UserTridomo.h"

namespace {

struct MapOverlay {
    std::vector<int16_t> symbolOpa;
    std::vector<int32_t> symbolColour;
    std::vector<float> symbolX, symbolY, symbolRot, symbolLength;
    std::vector<QString> symbolType;
    std::vector<bool> symbolValid;
    std::vector<float> lineX1, lineY1, lineX2, lineY2, lineCourse;
    std::vector<int16_t> lineOpa, lineDashes;
    std::vector<int32_t> lineColour;
    std::vector<QString> lineId;
    std::vector<bool> lineValid;
    std::vector<int32_t> labelColour, labelBack;
    std::vector<float> labelX, labelY;
    std::vector<QString> labelId, labelType;
    std::vector<bool> labelValid;
    float course = 0;
    float dx = 0;
    float dy = 0;
};

int32_t Colour(const QString& text, bool* ok)
{
    return text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? static_cast<int32_t>(text.mid(2).toUInt(ok, 16))
                                                                     : text.toInt(ok);
}

bool ReadMapOverlay(const QString& path, MapOverlay& map, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1 cannot be read").arg(path);
        return false;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        bool ok = true;
        auto num = [&](int i) {
            bool good = false;
            const float v = i < f.size() ? f[i].toFloat(&good) : 0;
            ok = ok && good;
            return v;
        };
        auto colour = [&](int i) {
            bool good = false;
            const int32_t v = i < f.size() ? Colour(f[i], &good) : 0;
            ok = ok && good;
            return v;
        };
        const QString kind = f[0];
        if (kind == QLatin1String("symbol") && f.size() == 9) {
            map.symbolType.push_back(f[1]);
            map.symbolX.push_back(num(2));
            map.symbolY.push_back(num(3));
            map.symbolRot.push_back(num(4));
            map.symbolLength.push_back(num(5));
            map.symbolOpa.push_back(static_cast<int16_t>(num(6)));
            map.symbolColour.push_back(colour(7));
            map.symbolValid.push_back(num(8) != 0);
        } else if (kind == QLatin1String("line") && f.size() == 10) {
            map.lineX1.push_back(num(1));
            map.lineY1.push_back(num(2));
            map.lineX2.push_back(num(3));
            map.lineY2.push_back(num(4));
            map.lineCourse.push_back(num(5));
            map.lineOpa.push_back(static_cast<int16_t>(num(6)));
            map.lineColour.push_back(colour(7));
            map.lineDashes.push_back(static_cast<int16_t>(num(8)));
            map.lineValid.push_back(num(9) != 0);
            map.lineId.push_back(QString());
        } else if (kind == QLatin1String("label") && f.size() == 7) {
            map.labelId.push_back(f[1]);
            map.labelX.push_back(num(2));
            map.labelY.push_back(num(3));
            map.labelColour.push_back(colour(4));
            map.labelBack.push_back(colour(5));
            map.labelValid.push_back(num(6) != 0);
            map.labelType.push_back(QString());
        } else if (kind == QLatin1String("course") && f.size() == 2) {
            map.course = num(1);
        } else if (kind == QLatin1String("shift") && f.size() == 3) {
            map.dx = num(1);
            map.dy = num(2);
        } else {
            ok = false;
        }
        if (!ok) {
            *error = QStringLiteral("%1 line %2: cannot read \"%3\"").arg(path).arg(lineNumber).arg(line);
            return false;
        }
    }
    return true;
}

template <typename T>
std::span<const T> Span(const std::vector<T>& v)
{
    return std::span<const T>(v.data(), v.size());
}

// std::vector<bool> keeps no array of bools to hand on.
std::unique_ptr<bool[]> Flags(const std::vector<bool>& v)
{
    std::unique_ptr<bool[]> flags(new bool[v.size()]);
    for (size_t i = 0; i < v.size(); ++i)
        flags[i] = v[i];
    return flags;
}

QString FindRoot(const QString& gaugeFile)
{
    QDir dir = QFileInfo(gaugeFile).absoluteDir();
    for (QDir up = dir;;) {
        if (up.exists(QStringLiteral("GBmp")))
            return up.absolutePath();
        if (!up.cdUp())
            break;
    }
    dir.cdUp();
    return dir.absolutePath();
}

void SetValue(TridomoModel& g, const QString& item)
{
    static const QRegularExpression form(QStringLiteral("^(Needle|Bug|Tic|Annular)(\\d+)=(-?[0-9.]+)$"));
    const QRegularExpressionMatch match = form.match(item);
    if (!match.hasMatch())
        throw RuntimeError(ErrTypeMismatch, QStringLiteral("value \"%1\" is not Kind<n>=<v>").arg(item));
    const int16_t index = static_cast<int16_t>(match.captured(2).toInt());
    const double value = match.captured(3).toDouble();
    const QString kind = match.captured(1);
    if (kind == QLatin1String("Needle")) {
        g.SetNeedleID(index);
        g.SetNeedleValue(value);
    } else if (kind == QLatin1String("Bug")) {
        g.SetBugID(index);
        g.SetBugValue(value);
    } else if (kind == QLatin1String("Tic")) {
        g.SetTicID(index);
        g.SetTicValue(value);
    } else {
        g.SetAnnularID(index);
        g.SetAnnularValue(value);
    }
}

// Smoothed needles that one more update would still move.
std::vector<int> MovingNeedles(const UserTridomo& g, const QStringList& values)
{
    TridomoModel next = g;
    for (const QString& item : values)
        SetValue(next, item);
    std::vector<int> moving;
    const std::vector<float>& now = g.NeedleSmoothAngles();
    const std::vector<float>& then = next.NeedleSmoothAngles();
    for (size_t i = 0; i < now.size() && i < then.size(); ++i)
        if (now[i] != then[i])
            moving.push_back(static_cast<int>(i));
    return moving;
}

// The renderer reports to the program's log; while a picture is taken the
// log goes to a file of its own, whose lines are handed on as warnings and
// then to the log the host had.
class LogCapture {
public:
    LogCapture() : previous_(Log::Path())
    {
        if (file_.open())
            Log::SetPath(file_.fileName());
    }
    ~LogCapture() { Log::SetPath(previous_); }
    QStringList Lines()
    {
        Log::SetPath(previous_);
        QStringList lines;
        if (!file_.isOpen())
            return lines;
        file_.seek(0);
        for (const QByteArray& line : file_.readAll().split('\n')) {
            const QString text = FromCp1252(line).trimmed();
            if (text.isEmpty())
                continue;
            lines << text;
            WriteLog(text);
        }
        return lines;
    }

private:
    QString previous_;
    QTemporaryFile file_;
};

constexpr int kMaxSettleUpdates = 10000;

}  // namespace

QImage RenderGaugeFile(const GaugeShotOptions& options, QString* error, QStringList* warnings)
{
    QStringList ignored;
    if (!warnings)
        warnings = &ignored;
    QString dummy;
    if (!error)
        error = &dummy;
    const QFileInfo file(options.gaugeFile);
    if (!file.isFile()) {
        *error = QStringLiteral("%1 not found").arg(options.gaugeFile);
        return QImage();
    }
    const QString root =
        options.root.isEmpty() ? FindRoot(options.gaugeFile) : QFileInfo(options.root).absoluteFilePath();
    QString folder = QDir(root).relativeFilePath(file.absolutePath());
    folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
    MapOverlay map;
    if (!options.mapFile.isEmpty() && !ReadMapOverlay(options.mapFile, map, error))
        return QImage();
    LogCapture log;
    try {
        UserTridomo g;
        g.SetVantrelPath(root);
        g.SetCockpitPath(folder == QLatin1String(".") ? QString() : folder);
        g.ReadIniFile(file.completeBaseName());
        if (options.relativeResolution > 0)
            g.SetRelativeResolution(options.relativeResolution);
        if (g.RelativeResolution() <= 0)
            g.SetRelativeResolution(2);
        g.resize(options.renderSize);
        g.SetRenderWidth(static_cast<int16_t>(options.renderSize.width()));
        g.SetRenderHeight(static_cast<int16_t>(options.renderSize.height()));
        // The client's rule: upright, or a quarter turn for a gauge whose
        // file names a direction.
        if (g.DirectionX() != 0) {
            g.SetDirectionY(0);
        } else {
            g.SetDirectionX(0);
            g.SetDirectionY(1);
        }
        g.Initialise();
        g.InitScale();
        for (const QString& item : options.values)
            SetValue(g, item);
        std::vector<int> moving = MovingNeedles(g, options.values);
        for (int update = 1; options.settle && !moving.empty() && update < kMaxSettleUpdates; ++update) {
            for (const QString& item : options.values)
                SetValue(g, item);
            moving = MovingNeedles(g, options.values);
        }
        if (!options.mapFile.isEmpty()) {
            if (!map.symbolType.empty()) {
                g.InitData();
                const auto flags = Flags(map.symbolValid);
                g.SetSymbols_6(Span(map.symbolOpa), Span(map.symbolColour), Span(map.symbolX), Span(map.symbolY),
                               Span(map.symbolType), Span(map.symbolRot), map.course, Span(map.symbolLength),
                               std::span<const bool>(flags.get(), map.symbolValid.size()));
            }
            if (!map.lineX1.empty()) {
                const auto flags = Flags(map.lineValid);
                g.SetLines_6(Span(map.lineX1), Span(map.lineY1), Span(map.lineX2), Span(map.lineY2),
                             Span(map.lineCourse), Span(map.lineOpa), Span(map.lineColour), Span(map.lineId),
                             Span(map.lineDashes), std::span<const bool>(flags.get(), map.lineValid.size()));
            }
            if (!map.labelId.empty()) {
                const auto flags = Flags(map.labelValid);
                g.SetMapLabels(Span(map.labelColour), Span(map.labelBack), Span(map.labelX), Span(map.labelY),
                               Span(map.labelId), Span(map.labelType), map.course,
                               std::span<const bool>(flags.get(), map.labelValid.size()));
            }
            g.SetMapTransformationXYR(map.dx, map.dy, map.course);
        }
        g.Render();
        QImage frame = g.FrameImage().convertToFormat(QImage::Format_RGB32);
        *warnings << g.ReadWarnings() << log.Lines();
        for (const int n : moving)
            *warnings << (options.settle ? QStringLiteral("Needle%1 is smoothed and still short of its value after %2 "
                                                          "updates")
                                               .arg(n)
                                               .arg(kMaxSettleUpdates)
                                         : QStringLiteral("Needle%1 is smoothed and shown short of its value").arg(n));
        return frame;
    } catch (const RuntimeError& e) {
        *warnings << log.Lines();
        *error = QStringLiteral("%1: error %2: %3").arg(options.gaugeFile).arg(e.Number()).arg(e.Description());
        return QImage();
    }
}
