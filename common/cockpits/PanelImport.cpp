#include "common/cockpits/PanelImport.h"

#include "common/cockpits/FileTree.h"
#include "common/ini/IniBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace {

const QStringList& Replacements()
{
    static const QStringList files = [] {
        QStringList f;
        for (int e = 1; e <= 4; ++e)
            f << QStringLiteral("VoltsEng%1.ini").arg(e) << QStringLiteral("AmpsEng%1.ini").arg(e);
        f << QStringLiteral("ApGa.cfg") << QStringLiteral("RadAlt.ini") << QStringLiteral("Vor1.ini")
          << QStringLiteral("Vor2.ini") << QStringLiteral("Alti.ini") << QStringLiteral("hsind.ini")
          << QStringLiteral("Turnc.ini");
        return f;
    }();
    return files;
}

// A signed 16-bit whole number, halves to the even neighbour.
std::optional<int> WholeNumber(const Variant& value)
{
    if (!value.IsNumber())
        return std::nullopt;
    const double rounded = std::nearbyint(value.ToDouble());
    if (!std::isfinite(rounded) || rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return static_cast<int>(rounded);
}

bool ReadsTrue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const double v = t.toDouble(&number);
    return number && v != 0;
}

// The names in one gauges folder, read once: a panel's conversion looks up
// some eighty files, most of which a panel lacks, and each miss would read the
// whole folder again. Read() again after the conversion adds or removes one.
class Listing {
public:
    explicit Listing(QString folder) : folder_(std::move(folder)) { Read(); }
    void Read()
    {
        names_.clear();
        folded_.clear();
        const QStringList entries =
            QDir(folder_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& entry : entries) {
            names_.insert(entry);
            folded_.try_emplace(entry.toCaseFolded(), entry);
        }
    }
    // As FileTree::FindEntry: the name as spelled, else the first entry of
    // another letter case, else "".
    QString Find(const QString& name) const
    {
        if (name.isEmpty() || names_.contains(name))
            return name;
        const auto it = folded_.find(name.toCaseFolded());
        return it == folded_.end() ? QString() : it->second;
    }
    const QString& Folder() const { return folder_; }

private:
    QString folder_;
    QSet<QString> names_;
    std::map<QString, QString> folded_;
};

// One gauge file of the panel being converted: its changes are stored in one
// write, and only when the file is there and readable.
class GaugeFile {
public:
    GaugeFile(const QString& folder, const QString& name, QStringList* notes)
        : GaugeFile(folder, name, FileTree::FindEntry(folder, name), notes)
    {
    }
    GaugeFile(const Listing& listing, const QString& name, QStringList* notes)
        : GaugeFile(listing.Folder(), name, listing.Find(name), notes)
    {
    }
    GaugeFile(const QString& folder, const QString& name, const QString& found, QStringList* notes)
        : name_(name), path_(found), notes_(notes)
    {
        if (path_.isEmpty())
            return;
        path_ = folder + QLatin1Char('/') + path_;
        if (!QFileInfo(path_).isFile() || QFileInfo(path_).isSymLink()) {
            path_.clear();
            return;
        }
        batch_.emplace(path_);
        if (!batch_->IsOpen()) {
            notes_->append(path_ + QStringLiteral(": cannot be read, left as it is"));
            batch_.reset();
        }
    }
    ~GaugeFile() { Commit(); }
    GaugeFile(const GaugeFile&) = delete;
    GaugeFile& operator=(const GaugeFile&) = delete;

    bool Open() const { return batch_.has_value(); }
    Variant Read(const QString& section, const QString& key) const
    {
        return batch_ ? batch_->ReadKey(section, key) : Variant::FromText(QString());
    }
    void Write(const QString& section, const QString& key, const Variant& value)
    {
        if (batch_ && !batch_->WriteKey(section, key, value))
            notes_->append(path_ + QStringLiteral(": cannot hold ") + section + QLatin1Char('/') + key);
    }
    std::optional<int> Whole(const QString& section, const QString& key)
    {
        const std::optional<int> n = WholeNumber(Read(section, key));
        if (Open() && !n)
            notes_->append(path_ + QStringLiteral(": ") + section + QLatin1Char('/') + key +
                           QStringLiteral(" is no whole number"));
        return n;
    }
    void Commit()
    {
        if (batch_ && !batch_->Commit())
            notes_->append(path_ + QStringLiteral(": cannot be written"));
        batch_.reset();
    }

private:
    QString name_;
    QString path_;
    QStringList* notes_;
    std::optional<IniBatch> batch_;
};

}  // namespace

PanelImport::PanelImport(const QString& programFolder) : program_(programFolder) {}

