// gaugeshot run as a user runs it: its options, exit statuses and the
// warnings it prints for pictures that differ from what the file asks.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include "common/ini/PrivateProfile.h"
#include "support/TestSupport.h"

#ifndef KX_GAUGESHOT
#error "KX_GAUGESHOT must name the gaugeshot program"
#endif

namespace {

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun Gaugeshot(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KX_GAUGESHOT), args);
    ToolRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Copies the files under `from` into the folder, keeping their places.
void CopyTree(const QString& from, const TempFolder& to, const QString& under)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            to.Write(under + QDir(from).relativeFilePath(file), f.readAll());
    }
}

}  // namespace

TEST(Gaugeshot, OptionsAndArguments)
{
    TempFolder folder;
    const QString gauge = FixturePath("tridomo/golden/ASI2.ini");
    const QString png = folder.File("out.png");
    struct Case {
        QStringList args;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "3  the picture was written with warnings", ""},
        {{"--bogus", gauge, png}, 2, "", "Unknown option 'bogus'"},
        {{"--set"}, 2, "", "Missing value after '--set'"},
        {{gauge}, 2, "", "wants a gauge file and a PNG file"},
        {{"--size", "big", gauge, png}, 2, "", "--size wants WxH"},
        {{folder.File("none.ini"), png}, 1, "", "none.ini not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = Gaugeshot(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        // Every wrong call shows how to call it right.
        if (c.status == 2) {
            EXPECT_TRUE(r.err.contains("Usage:")) << r.err.toStdString();
        }
        EXPECT_FALSE(folder.Exists("out.png"));
    }
}

// A copy of a sample gauge, changed key by key, drawn with the shipped
// pictures and one that cannot be read.
TEST(Gaugeshot, WarningsAndTheirExitStatus)
{
    TempFolder probe;
    const ToolRun plain =
        Gaugeshot({"--root", DataPath("Vantrel"), FixturePath("tridomo/golden/ASI2.ini"), probe.File("a.png")});
    if (plain.status == 1 && plain.err.contains("error 57"))
        KX_SKIP_WITHOUT_GL(plain.err.toStdString());
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();

    QFile file(FixturePath("tridomo/golden/ASI2.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray sample = file.readAll();

    struct Edit {
        const char* key;
        const char* value;
    };
    struct Case {
        const char* name;
        std::vector<Edit> edits;  // in [Needle0]
        QStringList options;
        int status;
        const char* warning;  // empty: none
    };
    const Case cases[] = {
        {"as shipped", {}, {"--set", "Needle0=120"}, 0, ""},
        {"a picture dropped", {{"NeedleImage", "broken.png"}}, {}, 3, "broken.png cannot be read, drawn without it"},
        {"a name refused", {{"NeedleImage", "..\\needle.png"}}, {}, 3, "is not a plain file name; no image used"},
        // A smoothed needle's first value is where it starts; a second one
        // in the same update is shown on the way.
        {"a smoothed needle", {{"NeedleSmoothing", "True"}}, {"--set", "Needle0=120"}, 0, ""},
        {"a smoothed needle moved",
         {{"NeedleSmoothing", "True"}},
         {"--set", "Needle0=60", "--set", "Needle0=120"},
         3,
         "Needle0 is smoothed and shown short of its value"},
        {"a smoothed needle moved and settled",
         {{"NeedleSmoothing", "True"}},
         {"--settle", "--set", "Needle0=60", "--set", "Needle0=120"},
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("ASI2.ini", sample);
        CopyTree(DataPath("Vantrel/GBmp"), folder, "GBmp/");
        folder.Write("GBmp/Generic/ASI_A_LCD/broken.png", "not a picture");
        for (const Edit& e : c.edits)
            PrivateProfile::WriteString("Needle0", e.key, e.value, folder.File("ASI2.ini"));
        const ToolRun r = Gaugeshot(
            c.options + QStringList{"--root", folder.Path(), folder.File("ASI2.ini"), folder.File("out.png")});
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(folder.Exists("out.png"));
        if (*c.warning) {
            EXPECT_TRUE(r.err.contains(QStringLiteral("gaugeshot: warning: ")) && r.err.contains(c.warning))
                << r.err.toStdString();
        } else {
            EXPECT_FALSE(r.err.contains("warning")) << r.err.toStdString();
        }
    }
}
