#include <gtest/gtest.h>
#include <QLocale>
#include "editor/core/CountBox.h"
#include "editor/core/Degrees.h"
#include "editor/core/ImageBrowse.h"
#include "editor/core/IndexCheck.h"
#include "editor/core/NewElementDefaults.h"
#include "support/TestSupport.h"
#include "tridomo/model/TridomoModel.h"

TEST(IndexCheck, WrapsAndDefaults)
{
    struct Case {
        const char* text;
        int16_t count;
        int16_t result;
    };
    const Case cases[] = {{"-1", 5, 4},  {"5", 5, 0}, {"3", 5, 3}, {"abc", 5, 0},   {"-99", 5, 4},
                          {"-3", 0, -1}, {"2", 0, 0}, {"", 3, 0},  {"99999", 3, 0}, {"2.5", 5, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(IndexCheck::Check(QString::fromLatin1(c.text), c.count), c.result) << c.text << " of " << c.count;
}

TEST(CountStep, OneElementAtATime)
{
    using A = CountStep::Action;
    struct Case {
        const char* text;
        int16_t count;
        A action;
        int16_t text2;
    };
    const Case cases[] = {
        {"7", 3, A::SetText, 4},
        {"4", 3, A::Add, 0},
        {"3", 3, A::None, 0},
        {"2", 3, A::Remove, 0},
        {"0", 3, A::SetText, 2},
        {"x", 3, A::None, 0},
        {"", 3, A::None, 0},
        {"1", 0, A::Add, 0},
        // Nothing to remove below no elements: the box goes back to 0.
        {"-1", 0, A::SetText, 0},
        {"-5", 0, A::SetText, -1},
    };
    for (const Case& c : cases) {
        const CountStep step = CountStep::For(QString::fromLatin1(c.text), c.count);
        EXPECT_EQ(step.action, c.action) << c.text << " at " << c.count;
        if (c.action == A::SetText) {
            EXPECT_EQ(step.text, c.text2) << c.text;
        }
    }
}

TEST(NumberBox, RoundsAndRefuses)
{
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(NumberBox::Int16("2.5"), 2);
    EXPECT_EQ(NumberBox::Int16("3.5"), 4);
    EXPECT_EQ(NumberBox::Int16("-32768"), -32768);
    EXPECT_FALSE(NumberBox::Int16("32768"));
    EXPECT_FALSE(NumberBox::Int16("abc"));
    EXPECT_FALSE(NumberBox::Single("1e39"));
    EXPECT_EQ(NumberBox::Text(4.3), QStringLiteral("4.3"));
    EXPECT_EQ(NumberBox::Text(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(NumberBox::Text(12345678.0), QStringLiteral("12345678"));
    EXPECT_EQ(NumberBox::Text(0.1F), QStringLiteral("0.1"));
    // The user's regional format, both ways.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberBox::Text(4.25), QStringLiteral("4,25"));
    EXPECT_EQ(NumberBox::Real("4,25"), 4.25);
    EXPECT_EQ(NumberBox::Text(12345.5), QStringLiteral("12345,5"));
    QLocale::setDefault(QLocale::c());
}

TEST(NewElementDefaults, AreWhatAddingGives)
{
    // An element changed away from its defaults gets them back, equal to
    // what adding one gives.
    for (const char* kind : {"Tic", "Annular", "Needle", "Bug", "Icon"}) {
        SCOPED_TRACE(kind);
        TridomoModel added;
        added.SetScales(1);  // a needle's value needs its scale
        const QString word = QString::fromLatin1(kind);
        if (word == "Tic")
            added.AddTic(Variant::FromDouble(1));
        else if (word == "Annular")
            added.AddAnnular(Variant::FromDouble(1));
        else if (word == "Needle")
            added.AddNeedle(Variant::FromDouble(1));
        else if (word == "Bug")
            added.AddBug(Variant::FromDouble(1));
        else
            added.AddIcon(Variant::FromDouble(1));
        TridomoModel written = added;
        if (word == "Tic") {
            written.SetTicColor(1);
            written.SetTicInnerRadius(3);
        } else if (word == "Annular") {
            written.SetAnnularInnerRadius(7);
        } else if (word == "Needle") {
            written.SetNeedleLength(2);
            written.SetNeedleShape(QStringLiteral("x"));
        } else if (word == "Bug") {
            written.SetBugColor(5);
        } else {
            written.SetIconHeight(1);
            written.SetIconColor(4);
        }
        NewElementDefaults::Write(written, word);
        EXPECT_TRUE(added == written) << kind;
    }
    TridomoModel untouched;
    TridomoModel captions;
    NewElementDefaults::Write(captions, QStringLiteral("Caption"));
    EXPECT_TRUE(untouched == captions);
}

TEST(ImageBrowse, CopiesUnderThePlainNameNeverOntoItself)
{
    TempFolder dir;
    dir.Write("pick/face.png", "picture");
    QString name;
    QString fault;
    ASSERT_TRUE(ImageBrowse::CopyIntoFolder(dir.File("pick/face.png"), dir.File("GBmp/Fam"), &name, &fault));
    EXPECT_EQ(name, QStringLiteral("face.png"));
    EXPECT_EQ(dir.Read("GBmp/Fam/face.png"), QByteArray("picture"));
    // Choosing the copy itself keeps it whole.
    ASSERT_TRUE(ImageBrowse::CopyIntoFolder(dir.File("GBmp/Fam/face.png"), dir.File("GBmp/Fam"), &name, &fault));
    EXPECT_EQ(dir.Read("GBmp/Fam/face.png"), QByteArray("picture"));
    // A newer pick replaces the copy.
    dir.Write("pick/face.png", "newer");
    ASSERT_TRUE(ImageBrowse::CopyIntoFolder(dir.File("pick/face.png"), dir.File("GBmp/Fam"), &name, &fault));
    EXPECT_EQ(dir.Read("GBmp/Fam/face.png"), QByteArray("newer"));
    EXPECT_FALSE(ImageBrowse::CopyIntoFolder(dir.File("pick/none.png"), dir.File("GBmp/Fam"), &name, &fault));
    EXPECT_FALSE(dir.Exists("GBmp/Fam/none.png"));
}

// What the pages show for angles the gauge keeps in radians, and what a
// shown number stores: the single-precision factors, not 180 / pi.
TEST(Degrees, ShownTextsAndStoredRadians)
{
    QLocale::setDefault(QLocale::c());
    struct Case {
        double radians;
        const char* shown;
    };
    const Case cases[] = {{6.28318548202514, "359.999999999999"},
                          {3.14159274101257, "180"},
                          {1, "57.295777918682"},
                          {4.71238898038469, "269.999992486565"},
                          {90 * Degrees::kRadiansPer, "89.9999999999999"},
                          {0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberBox::Text(c.radians * Degrees::kPerRadian), QString::fromLatin1(c.shown)) << c.radians;
    EXPECT_EQ(90 * Degrees::kRadiansPer, 1.5707963705062862);
    EXPECT_EQ(NumberBox::Text(-90 * Degrees::kRadiansPer * Degrees::kPerRadian), QStringLiteral("-89.9999999999999"));
    EXPECT_EQ(NumberBox::Text(30 * Degrees::kRadiansPer * Degrees::kPerRadian), QStringLiteral("30"));
}
