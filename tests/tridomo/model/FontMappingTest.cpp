#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "tridomo/model/FontMapping.h"

// Gauge files name Windows fonts; each maps to a family that is installed.
TEST(FontMapping, WindowsNamesFindInstalledFamilies)
{
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    for (const char* name : {"Arial", "Verdana", "Times New Roman", "Courier New", "Tahoma", "NoSuchFont 123"}) {
        SCOPED_TRACE(name);
        const QString family = InstalledFontFamily(name);
        EXPECT_FALSE(family.isEmpty());
        EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive) || QFontInfo(QFont(family)).exactMatch());
    }
    // An installed family is used as it is.
    EXPECT_EQ(InstalledFontFamily(installed.first().toUpper()), installed.first());
    // A typewriter face stays a fixed-pitch face.
    EXPECT_TRUE(QFontInfo(QFont(InstalledFontFamily("Courier New"))).fixedPitch());
}
