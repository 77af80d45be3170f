#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "TridomoTestSupport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"

// The writer's files, byte for byte: every gauge file shipped in data/,
// written whole into a new file and whole over a copy of the file it was read
// from, and a model with every kind of element, written those two ways and
// group by group into new files, come out as they are kept in
// tests/fixtures/tridomo/written (KX_UPDATE_GOLDEN=1 writes them anew).

namespace {

const QString kGroups[] = {"Meta",  "Panel", "Annulars", "Back",    "Bugs",   "Captions", "Fonts",
                           "Frame", "Hubs",  "Icons",    "Needles", "Scales", "Tics"};

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the writer makes of a model read from `name` in `folder` (the
// model's cockpit folder): with `groups` each group alone in a new file, one
// after the other; then the whole file over a copy of the file read, and the
// whole file new.
struct Written {
    QByteArray whole, over, groups;
};

Written WriteEveryWay(UserTridomo& m, const QString& folder, const QString& name, bool groups)
{
    Written w;
    const QString group = QDir(folder).filePath(QStringLiteral("Group.ini"));
    for (const QString& g : kGroups) {
        if (!groups)
            break;
        QFile::remove(group);
        EXPECT_TRUE(m.WriteIniSection(g, group)) << g.toStdString();
        w.groups += "[[" + g.toLatin1() + "]]\n" + ReadBytes(group);
    }
    const QString over = QDir(folder).filePath(QStringLiteral("Over.ini"));
    QFile::remove(over);
    EXPECT_TRUE(QFile::copy(QDir(folder).filePath(name + ".ini"), over));
    EXPECT_TRUE(m.WriteIniFile(QStringLiteral("Over")));
    w.over = ReadBytes(over);
    EXPECT_TRUE(m.WriteIniFile(QStringLiteral("Whole"), true));
    w.whole = ReadBytes(QDir(folder).filePath(QStringLiteral("Whole.ini")));
    return w;
}

QByteArray Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool Updating() { return qEnvironmentVariableIsSet("KX_UPDATE_GOLDEN"); }

}  // namespace

TEST(GaugeFileWriter, EveryShippedGaugeIsWrittenAsBefore)
{
    ScopedScriptedDialogs dialogs;
    const QString data = DataPath("");
    QStringList files;
    for (QDirIterator it(data, {"*.ini"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (ReadBytes(path).startsWith("[Meta]"))
            files << QDir(data).relativeFilePath(path);
    }
    files.sort();
    ASSERT_GT(files.size(), 100);

    QByteArray table;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // A copy, so that the reading's own updates never touch data/.
        TempFolder root;
        const QString name = QFileInfo(file).completeBaseName();
        root.Write("gauges/" + name + ".ini", ReadBytes(QDir(data).filePath(file)));
        UserTridomo m;
        m.SetVantrelPath(root.Path());
        m.SetCockpitPath("gauges");
        m.SetQuadSize(2);
        ASSERT_NO_THROW(m.ReadIniFile(name));
        const Written w = WriteEveryWay(m, root.File("gauges"), name, false);
        table += file.toUtf8() + ' ' + Digest(w.whole) + ' ' + Digest(w.over) + '\n';
    }

    const QString path = FixturePath("tridomo/written/SampleGauges.sha256");
    if (Updating()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(table);
        return;
    }
    const QList<QByteArray> expected = ReadBytes(path).split('\n');
    const QList<QByteArray> actual = table.split('\n');
    ASSERT_EQ(actual.size(), expected.size()) << "a gauge file more or less in data/ than " << path.toStdString();
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString());
}

TEST(GaugeFileWriter, EveryKindOfElementIsWrittenAsBefore)
{
    ScopedScriptedDialogs dialogs;
    GaugeTree tree;
    UserTridomo m;
    tree.Prepare(m);
    // ASI1 holds every kind of element, the map's offsets, a needle curve,
    // tic labels and the private section.
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    // Values changed since the reading, so that writing over the file read
    // writes them and keeps the rest as the file has it.
    m.SetNeedleID(1);
    m.SetNeedleLength(12.25);
    m.SetCaptionID(0);
    m.SetCaption("FL, 350");
    m.SetTicID(1);
    m.SetTicDelta(7.5);
    m.SetFontID(1);
    m.SetFontBold(true);
    m.SetScaleID(0);
    m.SetScaleMaxValue(420);
    m.SetFrameTop(1.75);
    const Written w = WriteEveryWay(m, QFileInfo(tree.Gauge("ASI1")).absolutePath(), "ASI1", true);
    const std::pair<const char*, const QByteArray*> outputs[] = {
        {"ASI1-whole.ini", &w.whole}, {"ASI1-over.ini", &w.over}, {"ASI1-groups.ini", &w.groups}};
    for (const auto& [file, bytes] : outputs) {
        const QString path = FixturePath(QStringLiteral("tridomo/written/") + file);
        if (Updating()) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(*bytes);
            continue;
        }
        EXPECT_EQ(bytes->toStdString(), ReadBytes(path).toStdString()) << file;
    }
}
