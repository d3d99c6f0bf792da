// The clinical summary document: its layout rules, without a window.

#include "chart/records/clinicaldocument.h"
#include "components/patientsearch.h"
#include "support/testhospital.h"

#include <QTextEdit>

namespace {

using namespace chart::records;

// Checks the clinical summary as a list of styled text runs, mostly by position, before any of it
// reaches a text box. Small builders make the patient and the result sets, clinicalSummaryRuns
// turns them into runs, and the tests compare text, size, font, colour and italics. The letterhead
// takes the first five runs; the patient block follows if a patient is given, then the sections.
// Adding or removing a run therefore shifts the indexes used further down. The last tests write
// runs into a real text box and build a summary from a stored visit.
const QString A = QStringLiteral("Arial");
const QString C = QStringLiteral("Courier New");

// Each row must list its values in the order of the columns; the rows are moved into the
// recordset.
db::Recordset rows(const QStringList& columns, std::vector<QVariantList> data) { return db::Recordset(columns, std::move(data)); }
db::Recordset medicines(std::vector<QVariantList> data)
{
    return rows({"Transdate", "Drug Name", "Dosage", "Quantity"}, std::move(data));
}
db::Recordset exams(std::vector<QVariantList> data) { return rows({"Examination", "Exam. Date", "Interpretation"}, std::move(data)); }

SummaryPatient baby()
{
    SummaryPatient p;
    // The blanks around the surname are deliberate: the identification column has to trim them
    // before padding.
    p.lastName = QStringLiteral(" CRUZ ");
    p.firstName = QStringLiteral("BABY GIRL");
    p.middleName = QStringLiteral("SANTOS");
    p.age = QStringLiteral("3 day(s)");
    p.sexCode = QStringLiteral("F");
    p.civilStatus = QStringLiteral("SINGLE");
    p.admissionNumber = QStringLiteral("2611004");
    p.hospitalNumber = QStringLiteral("100267");
    p.room = QStringLiteral("NIC-04");
    p.birthDate = QStringLiteral("12/9/2026 4:10:00 AM  ");
    p.attendingPhysician = QStringLiteral("CHUA, VINCENT ONG");
    return p;
}

// Joins the runs and drops their styles, for checks on text that crosses from a label into its
// value.
QString text(const std::vector<TextRun>& runs)
{
    QString all;
    for (const TextRun& r : runs)
        all += r.text;
    return all;
}

// The runs after the letterhead and the patient block.
std::vector<TextRun> tail(const std::vector<TextRun>& runs, size_t from) { return {runs.begin() + from, runs.end()}; }

// Only a value whose trimmed length is below the width is trimmed and padded: CRUZ has 4
// characters and gets 11 blanks to reach 15. At the width or above, the value comes back with its
// own blanks. Mode 0 gives empty text.
TEST(ClinicalDocument, PadRightTrimsShortValuesAndLeavesLongOnesWhole)
{
    struct Case {
        const char* text;
        int width, mode;
        const char* expected;
    };
    const Case cases[] = {
        {"CRUZ", 15, 1, "CRUZ           "},
        {"  CRUZ  ", 15, 1, "CRUZ           "},
        {"", 5, 1, "     "},
        {"DELA ROSA-VILLANUEVA", 15, 1, "DELA ROSA-VILLANUEVA"},
        {" EXACTLY FIFTEEN ", 15, 1, " EXACTLY FIFTEEN "}, // 15 once trimmed: whole and untrimmed
        {"CRUZ", 15, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadRight(QLatin1String(c.text), c.width, c.mode), QLatin1String(c.expected)) << c.text;
}

// The indent is the centre less half the trimmed length, with halves rounded to the even number.
// For 13 characters 40 - 6.5 = 33.5 gives 34, and for 15 characters 40 - 7.5 = 32.5 gives 32. A
// negative result, such as 40 - 60 for 120 characters, becomes 0.
TEST(ClinicalDocument, LetterheadIsCentredWithHalvesToTheEvenNumber)
{
    struct Case {
        int centre;
        QString text;
        int spaces;
    };
    const Case cases[] = {
        {40, QString(13, 'x'), 34},
        {40, QString(15, 'x'), 32},
        {40, QString(14, 'x'), 33},
        {40, QStringLiteral("  ") + QString(13, 'x') + QStringLiteral("  "), 34}, // counted trimmed
        {70, QStringLiteral("Clinical Summary"), 62},
        {40, QString(79, 'x'), 0},   // 40 - 39.5 = 0.5 goes to 0
        {40, QString(120, 'x'), 0},  // too long to centre: from the margin
    };
    for (const Case& c : cases)
        EXPECT_EQ(letterheadIndent(c.centre, c.text), c.spaces) << c.text.size();

    // The name is passed with blanks around it, which are neither counted nor written: 30
    // characters remain, so the indent is 40 - 15 = 25. The address has 18 characters and gets 40
    // - 9 = 31.
    const auto runs = clinicalSummaryRuns(QStringLiteral(" VELTRO TORVAN GENERAL HOSPITAL "), QStringLiteral("1200 Calder Avenue"),
                                          std::nullopt, {}, {}, {});
    const std::vector<TextRun> letterhead = {
        {kCrLf, 14, A, kSummaryBlue, false},
        {QString(25, ' ') + QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL") + kCrLf, 10, C, kSummaryBlack, false},
        {QString(31, ' ') + QStringLiteral("1200 Calder Avenue") + kCrLf, 10, C, kSummaryBlack, false},
        {QString(62, ' ') + QStringLiteral("Clinical Summary") + kCrLf, 14, QStringLiteral("Monotype Corsiva"), kSummaryBlue, false},
        {kCrLf, 14, A, kSummaryBlue, false},
    };
    EXPECT_EQ(std::vector<TextRun>(runs.begin(), runs.begin() + 5), letterhead);
}

TEST(ClinicalDocument, IdentificationColumnsAndAdmissionLines)
{
    SummaryPatient p = baby();
    // 19 characters against a column of 15, so it is written whole and the rest of its line moves
    // right.
    p.middleName = QStringLiteral("SANTOS-VILLAREAL-GO"); // wider than its column
    const auto runs = clinicalSummaryRuns(QStringLiteral("H"), QStringLiteral("A"), p, QStringLiteral("12/10/2026 6:24:00 AM"),
                                          QString(), {});
    // A label and its value are separate runs because their colours differ, so three pairs make up
    // this line. The surname's value is one blank and then the 15 places of its column.
    const std::vector<TextRun> line1 = {
        {QStringLiteral("Lastname   :"), 10, C, kSummaryBlue, false},
        {QStringLiteral(" CRUZ           "), 10, C, kSummaryBlack, false},
        {QStringLiteral(" Age         :"), 10, C, kSummaryBlue, false},
        {QStringLiteral(" 3 day(s)  "), 10, C, kSummaryBlack, false},
        {QStringLiteral(" Admission Number :"), 10, C, kSummaryBlue, false},
        {QStringLiteral(" 2611004") + kCrLf, 10, C, kSummaryBlack, false},
    };
    EXPECT_EQ(std::vector<TextRun>(runs.begin() + 5, runs.begin() + 11), line1);
    const QString all = text(runs);
    EXPECT_TRUE(all.contains(QStringLiteral(" Female     Hospital Number  : 100267")));
    // A value longer than its column pushes the rest of the line right.
    EXPECT_TRUE(all.contains(QStringLiteral("Middlename : SANTOS-VILLAREAL-GO Civil Status: SINGLE     Room/Ward Number : NIC-04")));
    EXPECT_TRUE(all.contains(QStringLiteral("Birthdate  : 12/9/2026 4:10:00 AM") + kCrLf));

    // The rule, then seven label-value lines.
    const size_t rule = 5 + 20;
    // The index skips five letterhead runs and twenty identification runs. From rule + 2 on,
    // labels and values alternate, so a label checked at rule + 2 has its value at rule + 3.
    EXPECT_EQ(runs[rule], (TextRun{QString(57, '_') + kCrLf, 14, A, kSummaryBlack, false}));
    EXPECT_EQ(runs[rule + 2], (TextRun{QStringLiteral("Date Admitted        :"), 10, C, kSummaryBlue, true}));
    // The admission was passed with its time, 6:24:00 AM, but only the date part is written.
    EXPECT_EQ(runs[rule + 3], (TextRun{QStringLiteral("     12/10/2026") + kCrLf, 8, A, kSummaryBlack, false}));
    // An empty discharge date still writes its line, with five blanks as the value, so the lines
    // below keep their positions.
    EXPECT_EQ(runs[rule + 5].text, QStringLiteral("     ") + kCrLf); // not discharged
    EXPECT_EQ(runs[rule + 7].text, QStringLiteral("     CHUA, VINCENT ONG") + kCrLf);

    struct Sex {
        const char *code, *shown;
    };
    // Only a capital M is shown as Male; a small m and an empty code both come out as Female. Each
    // word is padded to ten places. The value is the tenth run of the patient block, hence 5 + 9.
    for (const Sex& s : {Sex{"M", "Male      "}, Sex{"F", "Female    "}, Sex{"m", "Female    "}, Sex{"", "Female    "}}) {
        p.sexCode = QLatin1String(s.code);
        const auto r = clinicalSummaryRuns({}, {}, p, {}, {}, {});
        EXPECT_EQ(r[5 + 9].text, QLatin1Char(' ') + QLatin1String(s.shown)) << s.code;
    }
}

TEST(ClinicalDocument, SectionsSkipUndatedMedicinesAndKeepTheirSpacing)
{
    const QDateTime issued(QDate(2026, 12, 10), QTime(8, 17));
    SummarySections s;
    // The three rows cover a complete medicine, one without a date, which writes nothing, and one
    // without name and dosage, whose columns are filled with 45 and 25 blanks. Quantities lose
    // needless decimals: 2.0 is written as 2 and 1.5 stays.
    s.medications = medicines({{issued, QStringLiteral("GENTAMICIN 10MG/ML AMPULE"), QStringLiteral("4 MG/KG IV Q36H"), 2.0},
                               {db::Null(), QStringLiteral("PHENOBARBITAL"), QStringLiteral("5 MG/KG IV OD"), 1.0},
                               {issued.addDays(1), db::Null(), db::Null(), 1.5}});
    s.xray = exams({{QStringLiteral("CHEST X-RAY AP (BABYGRAM)"), issued, QStringLiteral("Clear lung fields.")}});
    // With no interpretation the run is still written, holding just its line end.
    s.ctScan = exams({{QStringLiteral("CT SCAN OF THE HEAD, PLAIN"), issued, db::Null()}});
    const auto runs = clinicalSummaryRuns({}, {}, std::nullopt, {}, {}, std::move(s));
    // The date and time take 21 characters in a column of 14, so they push the rest of the row
    // right while the header above keeps its padding. The order of the line ends matters as well:
    // 10 point and 14 point ones come from different places in the document.
    const std::vector<TextRun> expected = {
        {QStringLiteral("Medications :") + kCrLf, 10, A, kSummaryBlue, true},
        {QString(7, ' ') + PadRight(QStringLiteral("Rx Date"), 14, 1) + QString(3, ' ') + PadRight(QStringLiteral("Brand Name"), 45, 1) +
             QString(5, ' ') + PadRight(QStringLiteral("Dosage"), 25, 1) + QString(5, ' ') + QStringLiteral("Qty  "),
         8, C, kSummaryBlack, false},
        {kCrLf, 10, A, kSummaryBlue, true},
        // The date is longer than its column: written whole.
        {QStringLiteral("12/10/2026 8:17:00 AM   ") + PadRight(QStringLiteral("GENTAMICIN 10MG/ML AMPULE"), 45, 1) +
             QString(5, ' ') + PadRight(QStringLiteral("4 MG/KG IV Q36H"), 25, 1) + QString(5, ' ') + QStringLiteral("2      ") + kCrLf,
         8, C, kSummaryBlack, false},
        {QStringLiteral("12/11/2026 8:17:00 AM   ") + QString(45 + 5 + 25 + 5, ' ') + QStringLiteral("1.5    ") + kCrLf, 8, C,
         kSummaryBlack, false},
        {kCrLf, 14, A, kSummaryBlue, true},
        {QStringLiteral("Xray Examinations :") + kCrLf, 10, A, kSummaryBlue, true},
        {QString(10, ' ') + QStringLiteral("CHEST X-RAY AP (BABYGRAM) 12/10/2026 8:17:00 AM") + kCrLf, 8, A, kSummaryBlue, false},
        {QStringLiteral("Clear lung fields.") + kCrLf, 8, A, kSummaryBlack, false},
        {kCrLf, 8, A, kSummaryBlack, false},
        {kCrLf, 14, A, kSummaryBlue, true},
        {kCrLf, 14, A, kSummaryBlue, true}, // ultrasound: nothing but its spacing
        {QStringLiteral("CT-Scan Examinations :") + kCrLf, 10, A, kSummaryBlue, true},
        {QString(10, ' ') + QStringLiteral("CT SCAN OF THE HEAD, PLAIN 12/10/2026 8:17:00 AM") + kCrLf, 8, A, kSummaryBlue, false},
        {kCrLf, 8, A, kSummaryBlack, false},
        {kCrLf, 8, A, kSummaryBlack, false}, // no closing run after the CT scan
    };
    // Without a patient there is no identification block, so the sections start right after the
    // five letterhead runs.
    EXPECT_EQ(tail(runs, 5), expected);

    // Only undated medicines: the heading and the column header stay.
    SummarySections undated;
    undated.medications = medicines({{db::Null(), QStringLiteral("PHENOBARBITAL"), QString(), 1.0}});
    const auto onlyHeading = tail(clinicalSummaryRuns({}, {}, std::nullopt, {}, {}, std::move(undated)), 5);
    // Heading, column header and closing line end, then the three 14 point line ends that are
    // written even when the sections have no rows. The size is asserted first because the indexes
    // below depend on it.
    ASSERT_EQ(onlyHeading.size(), 6u);
    EXPECT_EQ(onlyHeading[0].text, QStringLiteral("Medications :") + kCrLf);
    EXPECT_EQ(onlyHeading[2], (TextRun{kCrLf, 10, A, kSummaryBlue, true}));

    // No results at all: four line ends and nothing for the CT scan.
    const auto empty = tail(clinicalSummaryRuns({}, {}, std::nullopt, {}, {}, {}), 5);
    // The first line end belongs to the medicines, which leave it even without their heading; the
    // other three are the 14 point spacing between sections.
    const std::vector<TextRun> spacing = {{kCrLf, 10, A, kSummaryBlue, true},
                                          {kCrLf, 14, A, kSummaryBlue, true},
                                          {kCrLf, 14, A, kSummaryBlue, true},
                                          {kCrLf, 14, A, kSummaryBlue, true}};
    EXPECT_EQ(empty, spacing);
}

TEST(ClinicalDocument, RunsAreWrittenInTheirStyleAtTheEnd)
{
    QTextEdit box;
    // Filled and emptied again, so the runs go into a box that has held text before.
    box.setPlainText(QStringLiteral("x"));
    box.clear();
    AppendClinicalText(&box, QStringLiteral("Lastname   :"), 10, C, kSummaryBlue, false);
    AppendClinicalText(&box, QStringLiteral(" CRUZ") + kCrLf, 8, A, kSummaryBlack, true);
    AppendClinicalText(&box, QStringLiteral("next"), 14, A, kSummaryBlue, false);
    // The carriage return and line feed of a run must become one paragraph break, not two.
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Lastname   : CRUZ\nnext"));
    QTextCursor c(box.document());
    // A cursor reports the format of the character before it. Position 2 lies in the first run,
    // which has 12 characters, and position 15 lies in the second, which covers 12 to 17.
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().foreground().color(), kSummaryBlue);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), C);
    c.setPosition(15);
    EXPECT_TRUE(c.charFormat().fontItalic());
    EXPECT_EQ(c.charFormat().fontPointSize(), 8);
}

