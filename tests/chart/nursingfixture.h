#pragma once
// What the nursing tabs' tests share: the demo hospital with the station's
// identity, a driver for modal windows, a picture of the tables a save
// writes, and the table test that makes each statement of a save fail.

#include "core/globals.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

#include <functional>

class NursingTest : public TestHospital {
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

    // Every row of `table` as text, in rowid order.
    QStringList rowsOf(const char* table)
    {
        QStringList out;
        db::Recordset r = conn().native(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        for (; !r.eof(); r.moveNext()) {
            QStringList cells;
            for (int c = 0; c < r.columnCount(); ++c)
                cells << r.field(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Runs `save` with its n-th statement failing, for n = 1, 2, ... until a
    // run changes `table` (the failure came after the commit, or never).
    // After each failed run `table` must be as it was, no transaction may be
    // left open, and `afterFailure` checks what the nurse sees.  The caller
    // then checks that the run that changed the table saved everything.
    // Returns the number of runs that failed.
    int failEachStatement(const char* table, const std::function<void()>& save,
                          const std::function<void(int n)>& afterFailure, int limit = 40)
    {
        const QStringList before = rowsOf(table);
        int failed = 0;
        for (int n = 1; n <= limit; ++n) {
            messages->clear();
            const int start = conn().statementsRun();
            conn().failStatement(n);
            save();
            const bool fired = conn().statementsRun() - start >= n;
            conn().failStatement(0);
            EXPECT_FALSE(conn().inTransaction()) << "statement " << n;
            if (rowsOf(table) != before)
                break;
            EXPECT_TRUE(fired) << "the save wrote nothing, and no statement failed (" << n << ")";
            if (!fired)
                break;
            ++failed;
            afterFailure(n);
        }
        return failed;
    }

    testsupport::DialogDriver driver;
};
