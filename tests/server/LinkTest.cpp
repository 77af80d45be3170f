#include "ServerTestSupport.h"
#include "common/simwire/OffsetImage.h"
#include "platform/app/ProgramEnd.h"

namespace {

// ---- The request area as the simulator answers it ---------------------------

std::vector<uint8_t> Area(std::initializer_list<std::vector<uint32_t>> requests, std::vector<uint8_t> data = {})
{
    std::vector<uint8_t> area;
    for (const auto& header : requests) {
        for (uint32_t v : header) {
            area.resize(area.size() + 4);
            LinkArea::Put32(area.data() + area.size() - 4, v);
        }
        const uint32_t size = header.at(2);
        for (uint32_t i = 0; i < size; ++i)
            area.push_back(data.empty() ? 0 : data.at(i % data.size()));
    }
    area.resize(area.size() + 4, 0);
    return area;
}

TEST(OffsetImage, AnswersReadsAndWritesInOrderAndRefusesWhatDoesNotFit)
{
    OffsetImage image;
    image.SetU16(0x0AEC, 2);
    std::vector<OffsetImage::Write> writes;
    image.onWrite = [&](const OffsetImage::Write& w) { writes.push_back(w); };

    auto area = Area({{2, 0x0AEC, 2}, {1, 0x0AEC, 2, 1}}, {0x04, 0x00});
    area[12 + 2 + 16] = 0xEE;
    EXPECT_EQ(image.Answer(area), 1u);
    EXPECT_EQ(area[12 + 2 + 16], 4);  // the read sees the write before it
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(OffsetImage::LogLine(writes[0]), "WRITE 0AEC 04 00");

    const struct {
        const char* what;
        std::vector<uint8_t> area;
    } refused[] = {
        {"unknown kind", Area({{3, 0x0264, 1}})},
        {"past the image", Area({{1, 0xFFFF, 2, 1}})},
        {"size past the area",
         [] {
             auto a = Area({{1, 0x0264, 1, 1}});
             LinkArea::Put32(a.data() + 8, 1000);
             return a;
         }()},
        {"no end mark", std::vector<uint8_t>{1, 0}},
    };
    for (auto c : refused)
        EXPECT_EQ(image.Answer(c.area), 0u) << c.what;
}

TEST(OffsetImage, VersionWordsCannotBeOverwrittenByAClient)
{
    OffsetImage image;
    image.SetU32(0x3308, 0xFADE0008);
    auto area = Area({{2, 0x330A, 2}}, {0, 0});
    EXPECT_EQ(image.Answer(area), 1u);
    EXPECT_EQ(image.U32(0x3308), 0xFADE0008u);
}

TEST(LinkFrame, ReaderJoinsSplitFramesAndStopsAtGarbage)
{
    const std::vector<uint8_t> payload = {1, 2, 3};
    auto one = LinkFrame::Encode(LinkFrame::Type::Process, 7, payload);
    auto two = LinkFrame::Encode(LinkFrame::Type::Key, 8, payload);
    one.insert(one.end(), two.begin(), two.end());

    LinkFrame::Reader r;
    r.Append(std::span(one).first(10));
    EXPECT_FALSE(r.Next());
    r.Append(std::span(one).subspan(10));
    auto f1 = r.Next();
    auto f2 = r.Next();
    ASSERT_TRUE(f1 && f2);
    EXPECT_EQ(f1->header.sequence, 7u);
    EXPECT_EQ(f2->header.type, LinkFrame::Type::Key);
    EXPECT_EQ(f2->payload, payload);

    LinkFrame::Reader bad;
    std::vector<uint8_t> huge = LinkFrame::Encode(LinkFrame::Type::Process, 1, {});
    LinkArea::Put32(huge.data() + 12, LinkFrame::kMaxPayload + 1);
    bad.Append(huge);
    EXPECT_FALSE(bad.Next());
    EXPECT_TRUE(bad.Broken());
}

// ---- Opening the link -------------------------------------------------------

using LinkOpen = ServerTest;

TEST_F(LinkOpen, DetectsTheSimulatorAndTheInterfaceVersion)
{
    const struct {
        uint32_t version;
        uint16_t number;
        bool xPlane;
        const char* window;
        bool opens;
        const char* shown;  // FSVersion, or the box text after "FSUIPC Connection failed: "
        const char* ipcVersion;
    } cases[] = {
        {0x39990005, 8, false, "UIPCMAIN", true, "FSX", "3.999e"},
        {0x40000001, 10, false, "UIPCMAIN", true, "Prepar3D", "4.000a"},
        {0x40000001, 2, false, "UIPCMAIN", true, "FS2K", "4.000a"},
        {0x19980005, 7, false, "UIPCMAIN", true, "FS2K4", "1.998e"},
        {0x3A000000, 11, false, "UIPCMAIN", true, "Simulator 11", "3.:00"},
        {0x40000001, 8, true, "UIPCMAIN", true, "X-Plane", "4.000a"},
        {0x19980004, 8, false, "UIPCMAIN", false, "Incorrect version of FSUIPC, or not FSUIPC", ""},
        {0x19980004, 8, false, "FS98MAIN", false,
         "Maybe running on WideClient, but FS not running on Server, or wrong FSUIPC", ""},
        {0x40000001, 8, false, "", false,
         "Cannot link to FSUIPC; Possible cause: FSUIPC not installed, inaccessible, or wrong version", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ResetServerObjects();
        dialogs->messages.clear();
        FSUIPC().SetTransport(std::make_unique<FakeTransport>(sim));
        FSUIPC().SetTiming(FastTiming());
        sim->Identify(c.version, c.number, c.xPlane);
        sim->windowClass = c.window;
        EXPECT_EQ(FSUIPC().Open(), c.opens);
        if (c.opens) {
            EXPECT_EQ(FSUIPC().FSVersion(), c.shown);
            EXPECT_EQ(FSUIPC().IPCVersion(), c.ipcVersion);
            EXPECT_EQ(FSUIPC().XPlane(), c.xPlane ? 1 : 0);
            EXPECT_EQ(FSUIPC().InterfaceName(), c.xPlane ? "XPUIPC" : "FSUIPC");
            EXPECT_EQ(FSUIPC().FSUIPC_FS_Version, c.number);
            EXPECT_TRUE(FSUIPC().IPC_Available());
            EXPECT_TRUE(dialogs->messages.empty());
        } else {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("FSUIPC Connection failed: ") + c.shown);
            EXPECT_EQ(dialogs->messages[0].title, "Initialization error");
            EXPECT_EQ(dialogs->messages[0].icon, MsgIcon::Critical);
            EXPECT_FALSE(FSUIPC().LinkOpen());
        }
    }
}

TEST_F(LinkOpen, VersionsThatStayZeroFailAfterTwentyFivePasses)
{
    sim->image.SetU32(0x3304, 0);
    sim->image.SetU32(0x3308, 0);
    EXPECT_FALSE(FSUIPC().Open());
    EXPECT_EQ(sim->exchanges, 25);
    // Each pass tells the interface our library version.
    EXPECT_EQ(OffsetImage::LogLine(sim->writes.at(0)), "WRITE 330A 00 00");
}

TEST_F(LinkOpen, AFailedOpenLeavesTheOpenLinkAndItsSimulatorNumber)
{
    OpenLink();
    EXPECT_FALSE(FSUIPC().Open());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "FSUIPC Connection failed: Attempt to Open when already Open");
    EXPECT_TRUE(FSUIPC().LinkOpen());
    EXPECT_EQ(FSUIPC().FSUIPC_FS_Version, 8u);

