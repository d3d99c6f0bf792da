/*
 * Fills the clinical summary tab and prints the matching report. Load_ClinicalSummary opens the
 * chart's patient through the shared patient-search component, shows the personal data and lists
 * the confinement periods in the grid. From there a row goes two ways: a click stores its number
 * in ConfinementIDNum for the Print button, while View reads the current row itself and builds the
 * document as runs for the text box. Viewing may point the shared component at another period, so
 * it ends by selecting the chart's own admission again. A change of admission empties the page
 * without reading anything.
 */
#include "chart/records/clinicalsummary.h"
#include "chart/frmFinal.h"
#include "chart/records/clinicaldocument.h"
#include "chart/records/profilecodes.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/reports.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace chart::records {

namespace {

// The label index of each personal value, in the order of the captions: value 0 (address) is label
// 9, value 1 (birth place) is label 12. Index 10 is the title and no label is made for 11, whose
// slot stays null, so code that clears or fills the values has to go through this table and not
// over a plain range.
const int kValueLabels[8] = {9, 12, 13, 14, 15, 16, 17, 18};

} // namespace

// The report takes its parameters by position, the trimmed number first and then the hospital's
// address. The patient profile tab calls this too, with the number straight from the chart's box,
// which is why the trimming is done here.
void printClinicalSummary(const QString& idNum)
{
    try {
        core::OpenReport(core::reportPath(QStringLiteral("Clinical_Summary.RPT")),
                         {core::fmt::trimBlanks(idNum), core::HospitalSettings.Address1});
        core::ShowReport(false, QStringLiteral("Clinical Summary"), false);
    } catch (const db::Error& e) {
        // A database or report error; a fault of the program is not caught.
        msg::showError(QStringLiteral("Error While Printing Clinical Summary  "), e);
    }
}