QString PanelImport::Nw(const QString& file) const
{
    return FileTree::Child(FileTree::Child(program_, QStringLiteral("NwGauges")), file);
}

QString PanelImport::WorkFolder() const { return FileTree::Child(program_, QStringLiteral("temp")); }

PanelImport::Check PanelImport::CheckOlderFolder(const QString& olderFolder, QString* cockpitsFolder) const
{
    const QString older = QDir::cleanPath(QFileInfo(olderFolder).absoluteFilePath());
    const QString own = QDir::cleanPath(QFileInfo(program_).absoluteFilePath());
    if (older.compare(own, Qt::CaseInsensitive) == 0 ||
        QFileInfo(older).canonicalFilePath() == QFileInfo(own).canonicalFilePath())
        return Check::ProgramFolder;
    const QString entry = FileTree::FindEntry(older, QStringLiteral("cockpits"));
    if (entry.isEmpty() || !QFileInfo(older + QLatin1Char('/') + entry).isDir() ||
        QFileInfo(older + QLatin1Char('/') + entry).isSymLink())
        return Check::NoCockpits;
    if (cockpitsFolder)
        *cockpitsFolder = older + QLatin1Char('/') + entry;
    return Check::Ok;
}

QStringList PanelImport::MissingReplacements() const
{
    QStringList missing;
    for (const QString& file : Replacements())
        if (!QFileInfo(Nw(file)).isFile())
            missing << Nw(file);
    return missing;
}

bool PanelImport::Entries(const QString& cockpitsFolder, QStringList* entries, QString* error)
{
    const QDir dir(cockpitsFolder);
    if (!dir.exists() || !dir.isReadable()) {
        if (error)
            *error = cockpitsFolder + QStringLiteral(" cannot be read");
        return false;
    }
    *entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDir::Name | QDir::IgnoreCase);
    return true;
}

bool PanelImport::PrepareWorkFolder() const
{
    const QString work = WorkFolder();
    FileTree::RemoveFolder(work, program_);
    return QDir().mkpath(work) && FileTree::Inside(program_, work);
}

bool PanelImport::CopyCockpit(const QString& cockpitsFolder, const QString& entry) const
{
    const QString from = cockpitsFolder + QLatin1Char('/') + entry;
    const QString to = WorkFolder() + QLatin1Char('/') + entry;
    const QFileInfo info(from);
    if (info.isSymLink())
        return false;
    if (info.isDir())
        return FileTree::CopyFolder(from, to, program_, true);
    return FileTree::CopyFile(from, to, program_, true);
}

void PanelImport::ConvertAll()
{
    const QFileInfoList cockpits =
        QDir(WorkFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& cockpit : cockpits)
        if (!cockpit.isSymLink())
            ConvertCockpit(cockpit.filePath());
}

void PanelImport::ConvertCockpit(const QString& cockpitFolder)
{
    for (int i = 1;; ++i) {
        const QString panel = FileTree::FindEntry(cockpitFolder, QStringLiteral("panel%1.ini").arg(i));
        if (panel.isEmpty() || !QFileInfo(cockpitFolder + QLatin1Char('/') + panel).isFile())
            return;
        ConvertPanel(cockpitFolder, i);
    }
}

bool PanelImport::SetNeedleSmoothing(const QString& file, bool on)
{
    const QFileInfo info(file);
    GaugeFile gauge(info.path(), info.fileName(), &notes_);
    if (!gauge.Open())
        return false;
    const std::optional<int> needles = gauge.Whole(QStringLiteral("Meta"), QStringLiteral("Needles"));
    if (!needles)
        return false;
    // A gauge has a handful of needles; a larger count is a damaged file.
    if (*needles > 64) {
        Note(file + QStringLiteral(": Meta/Needles is no needle count"));
        return false;
    }
    for (int k = 0; k < *needles; ++k)
        gauge.Write(QStringLiteral("Needle%1").arg(k), QStringLiteral("NeedleSmoothing"), Variant::FromBool(on));
    return true;
}

