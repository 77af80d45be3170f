#pragma once
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

#include "common/joysticks/windows/StickWindowVariant.h"

class QWidget;
class StickSet;
class frmCMore;
class frmCStick;
class frmXY;

// The set-up and extra-button windows of a program's sticks, one pair per
// stick slot, built when the stick's set-up is first asked for and let go
// when the stick's settings go (the sticks stop or are read anew). The
// windows edit the stick's settings where the poll reads them; the set-up
// window's OK writes them to the stick's file in the cockpit folder.
class StickWindows : public QObject {
    Q_OBJECT
public:
    StickWindows(StickSet& sticks, StickWindowVariant variant, std::function<QString()> cockpitDir, QWidget* owner);
    ~StickWindows() override;

    // The windows of stick `n`, built on first use; null without settings.
    frmCStick* SetupWindow(int n);
    frmCMore* ExtraWindow(int n);
    // The one curve editor, for every stick.
    frmXY& CurveEditor();

    // "Stick setup": stick `n`'s set-up window, modally on the client and
    // beside the server window on the server; nothing without one.
    void ShowSetup(int n);

    // A command table that could not be read ("<path> not found" and the
    // like); the lists of that table stay empty.
    std::function<void(const QString&)> report;

private:
    void Build(int n);
    void Release(int n);
    void ShowPoll(int n);

    StickSet& sticks_;
    StickWindowVariant variant_;
    std::function<QString()> cockpitDir_;
    QPointer<QWidget> owner_;
    std::array<QPointer<frmCStick>, 9> setup_{};
    std::array<QPointer<frmCMore>, 9> extra_{};
    QPointer<frmXY> curveEditor_;
};
