#pragma once
// FlightGear's navigation data near KSFO (a small extract of its own files)
// in a site's client folder: converted by the adapter's converter and
// imported as the run command imports it. For the tests built with the
// three tools' paths (KX_FGNAV, KX_MKDB, KX_MKAIRAC).
#include <gtest/gtest.h>
#include <QFile>
#include "SystemTestSupport.h"
#include "TestSupport.h"

namespace SystemTest {

// `scratch`: a folder of the test's own for the converted files.
inline void ImportKsfoNavigation(Site& site, const QString& scratch)
{
    const QString airac = scratch + "/airac";
    Program convert;
    ASSERT_TRUE(convert.Start(KX_FGNAV, {"--fg-root", FixturePath("fgnav/ksfo"), airac}));
    ASSERT_EQ(convert.WaitForEnd(60000), 0) << convert.Output().toStdString();
    const QString db = site.File("Vantrel/FMS/db/zentavo.mdb");
    QFile::remove(db);
    Program mkdb;
    ASSERT_TRUE(mkdb.Start(KX_MKDB, {airac + "/world.sql", db}));
    ASSERT_EQ(mkdb.WaitForEnd(60000), 0) << mkdb.Output().toStdString();
    Program import;
    ASSERT_TRUE(import.Start(KX_MKAIRAC, {"import", airac, db}));
    ASSERT_EQ(import.WaitForEnd(60000), 0) << import.Output().toStdString();
}

}  // namespace SystemTest
