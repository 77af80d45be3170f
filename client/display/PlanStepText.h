#pragma once
#include <QString>
#include <optional>

// The PLAN point index as STEP carries it: a whole number from 0 to 32767,
// blanks around it allowed; a fraction rounds with halves to the even
// neighbour. Empty (no cockpit has stepped yet), negative, too large and
// non-numeric texts give no index.
class PlanStepText {
public:
    static std::optional<int> Parse(const QString& text);
};
