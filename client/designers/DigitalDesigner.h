#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class IAGauge;

// The fields of the digital readout designer.
struct DigitalForm {
    bool Box = false;
    int32_t TextColour = 0x0080C0FF;
    int32_t BackColour = 0x0080C0FF;
    QString Scalar = QStringLiteral("1");
    bool Repeat = false;
};

// The work of the digital readout designer on one live readout: the
// bevelled box acts at once, digit colour, back colour and scalar on OK, on
// every engine copy when asked. The scalar must be a number, as the
// readout's saver and reader take it for one.
class DigitalDesigner {
public:
    explicit DigitalDesigner(IAGauge& readout) : readout_(readout) {}

    // "" or why the readout cannot be edited (an element it lacks).
    QString Load();
    DigitalForm& Form() { return form_; }
    const DigitalForm& Form() const { return form_; }

    void SetBox(bool on);
    QString Check() const;
    void ApplySettings(IAGauge& readout) const;
    // Checks, then the edited readout and, with the repeat box, every copy
    // of the same name. "" or the refusal.
    QString Ok(const std::vector<IAGauge*>& copies);

    static QString Lacks(const IAGauge& readout);

private:
    IAGauge& readout_;
    DigitalForm form_;
    DigitalForm loaded_;  // as loading filled it: OK writes what differs
};
