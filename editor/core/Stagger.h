#pragma once
#include <QString>

class TridomoModel;

// Moves every scale, caption or icon of a gauge by one offset.
struct StaggerRequest {
    bool scales = false;
    bool captions = false;
    bool icons = false;
    double dx = 0;
    double dy = 0;

    // The offsets from the dialog's boxes, read in the regional number
    // format; an empty box is 0. False for a box that holds no number.
    static bool ParseOffset(const QString& text, double* out);
};

class Stagger {
public:
    // In the order scales, captions, icons; each kind's selector is left at
    // its last element.
    static void Apply(TridomoModel& gauge, const StaggerRequest& request);
};
