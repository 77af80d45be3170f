#include <gtest/gtest.h>
#include <QLocale>
#include "editor/core/Stagger.h"
#include "tridomo/model/TridomoModel.h"

TEST(Stagger, MovesEveryElementOfTheCheckedKindsByOneOffset)
{
    TridomoModel gauge;
    gauge.SetCaptions(3);
    const double places[3][2] = {{0, 0}, {20, 5}, {-3.5, 1}};
    for (int16_t i = 0; i < 3; ++i) {
        gauge.SetCaptionID(i);
        gauge.SetCaptionX(places[i][0]);
        gauge.SetCaptionY(places[i][1]);
    }
    gauge.SetScales(1);
    gauge.SetScaleID(0);
    gauge.SetScaleOriginX(7);
    StaggerRequest request;
    request.captions = true;
    request.dx = 10;
    request.dy = -5;
    Stagger::Apply(gauge, request);
    const double expected[3][2] = {{10, -5}, {30, 0}, {6.5, -4}};
    for (int16_t i = 0; i < 3; ++i) {
        gauge.SetCaptionID(i);
        EXPECT_DOUBLE_EQ(gauge.CaptionX(), expected[i][0]);
        EXPECT_DOUBLE_EQ(gauge.CaptionY(), expected[i][1]);
    }
    EXPECT_EQ(gauge.CaptionID(), 2);
    gauge.SetScaleID(0);
    EXPECT_FLOAT_EQ(gauge.ScaleOriginX(), 7);

    request = {};
    request.scales = true;
    request.icons = true;
    request.dx = 1.5;
    gauge.SetIcons(2);
    Stagger::Apply(gauge, request);
    gauge.SetScaleID(0);
    EXPECT_FLOAT_EQ(gauge.ScaleOriginX(), 8.5F);
    EXPECT_EQ(gauge.IconID(), 1);
    EXPECT_DOUBLE_EQ(gauge.IconX(), 1.5);
}

TEST(Stagger, OffsetTexts)
{
    QLocale::setDefault(QLocale::c());
    const std::pair<const char*, double> good[] = {{"0", 0}, {"", 0}, {" -2.5 ", -2.5}, {"10", 10}};
    for (const auto& [text, value] : good) {
        double out = 99;
        EXPECT_TRUE(StaggerRequest::ParseOffset(QString::fromLatin1(text), &out)) << text;
        EXPECT_DOUBLE_EQ(out, value);
    }
    for (const char* text : {"abc", "1e999", "nan"}) {
        double out = 0;
        EXPECT_FALSE(StaggerRequest::ParseOffset(QString::fromLatin1(text), &out)) << text;
    }
}
