/*
 * Exercises the patient list from opening to closing. A search fills the grid and enters its first
 * row, which sets the selected numbers in core; a click or Enter on a row goes further and loads
 * the admission into the search component, enabling menus and links. Double-click, Enter and the
 * links open the chart, and a link also searches the list again. The tests check that grid, core
 * selection, component and chart keep naming the right patient through these steps, also when a
 * record is gone or a statement fails.
 */
#include "patients/chart.h"
#include "patients/frmInfo.h"
#include "chart/frmFinal.h"
#include "core/format.h"
#include "patientsfixture.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using patients::frmSearch;

class PatientList : public PatientsTest {
protected:
    // A nurse's click on a row: the row is entered, then clicked.
    void clickRow(frmSearch* list, int row)
    {
        // The event goes to the viewport, which is where a Qt item view takes its mouse input;
        // cellRect is in the viewport's coordinates too.
        const QRect cell = list->mshflexList->cellRect(row, 3);
        QTest::mouseClick(list->mshflexList->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Does the same as clickRow without the mouse, so the row need not be in view.
    void selectRow(frmSearch* list, int row)
    {
        list->mshflexList->setCurrentCell(row, 1);
        list->mshflexList_Click();
    }
    // Adds a patient with an admission dated now. The rows share the hospital and admission
    // numbers, so both must be new to the data; the list picks them up at its next search.
    void admit(const QString& hosp, const QString& adm, const QString& last, const QString& room = QStringLiteral("NIC-05"),
               const QString& station = QStringLiteral("NIC"))
    {
        conn().execute(QStringLiteral("Insert Into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) Values (?, ?, 'BABY', 'X')"),
                       {hosp, last});
        conn().execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, StationID, RoomRate)"
                                      " Values (?, ?, GETDATE(), ?, ?, 2800)"),
                       {adm, hosp, room, station});
        conn().execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatient2 (IDNum) Values (?)"), {adm});
    }
    // A hidden legend and a shown but empty one mean different things here, so the hidden one gets
    // a text of its own.
    QString legend(frmSearch* list) { return list->lblLegend[1]->isHidden() ? QStringLiteral("<hidden>") : list->lblLegend[1]->text(); }
};

TEST_F(PatientList, OpensWithTheStationsCensusAndTheFirstRowEntered)
{
    // One admission at midnight: its date shows without the time.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set AdmDate = ? Where IDNum = '2611009'"),
                   {QDateTime(QDate(2026, 11, 3), QTime(0, 0))});
    frmSearch* list = openList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Patient List"));
    EXPECT_TRUE(list->optSearchType[0]->isChecked());
    EXPECT_TRUE(list->optPatientType[0]->isChecked());
    EXPECT_TRUE(list->optPatientType[0]->isHidden());
    EXPECT_FALSE(list->Command1->isEnabled());
    ui::FlexGrid* g = list->mshflexList;
    // The heading row and the station's 12 admissions, the same 12 that the counter below names.
    ASSERT_EQ(g->Rows(), 13);
    EXPECT_EQ(g->Cols(), 9);
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Hospital #"));
    EXPECT_EQ(g->TextMatrix(0, 6), QStringLiteral("Billing Date       "));
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("ABELLERA, MARIA ISABEL TAN"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("BAUTISTA, CARLO MIGUEL UY"));
    EXPECT_EQ(g->ColWidth(3), 3840);
    const QDateTime admitted =
        conn().query(QStringLiteral("Select AdmDate From PATIENT_DATA..tbPatient Where IDNum = '2611005'")).dateTime(QStringLiteral("AdmDate"));
    // Row 1 was admitted at some time of day and shows it; row 2 was moved to midnight above and
    // shows the date alone.
    EXPECT_EQ(g->TextMatrix(1, 4), core::fmt::generalDate(admitted));
    EXPECT_EQ(g->TextMatrix(2, 4), QStringLiteral("11/3/2026"));
    EXPECT_EQ(g->TextMatrix(1, 5), QString());
    // Column 7 carries the cash-basis flag for the code to read; a width of 0 keeps it out of
    // sight.
    EXPECT_EQ(g->ColWidth(7), 0);
    EXPECT_EQ(list->lblRecNum->text(), QStringLiteral("1  out of  12"));
    // Opening the list has entered row 1, so the selection is set although nobody has clicked.
    EXPECT_EQ(core::SelectedHospNum, QStringLiteral("100270"));
    EXPECT_EQ(core::SelectedIDNum, QStringLiteral("2611005"));
    EXPECT_EQ(core::PatientListRow, 1);
    EXPECT_EQ(core::PatientTypeCode, QStringLiteral("I"));
    // Entering a row is not picking a patient, so the links stay disabled until a click.
    for (QLabel* link : list->lblProcedures)
        EXPECT_FALSE(link->isEnabled());
    // Opening it again only brings it forward.
    EXPECT_EQ(openList(), list);

    // Searched again, a row shows what changed since, and nothing else.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbMaster Set LastName = 'ABELLERO' Where HospNum = '100270'"));
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set AdmDate = ? Where IDNum = '2611005'"),
                   {QDateTime(QDate(2026, 11, 2), QTime(13, 4, 5))});
    list->Search();
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("ABELLERO, MARIA ISABEL TAN"));
    // Month, day and hour have no leading zero: 13:04:05 becomes 1:04:05 PM.
    EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("11/2/2026 1:04:05 PM"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("100270"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("BAUTISTA, CARLO MIGUEL UY"));
    EXPECT_EQ(g->TextMatrix(2, 4), QStringLiteral("11/3/2026"));
}

