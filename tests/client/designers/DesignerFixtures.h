#pragma once
#include "client/designers/FakeDesignerSession.h"
#include "tridomo/model/TridomoModel.h"

// A 3D gauge with every element the flight instruments name, each with
// values of its own so that a value written to the wrong element shows.
inline TridomoModel RichGauge()
{
    TridomoModel m;
    m.Settics(20);
    m.SetNeedles(5);
    m.SetCaptions(7);
    m.SetAnnulars(5);
    m.SetIcons(6);
    m.SetHubs(2);
    m.SetBugs(1);
    m.SetScales(3);
    m.SetCodeBase(QStringLiteral("Generic"));
    for (int16_t i = 0; i < 20; ++i) {
        m.SetTicID(i);
        m.SetTicColor(0x010000 * i + 0x11);
        m.SetTicLabelColor(0x010000 * i + 0x12);
        m.SetTicStartValue(i);
        m.SetTicStopValue(100 + i);
    }
    for (int16_t i = 0; i < 5; ++i) {
        m.SetNeedleID(i);
        m.SetNeedleColor(0x0100 * i + 0x21);
        m.SetNeedleOn(i % 2 == 0);
        m.SetNeedleScalar(1 + i);
        m.SetNeedleStyle(static_cast<int16_t>(i % 3));
        m.SetNeedleScaleID(1);
        m.SetNeedleParameter(QString::number(10 + i));
    }
    for (int16_t i = 0; i < 7; ++i) {
        m.SetCaptionID(i);
        m.SetCaption(QStringLiteral("cap%1").arg(i));
        m.SetCaptionColor(0x0100 * i + 0x31);
        m.SetCaptionOn(true);
    }
    for (int16_t i = 0; i < 5; ++i) {
        m.SetAnnularID(i);
        m.SetAnnularColor(0x0100 * i + 0x41);
        m.SetAnnularOn(true);
        m.SetAnnularStartValue(40 + 20 * i);
        m.SetAnnularStopValue(60 + 20 * i);
    }
    for (int16_t i = 0; i < 6; ++i) {
        m.SetIconID(i);
        m.SetIconColor(0x0100 * i + 0x51);
        m.SetIconOn(true);
    }
    for (int16_t i = 0; i < 2; ++i) {
        m.SetHubID(i);
        m.SetHubColor(0x61 + i);
    }
    m.SetBugID(0);
    m.SetBugColor(0x71);
    m.SetBugOn(true);
    for (int16_t i = 0; i < 3; ++i) {
        m.SetScaleID(i);
        m.SetScaleMaxValue(200 + i);
        m.SetScaleMinValue(-i);
    }
    return m;
}

inline std::vector<DesignerDataItem> SampleItems()
{
    return {{QStringLiteral("Airspeed"), 10}, {QStringLiteral("Altitude"), 11}, {QStringLiteral("Vertical speed"), 12}};
}

inline void Prepare(FakeDesignerSession& s, TridomoModel& m, const QString& name)
{
    s.Name = name;
    s.Model = &m;
    s.GeneralItems = SampleItems();
}