// A fixture of its own, because Google Test does not allow TEST and TEST_F in the same suite; this
// one brings the database connection.
class ClinicalDocumentOfAVisit : public TestHospital {};

TEST_F(ClinicalDocumentOfAVisit, VisitsShowTheEmergencyRoomAndNoAdmittingLines)
{
    components::clsPatientSearch search;
    // The search needs its connection before a visit can be opened, and a failure of either stops
    // the test, since the summary would have nothing to read.
    ASSERT_TRUE(search.InitConnection(&conn(), QStringLiteral("APPSRV01")));
    ASSERT_TRUE(search.PatientClass.clsOutPatient.OpenOutPatient(QStringLiteral("2611020B"), QStringLiteral("100231")));
    const SummaryPatient p = summaryOf(search.PatientClass.clsOutPatient);
    // A visit has no ward room, so the summary shows this fixed text in its place.
    EXPECT_EQ(p.room, QStringLiteral("ER/OPD"));
    EXPECT_EQ(p.admissionNumber, QStringLiteral("2611020B"));
    EXPECT_EQ(p.attendingPhysician, QStringLiteral("SALAZAR, ROBERTO DIMAANO"));
    const QString all = text(clinicalSummaryRuns({}, {}, p, {}, {}, {}));
    EXPECT_TRUE(all.contains(QStringLiteral("Room/Ward Number : ER/OPD")));
    // The labels stay on the page with blank values, so a visit's document has the same lines as
    // an admission's.
    EXPECT_TRUE(all.contains(QStringLiteral("Admitting Doctor     :     ") + kCrLf));
    EXPECT_TRUE(all.contains(QStringLiteral("Admitting Diagnosis  :     ") + kCrLf));
}

} // namespace
