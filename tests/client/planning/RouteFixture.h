#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "PlanningFixture.h"
#include "client/planning/Navigate.h"
#include "client/planning/RouteLegs.h"
#include "client/planning/clsTrip.h"
#include "common/navdb/AiracImport.h"
#include "common/navdb/clsNav.h"

// The sample AIRAC region (data/Kordex/Data) in a navigation database of its
// own, with an empty route and trip list and a fresh variation carry.
class RouteFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = share_.folder.File(QStringLiteral("zentavo.mdb"));
        ASSERT_TRUE(AiracImport(db_).Run(DataPath(QStringLiteral("Kordex/Data"))).Ok);
        nav_ = std::make_unique<clsNav>(db_);
        ASSERT_TRUE(nav_->IsOpen());
        RouteLegs().assign(1, RouteRecord{});
        TripWaypointList().assign(1, TripWaypoint{});
        Navigate::ResetCarry();
    }
    void TearDown() override
    {
        RouteLegs().assign(1, RouteRecord{});
        TripWaypointList().assign(1, TripWaypoint{});
    }
    Navigate Nav() const { return Navigate(nav_->NavDatabase()); }

    PlanningShare share_;
    QString db_;
    std::unique_ptr<clsNav> nav_;
};
