#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/app/GaugeFonts.h"
#include "tridomo/model/FontMapping.h"

// Every test program starts through the same pinning as the programs, so
// this one sees what a program sees: the core DejaVu faces and nothing that
// happens to be installed besides (Liberation, DejaVu's extra faces, ...).
TEST(GaugeFonts, OnlyThePinnedFacesAreSeenWhateverElseIsInstalled)
{
    ASSERT_TRUE(qEnvironmentVariable("FONTCONFIG_FILE").endsWith(QStringLiteral("kx-fonts.conf")))
        << qPrintable(qEnvironmentVariable("FONTCONFIG_FILE"));
    QStringList families = QFontDatabase::families();
    // Qt adds its generic names of its own.
    for (const char* generic : {"Monospace", "Sans Serif", "Serif"})
        families.removeAll(QString::fromLatin1(generic));
    families.sort();
    EXPECT_EQ(families.join(", "), QStringLiteral("DejaVu Sans, DejaVu Sans Mono, DejaVu Serif"));
    EXPECT_TRUE(QFontDatabase::styles(QStringLiteral("DejaVu Sans")).contains(QStringLiteral("Bold")));

    const struct {
        const char* windowsName;
        const char* family;
    } cases[] = {
        {"Arial", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"Times New Roman", "DejaVu Serif"},
        {"Courier New", "DejaVu Sans Mono"},
        {"NoSuchFont 123", "DejaVu Sans"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstalledFontFamily(c.windowsName), c.family) << c.windowsName;
}

TEST(GaugeFonts, TheConfigurationIsFoundAtTheTopOfABuild)
{
    QTemporaryDir build;
    ASSERT_TRUE(build.isValid());
    const QString top = build.path();
    ASSERT_TRUE(QDir(top).mkpath(QStringLiteral("tests/client/panel")));
    EXPECT_EQ(FindGaugeFontsConfig(top + "/tests/client/panel"), QString());

    QFile conf(top + "/kx-fonts.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.close();
    EXPECT_EQ(FindGaugeFontsConfig(top), conf.fileName());
    EXPECT_EQ(FindGaugeFontsConfig(top + "/tests/client/panel"), conf.fileName());
    // A folder is not the file.
    ASSERT_TRUE(QDir(top).mkpath(QStringLiteral("tests/kx-fonts.conf")));
    EXPECT_EQ(FindGaugeFontsConfig(top + "/tests/client/panel"), conf.fileName());
    EXPECT_EQ(FindGaugeFontsConfig(QString()), QString());
}
