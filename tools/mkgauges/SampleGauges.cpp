#include "tools/mkgauges/SampleGauges.h"

#include <QDir>
#include <QScopeGuard>
#include <functional>
#include <vector>

#include "common/classic/Regional.h"
#include "tools/mkgauges/GaugeBuilder.h"
#include "tools/mkgauges/SampleGaugeParts.h"
#include "tridomo/model/TridomoModel.h"

namespace {

using namespace GaugeBuilder;
using namespace SampleGaugeParts;

using Builder = std::function<void(TridomoModel&)>;

std::vector<std::pair<QString, Builder>> Files()
{
    std::vector<std::pair<QString, Builder>> files;
    files.emplace_back(QStringLiteral("PFD"), Pfd);
    for (const NdMode& mode : kNdModes)
        files.emplace_back(QLatin1String(mode.file), [&mode](TridomoModel& m) { Nd(m, mode); });
    files.emplace_back(QStringLiteral("CDU"), Cdu);
    files.emplace_back(QStringLiteral("Hori"), Hori);
    for (const DialLayout& d : Dials())
        files.emplace_back(QLatin1String(d.name), [&d](TridomoModel& m) {
            Dial(m, d);
            // A jet's vertical speed indicator: the first thousand feet a
            // minute over half the scale, the next over a quarter, then to
            // six thousand.
            if (QLatin1String(d.name) == QLatin1String("Verti"))
                SampleGauges::VerticalSpeedFace(m, {{1, 3, 0.1}, {2, 1.5, 0.5}, {6, 1.5, 1}}, {0, 0.5, 1, 2, 4, 6});
            // The altimeter's setting window below the hub, in inches of
            // mercury as the display writes it.
            // The window and the face's name are printed on the face, under
            // the hands: a hand standing over the window shows whole.
            if (QLatin1String(d.name) == QLatin1String("Alti")) {
                Caption(m, QStringLiteral("29.92"), 0, -7.5, kWhite);
                m.SetCaptionBackColor(0x303030);
                TextsUnderNeedles(m);
            }
            // A clock's face reads the hours, 12 at the top.
            if (QLatin1String(d.name) == QLatin1String("Clock1")) {
                m.SetTicID(1);
                m.SetTicFactor(1);
                Labels(m, {"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
            }
        });
    files.emplace_back(QStringLiteral("Vor1"), Vor);
    files.emplace_back(QStringLiteral("AdfInd"), Adf);
    return files;
}

}  // namespace

QStringList SampleGauges::FileNames()
{
    QStringList names;
    for (const auto& [name, build] : Files())
        names << name;
    return names;
}

bool SampleGauges::WriteAll(const QString& folder, QString* error)
{
    if (!QDir().mkpath(folder)) {
        *error = folder + ": cannot make the folder";
        return false;
    }
    // The files are the same on every machine: numbers with a point.
    const Regional saved = Regional::Current();
    Regional::Current() = Regional{};
    const auto restore = qScopeGuard([&saved] { Regional::Current() = saved; });
    for (const auto& [name, build] : Files()) {
        TridomoModel m;
        Root(m, folder);
        build(m);
        if (!m.WriteIniFile(name, true)) {
            *error = name + ".ini: cannot write it";
            return false;
        }
    }
    return true;
}
