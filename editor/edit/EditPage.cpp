#include "editor/edit/EditPage.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/core/ImageBrowse.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/control/UserTridomo.h"

namespace {

int Px(int twips) { return (twips + 7) / 15; }

QString NativeFolder(const QString& path)
{
    QString folder = path;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return ProgramPaths::ResolveCase(folder);
}

}  // namespace

EditPage::EditPage(frmTest& main, QString caption, bool savesOnApply, QWidget* parent)
    : QWidget(parent), main_(main), caption_(std::move(caption)), savesOnApply_(savesOnApply)
{
    cmdApply = new QPushButton(QStringLiteral("Apply"), this);
    Place(cmdApply, 6120, 5400, 1095);
    connect(cmdApply, &QPushButton::clicked, this, &EditPage::Apply);
}

UserTridomo& EditPage::Gauge() const { return *main_.UC3D; }

void EditPage::Place(QWidget* widget, int xTwips, int yTwips, int widthTwips)
{
    widget->move(Px(xTwips), Px(yTwips));
    if (widthTwips > 0)
        widget->setFixedWidth(Px(widthTwips));
}

QLineEdit* EditPage::Box(int xTwips, int yTwips, int widthTwips)
{
    auto* box = new QLineEdit(QStringLiteral("0"), this);
    Place(box, xTwips, yTwips, widthTwips);
    return box;
}

void EditPage::UnderFrame(QSlider* slider, bool upperLane) { slider->setGeometry(16, upperLane ? 424 : 444, 475, 17); }

void EditPage::RightOfFrame(QSlider* slider) { slider->setGeometry(504, 40, 17, 396); }

void EditPage::Label(const QString& text, int xTwips, int yTwips)
{
    auto* label = new QLabel(text, this);
    Place(label, xTwips, yTwips);
}

QCheckBox* EditPage::CheckBox(const QString& text, int xTwips, int yTwips)
{
    auto* box = new QCheckBox(text, this);
    box->setLayoutDirection(Qt::RightToLeft);
    Place(box, xTwips, yTwips);
    return box;
}

bool EditPage::Store()
{
    UserTridomo& g = Gauge();
    if (QWidget* bad = BadField(g)) {
        MsgBox(FaultText(bad), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Mervale"), window());
        bad->setFocus();
        return false;
    }
    try {
        StoreFields(g);
    } catch (const RuntimeError& e) {
        // Checked above; a control that still refuses is a fault to log.
        WriteLog(QStringLiteral("%1 page not stored: %2").arg(caption_, e.Description()));
        return false;
    }
    return true;
}

QString EditPage::FaultText(const QWidget* /*bad*/) const
{
    return QStringLiteral("Parameter value outside boundaries");
}

void EditPage::Apply()
{
    if (Store() && savesOnApply_)
        main_.cmdSave_Click();
}

void EditPage::Browse(QLineEdit* box, const std::function<void(const QString&)>& setPicture)
{
    QString& last = ImageBrowse::LastImageFolder();
    if (last.isEmpty())
        last = QDir::homePath() + QLatin1Char('/');
    const QString chosen = Dialogs().OpenFile(QStringLiteral("select image"), last,
                                              {QStringLiteral("PNG (*.png)"), QStringLiteral("JPG (*.jpg)"),
                                               QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("All Files (*.*)")},
                                              nullptr);
    if (chosen.trimmed().isEmpty())
        return;
    const QString folder = NativeFolder(Gauge().BitmapPath());
    QString name;
    QString fault;
    if (!ImageBrowse::CopyIntoFolder(chosen, folder, &name, &fault)) {
        MsgBox(QStringLiteral("The image could not be taken: ") + fault, MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("Mervale"), window());
        return;
    }
    last = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    box->setText(name);
    setPicture(Gauge().BitmapPath() + QLatin1Char('\\') + name);
}
