#include "client/setupwindows/LocateSession.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include "client/panel/IPanelOwner.h"
#include "client/panel/frmPanel.h"
#include "client/setupwindows/IAdvancedDesigners.h"
#include "client/state/ClientGlobals.h"
#include "common/classic/RuntimeError.h"
#include "common/cockpits/GaugeTypeRepository.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/agauge/AGaugeError.h"
#include "platform/agauge/IAGauge.h"
#include "tridomo/control/UserTridomo.h"

namespace {

// A member the gauge refuses (an element it lacks, a value out of range)
// is skipped: the other settings still go on.
template <class F>
void Attempt(F&& f)
{
    try {
        f();
    } catch (const RuntimeError&) {
    } catch (const AGaugeError&) {
    }
}

// A value outside the slider's range widens the range, so the slider shows
// the gauge as it stands and nothing changes until the user moves it.
void Show(LocateView::Slider& s, int v)
{
    s.value = v;
    s.min = std::min(s.min, v);
    s.max = std::max(s.max, v);
}

int Whole(double v) { return static_cast<int>(std::nearbyint(v)); }

int16_t Short(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

class HourGlass {
public:
    HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourGlass() { QApplication::restoreOverrideCursor(); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

}  // namespace

LocateSession::LocateSession(frmPanel& panel, QWidget* gauge, IAdvancedDesigners& designers)
    : panel_(panel), gauge_(gauge), designers_(designers)
{
    tridomo_ = qobject_cast<UserTridomo*>(gauge);
    box_ = dynamic_cast<IAGauge*>(gauge);
    Open();
}

LocateSession::~LocateSession()
{
    if (!ended_)
        End();
}

QString& LocateSession::LastGaugeImageFolder()
{
    static QString folder;
    return folder;
}

QString& LocateSession::LastFrameImageFolder()
{
    static QString folder;
    return folder;
}

int LocateSession::GaugeTop() const { return gauge_ ? gauge_->y() : 0; }
int LocateSession::GaugeLeft() const { return gauge_ ? gauge_->x() : 0; }
int LocateSession::GaugeWidth() const { return gauge_ ? gauge_->width() : 0; }
int LocateSession::GaugeHeight() const { return gauge_ ? gauge_->height() : 0; }

void LocateSession::Open()
{
    panel_.SetTag(QStringLiteral("1"));
    panel_.Owner().HoldRepaint(true);
    if (!gauge_)
        return;
    name_ = gauge_->objectName();
    family_ = SetupFamily::Of(panel_, name_);
    is3D_ = SetupFamily::Is3D(family_, name_) && tridomo_;
    if (!is3D_)
        tridomo_ = nullptr;
    const QString tag = gauge_->property("Tag").toString();

    Show(view_.top, GaugeTop());
    Show(view_.left, GaugeLeft());
    if (is3D_) {
        UserTridomo& g = *tridomo_;
        view_.saveType = view_.typeBox = true;
        if (g.HasBackImage()) {
            SetImageBox(true);
            view_.imageText = backImagePath_ = g.BackPicture();
        } else {
            view_.image.checked = false;
            view_.imagePathEnabled = view_.imageBrowseEnabled = false;
            view_.imageText.clear();
            backImagePath_.clear();
        }
        view_.frameOptionsVisible = false;
        if (g.HasFrameImage()) {
            SetFrameImageBox(true);
            view_.frameImageText = frameImagePath_ = g.FramePicture();
        } else {
            view_.frameImage.checked = false;
            view_.frameImagePathEnabled = view_.frameImageBrowseEnabled = false;
            view_.frameImageText.clear();
            frameImagePath_.clear();
        }
        Show(view_.frame, Whole(100 * g.FramePicScale()));
        // The type list: the repository's types that hold this gauge, the
        // gauge's own selected when it is one of them.
        GaugeTypeRepository::Gauge rg{name_, GaugeTypeRepository::Kind::Single, g.ModeId()};
        if (family_ == GaugeFamily::Engine)
            rg.kind = GaugeTypeRepository::Kind::Engine;
        else if (family_ == GaugeFamily::Fuel)
            rg.kind = GaugeTypeRepository::Kind::Fuel;
        else if (name_ == QLatin1String("ND"))
            rg.kind = GaugeTypeRepository::Kind::Nd;
        view_.types = GaugeTypeRepository(ProgramPaths::ProgramFolder()).TypesFor(rg);
        view_.typeIndex = int(view_.types.indexOf(g.Family()));
        view_.black.checked = g.BlackGaugeEnabled() != 0;
        view_.black.enabled = true;
    } else {
        view_.image.visible = view_.frameImage.visible = false;
        view_.frameOptionsVisible = false;
        if (box_) {
            Show(view_.frame, Whole(100 * box_->FrameRight()));
            // The option shows the gauge's frame type; selecting it here
            // writes nothing back.
            if (box_->FrameStyle() < 3) {
                view_.frameOption = box_->FrameStyle();
                view_.frame.visible = view_.frameOption == 1 || view_.frameOption == 2;
            }
        }
        view_.black.checked = true;
        view_.black.enabled = false;
    }
    Show(view_.size, GaugeWidth());
    rememberedWidth_ = GaugeWidth();
    rememberedHeight_ = GaugeHeight();
    FontIdText(QStringLiteral("0"));
    view_.gaugeText = tag;
    view_.advanced = false;
    view_.image.enabled = true;

    int needleStyle = 0;
    if (is3D_)
        Attempt([&] { needleStyle = tridomo_->NeedleStyle(); });
    settings_ = SetupFamily::For(family_, name_, tag, needleStyle);
    view_.directions = settings_.directions;
    view_.repeat.visible = settings_.repeatShown;
    view_.repeat.enabled = settings_.repeatEnabled;
    view_.advanced = settings_.advanced && designers_.HasDesigner(family_);
    if (settings_.frameSizeLocked)
        view_.frame.enabled = false;
    if (settings_.imageLocked) {
        // An engine dial drawn as a sector has no room for a picture.
        if (family_ == GaugeFamily::Engine && view_.image.checked)
            ImageTicked(false);
        view_.image.enabled = view_.imagePathEnabled = view_.imageBrowseEnabled = false;
    }
    view_.options = !settings_.optionsLocked;
    if (settings_.radioDigits) {
        view_.radioDigits.visible = true;
        if (panel_.RadioDigitsOnly() != view_.radioDigits.checked)
            RadioDigits(panel_.RadioDigitsOnly());
    }
}

// ---- Live edits ---------------------------------------------------------------

void LocateSession::MoveTop(int v)
{
    if (!gauge_)
        return;
    gauge_->move(gauge_->x(), Short(v));
    view_.top.value = GaugeTop();
}

void LocateSession::MoveLeft(int v)
{
    if (!gauge_)
        return;
    gauge_->move(Short(v), gauge_->y());
    view_.left.value = GaugeLeft();
}

void LocateSession::Size(int v)
{
    if (!gauge_ || v <= 0)
        return;
    const int w0 = GaugeWidth();
    const float ratio = w0 > 0 ? float(v) / float(w0) : 1.0f;
    const int height = Whole(float(GaugeHeight()) * ratio);
    gauge_->resize(v, height);
    rememberedWidth_ = GaugeWidth();
    rememberedHeight_ = GaugeHeight();
    view_.size.value = v;
}

void LocateSession::FontSize(int v)
{
    ApplyFontId(view_.fontId.toInt());
    Attempt([&] {
        if (tridomo_)
            tridomo_->SetFontSize(float(v));
        else if (box_)
            box_->SetFontSize(v);
    });
    font_.size = v;
    view_.font.value = v;
}

void LocateSession::FrameSize(int v)
{
    Attempt([&] {
        if (tridomo_) {
            tridomo_->SetFramePicScale(v / 100.0);
        } else if (box_) {
            box_->SetFrameLeft(-v / 100.0);
            box_->SetFrameRight(v / 100.0);
            box_->SetFrameTop(-v / 100.0);
            box_->SetFrameBottom(v / 100.0);
        }
    });
    view_.frame.value = v;
}

void LocateSession::FontIdText(const QString& text)
{
    // The box keeps digits only: each pass drops the last character until
    // the text passes, as the box's change steps would.
    QString t = text;
    for (QString f = modClient::FilterNumericText(t, 1, false); f != t; f = modClient::FilterNumericText(t, 1, false))
        t = f;
    view_.fontId = t;
    ApplyFontId(t.toInt());
    LoadFontChoice();
    Show(view_.font, font_.size);
}

void LocateSession::ApplyFontId(int id)
{
    int fonts = 0;
    if (tridomo_)
        fonts = tridomo_->Fonts();
    else if (box_)
        fonts = box_->Fonts();
    // A gauge without fonts keeps font 0 selected; the font controls then
    // change nothing on it.
    const int last = std::max(0, fonts - 1);
    if (id > last) {
        id = last;
        view_.fontId = QString::number(last);
    }
    Attempt([&] {
        if (tridomo_)
            tridomo_->SetFontID(int16_t(id));
        else if (box_)
            box_->SetFontID(id);
    });
}

void LocateSession::LoadFontChoice()
{
    FontChoice f;
    f.colour = 0;
    Attempt([&] {
        if (tridomo_) {
            f.italic = tridomo_->FontItalic();
            f.bold = tridomo_->FontBold();
            f.face = tridomo_->Font();
            f.size = Whole(tridomo_->FontSize());
        } else if (box_) {
            f.italic = box_->FontItalic();
            f.bold = box_->FontBold();
            f.face = box_->Font();
            f.size = Whole(box_->FontSize());
        }
    });
    font_ = f;
}

void LocateSession::FontChosen()
{
    Attempt([&] {
        if (tridomo_) {
            tridomo_->SetFontStrikethru(font_.strikethrough);
            tridomo_->SetFontUnderline(font_.underline);
            tridomo_->SetFontBold(font_.bold);
            tridomo_->SetFontItalic(font_.italic);
            tridomo_->SetFont(font_.face);
            tridomo_->SetFontSize(float(font_.size));
            Show(view_.font, Whole(tridomo_->FontSize()));
        } else if (box_) {
            box_->SetFontStrikethru(font_.strikethrough);
            box_->SetFontUnderline(font_.underline);
            box_->SetFontBold(font_.bold);
            box_->SetFontItalic(font_.italic);
            box_->SetFont(font_.face);
            box_->SetFontName(font_.face);
            box_->SetFontSize(font_.size);
            Show(view_.font, Whole(box_->FontSize()));
        }
    });
}

void LocateSession::FrameOption(int option)
{
    Attempt([&] {
        if (tridomo_)
            tridomo_->SetFrameStyle(int16_t(option));
        else if (box_)
            box_->SetFrameStyle(option);
    });
    view_.frameOption = option;
    view_.frame.visible = option == 1 || option == 2;
}

void LocateSession::BlackGauge(bool on)
{
    view_.black.checked = on;
    if (tridomo_)
        tridomo_->SetBlackGaugeEnabled(on ? 1 : 0);
}

void LocateSession::SetImageBox(bool on)
{
    view_.image.checked = on;
    const bool paths = on && name_ != QLatin1String("AInd");
    view_.imagePathEnabled = view_.imageBrowseEnabled = paths;
}

void LocateSession::ImageTicked(bool on)
{
    SetImageBox(on);
    if (!on) {
        view_.imageText.clear();
        if (tridomo_)
            tridomo_->SetBackPicture(QString());
    }
}

void LocateSession::SetFrameImageBox(bool on)
{
    view_.frameImage.checked = on;
    view_.frameImagePathEnabled = false;
    view_.frameImageBrowseEnabled = on;
    if (tridomo_)
        tridomo_->SetHasFrameImage(on);
}

void LocateSession::FrameImageTicked(bool on)
{
    SetFrameImageBox(on);
    if (!on) {
        view_.frameImageText.clear();
        if (tridomo_)
            tridomo_->SetFramePicture(QString());
    }
}

QString LocateSession::ImageFolder() const
{
    return tridomo_ ? ProgramPaths::ToLocalPath(tridomo_->BitmapPath()) : QString();
}

bool LocateSession::CopyIntoImageFolder(const QString& file, QString& target) const
{
    const QString folder = ImageFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // Only the file's own name goes into the gauge's folder.
    target = QDir(folder).filePath(QFileInfo(file).fileName());
    if (QFileInfo(file).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return true;
    QFile::remove(target);
    return QFile::copy(file, target);
}

// A picture chosen for the gauge: copied into its image folder, the folder
// it came from kept for the next browse, its name shown.
bool LocateSession::TakeImage(const QString& file, QString& lastFolder, QString& path, QString& shown) const
{
    if (file.isEmpty() || !tridomo_)
        return false;
    lastFolder = QFileInfo(file).absolutePath();
    QString target;
    if (!CopyIntoImageFolder(file, target)) {
        WriteLog(QStringLiteral("Instrument setup: ") + file + QStringLiteral(" could not be copied to ") + target);
        return false;
    }
    path = target;
    shown = file;
    return true;
}

bool LocateSession::ImageChosen(const QString& file)
{
    if (!TakeImage(file, LastGaugeImageFolder(), backImagePath_, view_.imageText))
        return false;
    tridomo_->SetBackPicture(backImagePath_);
    return true;
}

bool LocateSession::FrameImageChosen(const QString& file)
{
    if (!TakeImage(file, LastFrameImageFolder(), frameImagePath_, view_.frameImageText))
        return false;
    tridomo_->SetFramePicture(frameImagePath_);
    return true;
}

void LocateSession::Direction(int button)
{
    if (!tridomo_)
        return;
    static constexpr int16_t x[] = {0, 1, -1}, y[] = {1, 0, 0};
    if (button < 0 || button > 2)
        return;
    tridomo_->SetDirectionX(x[button]);
    tridomo_->SetDirectionY(y[button]);
}

void LocateSession::RadioDigits(bool on)
{
    view_.radioDigits.checked = on;
    panel_.SetRadioDigitsOnly(on);
    const QString tag = view_.gaugeText.isEmpty() && gauge_ ? gauge_->property("Tag").toString() : view_.gaugeText;
    if (tag == QLatin1String("Markers") || tag == QLatin1String("Jet frequency display") || !box_)
        return;
    ApplyRadioDigits(on);
    rememberedWidth_ = GaugeWidth();
    rememberedHeight_ = GaugeHeight();
}

void LocateSession::ApplyRadioDigits(bool on)
{
    IAGauge& g = *box_;
    Attempt([&] {
        if (on) {
            g.SetCaptions(0);
            g.SetHubs(0);
            g.SetFontID(1);
            g.SetFontSize(27.75);
            g.SetScaleID(1);
            g.SetScaleOriginY(-0.62);
            g.SetScaleID(2);
            g.SetScaleOriginY(0.02);
            g.SetNeedleID(0);
            g.SetNeedleDigitalX(-2.7);
            g.SetNeedleDigitalY(0.25);
            g.SetNeedleID(1);
            g.SetNeedleDigitalX(2.7);
            g.SetNeedleDigitalY(0.25);
            if (g.Needles() == 3) {
                g.SetNeedleID(2);
                g.SetNeedleDigitalX(0);
                g.SetNeedleDigitalY(0.25);
            }
            g.SetTicID(0);
            g.SetTicInnerRadius(-5.6);
            g.SetTicOuterRadius(5.6);
            g.SetTicWidth(2.5);
            if (g.Tics() == 3) {
                const auto colour = g.TicColor();
                for (int t : {1, 2}) {
                    g.SetTicID(t);
                    g.SetTicColor(colour);
                }
                g.SetScaleID(3);
                g.SetScaleOriginY(-0.02);
            }
        } else {
            g.SetFontID(1);
            g.SetFontSize(20);
        }
    });
    if (on) {
        g.SetHeight(107.1333);
        g.SetWidth(375);
    } else {
        g.SetHeight(g.Width() / (g.Needles() == 3 ? 2.050227 : 2.071823));
    }
}

void LocateSession::Repeat(bool on)
{
    view_.repeat.checked = on;
    repeatTag_ = on ? QStringLiteral("1") : QStringLiteral("0");
}

void LocateSession::TypeChosen(int index)
{
    if (index < 0 || index >= view_.types.size())
        return;
    chosenType_ = index;
    view_.typeIndex = index;
}

// ---- Designer ---------------------------------------------------------------------

bool LocateSession::HasDesigner() const { return view_.advanced; }

DesignerHandBack LocateSession::Advanced(QPoint position)
{
    if (!view_.advanced)
        return {position, true, std::nullopt};
    const DesignerHandBack back = designers_.Open(family_, panel_, view_.gaugeText, position);
    // The panel stays busy until "Save Gauge" or "Cancel", also after the
    // designer's Cancel: no second set-up opens over this one.
    panel_.SetTag(QStringLiteral("1"));
    if (back.repeat)
        Repeat(*back.repeat);
    if (!back.cancelled && back.editedCopy && back.editedCopy != gauge_) {
        for (QWidget* copy : Copies())
            if (copy == back.editedCopy) {
                gauge_ = copy;
                tridomo_ = is3D_ ? qobject_cast<UserTridomo*>(copy) : nullptr;
                box_ = dynamic_cast<IAGauge*>(copy);
                panel_.cntgauge = copy;
            }
    }
    // The size is taken afresh however the designer closed: a preset
    // resizes the gauge at once, and the designer's Cancel does not undo it,
    // so "Save Gauge" must keep the size the gauge now has.
    if (gauge_) {
        rememberedWidth_ = GaugeWidth();
        rememberedHeight_ = GaugeHeight();
        Show(view_.size, rememberedWidth_);
    }
    return back;
}

// ---- Ways out -----------------------------------------------------------------

std::vector<QWidget*> LocateSession::Copies() const
{
    std::vector<QWidget*> copies;
    for (QWidget* w : panel_.Collection(SetupFamily::CollectionOf(family_)))
        if (w->objectName() == name_)
            copies.push_back(w);
    return copies;
}

void LocateSession::SaveGauge()
{
    if (ended_)
        return;
    // Only a type the user picked replaces the gauge's files: a gauge whose
    // own type is not in the list is saved as it stands.
    if (is3D_ && chosenType_ >= 0 && view_.types.value(chosenType_) != tridomo_->Family()) {
        if (ApplyGaugeType()) {
            ReloadGaugeAndClose();
            return;
        }
    }
    SaveEditedGauge();
    End();
}

bool LocateSession::ApplyGaugeType()
{
    HourGlass wait;
    GaugeTypeRepository::Gauge rg{name_, GaugeTypeRepository::Kind::Single, tridomo_->ModeId()};
    if (family_ == GaugeFamily::Engine)
        rg.kind = GaugeTypeRepository::Kind::Engine;
    else if (family_ == GaugeFamily::Fuel)
        rg.kind = GaugeTypeRepository::Kind::Fuel;
    else if (name_ == QLatin1String("ND"))
        rg.kind = GaugeTypeRepository::Kind::Nd;
    const ClientGlobals& g = Globals();
    const auto result = GaugeTypeRepository(ProgramPaths::ProgramFolder())
                            .Apply(rg, view_.types.value(chosenType_), g.CockpitDir + g.GaugesFolder);
    if (result != GaugeTypeRepository::ApplyResult::Applied)
        WriteLog(QStringLiteral("Instrument setup: type ") + view_.types.value(chosenType_) +
                 QStringLiteral(" not applied to ") + name_);
    return result == GaugeTypeRepository::ApplyResult::Applied;
}

bool LocateSession::SaveEditedGauge()
{
    if (!gauge_)
        return false;
    if (is3D_ && view_.frameImage.checked && view_.frameImageText.isEmpty()) {
        // "Frame Bitmap" ticked without a file: the gauge is saved without a
        // frame picture rather than not at all.
        FrameImageTicked(false);
    }
    gauge_->resize(rememberedWidth_, rememberedHeight_);
    const auto place = [](UserTridomo* t) {
        if (!t)
            return;
        t->SetControlTop(Short(t->y()));
        t->SetControlLeft(Short(t->x()));
        const int16_t side = Short(std::max(t->height(), t->width()));
        t->SetRenderHeight(side);
        t->SetRenderWidth(side);
    };
    const int side = tridomo_ ? tridomo_->RenderHeight() : 0;
    place(tridomo_);
    bool saved = panel_.SaveGauges(gauge_, 1, 1);
    // A new size needs a drawing device of the new size, as a rebuilt panel
    // would make it; the old one would show the gauge stretched.
    if (tridomo_ && tridomo_->RenderHeight() != side) {
        Attempt([&] {
            tridomo_->Initialise();
            tridomo_->InitScale();
        });
    }

    // The copies of the other engines take the settings, engine 1 too when
    // another engine's copy was edited.
    if (repeatTag_ == QLatin1String("1") && SetupFamily::Repeats(family_)) {
        for (QWidget* copy : Copies()) {
            if (copy == gauge_)
                continue;
            panel_.cntgauge = copy;
            SetUserBaseProps(copy);
            place(qobject_cast<UserTridomo*>(copy));
            saved = panel_.SaveGauges(copy, 1, 1) && saved;
        }
    }
    return saved;
}

void LocateSession::SetUserBaseProps(QWidget* other)
{
    if (!other)
        return;
    auto* t = is3D_ ? qobject_cast<UserTridomo*>(other) : nullptr;
    auto* b = is3D_ ? nullptr : dynamic_cast<IAGauge*>(other);
    const double frame = view_.frame.value / 100.0;
    const int style = view_.frameOption >= 0 ? view_.frameOption : 3;
    Attempt([&] {
        if (t) {
            t->SetFramePicScale(frame);
            t->SetFrameStyle(int16_t(style));
        } else if (b) {
            b->SetFrameLeft(-frame);
            b->SetFrameTop(-frame);
            b->SetFrameRight(frame);
            b->SetFrameBottom(frame);
            b->SetFrameStyle(style);
        }
    });
    other->resize(rememberedWidth_, rememberedHeight_);
    Attempt([&] {
        if (t) {
            t->SetFontID(0);
            t->SetFontSize(float(font_.size));
            t->SetFont(font_.face);
            t->SetFontBold(font_.bold);
            t->SetFontItalic(font_.italic);
            t->SetFontStrikethru(font_.strikethrough);
            t->SetFontUnderline(font_.underline);
        } else if (b) {
            b->SetFontID(0);
            b->SetFontSize(font_.size);
            b->SetFont(font_.face);
            b->SetFontBold(font_.bold);
            b->SetFontItalic(font_.italic);
            b->SetFontStrikethru(font_.strikethrough);
            b->SetFontUnderline(font_.underline);
        }
    });
    if (!t)
        return;
    if (view_.frameImageText.isEmpty()) {
        t->SetFramePicture(QString());
        t->SetHasFrameImage(false);
    } else {
        t->SetFramePicture(frameImagePath_);
    }
    if (view_.imageText.isEmpty()) {
        t->SetBackPicture(QString());
        t->SetHasBackImage(false);
    } else {
        t->SetBackPicture(backImagePath_);
        panel_.RemoveElements(t, false);
    }
}

void LocateSession::Cancel()
{
    if (!ended_)
        ReloadGaugeAndClose();
}

void LocateSession::ReloadGaugeAndClose()
{
    // The gauge (with its other engines' copies) as its file has it, drawn
    // at once while the panel is enabled.
    if (gauge_ && family_ != GaugeFamily::None)
        panel_.Owner().ReadBack(panel_, gauge_);
    End();
}

QString LocateSession::SaveAsType(const QString& name, const std::function<bool(const QString&)>& confirm)
{
    static const QString notSaved = QStringLiteral("Gauge type not saved");
    if (!is3D_ || ended_)
        return notSaved;
    GaugeTypeRepository::Gauge rg{name_, GaugeTypeRepository::Kind::Single, tridomo_->ModeId()};
    if (family_ == GaugeFamily::Engine)
        rg.kind = GaugeTypeRepository::Kind::Engine;
    else if (family_ == GaugeFamily::Fuel)
        rg.kind = GaugeTypeRepository::Kind::Fuel;
    else if (name_ == QLatin1String("ND"))
        rg.kind = GaugeTypeRepository::Kind::Nd;
    const QString oldFamily = tridomo_->Family();
    const ClientGlobals& g = Globals();
    QStringList problems;
    // The gauge takes the new family only once the question is answered, so
    // a No leaves it, the cockpit and the repository as they were.
    const auto result = GaugeTypeRepository(ProgramPaths::ProgramFolder())
                            .SaveAsType(
                                rg, name, oldFamily, g.CockpitDir + g.GaugesFolder, confirm,
                                [&] {
                                    tridomo_->SetFamily(name);
                                    if (SaveEditedGauge())
                                        return true;
                                    // The cockpit's file still names the old
                                    // family; so does the gauge.
                                    tridomo_->SetFamily(oldFamily);
                                    return false;
                                },
                                &problems);
    for (const QString& p : problems)
        WriteLog(QStringLiteral("Save as Type: ") + p + QStringLiteral(" not copied to ") + name);
    if (result != GaugeTypeRepository::SaveResult::Saved)
        return notSaved;
    if (!view_.types.contains(name))
        view_.types << name;
    view_.typeIndex = int(view_.types.indexOf(name));
    chosenType_ = -1;
    return {};
}

void LocateSession::End()
{
    ended_ = true;
    panel_.Owner().HoldRepaint(false);
    panel_.SetTag(QStringLiteral("0"));
}
