#pragma once
// The chart opened on a demo baby for the nursing tabs' tests, with the
// table test that makes each statement of a save fail in turn.

#include "chartfixture.h"
#include "core/format.h"
#include "core/reports.h"
#include "core/reportviewers.h"
#include "platform/forms.h"
#include "support/dialogdriver.h"

#include <functional>

// The server's clock in these tests: tomorrow at `t`, after everything the
// demo hospital recorded when it was made.
inline QDateTime tomorrowAt(const QTime& t) { return QDateTime(QDate::currentDate().addDays(1), t); }

class NursingChartTest : public ChartTest {
protected:
    void TearDown() override
    {
        EXPECT_EQ(driver.pending(), 0);
        EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
        ChartTest::TearDown();
    }

    // The chart on the premature baby DELA ROSA (admission 2611001), turned to `tab`.
    chart::frmFinal* openBaby(chart::Tab tab, const QString& idNum = QStringLiteral("2611001"),
                              const QString& hospNum = QStringLiteral("100231"))
    {
        chart::frmFinal* c = open(idNum, hospNum);
        c->tabSSTab1->setCurrentIndex(int(tab));
        return c;
    }
    template <class Page>
    Page* pageOf(chart::frmFinal* c, chart::Tab tab)
    {
        return qobject_cast<Page*>(c->pageOn(tab));
    }

    // Every row of `table` as text, in rowid order.
    QStringList rowsOf(const char* table) { return testsupport::tableRows(conn(), table); }

    // Makes the n-th statement from now fail.
    void arm(int n)
    {
        m_armedAt = conn().statementsRun();
        conn().failStatement(n);
    }

    // Runs `save` with its n-th statement failing, for n = 1, 2, ... until a
    // run changes `table` (the failure came after the commit, or never).
    // The failure is armed just before `save` runs, or by `save` itself with
    // arm(n) when `armsItself` (after a validation dialog, say).  After each
    // failed run `table` must be as it was, no transaction may be left open,
    // and `afterFailure` checks what the nurse sees.  The caller then checks
    // that the run that changed the table saved everything.  Returns the
    // number of runs that failed.
    int failEachStatement(const char* table, const std::function<void(int n)>& save,
                          const std::function<void(int n)>& afterFailure, bool armsItself = false, int limit = 40)
    {
        const QStringList before = rowsOf(table);
        int failed = 0;
        for (int n = 1; n <= limit; ++n) {
            messages->clear();
            m_armedAt = -1;
            if (!armsItself)
                arm(n);
            save(n);
            const bool fired = m_armedAt >= 0 && conn().statementsRun() - m_armedAt >= n;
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

private:
    int m_armedAt = -1;
};
