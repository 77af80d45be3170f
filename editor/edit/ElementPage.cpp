#include "editor/edit/ElementPage.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/core/CountBox.h"
#include "editor/core/ImageBrowse.h"
#include "editor/core/IndexCheck.h"
#include "editor/core/NewElementDefaults.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/control/UserTridomo.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

int Px(int twips)
{
    return (twips + 7) / 15;
}

QString NativeFolder(const QString& path)
{
    QString folder = path;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return ProgramPaths::ResolveCase(folder);
}

}  // namespace

ElementPage::ElementPage(frmTest& main, Kind kind, QWidget* parent)
    : QWidget(parent), main_(main), kind_(std::move(kind))
{
    Label(kind_.caption + QLatin1Char('s'), 240, 360);
    txtCount = Box(1200, 360);
    Label(QStringLiteral("ID"), 240, 840);
    cmdMinus = new QPushButton(QStringLiteral("-"), this);
    Place(cmdMinus, 1200, 840, 315);
    txtId = Box(1560, 840, 435);
    txtId->setText(QStringLiteral("-99"));
    txtId->setReadOnly(!kind_.idEditable);
    cmdPlus = new QPushButton(QStringLiteral("+"), this);
    Place(cmdPlus, 2040, 840, 315);
    cmdApply = new QPushButton(QStringLiteral("Apply"), this);
    Place(cmdApply, 6120, 5400, 1095);
    connect(txtCount, &QLineEdit::textChanged, this, &ElementPage::CountChanged);
    connect(cmdMinus, &QPushButton::clicked, this, [this] { StepId(-1); });
    connect(cmdPlus, &QPushButton::clicked, this, [this] { StepId(1); });
    connect(cmdApply, &QPushButton::clicked, this, &ElementPage::Apply);
}

UserTridomo& ElementPage::Gauge() const
{
    return *main_.UC3D;
}

void ElementPage::Place(QWidget* widget, int xTwips, int yTwips, int widthTwips)
{
    widget->move(Px(xTwips), Px(yTwips));
    if (widthTwips > 0)
        widget->setFixedWidth(Px(widthTwips));
}

QLineEdit* ElementPage::Box(int xTwips, int yTwips, int widthTwips)
{
    auto* box = new QLineEdit(QStringLiteral("0"), this);
    Place(box, xTwips, yTwips, widthTwips);
    return box;
}

void ElementPage::Label(const QString& text, int xTwips, int yTwips)
{
    auto* label = new QLabel(text, this);
    Place(label, xTwips, yTwips);
}

void ElementPage::Load()
{
    UserTridomo& g = Gauge();
    const int16_t count = kind_.count(g);
    if (count <= 0) {
        try {
            if (!kind_.defaultsWord.isEmpty())
                NewElementDefaults::Write(g, kind_.defaultsWord);
        } catch (const RuntimeError& e) {
            WriteLog(QStringLiteral("%1 page: %2").arg(kind_.caption, e.Description()));
        }
        return;
    }
    const int16_t index = IndexCheck::Check(txtId->text(), count);
    txtId->setText(QString::number(index));
    kind_.select(g, index);
    txtCount->setText(QString::number(count));
    try {
        LoadFields(g);
    } catch (const RuntimeError& e) {
        WriteLog(QStringLiteral("%1 page: %2").arg(kind_.caption, e.Description()));
    }
}

void ElementPage::StepId(int delta)
{
    // A text that is no number steps from 0.
    const int current = NumberBox::Int16(txtId->text()).value_or(0);
    txtId->setText(QString::number(current + delta));
    Load();
}

void ElementPage::Apply()
{
    UserTridomo& g = Gauge();
    if (QWidget* bad = BadField(g)) {
        MsgBox(QStringLiteral("Parameter value outside boundaries"), MsgButtons::Ok, MsgIcon::Critical,
               QStringLiteral("Mervale"), window());
        bad->setFocus();
        return;
    }
    try {
        StoreFields(g);
    } catch (const RuntimeError& e) {
        // Checked above; a control that still refuses is a fault to log.
        WriteLog(QStringLiteral("%1 page not stored: %2").arg(kind_.caption, e.Description()));
        return;
    }
    if (kind_.savesOnApply)
        main_.cmdSave_Click();
}

void ElementPage::CountChanged()
{
    if (inCountChange_)
        return;
    UserTridomo& g = Gauge();
    const int16_t count = kind_.count(g);
    const CountStep step = CountStep::For(txtCount->text(), count);
    switch (step.action) {
    case CountStep::Action::None:
        return;
    case CountStep::Action::SetText:
        // The new text runs this handler again, one step at a time.
        txtCount->setText(QString::number(step.text));
        return;
    case CountStep::Action::Add:
    case CountStep::Action::Remove:
        break;
    }
    const bool adding = step.action == CountStep::Action::Add;
    if (kind_.asks) {
        const QString question = (adding ? QStringLiteral("Add ") : QStringLiteral("Remove last ")) + kind_.caption +
                                 QLatin1Char('?');
        if (MsgBox(question, MsgButtons::OkCancel, MsgIcon::Exclamation, QStringLiteral("Mervale"), window()) !=
            MsgResult::Ok) {
            txtCount->setText(QString::number(count));
            return;
        }
    } else if (!adding) {
        inCountChange_ = true;
        txtCount->setText(QString::number(count));
        inCountChange_ = false;
    }
    main_.GaugeRunning = false;
    kind_.add(g, adding ? 1 : -1);
    txtId->setText(QString::number(kind_.selector(g)));
    // Save reloads the gauge, which opens the dialog afresh; this page goes
    // at the next turn of the event loop.
    main_.cmdSave_Click();
    main_.Renew();
}

void ElementPage::Browse(QLineEdit* box, const std::function<void(const QString&)>& setPicture)
{
    QString& last = ImageBrowse::LastImageFolder();
    if (last.isEmpty())
        last = QDir::homePath() + QLatin1Char('/');
    const QString chosen = Dialogs().OpenFile(
        QStringLiteral("select image"), last,
        {QStringLiteral("PNG (*.png)"), QStringLiteral("JPG (*.jpg)"), QStringLiteral("Bitmap (*.bmp)"),
         QStringLiteral("All Files (*.*)")},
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
