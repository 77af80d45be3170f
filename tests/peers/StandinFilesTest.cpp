#include <gtest/gtest.h>
#include <algorithm>
#include "TestSupport.h"
#include "common/simwire/OffsetImage.h"
#include "common/simwire/SimOffsets.h"
#include "peers/standin/StandinFiles.h"

namespace {

TEST(StandinImage, ReadsTypedValuesAndNamesBadLines)
{
    const QString text =
        "# comment\n"
        "0x0AEC u16 2\n"
        "0x0E8C s16 -256\n"
        "0x3000 str I AB\n"
        "0x2408 f64 2200.5\n"
        "0x034E u16 0x1830\n"
        "0x0264 u8 256\n"
        "0x10000 u8 1\n"
        "0xFFFF u16 1\n"
        "0x0264 word 1\n"
        "0x0264\n";
    QStringList errors;
    const auto values = ParseImage(text, "img.txt", &errors);
    OffsetImage image;
    for (const ImageValue& v : values)
        ASSERT_TRUE(ApplyValue(image, v.offset, v.type, v.text));
    EXPECT_EQ(values.size(), 5u);
    EXPECT_EQ(image.U16(0x0AEC), 2);
    EXPECT_EQ(static_cast<int16_t>(image.U16(0x0E8C)), -256);
    EXPECT_EQ(image.U8(0x3000), 'I');
    EXPECT_EQ(image.U8(0x3001), ' ');
    EXPECT_EQ(image.U8(0x3004), 0);
    EXPECT_EQ(image.F64(0x2408), 2200.5);
    EXPECT_EQ(image.U16(0x034E), 0x1830);
    ASSERT_EQ(errors.size(), 5);
    EXPECT_TRUE(errors[0].startsWith("img.txt:7: ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[4].startsWith("img.txt:11: "));
}

TEST(StandinScript, SetsOnceAndRampsToTheEnd)
{
    QStringList errors;
    auto steps = ParseScript(
        "100 0x3364 u8 0\n"
        "0-1000 0x0574 s32 1000 2000\n"
        "500-1500 0x2010 f64 22 92\n"
        "200 0x3000 str ABC\n"
        "1000-500 0x0264 u8 0 1\n"
        "0-100 0x3000 str A B\n",
        "s.txt", &errors);
    EXPECT_EQ(errors.size(), 2);
    ASSERT_EQ(steps.size(), 4u);
    OffsetImage image;
    image.SetU8(0x3364, 1);

    RunScript(steps, image, 50);
    EXPECT_EQ(image.U8(0x3364), 1);
    EXPECT_EQ(image.U32(0x0574), 1050u);
    EXPECT_EQ(image.F64(0x2010), 0);

    RunScript(steps, image, 1000);
    EXPECT_EQ(image.U8(0x3364), 0);
    EXPECT_EQ(image.U32(0x0574), 2000u);
    EXPECT_DOUBLE_EQ(image.F64(0x2010), 57);
    EXPECT_EQ(image.U8(0x3000), 'A');

    // A finished ramp leaves the value to whoever writes it next.
    image.SetU32(0x0574, 5);
    image.SetU8(0x3364, 1);
    RunScript(steps, image, 2000);
    EXPECT_EQ(image.U32(0x0574), 5u);
    EXPECT_EQ(image.U8(0x3364), 1);
    EXPECT_DOUBLE_EQ(image.F64(0x2010), 92);
}

TEST(StandinData, SampleFilesLoadWithoutErrors)
{
    for (const char* name : {"standin/airliner.txt", "standin/climb.txt", "standin/c172p.txt"}) {
        QFile f(DataPath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromLatin1(f.readAll());
        QStringList errors;
        if (QString(name).contains("climb"))
            EXPECT_FALSE(ParseScript(text, name, &errors).empty());
        else
            EXPECT_FALSE(ParseImage(text, name, &errors).empty());
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    }
}

// Every value the sample images and script set is one the server reads, as
// the simulator's memory map names it: a set that lands where no data cycle
// looks would show nothing.
TEST(StandinData, SampleFilesSetOnlyValuesTheServerReads)
{
    const std::vector<SimMemory::Value> read = SimMemory::Values(SimMemory::FsRead | SimMemory::XPlaneRead);
    const auto readByTheServer = [&](uint32_t offset) {
        return std::any_of(read.begin(), read.end(), [&](const SimMemory::Value& v) {
            return v.type != SimMemory::Type::Bytes && offset >= v.offset && offset < v.offset + v.size;
        });
    };
    for (const char* name : {"standin/airliner.txt", "standin/climb.txt", "standin/c172p.txt"}) {
        QFile f(DataPath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromLatin1(f.readAll());
        QStringList errors;
        std::vector<uint32_t> offsets;
        if (QString(name).contains("climb")) {
            for (const ScriptStep& step : ParseScript(text, name, &errors))
                offsets.push_back(step.offset);
        } else {
            for (const ImageValue& v : ParseImage(text, name, &errors))
                offsets.push_back(v.offset);
        }
        ASSERT_FALSE(offsets.empty()) << name;
        for (uint32_t offset : offsets)
            EXPECT_TRUE(readByTheServer(offset)) << name << ": nothing the server reads at " << std::hex << offset;
    }
}

TEST(StandinData, TheSampleAirlinersPressuresAgreeSoThePanelShowsItsAltitude)
{
    // The panel corrects the altitude by 27 ft per hectopascal that the
    // sea-level pressure differs from the altimeter setting.
    QFile f(DataPath("standin/airliner.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList errors;
    OffsetImage image;
    for (const ImageValue& v : ParseImage(QString::fromLatin1(f.readAll()), "airliner.txt", &errors))
        ApplyValue(image, v.offset, v.type, v.text);
    EXPECT_EQ(image.U16(0x0330), 1013 * 16);
    EXPECT_EQ(image.U16(0x0EC6), image.U16(0x0330));
}

}  // namespace
