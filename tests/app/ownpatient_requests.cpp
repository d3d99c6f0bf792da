// The request entries: the request entry window's exam price and the price
// the chart's exam lists look up for an exam ticked.

#include "ownpatient.h"

#include "chart/frmFinal.h"
#include "chart/orders/orderwindows.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/checklist.h"
#include "platform/entrygrid.h"
#include "requests/frmRequest.h"

#include <QLineEdit>

namespace {

// The request details answered with nothing asked.
void answerDetails()
{
    // Stands in for the details window: it fills the shared RequestDetails and returns true, as if
    // the nurse had accepted. It must be installed before an exam is entered, and the rows set it
    // back to nullptr so that it does not stay on for later tests.
    chart::orderWindows().requestDetails = [](const chart::RemarksOpening&) {
        core::RequestDetails.RequestStat = QStringLiteral("N");
        core::RequestDetails.RequestRemarks.clear();
        return true;
    };
}

// The class picks the column, so a class of 2 reads Rate2, and the exam is bound as a value.
double labRate(OwnPatient& t, const QString& code, const QString& roomClass)
{
    return t.connection()
        .query(QStringLiteral("Select Rate%1 As Rate From BUILD_FILE..tbCoLabExam Where LabexamID = ?").arg(roomClass.trimmed()), {code})
        .number(QStringLiteral("Rate"));
}

} // namespace

std::vector<OwnPatientRow> requestsOwnPatientRows()
{
    return {
        {"RequestEntrysExamPrice", false, [](OwnPatient& t) { t.takeOwn(kBabyA); },
         [](OwnPatient& t) {
             answerDetails();
             requests::frmRequest w(*t.chartWindow());
             // The department is set in both the field and the member before Form_Load, so that
             // the window loads with it.
             w.txtDept->setText(QStringLiteral("LB"));
             w.Department = QStringLiteral("LB");
             w.Form_Load();
             w.Form_Activate();
             w.grid().type(QStringLiteral("CBC"));
             w.grid().keyDown(ui::EntryKey::Enter);
             t.note = w.grid().TextMatrix(1, 4);
             chart::orderWindows().requestDetails = nullptr;
         },
         [](OwnPatient& t) {
             // The rates are compared, not the classes: two classes with the same rate would give
             // the same price, and a wrong class would go unseen.
             ASSERT_NE(labRate(t, QStringLiteral("CBC"), t.own.roomClass), labRate(t, QStringLiteral("CBC"), core::SelectedRoomClassID))
                 << "the rates of the classes differ";
             EXPECT_EQ(t.note, core::fmt::numberText(labRate(t, QStringLiteral("CBC"), t.own.roomClass)));
         }},
        {"ChartsExamListsPrice", false, [](OwnPatient& t) { t.takeOwn(kBabyA); },
         [](OwnPatient& t) {
             answerDetails();
             auto* list = t.chartWindow()->findChild<ui::CheckList*>(QStringLiteral("lstListLaboratory"));
             ASSERT_TRUE(list && list->ListCount() > 0);
             // Any exam will do, as the check looks at the room class sent with the lookup and not
             // at the price.
             list->clickLine(0);
             chart::orderWindows().requestDetails = nullptr;
         },
         [](OwnPatient& t) {
             const auto sent = t.sent().containing(QStringLiteral("Nurse_GetExamAmount"));
             // Exactly one lookup is expected, so sent[0] is the ticked exam's. Its second value
             // is the room class.
             ASSERT_EQ(sent.size(), 1u);
             ASSERT_NE(core::SelectedRoomClassID, t.own.roomClass) << "another baby's class stands in the shared selection";
             EXPECT_EQ(sent[0].values.value(1).toString(), t.own.roomClass);
         }},
    };
}