ClinicalSummaryPage::ClinicalSummaryPage(frmFinal& chart) : ChartPage(chart)
{
    setObjectName(QStringLiteral("ClinicalSummaryPage"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // Each label is stored in lblClinHEad under its index, which is how later code finds it again;
    // an index must be below 19, the size of that array.
    auto label = [this](int index, QWidget* parent, const QString& caption, double points, const QColor& colour) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(QStringLiteral("lblClinHEad_%1").arg(index));
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(points);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
        lblClinHEad[index] = l;
        return l;
    };

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* personal = new QGridLayout(Frame1);
    auto* heading = label(0, Frame1, QStringLiteral("PERSONAL INFORMATION"), 9.75, QColor(0, 0, 192));
    heading->setAlignment(Qt::AlignCenter);
    personal->addWidget(heading, 0, 0, 1, 2);
    static const char* const captions[8] = {"ADDRESS :", "BIRTH PLACE :", "NATIONALITY :", "RELIGION :",
                                            "CIVIL STATUS :", "SPOUSE :", "FATHER :", "MOTHER :"};
    // Row 0 holds the heading, so entry i stands on row i + 1. For i = 1, "BIRTH PLACE :" is label
    // 2 and its value is label 12, side by side on row 2.
    for (int i = 0; i < 8; ++i) {
        QLabel* caption = label(i + 1, Frame1, QLatin1String(captions[i]), 8.25, Qt::black);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        personal->addWidget(caption, i + 1, 0);
        QLabel* value = label(kValueLabels[i], Frame1, QString(), 8.25, QColor(0, 0, 255));
        value->setWordWrap(true);
        personal->addWidget(value, i + 1, 1);
    }
    top->addWidget(Frame1, 2);

    Frame4 = new QFrame(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setFrameShape(QFrame::StyledPanel);
    auto* gridFrame = new QVBoxLayout(Frame4);
    mshflexClin = new ui::FlexGrid(Frame4);
    mshflexClin->setObjectName(QStringLiteral("mshflexClin"));
    gridFrame->addWidget(mshflexClin);
    top->addWidget(Frame4, 3);
    // Needs mshflexClin to exist already, so it comes after the grid is made.
    resetGrid();
    connect(mshflexClin, &ui::FlexGrid::clicked_, this, [this] { mshflexClin_Click(); });

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);
    auto* side = new QVBoxLayout;
    middle->addLayout(side);
    QLabel* title = label(10, this, QStringLiteral("Clinical Summary"), 9.75, QColor(255, 255, 192));
    // Replaces the style sheet that the label helper set; with that one the text would be drawn in
    // the same pale yellow as this background.
    title->setStyleSheet(QStringLiteral("color: black; background-color: rgb(255, 255, 192)"));
    side->addWidget(title);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    side->addWidget(Image1);
    side->addStretch();
    rtbClinical = new QTextEdit(this);
    rtbClinical->setObjectName(QStringLiteral("rtbClinical"));
    rtbClinical->setReadOnly(true);
    // The document lines up its columns and centres its letterhead with spaces, so a wrapped line
    // would break the layout.
    rtbClinical->setLineWrapMode(QTextEdit::NoWrap);
    middle->addWidget(rtbClinical, 1);

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    buttons->addStretch();
    auto button = [&](const QString& name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdClinicalOption[1] = button(QStringLiteral("cmdClinicalOption_1"), "Print");
    cmdClinicalOption[0] = button(QStringLiteral("cmdClinicalOption_0"), "Refresh");
    cmdClinical[0] = button(QStringLiteral("cmdClinical_0"), "&View");
    cmdClinical[1] = button(QStringLiteral("cmdClinical_1"), "Exit");
    // Print stays off until a click on a period gives it a number to print.
    cmdClinicalOption[1]->setEnabled(false);
    // The index is captured by value, because the handlers run long after this loop variable is
    // gone.
    for (int i = 0; i < 2; ++i) {
        connect(cmdClinicalOption[i], &QPushButton::clicked, this, [this, i] { cmdClinicalOption_Click(i); });
        connect(cmdClinical[i], &QPushButton::clicked, this, [this, i] { cmdClinical_Click(i); });
    }
}

// Brings the grid back to its headings and a blank row. The column order matters elsewhere: the
// click handler and the viewer read the admission number from column 1, and the viewer takes the
// two dates from columns 2 and 3.
void ClinicalSummaryPage::resetGrid()
{
    mshflexClin->clearContents();
    mshflexClin->setCols(5);
    mshflexClin->setRows(2);
    mshflexClin->setFixedCols(1);
    mshflexClin->setFormatString(
        QStringLiteral(" |<Admision No. |<Admision Date/Time     |<Discharged Date/Time |<Room No."));
    // Column 0 is the fixed one and has no heading; a width of 1 against 1000 to 4000 for the
    // others leaves it next to no room.
    const int widths[5] = {1, 2500, 4000, 4000, 1000};
    for (int c = 0; c < 5; ++c)
        mshflexClin->setColWidth(c, widths[c]);
}

// Everything is cleared before the reading starts, so a read that fails leaves blanks and not the
// previous patient's data.
void ClinicalSummaryPage::Load_ClinicalSummary()
{
    rtbClinical->clear();
    resetGrid();
    for (int i : kValueLabels)
        lblClinHEad[i]->clear();
    // Becomes true only once periods stand in the grid. No patient, no periods or an error before
    // that point all leave it false, and the grid and View are then turned off below.
    bool found = false;
    // A database error or a component not made; a fault of the program is
    // not caught.
    readList(QStringLiteral("Error While Loading Clinical Summary  "), [&] {
        // The chart's patient: its out-patient visit, or its admission.
        components::clsPatientSearch& search = *components::PatientSearch;
        const bool visit = isOutPatientNumber(chart().txtId->text());
        // Stays null when neither the visit nor the admission can be opened; the personal data and
        // the period list are then both skipped.
        components::clsPatient* patient = nullptr;
        QDateTime admitted;
        if (visit) {
            components::clsOutPatient& v = search.PatientClass.clsOutPatient;
            // The chart's own visit and its date: the component's current
            // admission may be another baby's, whose date would leave this
            // patient's periods out of the list.
            if (v.OpenOutPatient(chart().txtId->text(), chart().txtPno->text())) {
                patient = &v.Patient;
                admitted = v.AdmissionDate;
            }
        } else if (chart().selectAdmission()) {
            patient = &search.Admission.Patient;
            admitted = search.Admission.AdmissionDate;
        }
        // A failed Refresh costs only the personal values: the period list below depends on the
        // patient having been opened, not on this result.
        if (patient && patient->Refresh()) {
            // The order must match kValueLabels and the captions, since the three are paired by
            // position.
            const QString values[8] = {core::fmt::trimBlanks(patient->Address.CompleteAddress), patient->BirthPlace,
                                       patient->Nationality.Description, patient->Religion.Description,
                                       patient->CivilStatus.Description, patient->Spouse.SpouseName,
                                       patient->Father.FatherName, patient->Mother.MotherName};
            for (int i = 0; i < 8; ++i)
                lblClinHEad[kValueLabels[i]]->setText(values[i]);
        }
        if (patient) {
            db::Recordset r = components::ActConfinement->GetConfinementPeriod(core::db().connectionString(),
                                                                                chart().txtPno->text(), admitted);
            std::vector<ui::FlexGrid::DataRow> rows;
            for (; !r.eof(); r.moveNext()) {
                QStringList cells;
                // The fields are looked up by these exact spellings, in the order of the grid's
                // headings.
                for (const char* column : {"Admision No.", "Admision Date/Time", "Discharged Date/Time", "Room"})
                    cells << core::fmt::valueText(r.field(QLatin1String(column)));
                rows.push_back({cells, {}, {}});
            }
            // With no periods the grid keeps the blank row that resetGrid gave it.
            if (!rows.empty()) {
                mshflexClin->setDataRows(1, rows);
                found = true;
            }
        }
    });
    mshflexClin->setEnabled(found);
    cmdClinical[0]->setEnabled(found);
}

// The old number is dropped and Print turned off before the row is checked, so a click outside the
// data rows leaves nothing to print. With one fixed row and four rows in all, rows 1 to 3 are
// accepted.
void ClinicalSummaryPage::mshflexClin_Click()
{
    cmdClinicalOption[1]->setEnabled(false);
    ConfinementIDNum.clear();
    const int row = mshflexClin->Row();
    if (row < mshflexClin->FixedRows() || row >= mshflexClin->Rows())
        return;
    ConfinementIDNum = mshflexClin->TextMatrix(row, 1);
    cmdClinicalOption[1]->setEnabled(true);
}

void ClinicalSummaryPage::cmdClinicalOption_Click(int index)
{
    if (index == 0) {
        Load_ClinicalSummary();
    } else {
        printClinicalSummary(ConfinementIDNum);
    }
    // Off after a refresh and after a print alike: the next print needs a new click on a period,
    // which sets the number afresh.
    cmdClinicalOption[1]->setEnabled(false);
}

void ClinicalSummaryPage::cmdClinical_Click(int index)
{
    if (index == 0)
        View_ClinicalSummary();
    else
        chart().cmdExit_Click();
}

// Works from the grid's current row and does not need a click first: a row outside the data falls
// back to the first row below the fixed ones.
void ClinicalSummaryPage::View_ClinicalSummary()
{
    rtbClinical->clear();
    int row = mshflexClin->Row();
    if (row < mshflexClin->FixedRows() || row >= mshflexClin->Rows())
        row = mshflexClin->FixedRows();
    const QString period = mshflexClin->TextMatrix(row, 1);
    try {
        components::clsPatientSearch& search = *components::PatientSearch;
        // Holds its own copies of the texts, taken from the shared component. It stays empty if
        // the period cannot be opened, yet the result sections are still read, by number.
        std::optional<SummaryPatient> patient;
        if (isOutPatientNumber(period)) {
            if (search.PatientClass.clsOutPatient.OpenOutPatient(period, chart().txtPno->text()))
                patient = summaryOf(search.PatientClass.clsOutPatient);
        } else if (search.ValidateAdmission(period)) {
            patient = summaryOf(search.Admission);
        }
        const QString cs = core::db().connectionString();
        components::clsConfinementResults& results = *components::ActConfinementResults;
        // The kinds follow the member order of SummarySections: "1" medications, "2" x-ray, "3"
        // ultrasound, "4" CT scan. Swapping two would put results under the wrong heading.
        SummarySections sections{results.GetConfinementResults(cs, period, QStringLiteral("1")),
                                 results.GetConfinementResults(cs, period, QStringLiteral("2")),
                                 results.GetConfinementResults(cs, period, QStringLiteral("3")),
                                 results.GetConfinementResults(cs, period, QStringLiteral("4"))};
        // The whole list of runs is made before the first one is appended, so an error while
        // building it leaves the box empty and not half filled.
        for (const TextRun& run :
             clinicalSummaryRuns(core::HospitalSettings.Company, core::HospitalSettings.Address1, patient,
                                 mshflexClin->TextMatrix(row, 2), mshflexClin->TextMatrix(row, 3), std::move(sections)))
            AppendClinicalText(rtbClinical, run);
    } catch (const err::Error& e) {
        msg::showError(QStringLiteral("Error While Viewing Clinical Summary  "), e);
    }
    // The component describes the chart's own admission again.
    try {
        // Stands outside the first try so that it also runs after a failed view. An error here is
        // dropped, and the document already in the box stays.
        chart().selectAdmission();
    } catch (const err::Error&) {
    }
    // Brings the letterhead into view, since the runs were appended at the end.
    rtbClinical->moveCursor(QTextCursor::Start);
}

void ClinicalSummaryPage::admissionChanged()
{
    rtbClinical->clear();
    resetGrid();
    for (int i : kValueLabels)
        lblClinHEad[i]->clear();
    // The number goes together with the Print button, so the previous patient's report cannot be
    // printed from the new chart.
    ConfinementIDNum.clear();
    cmdClinicalOption[1]->setEnabled(false);
}

} // namespace chart::records
