#include <gtest/gtest.h>

#include "TridomoTestSupport.h"
#include "tridomo/model/TridomoModel.h"

namespace {
const Variant kAppend = Variant::FromInteger(1);
const Variant kRemove = Variant::FromInteger(-1);
}  // namespace

TEST(AddRemove, AppendGivesWorkingStartingValuesAndSelects)
{
    TridomoModel m;
    m.SetScales(1);
    m.SetNeedles(2);
    m.AddNeedle(kAppend);
    EXPECT_EQ(m.Needles(), 3);
    EXPECT_EQ(m.NeedleID(), 2);
    EXPECT_DOUBLE_EQ(m.NeedleLength(), 15.3);
    EXPECT_EQ(m.NeedleShape(), "0");
    EXPECT_DOUBLE_EQ(m.NeedleValue(), 20 * 0.0174532930056254);
    EXPECT_EQ(m.DigitalElements().Size(), 3);
    EXPECT_EQ(m.NeedleSmoothAngles().size(), 3u);

    m.SetQuadSize(2);
    m.AddFont(kAppend);
    EXPECT_EQ(m.FontID(), 0);
    EXPECT_EQ(m.Font(), "Verdana");
    EXPECT_EQ(m.Fontname(), "Verdana");
    EXPECT_EQ(m.FontSize(), 16);
    EXPECT_EQ(m.FontResolution(), 64);

    m.AddScale(kAppend);
    EXPECT_EQ(m.Scales(), 2);
    EXPECT_EQ(m.ScaleID(), 1);
    EXPECT_EQ(m.ScaleMaxValue(), 100);
    EXPECT_EQ(m.ScaleStopAngle(), 6.28318548202514);
    EXPECT_EQ(m.ScaleDrawOrder(), 2);

    m.AddBug(kAppend);
    EXPECT_EQ(m.BugColor(), 0x80FF);
    EXPECT_EQ(static_cast<uint32_t>(m.BugColorA()), 0xFFFF8000u);
    m.AddIcon(kAppend);
    EXPECT_EQ(static_cast<uint32_t>(m.IconColorA()) >> 24, 255u);
    m.AddTic(kAppend);
    EXPECT_EQ(m.TicOuterRadius(), 18);
    m.AddCaption(kAppend);
    EXPECT_EQ(m.Caption(), "New");
    EXPECT_EQ(m.CaptionAlign(), "L");
}

TEST(AddRemove, RemoveDropsTheLastAndSelectsTheNewLast)
{
    TridomoModel m;
    m.SetScales(1);
    m.SetNeedles(3);
    m.SetNeedleID(2);
    m.SetNeedleLength(99);
    m.AddNeedle(kRemove);
    EXPECT_EQ(m.Needles(), 2);
    EXPECT_EQ(m.NeedleID(), 1);
    m.AddNeedle(kAppend);
    EXPECT_DOUBLE_EQ(m.NeedleLength(), 15.3);  // a fresh element, not the removed one

    // Anything but 1 removes: 0, True (-1), 2.
    m.SetHubs(3);
    for (const Variant& v : {Variant::FromInteger(0), Variant::FromBool(true), Variant::FromDouble(2)})
        m.AddHub(v);
    EXPECT_EQ(m.Hubs(), 0);
}

TEST(AddRemove, RemovingTheLastOneLeavesAFreshSlotAndAUsableSelector)
{
    TridomoModel m;
    m.AddCaption(kAppend);
    m.SetCaptionXRight("12");
    m.AddCaption(kRemove);
    EXPECT_EQ(m.Captions(), 0);
    EXPECT_EQ(m.CaptionID(), 0);
    EXPECT_NO_THROW(m.CaptionOn());
    m.AddCaption(kAppend);
    EXPECT_EQ(m.CaptionXRight(), "");  // nothing of the removed caption survives
}

TEST(AddRemove, RemovingFromNothingChangesNothing)
{
    TridomoModel m;
    const TridomoModel before = m;
    for (auto remove : {&TridomoModel::AddCaption, &TridomoModel::AddScale, &TridomoModel::AddTic,
                        &TridomoModel::AddAnnular, &TridomoModel::AddNeedle, &TridomoModel::AddBug,
                        &TridomoModel::AddFont, &TridomoModel::AddHub, &TridomoModel::AddIcon})
        (m.*remove)(kRemove);
    EXPECT_TRUE(m == before);
}

TEST(AddRemove, AFullKindCannotGrow)
{
    TridomoModel m;
    m.SetIcons(32767);
    ExpectError(ErrOverflow, [&] { m.AddIcon(kAppend); });
    EXPECT_EQ(m.Icons(), 32767);
    m.SetCaptions(-5);  // a host's negative count: appending starts from none
    m.AddCaption(kAppend);
    EXPECT_EQ(m.Captions(), 1);
    EXPECT_EQ(m.CaptionID(), 0);
}

TEST(AddRemove, AStartingValueThatFailsEndsTheAppend)
{
    TridomoModel m;  // no scale yet: the needle's starting value cannot be mapped
    ExpectError(ErrDivisionByZero, [&] { m.AddNeedle(kAppend); });
    EXPECT_EQ(m.Needles(), 1);
    EXPECT_EQ(m.NeedleStyle(), 1);  // set before the value
    EXPECT_EQ(m.NeedleWidth(), 0);  // not reached
}
