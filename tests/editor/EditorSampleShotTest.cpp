// Mervale as the run command opens it on the sample program folder (the
// sample cockpit, panel 1, the airspeed dial): the main window and the edit
// dialog at their shipped sizes, no text of theirs cut, and each as its
// reference shot (tests/fixtures/editor/sample; KX_UPDATE_GOLDEN=1 writes
// them anew). Skips without OpenGL.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <memory>
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/edit/frmEdit.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

QStringList CutTexts(const QWidget* window)
{
    QStringList cut;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        int needed = 0;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            text = l->text();
            needed = l->fontMetrics().horizontalAdvance(text);
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            text = b->text();
            needed =
                qobject_cast<const QPushButton*>(w) ? b->fontMetrics().horizontalAdvance(text) : b->sizeHint().width();
        }
        if (!text.isEmpty() && needed > w->width())
            cut << w->objectName() + ": \"" + text + "\" needs " + QString::number(needed) + " of " +
                       QString::number(w->width());
    }
    return cut;
}

void ExpectAsPictured(const QImage& shot, const QString& name)
{
    const QString path = FixturePath("editor/sample/" + name + ".png");
    if (qEnvironmentVariableIsSet("KX_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(shot.save(path, "PNG"));
        return;
    }
    const QImage reference(path);
    ASSERT_FALSE(reference.isNull()) << "no picture " << path.toStdString();
    ASSERT_EQ(reference.size(), shot.size()) << name.toStdString();
    const ImageDifference d = CompareImages(shot, reference);
    EXPECT_LT(d.meanAbs, 3.0) << name.toStdString();
    EXPECT_LT(d.outliers, 0.02) << name.toStdString();
}

TEST(EditorSample, MainWindowAndEditDialogWholeAndAsPictured)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    QLocale::setDefault(QLocale::c());
    TempFolder home;
    for (const char* folder : {"Cockpits", "GBmp", "MBmp", "txt"})
        CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
    QFile::copy(DataPath("Vantrel/Control.cfg"), home.File("Control.cfg"));
    ProgramPaths::SetProgramFolder(home.Path());
    Log::SetPath(home.File("txt/mervale.log"));
    ScopedScriptedDialogs dialogs;
    {
        auto window = std::make_unique<frmTest>(
            home.Path(), [] {}, [] { return 0U; });
        frmEdit::Attach(*window);
        window->Start();
        EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
        // The sample's 115-pixel airspeed dial, shown at a size one works on.
        EXPECT_EQ(window->UC3D->ControlWidth(), 115);
        EXPECT_GE(window->UC3D->width(), 400);
        window->rungauge(0);
        QApplication::processEvents();
        EXPECT_TRUE(CutTexts(window.get()).isEmpty()) << CutTexts(window.get()).join('\n').toStdString();
        ExpectAsPictured(window->grab().toImage(), QStringLiteral("frmTest"));
        frmEdit* edit = frmEdit::Current();
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(CutTexts(edit).isEmpty()) << CutTexts(edit).join('\n').toStdString();
        ExpectAsPictured(edit->grab().toImage(), QStringLiteral("frmEdit"));
        frmEdit::CloseCurrent();
    }
    QApplication::processEvents();
}

}  // namespace
