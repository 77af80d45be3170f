#include <gtest/gtest.h>
#include "TestSupport.h"
#include "platform/hwrpc/HwFrameReader.h"
#include "platform/hwrpc/HwFrames.h"

namespace {

QByteArray PayloadOf(const QByteArray& frame) { return frame.mid(2); }

}  // namespace

TEST(HwFrames, RequestsAndRepliesOfEveryTypeComeBackAsSent)
{
    const HwValue values[] = {std::monostate{}, int16_t(-32768), int32_t(-2000000000), 118.5f, QStringLiteral("3,5 ü")};
    for (const HwValue& v : values) {
        HwRequest in{0x60030035, v};
        HwRequest out;
        QString error;
        ASSERT_TRUE(HwFrames::DecodeRequest(PayloadOf(HwFrames::EncodeRequest(in)), &out, &error))
            << error.toStdString();
        EXPECT_EQ(out.member, in.member);
        EXPECT_EQ(out.argument, in.argument);
        HwReply reply{HwStatus::Overflow, v};
        HwReply back;
        ASSERT_TRUE(HwFrames::DecodeReply(PayloadOf(HwFrames::EncodeReply(reply)), &back, &error));
        EXPECT_EQ(back.status, HwStatus::Overflow);
        EXPECT_EQ(back.result, v);
    }
}

TEST(HwFrames, PayloadsThatAreNotExactlyOneMessageAreRefused)
{
    const QByteArray good = PayloadOf(HwFrames::EncodeRequest({0x68030000, int16_t(5)}));
    struct Case {
        QByteArray payload;
        const char* reason;
    };
    const Case cases[] = {
        {QByteArray(), "not a request"},
        {"R" + good.mid(1), "not a request"},
        {good.left(3), "member identifier cut short"},
        {good.left(5), "value type missing"},
        {good.left(good.size() - 1), "value cut short"},
        {good + 'x', "bytes after the argument"},
        {good.left(5) + '\x09', "unknown value type 9"},
        {good.left(5) + QByteArray("\x04\xff\x00", 3), "value cut short"},
    };
    for (const Case& c : cases) {
        HwRequest out;
        QString error;
        EXPECT_FALSE(HwFrames::DecodeRequest(c.payload, &out, &error)) << c.reason;
        EXPECT_EQ(error, QString::fromLatin1(c.reason));
    }
    HwReply reply;
    QString error;
    EXPECT_FALSE(HwFrames::DecodeReply(QByteArray("R\x07\x00", 3), &reply, &error));
    EXPECT_EQ(error, "status missing or unknown");
}

TEST(HwFrameReader, FramesSplitAnywhereJoinAndAnOversizedLengthStops)
{
    const QByteArray two = HwFrames::EncodeRequest({1, 2.5f}) + HwFrames::EncodeRequest({2, {}});
    HwFrameReader reader;
    QList<QByteArray> payloads;
    QByteArray payload;
    for (char c : two) {
        reader.Append(QByteArray(1, c));
        while (reader.Next(&payload) == HwFrameReader::Result::Frame)
            payloads.append(payload);
    }
    ASSERT_EQ(payloads.size(), 2);
    EXPECT_EQ(reader.Pending(), 0);
    HwRequest r;
    QString error;
    ASSERT_TRUE(HwFrames::DecodeRequest(payloads[1], &r, &error));
    EXPECT_EQ(r.member, 2u);

    HwFrameReader big;
    big.Append(QByteArray("\x01\x02", 2));  // 513 bytes announced
    EXPECT_EQ(big.Next(&payload), HwFrameReader::Result::Oversized);
    EXPECT_EQ(big.AnnouncedLength(), 513);
}
