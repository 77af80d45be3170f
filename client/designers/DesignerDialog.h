#pragma once
#include <QDialog>
#include <QPoint>
#include <QStringList>

class ColourSwatch;
class IDesignerSession;

// What the gauge designer windows share: the fixed, title-only window laid
// out in twips, the colour pick on a swatch, the OK that stays open on a
// refusal, and the modal run that treats a scripted "accepted" as OK pressed.
class DesignerDialog : public QDialog {
    Q_OBJECT
public:
    explicit DesignerDialog(QWidget* parent = nullptr) : QDialog(parent) {}

    // Takes the form, applies it and closes on success; a refusal is shown
    // and the window stays.
    virtual void cmdExit_Click() = 0;
    void cmdCancel_Click() { reject(); }
    bool Applied() const { return applied_; }

protected:
    // The layouts are given in twips, 15 to a pixel.
    static int Px(int twips) { return (twips + 7) / 15; }
    static void Place(QWidget* w, int left, int top, int width, int height);

    // A fixed-size window with a title bar only.
    void SetUpWindow(int widthTwips, int heightTwips);
    // The same with its caption and the designers' grey-blue back colour.
    void SetUpWindow(const QString& title, int widthTwips, int heightTwips);

    // Lets the user pick the swatch's colour, starting from its own. False
    // when the pick was cancelled.
    bool PickColour(ColourSwatch* swatch);

    // Ends OK: an empty refusal closes the window as applied, any other is
    // shown and keeps it open.
    void FinishOk(const QString& refusal);

    // Runs the window modally through the dialogs layer. An "accepted" end
    // without OK pressed presses it; if that is refused, the end is a cancel.
    int ExecConfirmed();

    // The gauge lacks parts some settings need; says so before opening.
    static void WarnMissing(const QStringList& missing, const QString& title, QWidget* owner);
    // Nothing to open on: the set-up window takes over again where it was.
    static int Decline(IDesignerSession& session);
    // Hands back how the window ended. With a repeat over more than one
    // engine copy the set-up window goes on with the first copy.
    static void Return(IDesignerSession& session, bool ok, QPoint position, bool repeat = false,
                       size_t engineCopies = 0);

private:
    bool applied_ = false;
};