// The date columns were laid out for the workstation's form font: drawn with
// the family it is mapped to, the longest date-time fits its column whole.
TEST_F(PatientList, TheDateColumnsShowTheWholeDateAndTime)
{
    // The widths below mean something only with this font; another one would measure differently,
    // so the test is skipped without it.
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "the fonts-liberation2 package is not installed";
    frmSearch* list = openList();
    ui::FlexGrid* g = list->mshflexList;
    EXPECT_EQ(QFontInfo(g->font()).family(), QStringLiteral("Liberation Sans"));
    const QFontMetrics metrics(g->font());
    // A cell draws its text inside a margin on either side.
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    // Month, day and hour all have two digits here, which gives the greatest number of characters
    // the format can reach.
    const QString longest = core::fmt::generalDate(QDateTime(QDate(2026, 12, 28), QTime(22, 58, 58)));
    ASSERT_EQ(longest, QStringLiteral("12/28/2026 10:58:58 PM"));
    for (int c : {4, 5, 6}) {
        // Column widths are kept in the grid's own unit; ui::px turns them into pixels so they can
        // be compared with the font's metrics.
        const int room = ui::px(g->ColWidth(c)) - margins;
        EXPECT_LE(metrics.horizontalAdvance(longest), room) << "column " << c << " is " << room << " pixels wide";
    }
}

