// A nurse keeps several windows open while the chart and the patient list
// move from baby to baby: every value a window shows, sends, saves or prints
// about a patient stays its own patient's (ownpatient.h).

#include "ownpatient.h"

#include "chart/frmFinal.h"
#include "core/globals.h"
#include "patients/frmSearch.h"
#include "patients/patients.h"
#include "platform/flexgrid.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"

#include <QLineEdit>

// Checks each registered window row against babies whose data differ. The set-up writes distinct
// values to the database, and a row then opens its window, the helpers move the shared patient
// list, chart and receivable window to other babies, and the row acts and checks its result. The
// helpers drive the real windows and confirm each move with assertions, because the selection
// lives in globals that every move can overwrite.
void OwnPatient::SetUp()
{
    WorkAreaTest::SetUp();
    // The three babies differ in every value a window could take from
    // another: room class, membership and admission type.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'C' WHERE RoomID = 'NIC-02'"));
    for (const auto& [hosp, membership] : {std::pair{kBabyA.hospNum, "NON-MEMBER"}, std::pair{kBabyB.hospNum, "PHIC MEMBER DEPENDENT"},
                                           std::pair{kBabyC.hospNum, "MEMBER-OF-C"}}) {
        // The insert makes sure a row exists and leaves a present one alone, so the update after
        // it always has a row to change.
        exec(QStringLiteral("INSERT OR IGNORE INTO PATIENT_DATA..tbMaster2 (Hospnum) VALUES (?)"), {hosp});
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster2 SET Membership = ? WHERE Hospnum = ?"), {QLatin1String(membership), hosp});
    }
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET AdmissiontypeID = '1' WHERE IDNum IN ('2611001', '2611004')"));
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET AdmissiontypeID = '2' WHERE IDNum = ?"), {kBabyB.idNum});
}

void OwnPatient::TearDown()
{
    // Built on conn(), so it is released before the base class tears down.
    m_sent.reset();
    delete patients::patientList();
    WorkAreaTest::TearDown();
}

chart::frmFinal* OwnPatient::chartOn(const Baby& b) { return open(b.idNum, b.hospNum); }

chart::frmFinal* OwnPatient::chartWindow() { return chart::frmFinal::openChartWindow(); }

void OwnPatient::listOn(const Baby& b)
{
    patients::frmSearch* list = patients::showPatientList(main->workArea());
    ASSERT_TRUE(list);
    // Returns the grid row holding the baby's IDNum, or 0 when there is none; the scan starts at
    // row 1, so 0 can't be a match.
    auto find = [&] {
        for (int r = 1; r < list->mshflexList->Rows(); ++r)
            if (list->mshflexList->TextMatrix(r, 2).trimmed() == b.idNum)
                return r;
        return 0;
    };
    // Searches only when the baby isn't already listed. The boxes are cleared first, since text
    // left from an earlier search would narrow this one.
    if (!find()) {
        for (QLineEdit* t : list->txtSearch)
            t->clear();
        list->txtSearch[2]->setText(b.idNum);
        list->Search();
    }
    const int row = find();
    ASSERT_GT(row, 0) << "the patient list shows " << b.idNum.toStdString();
    list->mshflexList->setCurrentCell(row, 1);
    list->mshflexList_Click();
    ASSERT_EQ(core::SelectedIDNum.trimmed(), b.idNum);
}

void OwnPatient::receivableOn(const Baby& b)
{
    if (!receivables::frmRecievable::existing())
        receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
    receivables::frmRecievable* w = receivables::frmRecievable::existing();
    ASSERT_TRUE(w);
    // Answers the search window in code. The baby is captured by value because the window keeps
    // this function after receivableOn returns.
    w->showSearch = [b](receivables::frmSearchRecievable& s) {
        for (QLineEdit* t : s.txtSearch)
            t->clear();
        s.txtSearch[2]->setText(b.idNum);
        s.SearchReceivablePatients();
        s.mshflexList->setCurrentCell(1, 1);
        s.pick();
    };
    w->Command1_Click(3);
    ASSERT_EQ(w->txtId->text().trimmed(), b.idNum) << "the receivable window's patient";
}

void OwnPatient::takeOwn(const Baby& b)
{
    // A visit is not on the in-patient list: the list keeps its baby.
    if (!b.idNum.endsWith(QLatin1Char('B')))
        listOn(b);
    // Copied now, while the globals still describe this baby; later moves of the list or chart
    // overwrite them.
    own.baby = b;
    own.accountCompany = core::SelectedAccountCompany;
    chart::frmFinal* c = chartOn(b);
    ASSERT_TRUE(c);
    own.name = c->txtPatient->text();
    own.room = c->txtRoom->text();
    own.address = core::PatientAddress;
    own.membership = core::PatientMembership;
    own.admissionType = core::AdmissionTypeName;
    own.roomClass = core::SelectedRoomClassID; // as the chart's header load wrote it
}

std::vector<OwnPatientRow>& OwnPatient::rows()
{
    static std::vector<OwnPatientRow> all = [] {
        std::vector<OwnPatientRow> out;
        // Each part is a copy, as initializer list elements are const, so its rows can be moved
        // out.
        for (auto part : {medicinesOwnPatientRows(), requestsOwnPatientRows(), dischargeOwnPatientRows(), billingOwnPatientRows(),
                          resultsOwnPatientRows()})
            for (OwnPatientRow& r : part)
                out.push_back(std::move(r));
        return out;
    }();
    return all;
}

TEST_P(OwnPatient, TheWindowsValuesAreItsOwnPatients)
{
    const OwnPatientRow& row = rows()[GetParam()];
    row.open(*this);
    // A failed ASSERT in a helper returns only from that helper, so the test must stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    if (row.leftOpen)
        chartOn(kBabyB);
    listOn(kBabyB);
    if (!row.isReceivable)
        receivableOn(kBabyC);
    ASSERT_FALSE(HasFatalFailure());
    // Created after the moves and just before the action under test.
    m_sent = std::make_unique<testsupport::SentLog>(conn());
    row.act(*this);
    ASSERT_FALSE(HasFatalFailure());
    row.check(*this);
}

// Parameters are indexes into rows(), and each row's name becomes part of the test name, so names
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, OwnPatient, ::testing::Range<size_t>(0, OwnPatient::rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return std::string(OwnPatient::rows()[info.param].name); });
