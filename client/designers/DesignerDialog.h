#pragma once
#include <QDialog>
#include <QPoint>
#include <QStringList>

#include "client/designers/IDesignerSession.h"

class ColourSwatch;
class IAGauge;
class QLineEdit;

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
    // The layouts are given in twips, 15 to a pixel, for the narrow dialog
    // face they were drawn with; the face the program draws with is a
    // quarter wider, and so is every place and size, so that each label
    // shows its whole text.
    static constexpr int kLayoutPercent = 125;
    static int Px(int twips) { return (twips * kLayoutPercent / 100 + 7) / 15; }
    static void Place(QWidget* w, int left, int top, int width, int height);

    // A fixed-size window with a title bar only.
    void SetUpWindow(int widthTwips, int heightTwips);
    // The same with its caption and the designers' grey-blue back colour.
    void SetUpWindow(const QString& title, int widthTwips, int heightTwips);

    // Lets the user pick the swatch's colour, starting from its own. False
    // when the pick was cancelled.
    bool PickColour(ColourSwatch* swatch);

    // Keeps only what makes a number in the box, the cursor at its end.
    static void FilterNumericBox(QLineEdit* box, bool minusAllowed);

    // Ends OK: an empty refusal closes the window as applied, any other is
    // shown and keeps it open.
    void FinishOk(const QString& refusal);

    // Runs the window modally through the dialogs layer at the set-up
    // window's place, after saying which parts the gauge lacks for some
    // settings. An "accepted" end without OK pressed presses it; if that is
    // refused, the end is a cancel.
    int ExecAt(IDesignerSession& session, const QStringList& missing, QWidget* owner);

    // Opens a designer of a 2D engine gauge on the session's gauge at the
    // set-up window's place, and hands back how it ended. A gauge the
    // designer cannot read is reported and not opened.
    template <class Dialog>
    static int RunOnEngineGauge(IDesignerSession& session, QWidget* owner)
    {
        IAGauge* gauge = session.Gauge2D();
        if (!gauge)
            return Decline(session);
        Dialog dialog(session, *gauge, owner);
        if (!dialog.LoadError().isEmpty())
            return Unreadable(session, dialog.LoadError(), dialog.windowTitle(), owner);
        const int result = dialog.ExecAt(session, {}, owner);
        const bool ok = result == QDialog::Accepted;
        Return(session, ok, dialog.pos(), ok && dialog.Designer().Form().Repeat, session.EngineCopies().size());
        return result;
    }

    // Nothing to open on: the set-up window takes over again where it was.
    static int Decline(IDesignerSession& session);
    // The gauge could not be read: says why and declines.
    static int Unreadable(IDesignerSession& session, const QString& error, const QString& title, QWidget* owner);
    // Hands back how the window ended. With a repeat over more than one
    // engine copy the set-up window goes on with the first copy.
    static void Return(IDesignerSession& session, bool ok, QPoint position, bool repeat = false,
                       size_t engineCopies = 0);

private:
    bool applied_ = false;
};