TEST_F(PatientList, ColoursBilledAndCashBasisRows)
{
    // A billed patient on NICU cash basis, and a billed one without.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient2 Set OkeyNICU = 0 Where IDNum = '2611005'"));
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set BillingDate = GETDATE() Where IDNum = '2611007'"));
    frmSearch* list = openList();
    ui::FlexGrid* g = list->mshflexList;
    const QColor text = QApplication::palette().color(QPalette::Text);
    // Billing wins over cash basis: 2611005 meets both conditions and comes out blue, with flag 0
    // and no legend. Red, flag 1 and a legend go together, and a row with neither condition keeps
    // the palette's text colour.
    struct Case { const char* adm; QColor fore; const char* flag; const char* legend; };
    const Case cases[] = {
        {"2611005", QColor(0, 0, 255), "0", "<hidden>"},          // billed and on cash basis: blue, flag dropped
        {"2611007", QColor(0, 0, 255), "0", "<hidden>"},          // billed
        {"2611004", QColor(255, 0, 0), "1", "NICU"},              // NICU cash basis
        {"2611009", QColor(255, 0, 0), "1", "NICU, X-RAY"},       // NICU and x-ray
        {"2611003", QColor(255, 0, 0), "1", "LAB"},               // laboratory only
        {"2611001", text, "0", "<hidden>"},
    };
    for (const Case& c : cases) {
        const int r = rowOf(list, QString::fromUtf8(c.adm));
        ASSERT_GT(r, 0) << c.adm;
        for (int col = 1; col < 9; ++col)
            EXPECT_EQ(g->cellForeColor(r, col), c.fore) << c.adm << " column " << col;
        EXPECT_EQ(g->TextMatrix(r, 7), QString::fromUtf8(c.flag)) << c.adm;
        // Rows are banded by number, odd ones white and even ones light blue, whatever their text
        // colour.
        EXPECT_EQ(g->cellBackColor(r, 2), r % 2 ? QColor(255, 255, 255) : QColor(197, 226, 254)) << c.adm;
        g->setCurrentCell(r, 4);
        EXPECT_EQ(legend(list), QString::fromUtf8(c.legend)) << c.adm;
        // The cell was set in column 4, but the grid moves the current cell back to column 1 when
        // a row is entered.
        EXPECT_EQ(g->Col(), 1);
        // The selected row keeps its own text colour, so red or blue can still be told apart under
        // the highlight.
        EXPECT_EQ(g->palette().color(QPalette::HighlightedText), c.fore) << c.adm;
    }
    // A cash-basis row without a remark shows an empty legend.
    const int r = rowOf(list, QStringLiteral("2611004"));
    g->setTextMatrix(r, 8, QString());
    // Another row is entered first because the legend is worked out on entering a row; staying on
    // the same row would leave the old text.
    g->setCurrentCell(1, 1);
    g->setCurrentCell(r, 1);
    EXPECT_EQ(legend(list), QString());
}

TEST_F(PatientList, CounterAndArrowKeysMoveTheSelectionButNotThePatient)
{
    // Five more admissions make 17, and 18 rows with the headings. ZAMORA sorts after the names in
    // the first rows, so rows 2 and 3 stay as they were.
    for (int i = 0; i < 5; ++i)
        admit(QStringLiteral("70000%1").arg(i), QStringLiteral("80000%1").arg(i), QStringLiteral("ZAMORA%1").arg(i));
    frmSearch* list = openList();
    ASSERT_EQ(list->mshflexList->Rows(), 18);
    selectRow(list, 2);
    const QString chosen = components::PatientSearch->Admission.IDNumber;
    EXPECT_TRUE(enabled("mnuInquiry"));
    EXPECT_TRUE(enabled("mnuRS"));

    list->mshflexList->setFocus();
    QTest::keyClick(list->mshflexList, Qt::Key_Down);
    EXPECT_EQ(list->lblRecNum->text(), QStringLiteral("3  out of  17"));
    // Moving by key updates the selected numbers and the row numbers in core, but the component
    // stays on the patient picked in row 2 until a click or Enter.
    EXPECT_EQ(core::SelectedIDNum, list->mshflexList->TextMatrix(3, 2));
    EXPECT_EQ(core::SelectedGridRow, 3);
    EXPECT_EQ(core::PatientListRow, 3);
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, chosen);
    EXPECT_TRUE(enabled("mnuInquiry"));
}

