// Mervale's Save on the sample cockpits, drawn on OpenGL (skips without it):
// every gauge of both cockpits saved without a change is the file it was,
// byte for byte; one caption changed writes that caption's keys and nothing
// else, and the window says the gauge was saved.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <map>
#include <memory>
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/edit/CaptionPage.h"
#include "editor/edit/frmEdit.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

using Files = std::map<QString, QByteArray>;

class EditorSampleSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
        QLocale::setDefault(QLocale::c());
        for (const char* folder : {"Cockpits", "GBmp", "MBmp", "txt"})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        QFile::copy(DataPath("Vantrel/Control.cfg"), home.File("Control.cfg"));
        ProgramPaths::SetProgramFolder(home.Path());
        Log::SetPath(home.File("txt/mervale.log"));
        window = std::make_unique<frmTest>(
            home.Path(), [] {}, [] { return 0U; });
        frmEdit::Attach(*window);
        window->Start();
    }
    void TearDown() override
    {
        frmEdit::CloseCurrent();
        window.reset();
        QApplication::processEvents();
    }
    Files Read(const QString& cockpit) const
    {
        Files files;
        const QString folder = "Cockpits/" + cockpit + "/gauges1";
        for (const QString& f : QDir(home.File(folder)).entryList(QDir::Files))
            files[f] = home.Read(folder + "/" + f);
        return files;
    }
    void Choose(QComboBox* box, const QString& text, void (frmTest::*handler)(int))
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        (window.get()->*handler)(index);
    }
    // The lines of the files that differ, "file: old -> new".
    static QStringList Changes(const Files& before, const Files& after)
    {
        QStringList out;
        for (const auto& [name, bytes] : before) {
            const auto it = after.find(name);
            if (it == after.end()) {
                out << name + ": gone";
                continue;
            }
            const QList<QByteArray> a = bytes.split('\n'), b = it->second.split('\n');
            for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
                const QByteArray x = i < a.size() ? a[i].trimmed() : QByteArray("(none)");
                const QByteArray y = i < b.size() ? b[i].trimmed() : QByteArray("(none)");
                if (x != y)
                    out << name + ": " + QString::fromLatin1(x) + " -> " + QString::fromLatin1(y);
            }
        }
        return out;
    }

    TempFolder home;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<frmTest> window;
};

TEST_F(EditorSampleSave, EveryGaugeSavedWithoutAChangeIsTheFileItWas)
{
    int saved = 0;
    for (const char* name : {"Default", "C172P"}) {
        const QString cockpit = QString::fromLatin1(name);
        Choose(window->cboDir, cockpit, &frmTest::cboDir_Click);
        const Files before = Read(cockpit);
        QStringList gauges;
        for (int i = 0; i < window->cboGauges->count(); ++i)
            gauges << window->cboGauges->itemText(i);
        ASSERT_GT(gauges.size(), 5) << cockpit.toStdString();
        for (const QString& gauge : gauges) {
            Choose(window->cboGauges, gauge, &frmTest::cboGauges_Click);
            window->cmdSave_Click();
            EXPECT_EQ(window->lblSaved->text(), "Saved " + gauge + ".ini") << gauge.toStdString();
            EXPECT_EQ(Changes(before, Read(cockpit)).join('\n').toStdString(), "")
                << cockpit.toStdString() << " " << gauge.toStdString();
            ++saved;
        }
    }
    EXPECT_GT(saved, 30);
    EXPECT_TRUE(dialogs->messages.empty());
}

// One caption changed on the ADF (the gauge with a private section): the
// caption's text and length are written, no other caption, no needle and
// no private key.
TEST_F(EditorSampleSave, OneChangedCaptionWritesThatCaptionOnly)
{
    Choose(window->cboDir, "C172P", &frmTest::cboDir_Click);
    Choose(window->cboGauges, "AdfInd", &frmTest::cboGauges_Click);
    EXPECT_EQ(window->lblSaved->text(), "");
    const Files before = Read("C172P");
    frmEdit* dialog = frmEdit::Current();
    ASSERT_NE(dialog, nullptr);
    dialog->SSTab1->setCurrentIndex(0);
    CaptionPage* page = dialog->captionPage;
    const QString id = page->txtId->text();
    page->txtCaption[1]->setText("ADF ONE");
    page->cmdApply->click();
    window->cmdSave_Click();
    const QStringList changes = Changes(before, Read("C172P"));
    ASSERT_EQ(changes.size(), 2) << changes.join('\n').toStdString();
    EXPECT_TRUE(changes[0].startsWith("AdfInd.ini: CaptionLength=")) << changes[0].toStdString();
    EXPECT_TRUE(changes[1].startsWith("AdfInd.ini: Caption=") && changes[1].endsWith("-> Caption=ADF ONE"))
        << changes[1].toStdString();
    // The file's own private section stays as it was, and no other is added.
    const QByteArray was = before.at("AdfInd.ini");
    const QByteArray now = home.Read("Cockpits/C172P/gauges1/AdfInd.ini");
    EXPECT_EQ(now.count("[Private]"), 1);
    EXPECT_EQ(now.mid(now.indexOf("[Private]")).toStdString(), was.mid(was.indexOf("[Private]")).toStdString());
    EXPECT_EQ(window->lblSaved->text(), "Saved AdfInd.ini");
    EXPECT_TRUE(window->lblSaved->toolTip().endsWith("AdfInd.ini")) << window->lblSaved->toolTip().toStdString();
    EXPECT_FALSE(id.isEmpty());
}

}  // namespace