void PanelImport::ConvertPanel(const QString& cockpitFolder, int i)
{
    const QString cockpitName = QFileInfo(cockpitFolder).fileName();
    const QString panelName = FileTree::FindEntry(cockpitFolder, QStringLiteral("panel%1.ini").arg(i));
    const QString c = QString::number(i).right(1);
    const QString gaugesName = FileTree::FindEntry(cockpitFolder, QStringLiteral("gauges") + c);
    {
        GaugeFile panel(cockpitFolder, panelName, &notes_);
        panel.Write(QStringLiteral("Gauges"), QStringLiteral("VoltsEng"), Variant::FromText(QStringLiteral("0")));
        panel.Write(QStringLiteral("Gauges"), QStringLiteral("AmpsEng"), Variant::FromText(QStringLiteral("0")));
    }
    if (gaugesName.isEmpty() || !QFileInfo(cockpitFolder + QLatin1Char('/') + gaugesName).isDir() ||
        QFileInfo(cockpitFolder + QLatin1Char('/') + gaugesName).isSymLink()) {
        Note(cockpitFolder + QStringLiteral("/gauges") + c + QStringLiteral(" not found: panel ") + QString::number(i) +
             QStringLiteral(" not converted"));
        return;
    }
    const QString g = cockpitFolder + QLatin1Char('/') + gaugesName;
    Listing listing(g);
    const auto child = [&](const QString& file) {
        const QString found = listing.Find(file);
        return g + QLatin1Char('/') + (found.isEmpty() ? file : found);
    };
    const auto replace = [&](const QString& file) {
        if (!FileTree::CopyFile(Nw(file), child(file), program_, true))
            Note(g + QLatin1Char('/') + file + QStringLiteral(" not replaced"));
    };
    const auto write = [&](const QString& file, const QString& section, const QString& key, const Variant& value) {
        GaugeFile(listing, file, &notes_).Write(section, key, value);
    };

    for (int e = 1; e <= 4; ++e) {
        replace(QStringLiteral("VoltsEng%1.ini").arg(e));
        replace(QStringLiteral("AmpsEng%1.ini").arg(e));
    }
    listing.Read();
    write(QStringLiteral("BPress.ini"), QStringLiteral("Meta"), QStringLiteral("GaugeName"),
          Variant::FromText(QStringLiteral("Brake Pressure Indicator")));
    {
        GaugeFile volts(listing, QStringLiteral("Volts.ini"), &notes_);
        volts.Write(QStringLiteral("Needle0"), QStringLiteral("NeedleParameter"), Variant::FromLong(213));
        volts.Write(QStringLiteral("Meta"), QStringLiteral("Annulars"), Variant::FromLong(4));
        volts.Write(QStringLiteral("Meta"), QStringLiteral("GaugeName"),
                    Variant::FromText(QStringLiteral("Volts indicator")));
    }
    {
        GaugeFile amps(listing, QStringLiteral("Amps.ini"), &notes_);
        amps.Write(QStringLiteral("Needle0"), QStringLiteral("NeedleParameter"), Variant::FromLong(214));
        amps.Write(QStringLiteral("Meta"), QStringLiteral("GaugeName"),
                   Variant::FromText(QStringLiteral("Amps indicator")));
    }
    static const QStringList framed = {QStringLiteral("1-eng-prop"), QStringLiteral("2-eng-prop"),
                                       QStringLiteral("classic"), QStringLiteral("classjet")};
    if (framed.contains(cockpitName)) {
        const auto frame = [&](const QString& file, double scale) {
            GaugeFile gauge(listing, file, &notes_);
            gauge.Write(QStringLiteral("Frame"), QStringLiteral("FramePicture"),
                        Variant::FromText(QStringLiteral("gen_frame.png")));
            gauge.Write(QStringLiteral("Frame"), QStringLiteral("FramePicScale"), Variant::FromDouble(scale));
        };
        for (const char* dial : {"Vor1", "Vor2", "AdfInd", "DirInd"})
            frame(QLatin1String(dial) + QStringLiteral(".ini"), 0.8);
        for (int e = 1; e <= 4; ++e)
            for (const char* engine : {"Oil", "rpmin", "manpress", "fflow", "egtemp", "chtemp", "OilTemp", "OilPress",
                                       "Prop", "ITTemp", "Torq", "GasGen"})
                frame(QLatin1String(engine) + QString::number(e) + QStringLiteral(".ini"), 0.75);
    }
    replace(QStringLiteral("ApGa.cfg"));
    listing.Read();
    const QString rdalt = listing.Find(QStringLiteral("rdalt.ini"));
    if (!rdalt.isEmpty()) {
        QFile::remove(g + QLatin1Char('/') + rdalt);
        listing.Read();
    }

    for (const char* instrument : {"RadAlt.ini", "Vor1.ini", "Vor2.ini", "Alti.ini", "hsind.ini", "Turnc.ini"}) {
        const QString file = QLatin1String(instrument);
        std::optional<int> place[4];
        static const char* const keys[4] = {"Top", "Left", "Height", "Width"};
        {
            GaugeFile old(listing, file, &notes_);
            for (int k = 0; k < 4; ++k)
                place[k] = old.Whole(QStringLiteral("Panel"), QLatin1String(keys[k]));
        }
        const QString existing = listing.Find(file);
        const QString target = g + QLatin1Char('/') + (existing.isEmpty() ? file : existing);
        // The new look goes in only where the panel has the instrument, and
        // only with the place and size it had.
        if (existing.isEmpty() || !place[0] || !place[1] || !place[2] || !place[3]) {
            if (!existing.isEmpty())
                Note(target + QStringLiteral(" kept: its place on the panel does not read"));
            continue;
        }
        if (!FileTree::CopyFile(Nw(file), target, program_, true)) {
            Note(target + QStringLiteral(" not replaced"));
            continue;
        }
        GaugeFile now(listing, QFileInfo(target).fileName(), &notes_);
        for (int k = 0; k < 4; ++k)
            now.Write(QStringLiteral("Panel"), QLatin1String(keys[k]), Variant::FromLong(*place[k]));
    }
    {
        GaugeFile verti(listing, QStringLiteral("Verti.ini"), &notes_);
        if (const std::optional<int> min = verti.Whole(QStringLiteral("SCale2"), QStringLiteral("ScaleMinvalue")))
            verti.Write(QStringLiteral("Needle0"), QStringLiteral("NeedleStopValue"), Variant::FromLong(*min));
    }
    struct Stop {
        QString file;
        const char* section;
        int value;
    };
    std::vector<Stop> stops = {
        {QStringLiteral("hori.ini"), "Needle1", -45}, {QStringLiteral("hori.ini"), "Needle2", -45},
        {QStringLiteral("pfd.ini"), "Needle8", -22},  {QStringLiteral("pfd.ini"), "Needle9", -22},
        {QStringLiteral("pfd.ini"), "Needle2", -8},   {QStringLiteral("pfd.ini"), "Needle13", -128},
        {QStringLiteral("pfd.ini"), "Needle11", -128}};
    for (int n = 1; n <= 7; ++n)
        stops.push_back({QStringLiteral("nd%1.ini").arg(n), "Needle5", -128});
    stops.push_back({QStringLiteral("aind.ini"), "Needle4", -256});
    stops.push_back({QStringLiteral("aind.ini"), "Needle5", -256});
    for (const Stop& stop : stops)
        write(stop.file, QLatin1String(stop.section), QStringLiteral("NeedleStopValue"), Variant::FromLong(stop.value));
    {
        GaugeFile asi(listing, QStringLiteral("Asi.ini"), &notes_);
        for (int k = 0; k <= 1; ++k) {
            const QString section = QStringLiteral("Needle%1").arg(k);
            if (!ReadsTrue(asi.Read(section, QStringLiteral("NeedleHasSens")).ToText()))
                continue;
            const std::pair<const char*, double> curve[] = {{"NeedleM1", 1},   {"NeedleX2", 2}, {"NeedleM2", 1},
                                                            {"NeedleX3", 2.5}, {"NeedleM3", 1}, {"NeedleX4", 5},
                                                            {"NeedleM4", 1}};
            for (const auto& [key, value] : curve)
                asi.Write(section, QLatin1String(key), Variant::FromDouble(value));
        }
    }
    for (int e = 1; e <= 4; ++e) {
        const QString oil = listing.Find(QStringLiteral("Oil%1.ini").arg(e));
        if (!oil.isEmpty())
            SetNeedleSmoothing(g + QLatin1Char('/') + oil, false);
    }
    write(QStringLiteral("pfd.ini"), QStringLiteral("Meta"), QStringLiteral("BlackGaugeEnabled"), Variant::FromLong(1));
    for (int n = 1; n <= 7; ++n)
        write(QStringLiteral("nd%1.ini").arg(n), QStringLiteral("Meta"), QStringLiteral("BlackGaugeEnabled"),
              Variant::FromLong(1));
}

bool PanelImport::SwapTemplates(QString* error)
{
    const QString templates = FileTree::Child(program_, QStringLiteral("templates"));
    const QString old = FileTree::Child(program_, QStringLiteral("oldtemplates"));
    const QString work = WorkFolder();
    const QString previous = program_ + QStringLiteral("/.oldtemplates-previous");
    const auto fail = [&](const QString& what) {
        if (error)
            *error = what;
        return false;
    };
    FileTree::RemoveFolder(previous, program_);
    const bool hadOld = QFileInfo::exists(old);
    if (hadOld && !QDir().rename(old, previous))
        return fail(old);
    const bool hadTemplates = QFileInfo::exists(templates);
    if (hadTemplates && !QDir().rename(templates, old)) {
        if (hadOld)
            QDir().rename(previous, old);
        return fail(templates);
    }
    if (!QDir().rename(work, templates)) {
        if (hadTemplates)
            QDir().rename(old, templates);
        if (hadOld)
            QDir().rename(previous, old);
        return fail(work);
    }
    FileTree::RemoveFolder(previous, program_);
    return true;
}