    // With the simulator gone, a new open fails without zeroing the number.
    FSUIPC().Close();
    sim->gone = true;
    EXPECT_FALSE(FSUIPC().Open());
    EXPECT_EQ(FSUIPC().FSUIPC_FS_Version, 8u);
    EXPECT_EQ(FSUIPC().FSUIPC_Version, 0x40000001);
}

// ---- Queue and exchange -----------------------------------------------------

using LinkQueue = ServerTest;

TEST_F(LinkQueue, AcceptsRequestsUpToTheLimitOfTheArea)
{
    OpenLink();
    std::vector<std::byte> big(0x7F00);
    int32_t result = -1;
    EXPECT_FALSE(FSUIPC().QueueRead(0x0264, 0x7F00 - 20 + 1, big, result));
    EXPECT_EQ(result, LinkAreaFull);
    EXPECT_EQ(FSUIPC().QueuedBytes(), 0u);
    EXPECT_TRUE(FSUIPC().QueueRead(0x0264, 0x7F00 - 20, big, result));
    EXPECT_EQ(result, LinkOkay);
    uint8_t b = 0;
    EXPECT_FALSE(FSUIPC().QueueWrite(0x0264, 1, std::as_bytes(std::span(&b, 1)), result));
    EXPECT_EQ(result, LinkAreaFull);
    EXPECT_TRUE(FSUIPC().Process(result));
    EXPECT_EQ(sim->lastArea.size(), 0x7F00u);

    EXPECT_FALSE(FSUIPC().Process(result));
    EXPECT_EQ(result, LinkNothingQueued);
    FSUIPC().Close();
    EXPECT_FALSE(FSUIPC().QueueRead(0x0264, 1, big, result));
    EXPECT_EQ(result, LinkNotOpen);
    EXPECT_FALSE(FSUIPC().Process(result));
    EXPECT_EQ(result, LinkNotOpen);
}

