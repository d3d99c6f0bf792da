#pragma once
// The fixture of the shared services' dialog tests: the demo hospital with
// the station's identity, and a driver for the modal windows that checks, at
// the end of each test, that every queued action ran and no window came
// unasked.

#include "core/globals.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

class StationDialogTest : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        core::StationName = QStringLiteral("NEONATAL ICU");
    }
    void TearDown() override
    {
        EXPECT_EQ(driver.pending(), 0);
        EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
        TestHospital::TearDown();
    }
    testsupport::DialogDriver driver;
};
