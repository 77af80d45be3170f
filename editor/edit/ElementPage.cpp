#include "editor/edit/ElementPage.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "editor/core/CountBox.h"
#include "editor/core/GaugeSizing.h"
#include "editor/core/IndexCheck.h"
#include "editor/core/NewElementDefaults.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/control/UserTridomo.h"

ElementPage::Kind ElementPage::KindOf(QString caption, int16_t (TridomoModel::*count)() const,
                                      int16_t (TridomoModel::*selector)() const, void (TridomoModel::*select)(int16_t),
                                      void (TridomoModel::*add)(const Variant&))
{
    Kind k;
    k.caption = std::move(caption);
    k.count = [count](const UserTridomo& g) { return (g.*count)(); };
    k.selector = [selector](const UserTridomo& g) { return (g.*selector)(); };
    k.select = [select](UserTridomo& g, int16_t i) { (g.*select)(i); };
    k.add = [add](UserTridomo& g, int step) { (g.*add)(Variant::FromDouble(step)); };
    return k;
}

ElementPage::ElementPage(frmTest& main, Kind kind, QWidget* parent)
    : EditPage(main, kind.caption, kind.savesOnApply, parent), kind_(std::move(kind))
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
    connect(txtCount, &QLineEdit::textChanged, this, &ElementPage::CountChanged);
    connect(cmdMinus, &QPushButton::clicked, this, [this] { StepId(-1); });
    connect(cmdPlus, &QPushButton::clicked, this, [this] { StepId(1); });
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

void ElementPage::ForEveryElement(const std::function<void(UserTridomo&)>& apply)
{
    UserTridomo& g = Gauge();
    const int16_t count = kind_.count(g);
    for (int16_t i = 0; i < count; ++i) {
        kind_.select(g, i);
        apply(g);
    }
}

bool ElementPage::SelectShown()
{
    const std::optional<int16_t> id = NumberBox::Int16(txtId->text());
    if (!id || *id < 0 || *id >= kind_.count(Gauge()))
        return false;
    kind_.select(Gauge(), *id);
    return true;
}

std::optional<QWidget*> ElementPage::CountAndIdVerdict() const
{
    const std::optional<int16_t> count = NumberBox::Int16(txtCount->text());
    if (!count)
        return txtCount;
    if (*count <= 0)
        return nullptr;
    const std::optional<int16_t> id = NumberBox::Int16(txtId->text());
    if (!id || *id < 0 || *id >= *count)
        return txtId;
    return std::nullopt;
}

bool ElementPage::StoreIdThenCount(UserTridomo& gauge, void (TridomoModel::*setCount)(int16_t))
{
    if (kind_.count(gauge) <= 0)
        return false;
    kind_.select(gauge, *NumberBox::Int16(txtId->text()));
    (gauge.*setCount)(*NumberBox::Int16(txtCount->text()));
    return kind_.count(gauge) > 0;
}

bool ElementPage::StoreCountThenId(UserTridomo& gauge, void (TridomoModel::*setCount)(int16_t))
{
    (gauge.*setCount)(*NumberBox::Int16(txtCount->text()));
    if (kind_.count(gauge) <= 0)
        return false;
    kind_.select(gauge, *NumberBox::Int16(txtId->text()));
    return true;
}

void ElementPage::SliderFollowsBox(QLineEdit* box, QSlider* slider, std::function<void()> given)
{
    connect(box, &QLineEdit::textEdited, this, [box, slider, given = std::move(given)] {
        if (const std::optional<double> v = NumberBox::Real(box->text())) {
            if (given)
                given();
            slider->setValue(GaugeSizing::RoundEven(std::clamp(*v, -2e9, 2e9)));
        }
    });
}

void ElementPage::WatchIndexBox(QLineEdit* box, int16_t (TridomoModel::*count)() const,
                                std::function<void(int16_t)> store)
{
    connect(box, &QLineEdit::textChanged, this, [this, box, count, store = std::move(store)] {
        const int16_t checked = IndexCheck::Check(box->text(), (Gauge().*count)());
        if (box->text() != QString::number(checked))
            box->setText(QString::number(checked));
        store(checked);
    });
}

void ElementPage::StepId(int delta)
{
    // A text that is no number steps from 0.
    const int current = NumberBox::Int16(txtId->text()).value_or(0);
    txtId->setText(QString::number(current + delta));
    Load();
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
        const QString question =
            (adding ? QStringLiteral("Add ") : QStringLiteral("Remove last ")) + kind_.caption + QLatin1Char('?');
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
    Main().GaugeRunning = false;
    kind_.add(g, adding ? 1 : -1);
    txtId->setText(QString::number(kind_.selector(g)));
    // Save reloads the gauge, which opens the dialog afresh; this page goes
    // at the next turn of the event loop.
    Main().cmdSave_Click();
    Main().Renew();
}
