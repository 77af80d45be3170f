#include <gtest/gtest.h>

#include <limits>

#include "common/classic/RuntimeError.h"
#include "common/link/ConfigurationReply.h"
#include "common/link/ConnectionRequest.h"
#include "common/link/ServerText.h"

namespace {

using namespace Link;

TEST(ConnectionRequestText, WhatTheClientWritesTheServerReads)
{
    const ConnectionRequest sent{QStringLiteral("192.168.0.7"), 100, QStringLiteral("PC7")};
    const QString text = WriteConnectionRequest(sent);
    EXPECT_EQ(text, "Connection on IP 192.168.0.7 100 PC7");
    const auto read = ReadConnectionRequest(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ClientAddress, sent.ClientAddress);
    EXPECT_EQ(read->IntervalMs, sent.IntervalMs);
    EXPECT_EQ(read->MasterPc, sent.MasterPc);
    EXPECT_TRUE(read->Check.isEmpty());

    // A call that answers the server's check carries its digits as token 7,
    // which a server that knows no check reads over.
    const QString answer = WriteConnectionRequest({"192.168.0.7", 100, "PC7", "0123456789abcdef"});
    EXPECT_EQ(answer, "Connection on IP 192.168.0.7 100 PC7 0123456789abcdef");
    const auto checked = ReadConnectionRequest(answer);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->MasterPc, "PC7");
    EXPECT_EQ(checked->Check, "0123456789abcdef");
}

TEST(ConnectionRequestText, IntervalsAreWholeNumbersUpTo32767)
{
    const struct {
        const char* interval;
        int ms;
    } cases[] = {{"0", 0}, {"32767", 32767}, {"99.5", 100}, {"100.5", 100}, {"-0.4", 0}, {"1e2", 100}};
    for (const auto& c : cases) {
        const auto r = ReadConnectionRequest(QStringLiteral("Connection on IP a %1 m").arg(c.interval));
        ASSERT_TRUE(r) << c.interval;
        EXPECT_EQ(r->IntervalMs, c.ms) << c.interval;
    }
}

TEST(ConnectionRequestText, RefusesWhatIsNotAGoodRequest)
{
    const struct {
        const char* text;
        int error;
    } bad[] = {
        {"connection on IP a 100 m", ErrInvalidCall},  // case counts
        {"Data 1 end ", ErrInvalidCall},
        {"", ErrInvalidCall},
        {"Connection on IP a 100", ErrSubscript},  // the master is missing
        {"Connection on", ErrSubscript},
        {"Connection on IP a x m", ErrTypeMismatch},
        {"Connection on IP a  m", ErrTypeMismatch},  // two blanks: an empty interval
        {"Connection on IP a inf m", ErrTypeMismatch},
        {"Connection on IP a nan m", ErrTypeMismatch},
        {"Connection on IP a 32768 m", ErrOverflow},
        {"Connection on IP a -1 m", ErrOverflow},
        {"Connection on IP a 1e300 m", ErrOverflow},
    };
    for (const auto& b : bad) {
        const auto r = ReadConnectionRequest(QString::fromLatin1(b.text));
        ASSERT_FALSE(r) << b.text;
        EXPECT_EQ(r.Error().Number, b.error) << b.text;
        EXPECT_FALSE(r.Error().Message.isEmpty()) << b.text;
    }
}

TEST(ConfigurationReplyText, WhatTheServerWritesTheClientReads)
{
    const struct {
        ConfigurationReply sent;
        const char* text;
        int version, engines;  // as the client reads them back
    } cases[] = {
        {{1, "B737", 2, 0, ","}, "10\\B737\\2\\0\\,", 1, 2},
        {{8, "B737", 4, 2048, "."}, "80\\B737\\4\\2048\\.", 8, 4},
        {{10, "B737", 2, 4096, "."}, "90\\B737\\2\\4096\\.", 9, 2},  // two-digit versions read as 9
        {{7, "C172", 1, 8192, ""}, "70\\C172\\1\\8192\\", 7, 1},
        {{8, "Big", 12, 0, "."}, "80\\Big\\12\\0\\.", 8, 1},  // only the first engine digit counts
    };
    for (const auto& c : cases) {
        const QString text = WriteConfigurationReply(c.sent);
        EXPECT_EQ(text, c.text);
        const auto read = ReadConfigurationReply(text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->SimulatorVersion, c.version) << c.text;
        EXPECT_EQ(read->Cockpit, c.sent.Cockpit) << c.text;
        EXPECT_EQ(read->EngineCount, c.engines) << c.text;
        EXPECT_EQ(read->FlapIncrement, c.sent.FlapIncrement) << c.text;
        EXPECT_EQ(read->DecimalSeparator, c.sent.DecimalSeparator) << c.text;
    }
    // Backslashes after the fourth belong to the separator field.
    EXPECT_EQ(ReadConfigurationReply("41\\B737\\4\\4096\\.\\x")->DecimalSeparator, ".\\x");
}