TEST_F(PatientList, SearchBoxesTakeOneCriterionAtATime)
{
    frmSearch* list = openList();
    // Box 0 takes the last name. A search uses one box, so entering a box clears the other two.
    QLineEdit** box = list->txtSearch;
    box[0]->setFocus();
    // Digits are dropped and letters upper-cased in the last-name box; the
    // apostrophe is dropped everywhere.
    QTest::keyClicks(box[0], QStringLiteral("de1la'"));
    EXPECT_EQ(box[0]->text(), QStringLiteral("DELA"));
    EXPECT_TRUE(list->Command1->isEnabled());
    box[2]->setText(QStringLiteral("x"));
    box[1]->setFocus();
    EXPECT_EQ(box[0]->text(), QString());
    EXPECT_EQ(box[2]->text(), QString());
    // The button follows the boxes: with no text left in them there is nothing to search for.
    EXPECT_FALSE(list->Command1->isEnabled());
    QTest::keyClicks(box[1], QStringLiteral("100'2a5"));
    // This box keeps digits and leaves letters in the case they were typed.
    EXPECT_EQ(box[1]->text(), QStringLiteral("1002a5"));

    box[0]->setFocus();
    QTest::keyClicks(box[0], QStringLiteral("dela"));
    QTest::keyClick(box[0], Qt::Key_Return);
    // The start of a last name is enough to match, and one admission fits: the headings and one
    // row.
    ASSERT_EQ(list->mshflexList->Rows(), 2);
    EXPECT_EQ(list->mshflexList->TextMatrix(1, 3), QStringLiteral("DELA ROSA, BABY BOY SANTOS"));
    EXPECT_EQ(core::PatientListRow, 1);

    // Enter with every box empty is the window's own search.
    box[0]->clear();
    QTest::keyClick(box[0], Qt::Key_Return);
    EXPECT_EQ(list->mshflexList->Rows(), 13);

    // Nothing found: one blank row, still enabled, empty counter.
    box[2]->setFocus();
    QTest::keyClicks(box[2], QStringLiteral("999"));
    QTest::keyClick(box[2], Qt::Key_Return);
    // A row count of 2 therefore does not prove a hit. Code that needs to know asks
    // listedPatients() for the row, which gives nothing for the blank one.
    EXPECT_EQ(list->mshflexList->Rows(), 2);
    EXPECT_EQ(list->mshflexList->TextMatrix(1, 1), QString());
    EXPECT_TRUE(list->mshflexList->isEnabled());
    EXPECT_EQ(list->lblRecNum->text(), QString());
    EXPECT_EQ(core::SelectedHospNum, QString());
    EXPECT_FALSE(patients::listedPatients().row(1));
}

TEST_F(PatientList, RowClickMakesThePatientCurrent)
{
    // SANTIAGO holds an account of a company; VILLANUEVA has none recorded.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbMaster Set AccountNumber = Null Where HospNum = '100245'"));
    // The maintained-room menu depends on a record like this for the picked admission, so it is
    // enabled for 2611004 and not for 2611002 further down.
    conn().execute(QStringLiteral("Insert Into STATION..tbNurseMaintainedRoom (IDNum, RoomID, StationID, RoomRate, Status)"
                                  " Values ('2611004', 'PED-201', 'PED', 1800, 'A')"));
    frmSearch* list = openList();

    clickRow(list, rowOf(list, QStringLiteral("2611004")));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(core::SelectedHospNum, QStringLiteral("100267"));
    // The selected name is built differently from the list's, with the space before the comma
    // instead of after it.
    EXPECT_EQ(core::SelectedPatientName, QStringLiteral("SANTIAGO ,BABY GIRL CRUZ"));
    EXPECT_EQ(core::SelectedAddress, QStringLiteral("38 Mabini Street, Barangay 6, PORT VELTRO"));
    EXPECT_EQ(core::SelectedRoomID, QStringLiteral("NIC-04"));
    EXPECT_EQ(core::SelectedRoomClassID, QStringLiteral("A"));
    EXPECT_EQ(core::SelectedRoomRate, 3500);
    EXPECT_EQ(core::SelectedAccountNumber, QStringLiteral("AC-5004"));
    EXPECT_EQ(core::SelectedAccountCompany, QStringLiteral("PORT VELTRO HEALTH MUTUAL"));
    EXPECT_EQ(core::SelectedDischargeDate, QString());
    EXPECT_EQ(core::SelectedAdmissionDate, core::fmt::generalDate(components::PatientSearch->Admission.AdmissionDate));
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611004"));
    for (const char* m : {"mnuInquiry", "mnuRS", "mnuInfo", "mnuLedger", "mnuMaintained"})
        EXPECT_TRUE(enabled(m)) << m;
    for (QLabel* link : list->lblProcedures)
        EXPECT_TRUE(link->isEnabled());

    selectRow(list, rowOf(list, QStringLiteral("2611002")));
    // Without an account number the patient pays for himself: the hospital number stands in for
    // the account and the company reads PERSONAL.
    EXPECT_EQ(core::SelectedAccountNumber, QStringLiteral("100245"));
    EXPECT_EQ(core::SelectedAccountCompany, QStringLiteral("PERSONAL"));
    EXPECT_FALSE(enabled("mnuMaintained"));

    // A new search disables the Inquiry menu and Request Status only.
    list->Search();
    EXPECT_FALSE(enabled("mnuInquiry"));
    EXPECT_FALSE(enabled("mnuRS"));
    EXPECT_TRUE(enabled("mnuLedger"));
    EXPECT_TRUE(enabled("mnuInfo"));
    // The search entered row 1 and with it changed the selected numbers, but the name still comes
    // from the last pick.
    EXPECT_EQ(core::SelectedPatientName, QStringLiteral("VILLANUEVA ,BABY GIRL REYES"));
}

