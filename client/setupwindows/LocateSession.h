#pragma once
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>
#include "client/setupwindows/FontChoice.h"
#include "client/setupwindows/SetupFamily.h"

class IAGauge;
class IAdvancedDesigners;
class QWidget;
class UserTridomo;
class frmPanel;
struct DesignerHandBack;

// What "Instrument setup" shows: the value, range and state of every
// control. The window draws it as it is; drawing it changes nothing.
struct LocateView {
    struct Slider {
        int value = 0, min = 0, max = 0;
        bool visible = true, enabled = true;
    };
    struct Box {
        bool checked = false, enabled = true, visible = true;
    };
    Slider top{0, 0, 1920}, left{0, 0, 2560}, size{24, 24, 800}, font{1, 1, 48}, frame{0, 0, 200};
    QString gaugeText, fontId = QStringLiteral("0"), imageText, frameImageText;
    Box image, frameImage, black, radioDigits{false, true, false}, repeat;
    bool imagePathEnabled = false, imageBrowseEnabled = false;
    bool frameImagePathEnabled = false, frameImageBrowseEnabled = false;
    int frameOption = -1;  // the selected frame type, -1 for none
    bool frameOptionsVisible = true;
    bool directions = false, advanced = false, saveType = false, typeBox = false, options = true;
    QStringList types;
    int typeIndex = -1;
};

// One edit of one gauge in "Instrument setup", from the window's opening
// through a designer and back to "Save Gauge" or "Cancel". Every edit acts
// on the live gauge at once; nothing reaches a file before "Save Gauge".
// The panel is marked busy (its Tag "1") for the whole session, also while
// a designer is open, and idle again when the session ends, however it
// ends. The repaint timer of the main window is stopped meanwhile.
class LocateSession {
public:
    LocateSession(frmPanel& panel, QWidget* gauge, IAdvancedDesigners& designers);
    ~LocateSession();
    LocateSession(const LocateSession&) = delete;
    LocateSession& operator=(const LocateSession&) = delete;

    const LocateView& View() const { return view_; }
    GaugeFamily Family() const { return family_; }
    bool Is3DGauge() const { return is3D_; }
    int RememberedWidth() const { return rememberedWidth_; }
    int RememberedHeight() const { return rememberedHeight_; }
    const QString& BackImagePath() const { return backImagePath_; }
    const QString& FrameImagePath() const { return frameImagePath_; }
    FontChoice& Font() { return font_; }
    // "1" when "Save Gauge" is to repeat the settings for the next engines.
    const QString& RepeatTag() const { return repeatTag_; }
    bool Ended() const { return ended_; }

    // ---- Live edits -------------------------------------------------------------
    void MoveTop(int v);
    void MoveLeft(int v);
    void Size(int v);
    void FontSize(int v);
    void FrameSize(int v);
    void FontIdText(const QString& text);
    // After the font dialog closed with OK on Font().
    void FontChosen();
    void FrameOption(int option);
    void BlackGauge(bool on);
    void ImageTicked(bool on);
    void FrameImageTicked(bool on);
    // A picture chosen in the open-file dialog: copied into the gauge's
    // image folder (replacing one of that name) and shown. False when it
    // could not be copied.
    bool ImageChosen(const QString& file);
    bool FrameImageChosen(const QString& file);
    void Direction(int button);
    void RadioDigits(bool on);
    void Repeat(bool on);
    // The user picked a type in the list (a selection by the window itself
    // is no choice).
    void TypeChosen(int index);

    // The folders the last pictures were picked from, for the rest of the run.
    static QString& LastGaugeImageFolder();
    static QString& LastFrameImageFolder();

    // ---- Designer -----------------------------------------------------------------
    bool HasDesigner() const;
    // Opens the family's designer at `position` and takes what it hands back.
    DesignerHandBack Advanced(QPoint position);

    // ---- Ways out -----------------------------------------------------------------
    // Applies the chosen type and reloads, or saves the edited gauge (and its
    // engine copies on request); the session ends.
    void SaveGauge();
    // Reloads the gauge (and its copies) from the files; the session ends.
    void Cancel();
    // "Save as Type": the gauge saved to the cockpit under type `name`, then
    // its files and textures copied to the repository. `confirm` answers the
    // overwrite question. Empty when saved, else the text to show.
    QString SaveAsType(const QString& name, const std::function<bool(const QString&)>& confirm);
    // The save step: the remembered size, the control place and the render
    // size onto the gauge, its file written, then the engine copies when
    // asked. False when the gauge could not be saved.
    bool SaveEditedGauge();
    // The edited gauge's frame, size, font and pictures onto another gauge
    // of its kind.
    void SetUserBaseProps(QWidget* other);

private:
    void Open();
    void ApplyFontId(int id);
    void LoadFontChoice();
    void SetImageBox(bool on);
    void SetFrameImageBox(bool on);
    void ApplyRadioDigits(bool on);
    void ReloadGaugeAndClose();
    void End();
    std::vector<QWidget*> Copies() const;
    bool ApplyGaugeType();
    int GaugeTop() const;
    int GaugeLeft() const;
    int GaugeWidth() const;
    int GaugeHeight() const;
    QString ImageFolder() const;
    bool CopyIntoImageFolder(const QString& file, QString& target) const;
    bool TakeImage(const QString& file, QString& lastFolder, QString& path, QString& shown) const;

    frmPanel& panel_;
    QPointer<QWidget> gauge_;
    UserTridomo* tridomo_ = nullptr;
    IAGauge* box_ = nullptr;
    IAdvancedDesigners& designers_;
    QString name_;
    GaugeFamily family_ = GaugeFamily::None;
    bool is3D_ = false;
    SetupFamily::Settings settings_;
    LocateView view_;
    int rememberedWidth_ = 0, rememberedHeight_ = 0;
    QString backImagePath_, frameImagePath_;
    FontChoice font_;
    QString repeatTag_ = QStringLiteral("0");
    int chosenType_ = -1;
    bool ended_ = false;
};