TEST(ConfigurationReplyText, RefusalsCarryTheClassicErrors)
{
    const struct {
        const char* text;
        int error;
        const char* message;
    } bad[] = {
        {"30\\Default\\2\\2048", ErrSubscript, "Subscript out of range"},
        {"", ErrSubscript, "Subscript out of range"},
        {"\\\\\\", ErrSubscript, "Subscript out of range"},
        {"x0\\D\\2\\0\\.", ErrTypeMismatch, "Type mismatch"},
        {"\\D\\2\\0\\.", ErrTypeMismatch, "Type mismatch"},  // no version at all
        {"30\\D\\two\\0\\.", ErrTypeMismatch, "Type mismatch"},
        {"30\\D\\\\0\\.", ErrTypeMismatch, "Type mismatch"},
        {"30\\D\\2\\\\.", ErrTypeMismatch, "Type mismatch"},
        {"30\\D\\2\\99999\\.", ErrOverflow, "Overflow"},
    };
    for (const auto& b : bad) {
        const auto r = ReadConfigurationReply(QString::fromLatin1(b.text));
        ASSERT_FALSE(r) << b.text;
        EXPECT_EQ(r.Error().Number, b.error) << b.text;
        EXPECT_EQ(r.Error().Message, b.message) << b.text;
    }
}

TEST(ServerTexts, StopRequestsRepliesAndRecordsAreToldApart)
{
    EXPECT_EQ(WriteStopRequest(), "Xterm");
    EXPECT_TRUE(IsStopRequest(WriteStopRequest()));
    const struct {
        const char* text;
        ServerText kind;
    } cases[] = {
        {"Xterm", ServerText::StopRequest},
        {"Xterm\\", ServerText::StopRequest},  // a stop wins over a backslash
        {"Data Xterm end ", ServerText::StopRequest},
        {"xterm", ServerText::DataRecord},
        {"30\\Default\\2\\0\\.", ServerText::ConfigurationReply},
        {"Data 1 0 end ", ServerText::DataRecord},
        {"", ServerText::DataRecord},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyServerText(QString::fromLatin1(c.text)), c.kind) << c.text;
}

// A refusal reads as neither a stop nor a reply, whatever its reason holds,
// and gives its reason back; other texts have none.
TEST(ServerTexts, RefusalsCarryTheirReasonAndAreNeverReadAsAnotherText)
{
    const struct {
        const char* reason;
        const char* reasonRead;
    } cases[] = {
        {"Connection 0 is held by the PC at 192.0.2.22", "Connection 0 is held by the PC at 192.0.2.22"},
        {"a \\path\\ and Xterm", "a /path/ and xterm"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString text = WriteRefusal(QString::fromLatin1(c.reason));
        EXPECT_TRUE(text.startsWith("Refused by Kordex: ")) << c.reason;
        EXPECT_EQ(ClassifyServerText(text), ServerText::DataRecord) << c.reason;
        EXPECT_TRUE(IsRefusal(text)) << c.reason;
        EXPECT_EQ(RefusalReason(text), QString::fromLatin1(c.reasonRead));
    }
    for (const char* other :
         {"Xterm", "Refused by Kordex: Xterm", "Refused by Kordex: 3\\B737", "Data 1 end ", " Refused by Kordex: x"}) {
        EXPECT_FALSE(IsRefusal(QString::fromLatin1(other))) << other;
        EXPECT_TRUE(RefusalReason(QString::fromLatin1(other)).isEmpty()) << other;
    }
}

// The server's check of a call is a refusal whose reason ends in its 16
// digits (a client that knows no check shows it as one), and a note is
// neither a refusal, a stop nor a reply; each gives back what it carries.
TEST(ServerTexts, ChecksAndNotesCarryTheirTextAndAreNeverReadAsAnotherText)
{
    const QString check =
        WriteCheck("Connection 0: a new interval for \\\\PC3 is taken once that PC answers", "0123456789abcdef");
    EXPECT_EQ(check,
              "Refused by Kordex: Connection 0: a new interval for //PC3 is taken once that PC answers check "
              "0123456789abcdef");
    EXPECT_TRUE(IsRefusal(check));
    EXPECT_EQ(CheckDigits(check), "0123456789abcdef");
    for (const char* other :
         {"Refused by Kordex: check 0123456789abcdef", "Refused by Kordex: x check 0123456789abcde",
          "Refused by Kordex: x check 0123456789ABCDEF", "Refused by Kordex: x check 0123456789abcdefa",
          "Refused by Kordex: x check 0123456789abcdeg", "x check 0123456789abcdef",
          "Refused by Kordex: x check 0123456789a cdef", "Refused by Kordex: x scheck 0123456789abcdef"})
        EXPECT_TRUE(CheckDigits(QString::fromLatin1(other)).isEmpty()) << other;

    const QString note = WriteNote("Connection 1: this PC names \\\\PC3\\ as its FMS master, Xterm");
    EXPECT_EQ(note, "Note from Kordex: Connection 1: this PC names //PC3/ as its FMS master, xterm");
    EXPECT_EQ(ClassifyServerText(note), ServerText::DataRecord);
    EXPECT_TRUE(IsNote(note));
    EXPECT_FALSE(IsRefusal(note));
    EXPECT_EQ(NoteText(note), "Connection 1: this PC names //PC3/ as its FMS master, xterm");
    for (const char* other :
         {"Refused by Kordex: x", "Note from Kordex: 3\\B737", "Data 1 end ", " Note from Kordex: x"}) {
        EXPECT_FALSE(IsNote(QString::fromLatin1(other))) << other;
        EXPECT_TRUE(NoteText(QString::fromLatin1(other)).isEmpty()) << other;
    }
}

}  // namespace
