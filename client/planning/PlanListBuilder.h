#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The plan list of the planner: inserts the top of climb and top of descent
// into RouteLegs, gives every record its leg time, speeds and planned
// altitude, numbers the VOR and NDB points and appends one block of
// fixed-width lines (a header and one line per record, the spare included)
// to the list, which plan.txt then holds under its title.
class PlanListBuilder {
public:
    struct Inputs {
        int32_t finalCruiseFL = 0;
        int16_t depElevation = 0, desElevation = 0;
        // The aircraft's altitude, read anew for every climb record.
        std::function<float()> currentAlt;
    };

    static const QString kHeader;

    // fp_top is the last plan index in and out (raised by the points
    // inserted). A speed of 0 gives legs of no time.
    void FillPlanlist(const Inputs& in, float ClimbDx, float DescentDx, float InitialCruiseTas, float FinalCruiseTas,
                      float Clbgemtas, float Dscgemtas, int16_t& fp_top);

    // "From:   <ident> <name>   to:    <ident> <name>" of the plan's ends.
    static QString PlanTitle(int16_t fp_top);
    // Title and every list line, CR LF each, through a temporary file.
    bool SaveFP(const QString& title, const QString& file, QString* error) const;

    const QStringList& Lines() const { return lines_; }
    int32_t SavedAlt1 = 0;
    float SavedDxAc1 = 0;

private:
    QStringList lines_;
};