TEST_F(PatientList, AdmissionGoneSaysNoRecordsFoundAndKeepsTheEarlierSelection)
{
    frmSearch* list = openList();
    selectRow(list, rowOf(list, QStringLiteral("2611001")));
    // Deleted after the list was filled, so the row is still there to be picked although its
    // admission no longer exists.
    conn().execute(QStringLiteral("Delete From PATIENT_DATA..tbPatient Where IDNum = '2611006'"));
    list->mshflexList->setCurrentCell(1, 1);
    // Links and menu are turned off by hand, so that the checks below show what the failed pick
    // itself turns on: the links, but not the Inquiry menu.
    for (QLabel* link : list->lblProcedures)
        link->setEnabled(false);
    inquiry->menuAction()->setEnabled(false);

    selectRow(list, rowOf(list, QStringLiteral("2611006")));
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("No Records Found!")});
    EXPECT_EQ(messages->last().title, QString());
    // Number and name come from the list's row and so follow the failed pick. Room and component
    // are set from the admission found and stay with 2611001, in NIC-01.
    EXPECT_EQ(core::SelectedIDNum, QStringLiteral("2611006"));
    EXPECT_EQ(core::SelectedPatientName, QStringLiteral("NAVARRO ,BABY BOY GO"));
    EXPECT_EQ(core::SelectedRoomID, QStringLiteral("NIC-01"));
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611001"));
    EXPECT_TRUE(list->lblProcedures[0]->isEnabled());
    EXPECT_FALSE(enabled("mnuInquiry"));
}

// The patient's own record is gone but the admission stays: the list still
// shows the admission (its name empty); picking it is a missing admission.
TEST_F(PatientList, AdmissionWithoutAPatientRecordSaysNoRecordsFound)
{
    conn().execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, StationID)"
                                  " Values ('2611099', '199999', '2026-11-19 08:00:00', 'NIC-03', 'NIC')"));
    frmSearch* list = openList();
    const int row = rowOf(list, QStringLiteral("2611099"));
    // Checked first, since a row of -1 would make the pick below meaningless.
    ASSERT_GT(row, 0);
    selectRow(list, row);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("No Records Found!")});
    // The admission exists, but the pick needs the patient's own record as well and must not load
    // one without the other.
    EXPECT_NE(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611099"));
}

TEST_F(PatientList, OutPatientModeSelectsTheVisit)
{
    frmSearch* list = openList();
    // Picks an in-patient first, so that the values he leaves behind can be told from those the
    // visit sets.
    selectRow(list, rowOf(list, QStringLiteral("2611004")));
    list->optPatientType[1]->setEnabled(true);
    list->optPatientType[1]->setChecked(true);
    EXPECT_FALSE(patients::InPatientMode());
    // A pick reads the hospital and admission numbers from columns 1 and 2, so writing them into
    // the row is enough to point it at a visit.
    list->mshflexList->setTextMatrix(1, 1, QStringLiteral("100231"));
    list->mshflexList->setTextMatrix(1, 2, QStringLiteral("2611020B"));
    selectRow(list, 1);
    EXPECT_TRUE(messages->shown().empty());
    // A visit has no bed: the room becomes OPD and the rate 0, in place of the in-patient's NIC-04
    // and 3500.
    EXPECT_EQ(core::SelectedRoomID, QStringLiteral("OPD"));
    EXPECT_EQ(core::SelectedRoomClassID, QStringLiteral("A"));
    EXPECT_EQ(core::SelectedRoomRate, 0);
    EXPECT_EQ(core::SelectedAdmissionDate,
              core::fmt::generalDate(components::PatientSearch->PatientClass.clsOutPatient.AdmissionDate));
    EXPECT_EQ(core::SelectedAccountCompany, QStringLiteral("PORT VELTRO HEALTH MUTUAL")); // kept from the in-patient

    // A visit that belongs to another patient is not found.
    list->mshflexList->setTextMatrix(1, 1, QStringLiteral("100245"));
    // The visit number is still valid, but the row now pairs it with another hospital number; both
    // must match.
    selectRow(list, 1);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("No Records Found!")});
}

