// The sample cockpit's ND and PFD on OpenGL show the figures of the record
// whose tick drew them: what is on the window the moment the tick ends is
// what a panel built anew and given that record alone shows once it is
// still. A figure one record behind (worked out from the record before, or
// left for a later painting) differs there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QWindow>
#include <map>
#include <memory>

#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

using F = Link::RecordField;

// Two records of one flight that differ in every figure the ND and the PFD
// show straight from the record (heading, speeds over the ground and
// through the air, wind and so drift, selected heading, bearing and DME),
// and not in the smoothed ones that travel there over several ticks
// (indicated airspeed, altitude, attitude): the heading steps by more than
// 180 degrees, which the smoothed heading takes in one tick.
QString Record(int n)
{
    return RecordBuilder(2)
        .Set(F::BatterySwitch, 1)
        .Set(F::IndicatedAirspeed, 250)
        .Set(F::Altitude, 9000)
        .Set(F::Latitude, 50.5)
        .Set(F::Longitude, 8.0)
        .Set(F::Heading, n == 0 ? 10 : 200)
        .Set(F::GroundSpeed, n == 0 ? 240 : 310)
        .Set(F::TrueAirspeed, n == 0 ? 280 : 295)
        .Set(F::WindDirection, n == 0 ? 300 : 140)
        .Set(F::WindSpeed, n == 0 ? 20 : 45)
        .Set(F::ApHeading, n == 0 ? 30 : 220)
        .Set(F::Dme1Distance, n == 0 ? 12.5 : 48.2)
        .Text();
}

// The sample twin-jet panel, built on OpenGL and shown.
class ShownPanel {
public:
    ShownPanel()
    {
        CopyTree(DataPath(QStringLiteral("Vantrel/Cockpits/Default")), home.File("Cockpits/Default"));
        for (const char* folder : {"GBmp", "MBmp", "txt"})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        UseCockpit(home.Path(), QStringLiteral("Default"));
        // The sample PFD's drift pointer is off; a cockpit may have it on.
        const QString pfd = home.File("Cockpits/Default/gauges1/PFD.ini");
        QFile file(pfd);
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray text = file.readAll();
            const qsizetype at = text.indexOf("[Needle14]");
            const qsizetype on = at < 0 ? -1 : text.indexOf("NeedleOn=False", at);
            if (on >= 0)
                text.replace(on, 14, "NeedleOn=True");
            file.close();
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(text);
        }
        host.connected = true;
        panel = std::make_unique<frmPanel>(&host);
        panel->resize(1024, 768);
    }
    bool Show()
    {
        if (!panel->InitPanel())
            return false;
        panel->show();
        QElapsedTimer waited;
        waited.start();
        while (!(panel->windowHandle() && panel->windowHandle()->isExposed()) && waited.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return panel->windowHandle() && panel->windowHandle()->isExposed();
    }
    void Tick(const QString& record) { panel->StartPanel(record); }
    // Every event the panel has waiting handled, paintings too.
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // What the window shows of the gauge now, as painted so far.
    QImage OnWindow(const QString& gauge) const
    {
        const UserTridomo* g = panel->Gauge3D(gauge);
        if (!g)
            return {};
        const QRect r(g->mapTo(panel.get(), QPoint(0, 0)), g->Pic1()->size());
        return panel->screen()->grabWindow(panel->winId(), r.x(), r.y(), r.width(), r.height()).toImage();
    }

    TempFolder home;
    ScopedScriptedDialogs dialogs;
    PanelTestHost host;
    std::unique_ptr<frmPanel> panel;
};

// Pixels with a channel more than a quarter of its range apart.
int Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                std::abs(qBlue(p) - qBlue(q)) > 64)
                ++n;
        }
    return n;
}

TEST(SampleFigures, TheNdAndThePfdShowTheRecordOfTheTickThatDrewThem)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    const QStringList gauges = {"ND", "PFD"};
    // Record 1 drawn alone, once the panel is still.
    std::map<QString, QImage> alone;
    {
        ShownPanel p;
        ASSERT_TRUE(p.Show());
        p.Tick(Record(1));
        p.Settle();
        for (const QString& g : gauges) {
            alone[g] = p.OnWindow(g);
            ASSERT_FALSE(alone[g].isNull()) << g.toStdString();
        }
    }
    // Record 1 after record 0, read the moment its tick ends.
    ShownPanel p;
    ASSERT_TRUE(p.Show());
    for (int i = 0; i < 3; ++i) {
        p.Tick(Record(0));
        p.Settle();
    }
    std::map<QString, QImage> before;
    for (const QString& g : gauges)
        before[g] = p.OnWindow(g);
    p.Tick(Record(1));
    for (const QString& g : gauges) {
        SCOPED_TRACE(g.toStdString());
        const QImage now = p.OnWindow(g);
        // The records differ on both displays...
        EXPECT_GT(Differing(before[g], alone[g]), 100);
        // ...and the tick's picture is the record's own.
        const int off = Differing(now, alone[g]);
        if (off > 0) {
            const QDir shots(qEnvironmentVariable("KX_SHOTS", QDir::tempPath()));
            now.save(shots.filePath("figures-" + g + "-tick.png"));
            alone[g].save(shots.filePath("figures-" + g + "-alone.png"));
        }
        EXPECT_EQ(off, 0) << "pixels of the tick's picture unlike the record's own";
    }
}

}  // namespace
