#include <cstring>
#include "ServerTestSupport.h"
#include "platform/app/ProgramEnd.h"

namespace {

using DataSet = ServerTest;

TEST_F(DataSet, FsSetIsOneExchangeOf113RequestsIn7004Bytes)
{
    OpenLink();
    FSUIPC().Offset_APHeading(0x07CC);
    const int before = sim->exchanges;
    FSUIPC().PeekAll();
    EXPECT_EQ(sim->exchanges, before + 1);
    EXPECT_EQ(sim->lastArea.size(), 7004u);
    const auto requests = Requests(sim->lastArea);
    ASSERT_EQ(requests.size(), 113u);
    EXPECT_EQ(requests[5].offset, 0x0264u);
    EXPECT_EQ(requests[5].size, 4352u);
    EXPECT_EQ(requests[6].offset, 0x07CCu);
    EXPECT_EQ(requests[112].offset, 0x3000u);
}

TEST_F(DataSet, FsSetFillsEveryTableFromItsOffsets)
{
    OpenLink();
    OffsetImage& img = sim->image;
    img.SetU8(0x023B, 23);
    img.SetU8(0x023C, 59);
    img.SetU8(0x0264, 1);
    img.SetU16(0x0AEC, 2);
    img.SetU16(0x66C0, 0x4000);  // the heading block where Offsets.ini puts it
    img.SetF64(0x0918, 850.5);
    img.SetF64(0x2200, 61.5);  // engine 3 group
    img.SetF64(0x2260, 2900);
    img.SetF64(0x2408, 2200);
    img.SetF64(0x28B8, 30.25);
    img.SetU32(0x2EE0, 1);
    img.SetU32(0x2EE4, 0xDEADBEEF);  // spills from the FD word, rewritten by the battery switch
    img.SetU32(0x281C, 1);
    img.SetU32(0x3324, static_cast<uint32_t>(-120));  // the altimeter's reading, feet
    img.SetU16(0x3BFA, 2047);
    for (uint32_t i = 0; i < 18; ++i)
        img.SetU8(0x3BD6 + i, static_cast<uint8_t>(0x10 + i));
    img.SetU8(0x3BE8, 0xAA);  // after the last indicator byte: must not show
    img.SetU8(0x0B71, 0x21);
    img.SetU16(0x32F8, 0x0302);
    img.SetU16(0x3118, 0x2150);
    const char idents[] = "IAB";
    img.SetBytes(0x3000, std::span(reinterpret_cast<const uint8_t*>(idents), 4));

    FSUIPC().Offset_APHeading(0x66C0);
    FSUIPC().PeekAll();
    const FsDataSetTables& t = FSUIPC().Tables();
    const auto& block = FSUIPC().ByteBuffer();
    EXPECT_EQ(t.SimTimeBytes[4], 23);
    EXPECT_EQ(t.SimTimeBytes[5], 59);
    EXPECT_EQ(block.size(), 4353u);
    EXPECT_EQ(block[1], 1);     // 0x0264
    EXPECT_EQ(block[2185], 2);  // 0x0AEC
    EXPECT_EQ(t.ApHeadingBlock[2], 0x40);
    EXPECT_EQ(t.EngineFlowDoubles[2], 850.5);
    EXPECT_EQ(t.SimDoubles[18], 61.5);
    EXPECT_EQ(t.SimDoubles[26], 2900);
    EXPECT_EQ(t.SimDoubles[36], 2200);
    EXPECT_EQ(t.SimDoubles[68], 30.25);
    EXPECT_EQ(t.SimLongs[1], 1);
    EXPECT_EQ(t.SimLongs[2], 1);
    EXPECT_EQ(t.SimLongs[6], -120);
    EXPECT_EQ(t.IndicatorBytes[1], 0xFF);
    EXPECT_EQ(t.IndicatorBytes[2], 0x07);
    for (size_t i = 0; i < 18; ++i)
        EXPECT_EQ(t.IndicatorBytes[3 + i], 0x10 + i) << i;
    EXPECT_EQ(t.IndicatorBytes[21], 0x21);
    EXPECT_EQ(t.IndicatorBytes[22], 0x02);
    EXPECT_EQ(t.IndicatorBytes[23], 0x03);
    EXPECT_EQ(t.RadioBytes[25], 0x50);
    EXPECT_EQ(t.RadioBytes[26], 0x21);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&t.IdentBytes[1])), "IAB");
}

TEST_F(DataSet, XPlaneSetIsOneExchangeOf319ReadsIn6526Bytes)
{
    ASSERT_EQ(XPlaneValues::RowCount(), 213u);
    int widths[9] = {};
    for (const XPlaneRow& r : XPlaneValues::Rows())
        ++widths[r.bytes];
    EXPECT_EQ(widths[1], 17);
    EXPECT_EQ(widths[2], 109);
    EXPECT_EQ(widths[4], 83);
    EXPECT_EQ(widths[8], 4);

    OpenLink();
    FSUIPC().Offset_APHeading(0x07CC);
    FSUIPC().PeekAllXPlane();
    EXPECT_EQ(sim->lastArea.size(), 6526u);
    const auto requests = Requests(sim->lastArea);
    ASSERT_EQ(requests.size(), 319u);
    for (const auto& r : requests)
        EXPECT_EQ(r.kind, LinkArea::kRead);
    EXPECT_EQ(requests[0].offset, 0x023Bu);
    // Engine 2's throttle follows engine 1's twenty rows.
    const auto throttle2 =
        std::find_if(requests.begin(), requests.end(), [](const AreaRequest& r) { return r.offset == 0x088Cu + 0x98; });
    EXPECT_NE(throttle2, requests.end());
}

TEST_F(DataSet, XPlaneSlotsKeepTheirTypes)
{
    OpenLink();
    OffsetImage& img = sim->image;
    img.SetU16(0x0264, 0xFFFF);  // Long slot: 65535, not -1
    img.SetU8(0x023B, 23);
    img.SetU8(0x023C, 59);
    img.SetU16(0x07F2, static_cast<uint16_t>(-1000));  // Integer slot: signed
    img.SetU8(0x0C48, 200);                            // Byte slot: unsigned
    img.SetF64(0x088C + 3 * 0x98 + 0x5C, 390.5);       // engine 4 cylinder head temperature
    img.SetU16(0x66C0, 0x2000);
    img.SetF64(0x0AE0, 1234.5);  // tail: engine 4 fuel flow
    FSUIPC().Offset_APHeading(0x66C0);
    FSUIPC().PeekAllXPlane();
    const XPlaneValues& x = FSUIPC().XPlaneTable();
    EXPECT_EQ(x.Value(0x0264), 65535);
    EXPECT_EQ(x.Value(0x023B), 23);
    EXPECT_EQ(x.Value(0x023C), 59);
    EXPECT_EQ(x.Value(0x07F2), -1000);
    EXPECT_EQ(x.Value(0x0C48), 200);
    EXPECT_EQ(x.EngineValue(4, 0x5C), 390.5);
    EXPECT_EQ(x.ApHeading(), 0x2000);
    EXPECT_EQ(FSUIPC().Tables().EngineFlowDoubles[8], 1234.5);
}

TEST_F(DataSet, ClosedLinkEndsTheServerWithTheSetsOwnText)
{
    for (bool xPlane : {false, true}) {
        xterms = 0;
        EXPECT_THROW(xPlane ? FSUIPC().PeekAllXPlane() : FSUIPC().PeekAll(), ProgramEnded);
        EXPECT_EQ(window.StatusText(1), "FSUIPC Process errorCall cannot execute, link not Open");
        EXPECT_EQ(xterms, 1);
    }
}

}  // namespace