TEST_F(PatientList, DoubleClickAndEnterOpenTheChartOnItsFirstTab)
{
    frmSearch* list = openList();
    const int r = rowOf(list, QStringLiteral("2611008"));
    const QRect cell = list->mshflexList->cellRect(r, 3);
    QTest::mouseDClick(list->mshflexList->viewport(), Qt::LeftButton, {}, cell.center());
    // The cast gives null if no chart is open or the window is of another type, and the assertion
    // stops the test before it is used.
    auto* chart = qobject_cast<chart::frmFinal*>(patients::chartWindow());
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->txtPno->text(), QStringLiteral("100305"));
    EXPECT_EQ(chart->txtId->text(), QStringLiteral("2611008"));
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), 0);
    EXPECT_EQ(area->activeSubWindow()->widget(), chart);
    // A set flag makes its tab load again, so none can go on showing the patient before.
    for (bool f : core::ChartTabReloadFlags)
        EXPECT_TRUE(f);
    // The list is not searched again.
    EXPECT_EQ(core::SelectedIDNum, QStringLiteral("2611008"));

    // Enter on another row: the patient is chosen and the same chart shows him.
    core::ChartTabReloadFlags.fill(false);
    chart->tabSSTab1->setCurrentIndex(4);
    list->mshflexList->setFocus();
    // This only enters the row; the Enter key below is what picks the patient and opens the chart.
    list->mshflexList->setCurrentCell(rowOf(list, QStringLiteral("2611010")), 1);
    QTest::keyClick(list->mshflexList, Qt::Key_Return);
    EXPECT_EQ(patients::chartWindow(), chart);
    EXPECT_EQ(chart->txtId->text(), QStringLiteral("2611010"));
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), 0);
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611010"));
    EXPECT_TRUE(core::ChartTabReloadFlags[11]);
}

TEST_F(PatientList, LinksOpenTheChartOnTheirTabAndTheSelectionStaysOnThatPatient)
{
    frmSearch* list = openList();
    // The chart tab that each link opens, by the link's index: link 1 opens tab 2 and link 2 opens
    // tab 6.
    const int tabs[3] = {0, 2, 6};
    for (int link = 0; link < 3; ++link) {
        // Looked up in each pass, because the admissions added by earlier passes shift the rows.
        const int r = rowOf(list, QStringLiteral("2611011"));
        clickRow(list, r);
        // The new name sorts before ABELLERA, the first row so far, so the search moves the chosen
        // baby down and a remembered row number would name someone else.
        admit(QStringLiteral("70010%1").arg(link), QStringLiteral("80010%1").arg(link), QStringLiteral("AAA%1").arg(link));
        list->lblProcedures_Click(link);
        auto* chart = qobject_cast<chart::frmFinal*>(patients::chartWindow());
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->txtId->text(), QStringLiteral("2611011"));
        EXPECT_EQ(chart->tabSSTab1->currentIndex(), tabs[link]);
        // The list was searched again (the new admission shows) ...
        EXPECT_EQ(list->mshflexList->Rows(), 14 + link);
        EXPECT_FALSE(enabled("mnuInquiry"));
        // ... and the selection still describes the patient of the chart.
        EXPECT_EQ(core::SelectedHospNum, QStringLiteral("100331"));
        EXPECT_EQ(core::SelectedIDNum, QStringLiteral("2611011"));
        // The row number has followed the patient to his new place, and the grid's current row
        // agrees with it.
        EXPECT_EQ(core::PatientListRow, rowOf(list, QStringLiteral("2611011")));
        EXPECT_EQ(list->mshflexList->Row(), core::PatientListRow);
        EXPECT_EQ(area->activeSubWindow()->widget(), chart);
    }
    // The chart's exit disables the links again.
    patients::chartExited();
    for (QLabel* l : list->lblProcedures)
        EXPECT_FALSE(l->isEnabled());
}

