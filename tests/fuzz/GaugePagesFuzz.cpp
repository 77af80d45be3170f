// A page of the edit dialog shown, stored and stepped over a gauge read from
// any file: the editor keeps running, whatever the file holds.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include "common/paths/ProgramPaths.h"
#include "editor/edit/EditPage.h"
#include "editor/edit/ElementPage.h"
#include "editor/edit/frmEdit.h"
#include "editor/window/frmTest.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

namespace {

void Put(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(text);
}

frmTest& Editor()
{
    static frmTest* editor = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_gauge_pages";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
        const QString home = Fuzz::Folder() + QStringLiteral("/home");
        ProgramPaths::SetProgramFolder(home);
        Put(home + QStringLiteral("/Control.cfg"),
            "Cockpit,Jet\r\nType,panel1\r\nGauge,G\r\nTransparent, 0 \r\nTab, 0 \r\nCaptionId,0\r\nScaleId,0\r\n"
            "TicId,0\r\nAnnularId,0\r\nNeedleId,0\r\nBugId,0\r\nIconId,0\r\nHubId,0\r\nFontId,0\r\n");
        Put(home + QStringLiteral("/Cockpits/Jet/panel1.ini"), "[General]\r\nName=Main\r\n");
        Put(home + QStringLiteral("/Cockpits/Jet/gauges1/G.ini"), "[Meta]\r\n");
        auto* w = new frmTest(
            home, [] {}, [] { return 0U; });
        frmEdit::Attach(*w);
        w->Start();
        // The editor opens its dialog anew on every reload; here one dialog
        // serves every input and only loads its pages from the new gauge, so
        // an input costs a page's worth of widgets, not a window's.
        const std::function<void()> reopen = w->editDialog.reopen;
        w->editDialog.reopen = [reopen] {
            if (frmEdit* dialog = frmEdit::Current())
                dialog->TabSwitch();
            else
                reopen();
        };
        return w;
    }();
    return *editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    if (size == 0)
        return 0;
    frmTest& w = Editor();
    // The first byte picks the page; the rest is the gauge file. One page an
    // input keeps each input cheap, and every page is reached over a run.
    const int tab = data[0] % 12;
    Put(Fuzz::Folder() + QStringLiteral("/home/Cockpits/Jet/gauges1/G.ini"), Fuzz::Bytes(data + 1, size - 1));
    w.Renew();
    w.rungauge(0);
    if (frmEdit* dialog = frmEdit::Current()) {
        dialog->SSTab1->setCurrentIndex(tab);
        if (EditPage* page = dialog->Page(tab)) {
            if (auto* element = qobject_cast<ElementPage*>(page)) {
                element->StepId(1);
                element->StepId(-1);
            }
            page->Store();
        }
        w.rungauge(0);
    }
    // No event loop runs between inputs: without this, every update and
    // layout request the pages post stays queued, and each input pays for
    // scanning all the earlier ones.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
