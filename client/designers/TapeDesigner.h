#pragma once
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "client/designers/TapeForm.h"
#include "client/panel/TapeLayout.h"

class EnginePresets;
class IAGauge;

// The work of the tape designer on the live tapes, without widgets: opening
// reads one tape into the form, OK re-applies the tape's style preset and
// writes the form over it, on the edited tape and, on request, on every
// engine copy of it. The element layout of each family comes from
// TapeLayouts, which the tape reader and saver share.
//
// OK checks first: every number, a scale maximum of 0 and scale ends that
// meet (both would divide by zero) refuse it with nothing written. A tape
// that refuses a member mid-way is put back as it was.
class TapeDesigner {
public:
    // `gaugeColour`: the panel's gauge colour, in which an element that is
    // off is painted.
    TapeDesigner(IAGauge& tape, const EnginePresets& presets, int32_t gaugeColour);

    // "" or why the tape could not be read (an element it lacks).
    QString Load();
    TapeForm& Form() { return form_; }
    const TapeForm& Form() const { return form_; }
    bool Primary() const { return primary_; }
    // The layout the form's family stands for.
    const TapeLayout& Layout() const;

    // "" when OK may write, else the message naming the field.
    QString Check() const;
    // Applies the form to one tape; "" or why it refused (nothing kept).
    QString ApplySettings(IAGauge& tape) const;
    // OK: the edited tape, then with the repeat box every copy in `copies`
    // (the adjacent tapes of the same name, engine 1 first). "" or the refusal.
    QString Ok(const std::vector<IAGauge*>& copies);

private:
    QString ApplyUnchecked(IAGauge& tape) const;
    void Enable(std::initializer_list<const char*> controls, bool on);

    IAGauge& tape_;
    const EnginePresets& presets_;
    int32_t gauge_;
    bool primary_ = false;
    int keptWidth_ = 0, keptHeight_ = 0;
    TapeForm form_;
    std::optional<TapeForm> loaded_;  // as loading filled it, when it read the tape
};