TEST_F(PatientList, ALinkSearchesAgainWithWhatTheBoxesHold)
{
    frmSearch* list = openList();
    const int r = rowOf(list, QStringLiteral("2611011"));
    clickRow(list, r);
    // Typed, Enter not pressed: the list still shows the whole station.
    list->txtSearch[0]->setFocus();
    QTest::keyClicks(list->txtSearch[0], QStringLiteral("abe"));
    ASSERT_EQ(list->mshflexList->Rows(), 13);
    // Makes sure the chosen patient's row is the current one when the link is clicked, although
    // the box now holds another name.
    list->mshflexList->setCurrentCell(r, 1);
    list->lblProcedures_Click(1);
    auto* chart = qobject_cast<chart::frmFinal*>(patients::chartWindow());
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->txtId->text(), QStringLiteral("2611011"));
    // The search after the link took the typed last name.
    EXPECT_EQ(list->txtSearch[0]->text(), QStringLiteral("ABE"));
    // One match and the headings: ABELLERA begins with ABE, the chart's patient does not.
    EXPECT_EQ(list->mshflexList->Rows(), 2);
    EXPECT_EQ(list->mshflexList->TextMatrix(1, 3), QStringLiteral("ABELLERA, MARIA ISABEL TAN"));
    EXPECT_EQ(core::SelectedIDNum, QStringLiteral("2611011"));
    // The chart's patient is not in the list: no row is entered and no row
    // number names the baby of row 1, whose personal information would
    // otherwise show under the open chart.
    EXPECT_EQ(core::PatientListRow, 0);
    EXPECT_EQ(core::SelectedGridRow, 0);
    EXPECT_LT(list->mshflexList->Row(), 1);
    EXPECT_EQ(list->lblRecNum->text(), QString());
    patients::frmInfo info;
    // The window reads the entered row; with none entered it stays empty rather than fall back on
    // row 1.
    EXPECT_EQ(info.lblInfo[1]->text(), QString());
    EXPECT_EQ(info.lblPatient->text(), QString());
    // Nor does opening the chart again from the list take another baby.
    list->mshflexList_DblClick();
    EXPECT_EQ(chart->txtId->text(), QStringLiteral("2611011"));
}

TEST_F(PatientList, AllPatientsListsTheWholeHospital)
{
    // Admitted to another station, so the census of NIC leaves this patient out until the whole
    // hospital is listed.
    admit(QStringLiteral("700200"), QStringLiteral("800200"), QStringLiteral("PEDRO"), QStringLiteral("PED-201"), QStringLiteral("PED"));
    frmSearch* list = openList();
    EXPECT_EQ(rowOf(list, QStringLiteral("800200")), -1);
    // A pick enables the links, so finding them disabled after the switch shows that the switch
    // did it.
    selectRow(list, 2);
    QTest::mouseClick(list->optSearchType[1], Qt::LeftButton);
    EXPECT_GT(rowOf(list, QStringLiteral("800200")), 0);
    // The headings, the 12 admissions of the station and the one from PED.
    EXPECT_EQ(list->mshflexList->Rows(), 14);
    for (QLabel* l : list->lblProcedures)
        EXPECT_FALSE(l->isEnabled());
    EXPECT_TRUE(list->txtSearch[0]->hasFocus());
    EXPECT_EQ(list->lblRecNum->text(), QStringLiteral("1  out of  13"));
}

