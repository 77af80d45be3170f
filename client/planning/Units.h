#pragma once
// Weights cross one unit boundary in the planner: the data record and the
// CDU carry pounds, the aircraft files and their tables kilograms. The
// record's gross weight arrives as Pounds and becomes Kilograms only through
// ToKilograms, so a pound value can no longer meet a table weight unconverted.
struct Kilograms {
    double value = 0;
};

struct Pounds {
    double value = 0;
    // The factor the aircraft performance model was tuned with.
    static constexpr double kKilogramsPerPound = 0.453;
    Kilograms ToKilograms() const { return Kilograms{value * kKilogramsPerPound}; }
};