TEST_F(LinkQueue, ExchangeFailuresGiveTheirCodes)
{
    const struct {
        const char* what;
        int failSends;
        int busyFirst;  // of those, the first say the simulator is there
        ISimTransport::Status status;
        bool gone;
        uint32_t answer;
        bool ok;
        int32_t code;
        int sends;
    } cases[] = {
        {"answered after retries", 9, 0, ISimTransport::Status::TimedOut, false, 1, true, LinkOkay, 10},
        {"time-outs on all ten sends", 10, 0, ISimTransport::Status::TimedOut, false, 1, false, LinkTimedOut, 10},
        {"the simulator is gone", 0, 0, ISimTransport::Status::Failed, true, 1, false, LinkSendFailed, 10},
        {"an answer other than 1", 0, 0, ISimTransport::Status::Ok, false, 0, false, LinkBadData, 1},
        // A simulator end that says it is there while its simulator stalls
        // is waited for however long; only tries that nothing answers count.
        {"there but slow for 40 tries", 40, 40, ISimTransport::Status::TimedOut, false, 1, true, LinkOkay, 41},
        {"there for 5 tries, then 9 unanswered", 14, 5, ISimTransport::Status::TimedOut, false, 1, true, LinkOkay, 15},
        {"there for 30 tries, then silent", 40, 30, ISimTransport::Status::TimedOut, false, 1, false, LinkTimedOut, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim->gone = false;
        sim->failSends = 0;
        sim->busyFirst = 0;
        sim->answerWord = 1;
        FSUIPC().Close();
        OpenLink();
        sim->failSends = c.failSends;
        sim->busyFirst = c.busyFirst;
        sim->failStatus = c.status;
        sim->gone = c.gone;
        sim->answerWord = c.answer;
        sim->image.SetU8(0x0264, 9);
        uint8_t into = 0;
        int32_t result = -1;
        ASSERT_TRUE(FSUIPC().QueueRead(0x0264, 1, std::as_writable_bytes(std::span(&into, 1)), result));
        EXPECT_EQ(FSUIPC().Process(result), c.ok);
        EXPECT_EQ(result, c.code);
        EXPECT_EQ(into, c.ok ? 9 : 0);
        EXPECT_EQ(FSUIPC().QueuedBytes(), 0u);  // the queue is empty whatever happened
    }
}

// Asked to end while the simulator keeps the request waiting (or answers
// nothing, or is gone), the link waits no more and tries no more: it closes
// and ends the program as asked, once. An answer that comes is still taken.
TEST_F(LinkQueue, AnEndAskedDuringAWaitGivesTheWaitUpAndEndsAsAsked)
{
    const struct {
        const char* what;
        int failSends;
        int busyFirst;
        ISimTransport::Status status;
        int triesBeforeTheEnd;
        bool ended;
    } cases[] = {
        {"a stall of a thousand tries", 1000, 1000, ISimTransport::Status::TimedOut, 3, true},
        {"an end that answers nothing", 10, 0, ISimTransport::Status::TimedOut, 2, true},
        {"a lost connection", 10, 0, ISimTransport::Status::Failed, 1, true},
        {"answered at once", 0, 0, ISimTransport::Status::TimedOut, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int ends = 0;
        FSUIPC().SetEndAsked([] { return false; }, [&] { ++ends; });
        FSUIPC().Close();
        OpenLink();
        sim->failSends = c.failSends;
        sim->busyFirst = c.busyFirst;
        sim->failStatus = c.status;
        FSUIPC().SetEndAsked([&] { return sim->failSends <= c.failSends - c.triesBeforeTheEnd; }, [&] { ++ends; });
        sim->image.SetU8(0x0264, 9);
        uint8_t into = 0;
        int32_t result = -1;
        ASSERT_TRUE(FSUIPC().QueueRead(0x0264, 1, std::as_writable_bytes(std::span(&into, 1)), result));
        EXPECT_EQ(FSUIPC().Process(result), !c.ended);
        EXPECT_EQ(ends, c.ended ? 1 : 0);
        EXPECT_EQ(sim->failSends, c.failSends - c.triesBeforeTheEnd) << "tries after the end was asked";
        EXPECT_EQ(FSUIPC().LinkOpen(), !c.ended);
        EXPECT_EQ(into, c.ended ? 0 : 9);
        if (c.ended) {
            EXPECT_EQ(result, LinkTimedOut);
            const auto log = LogLines();
            EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) {
                return l.contains("Asked to end while the simulator keeps the server's request waiting");
            }));
        }
    }
}