// A disabled link is drawn as disabled text and the pointer over it
// underlines nothing; an enabled one is blue and underlined under it.
TEST_F(PatientList, ADisabledLinkLooksDisabledAndTakesNoUnderline)
{
    frmSearch* list = openList();
    // Counts the pixels drawn in the link's blue by painting the label into an image. Pure blue
    // (0, 0, 255) passes the limits; a grey such as (120, 120, 120) fails on all three, so
    // disabled text adds nothing.
    auto blueInk = [](QLabel* l) {
        const QImage image = l->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.blue() > 160 && c.red() < 90 && c.green() < 90 ? 1 : 0;
            }
        return n;
    };
    // Sends the enter and move events straight to the label, so the result does not depend on
    // where the real pointer is.
    auto pointAt = [](QLabel* l) {
        const QPointF at(3, 3);
        QEnterEvent enter(at, l->mapToGlobal(at), l->mapToGlobal(at));
        QApplication::sendEvent(l, &enter);
        QMouseEvent move(QEvent::MouseMove, at, l->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l, &move);
    };
    auto underlined = [&] {
        QList<bool> out;
        for (QLabel* l : list->lblProcedures)
            out << l->font().underline();
        return out;
    };
    QLabel* link = list->lblProcedures[1];
    ASSERT_FALSE(link->isEnabled());
    EXPECT_EQ(blueInk(link), 0);
    pointAt(link);
    EXPECT_EQ(underlined(), (QList<bool>{false, false, false}));
    // Saves a picture of the links for a person to look at; this happens only when the variable
    // names a folder and has no part in the checks.
    if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR"))
        list->lblProcedures[0]->parentWidget()->grab().save(
            QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(QStringLiteral("links_disabled.png")));

    selectRow(list, 1);
    ASSERT_TRUE(link->isEnabled());
    EXPECT_GT(blueInk(link), 0);
    pointAt(link);
    // Of the three links, the one under the pointer is the one underlined.
    EXPECT_EQ(underlined(), (QList<bool>{false, true, false}));

    // Disabled again by the chart's exit: the pointer on another link moves
    // no underline.
    patients::chartExited();
    ASSERT_FALSE(list->lblProcedures[2]->isEnabled());
    pointAt(list->lblProcedures[2]);
    // Link 1 keeps the underline it had when it was disabled; pointing at disabled link 2 neither
    // takes it away nor adds another.
    EXPECT_EQ(underlined(), (QList<bool>{false, true, false}));
    EXPECT_EQ(blueInk(list->lblProcedures[2]), 0);
}

TEST_F(PatientList, RightClickPopsTheInquiryMenuUpAndClosingDisablesThePatientMenus)
{
    frmSearch* list = openList();
    selectRow(list, 3);
    const QRect cell = list->mshflexList->cellRect(5, 3);
    // The right button is pressed on row 5 while row 3 is the picked one: the menu opens for the
    // picked patient and the current row does not move.
    QTest::mousePress(list->mshflexList->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_TRUE(inquiry->isVisible());
    EXPECT_EQ(list->mshflexList->Row(), 3);
    // An open popup takes the input, so it is closed before the test goes on.
    inquiry->hide();

    // Read before closing, while the grid is certain to be there.
    const QString chosen = list->mshflexList->TextMatrix(3, 2);
    list->close();
    // Closing goes further than a new search, which leaves the ledger and personal-information
    // items enabled.
    for (const char* m : {"mnuInquiry", "mnuRS", "mnuMaintained", "mnuInfo", "mnuLedger"})
        EXPECT_FALSE(enabled(m)) << m;
    // The selection outlives the list.
    EXPECT_EQ(core::SelectedIDNum, chosen);
}

TEST_F(PatientList, ADatabaseErrorIsShownAndTheListCarriesOn)
{
    frmSearch* list = openList();
    // Makes the next statement fail, which here is the search's own; later statements work again.
    conn().failStatement(1);
    list->Search();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Injected fault")));
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    // The search that failed leaves no rows of the one before.
    EXPECT_EQ(list->mshflexList->Rows(), 2);
    EXPECT_EQ(list->mshflexList->TextMatrix(1, 3), QString());
    EXPECT_FALSE(patients::listedPatients().row(1));
    EXPECT_EQ(list->mshflexList->TextMatrix(0, 3), QStringLiteral(" Patient Name                    "));
    messages->clear();
    list->Search();
    // The fault has passed, so the next search fills the list without the window being opened
    // again.
    EXPECT_EQ(list->mshflexList->Rows(), 13);
    conn().failStatement(1);
    selectRow(list, 2);
    EXPECT_EQ(messages->shown().size(), 1u);
    // The pick that failed leaves nobody selected and no row entered.
    EXPECT_EQ(core::SelectedGridRow, 0);
    EXPECT_EQ(core::SelectedIDNum, QString());
}

} // namespace
