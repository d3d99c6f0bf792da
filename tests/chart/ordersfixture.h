#pragma once
// The chart open on a demo baby with its "Send Requests" page, the request
// windows replaced by recorders: the request-details dialog answers with the
// values a test sets, the request entry window only notes how it was opened.

#include "chart/orders/examlines.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/sendrequests.h"
#include "chartfixture.h"
#include "platform/checklist.h"
#include "support/dialogdriver.h"

#include <QStringList>
#include <vector>

class OrdersTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chart::OrderWindows& w = chart::orderWindows();
        w.requestDetails = [this](const chart::RemarksOpening& o) {
            openings.push_back(o);
            core::RequestDetails.RequestStat = answerStat;
            core::RequestDetails.RequestRemarks = QStringLiteral("for the morning round");
            core::RequestDetails.ProcedureReason = QStringLiteral("rule out sepsis");
            core::RequestDetails.ReaderCode = QStringLiteral("D003");
            core::RequestDetails.AMPickUp = true;
            if (o.setExamID)
                core::RequestDetails.SpecimenCode = QStringLiteral("BLD");
            return true;
        };
        w.requestEntry = [this](chart::frmFinal&, const QString& caption, const QString& dept) {
            entries << caption + QLatin1Char('|') + dept + (core::StatRequest ? QStringLiteral("|STAT") : QString());
        };
    }

    void TearDown() override
    {
        chart::OrderWindows& w = chart::orderWindows();
        w.requestDetails = nullptr;
        w.requestEntry = nullptr;
        db::ServerClock::reset();
        ChartTest::TearDown();
    }

    // Opens the chart on an admission; page() is then its request page.
    chart::SendRequestsPage* openOn(const QString& idNum, const QString& hospNum)
    {
        c = open(idNum, hospNum);
        return page();
    }
    chart::SendRequestsPage* page() const { return chart::SendRequestsPage::of(*c); }
    chart::OrderList& orders() const { return page()->orders(); }

    // The index of the line of a list whose code is `code` (department lists:
    // the last four characters; the other departments: the last two).
    static int lineOf(ui::CheckList* list, const QString& code)
    {
        for (int i = 0; i < list->ListCount(); ++i) {
            const QString l = list->List(i);
            const bool others = list->objectName() == QLatin1String("lstListOthers");
            if ((others ? l.right(2) : chart::examline::lastFour(l)) == code)
                return i;
        }
        return -1;
    }
    // A nurse's click on the line with that code.
    static void click(ui::CheckList* list, const QString& code)
    {
        const int i = lineOf(list, code);
        ASSERT_GE(i, 0) << code.toStdString();
        list->clickLine(i);
    }
    static bool ticked(ui::CheckList* list, const QString& code)
    {
        const int i = lineOf(list, code);
        return i >= 0 && list->Selected(i);
    }
    QStringList codes() const
    {
        QStringList s;
        for (int r = 1; r < orders().Rows(); ++r)
            s << orders().TextMatrix(r, chart::OrderCol::DEPT) + QLatin1Char(':') + orders().TextMatrix(r, chart::OrderCol::CODE);
        return s;
    }

    chart::frmFinal* c = nullptr;
    QString answerStat = QStringLiteral("N");
    std::vector<chart::RemarksOpening> openings;
    QStringList entries;
    testsupport::DialogDriver driver;
};