// A misbehaving simulator that rewrites the kind of a request.
struct GarblingTransport : FakeTransport {
    GarblingTransport(std::shared_ptr<FakeSimulator> sim, const bool& garble)
        : FakeTransport(std::move(sim)), garble_(garble)
    {
    }
    Status Exchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs) override
    {
        const Status s = FakeTransport::Exchange(area, answer, timeoutMs);
        if (garble_)
            LinkArea::Put32(area.data(), 7);
        return s;
    }
    const bool& garble_;
};

TEST_F(LinkQueue, AnAnsweredAreaThatCannotBeWalkedIsBadDataNotOkay)
{
    bool garble = false;
    FSUIPC().SetTransport(std::make_unique<GarblingTransport>(sim, garble));
    OpenLink();
    garble = true;
    uint8_t into = 0;
    int32_t result = -1;
    FSUIPC().QueueRead(0x0264, 1, std::as_writable_bytes(std::span(&into, 1)), result);
    EXPECT_FALSE(FSUIPC().Process(result));
    EXPECT_EQ(result, LinkBadData);
    EXPECT_EQ(clsFSUIPC::LinkErrorText(result), "IPC request contains bad data");
}

// ---- Single reads and writes ------------------------------------------------

using LinkSingle = ServerTest;

TEST_F(LinkSingle, WritesTheLowBytesOfTheValue)
{
    OpenLink();
    int32_t result = -1;
    FSUIPC().WriteLong(0x0BB6, 2, 70000, result);
    FSUIPC().WriteLong(0x07D4, 4, -2, result);
    FSUIPC().WriteInteger(0x0C4E, 2, -1, result);
    FSUIPC().WriteDouble(0x2EC0, 8, 1.0, result);
    FSUIPC().WriteByte(0x0264, 1, 255, result);
    EXPECT_EQ(result, LinkOkay);
    QStringList lines;
    for (const auto& w : sim->TakeWrites())
        lines << OffsetImage::LogLine(w);
    EXPECT_EQ(lines, QStringList({"WRITE 0BB6 70 11", "WRITE 07D4 FE FF FF FF", "WRITE 0C4E FF FF",
                                  "WRITE 2EC0 00 00 00 00 00 00 F0 3F", "WRITE 0264 FF"}));
    EXPECT_EQ(sim->image.U16(0x0BB6), 4464);
}

TEST_F(LinkSingle, AWriteThatCannotBeQueuedShowsItsBoxAndTheServerGoesOn)
{
    OpenLink();
    FSUIPC().Close();
    int32_t result = -1;
    FSUIPC().WriteByte(0x0264, 1, 1, result);
    EXPECT_EQ(result, LinkNotOpen);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Writing: Call cannot execute, link not Open");
    EXPECT_EQ(dialogs->messages[0].title, "FSUIPC Writing error");
    OpenLink();
    FSUIPC().WriteByte(0x0264, 1, 1, result);
    EXPECT_EQ(result, LinkOkay);
    EXPECT_EQ(sim->image.U8(0x0264), 1);
}

TEST_F(LinkSingle, AFailedExchangeTellsTheClientsAndEndsTheServer)
{
    const struct {
        const char* what;
        std::function<void()> call;
        const char* status;
    } cases[] = {
        {"read", [] { FSUIPC().ReadBytes(0x0264, 1, 1); }, "FSUIPC Process error IPC sendmessage failed all retries"},
        {"write",
         [] {
             int32_t r;
             FSUIPC().WriteLong(0x0264, 2, 1, r);
         },
         "FSUIPC Process errorIPC sendmessage failed all retries"},
        {"key",
         [] {
             int32_t r;
             FSUIPC().SendKey(2065, r);
         },
         "FSUIPC Process errorIPC sendmessage failed all retries"},
        {"data set", [] { FSUIPC().PeekAll(); }, "FSUIPC Process errorIPC sendmessage failed all retries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim->gone = false;
        FSUIPC().Close();
        OpenLink();
        xterms = 0;
        sim->gone = true;
        EXPECT_THROW(c.call(), ProgramEnded);
        EXPECT_EQ(window.StatusText(1), c.status);
        EXPECT_EQ(LogLines().back(), c.status);
        EXPECT_EQ(xterms, 1);
    }
}

TEST_F(LinkSingle, AReadThatCannotBeQueuedShowsItsBoxAndEndsTheServer)
{
    EXPECT_THROW(FSUIPC().ReadBytes(0x0264, 1, 1), ProgramEnded);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Reading: Call cannot execute, link not Open");
    EXPECT_EQ(dialogs->messages[0].title, "FSUIPC Reading error");
    EXPECT_EQ(xterms, 1);
}

TEST_F(LinkSingle, KeysReachTheSimulatorThroughTheLink)
{
    OpenLink();
    int32_t result = -1;
    FSUIPC().SendKey(2065, result);
    EXPECT_EQ(result, LinkOkay);
    EXPECT_EQ(sim->keys, std::vector<int32_t>{2065});
}

}  // namespace
