/*
 * Builds a clinical summary as a sequence of styled text runs and writes such runs into a text
 * box. An admission or an outpatient visit is first flattened into a SummaryPatient, so the layout
 * code handles one shape of data. clinicalSummaryRuns then passes one Writer through the
 * letterhead, the patient blocks and the result sections, and the order of those calls is the
 * order of the document. Nothing touches a widget until AppendClinicalText puts a run at the end
 * of a box, so runs must be appended in vector order.
 */
#include "chart/records/clinicaldocument.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "platform/db/dialect.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace chart::records {

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier New");
const QString kCorsiva = QStringLiteral("Monotype Corsiva");

// A negative count gives an empty text, so callers can pass a computed difference.
QString spaces(int n) { return QString(qMax(0, n), QLatin1Char(' ')); }

// A value read from a result set as the document writes it: NULL is the
// empty text, a date-time its general date form, a number its plain text.
QString textOf(const db::Recordset& r, const char* column) { return core::fmt::valueText(r.field(QLatin1String(column))); }

// Collects runs in call order. No line end is added here: a caller that wants one puts kCrLf in
// the text, which is how several runs of different colour share one line.
class Writer {
public:
    void add(const QString& text, int size, const QString& font, const QColor& colour, bool italic)
    {
        runs.push_back({text, size, font, colour, italic});
    }
    std::vector<TextRun> runs;
};

// Writes three lines of three label and value pairs, then the birthdate. The columns line up
// because every run is in the same fixed-width face and the first two values are padded; the third
// ends its line and needs no padding.
void identification(Writer& w, const SummaryPatient& p)
{
    const QString sex = p.sexCode == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female");
    struct Line {
        const char *label1, *label2, *label3;
        QString value1, value2, value3;
    };
    const Line lines[] = {
        {"Lastname   :", "Age         :", "Admission Number :", p.lastName, p.age, p.admissionNumber},
        {"Firstname  :", "Sex         :", "Hospital Number  :", p.firstName, sex, p.hospitalNumber},
        {"Middlename :", "Civil Status:", "Room/Ward Number :", p.middleName, p.civilStatus, p.room},
    };
    for (const Line& l : lines) {
        w.add(QLatin1String(l.label1), 10, kCourier, kSummaryBlue, false);
        // "Cruz" becomes 4 letters and 11 blanks; a value of more than 15 characters is not cut
        // and pushes the rest of its line to the right.
        w.add(' ' + PadRight(l.value1, 15, 1), 10, kCourier, kSummaryBlack, false);
        w.add(' ' + QLatin1String(l.label2), 10, kCourier, kSummaryBlue, false);
        w.add(' ' + PadRight(l.value2, 10, 1), 10, kCourier, kSummaryBlack, false);
        w.add(' ' + QLatin1String(l.label3), 10, kCourier, kSummaryBlue, false);
        w.add(' ' + l.value3 + kCrLf, 10, kCourier, kSummaryBlack, false);
    }
    w.add(QStringLiteral("Birthdate  :"), 10, kCourier, kSummaryBlue, false);
    w.add(' ' + core::fmt::rtrimBlanks(p.birthDate) + kCrLf, 10, kCourier, kSummaryBlack, false);
}

// The two dates come from the caller, not from the SummaryPatient. Each label is written even when
// its value is empty.
void admissionDetails(Writer& w, const SummaryPatient& p, const QString& admitted, const QString& discharged)
{
    w.add(QString(57, QLatin1Char('_')) + kCrLf, 14, kArial, kSummaryBlack, false);
    w.add(kCrLf, 14, kArial, kSummaryBlue, false);
    const std::pair<const char*, QString> lines[] = {
        {"Date Admitted        :", periodDate(admitted)},
        {"Date Discharged      :", periodDate(discharged)},
        {"Attending Physician  :", p.attendingPhysician},
        {"Admitting Doctor     :", p.admittingDoctor},
        {"Admitting Diagnosis  :", p.admittingDiagnosis},
        {"Chief Complaints     :", p.chiefComplaints},
        {"Final Diagnosis      :", p.finalDiagnosis},
    };
    for (const auto& [label, value] : lines) {
        w.add(QLatin1String(label), 10, kCourier, kSummaryBlue, true);
        w.add(spaces(5) + value + kCrLf, 8, kArial, kSummaryBlack, false);
    }
}

// Takes the recordset by value and walks it from the first row. The headings depend on the set
// having rows, not on a row being printed, so they also appear when every row is skipped below.
void medications(Writer& w, db::Recordset r)
{
    if (!r.isEmpty()) {
        w.add(QStringLiteral("Medications :") + kCrLf, 10, kArial, kSummaryBlue, true);
        w.add(spaces(7) + PadRight(QStringLiteral("Rx Date"), 14, 1) + spaces(3) + PadRight(QStringLiteral("Brand Name"), 45, 1) +
                  spaces(5) + PadRight(QStringLiteral("Dosage"), 25, 1) + spaces(5) + PadRight(QStringLiteral("Qty"), 5, 1),
              8, kCourier, kSummaryBlack, false);
    }
    // Ends the column heading line, which carries no line end of its own; with no rows it is just
    // a blank line.
    w.add(kCrLf, 10, kArial, kSummaryBlue, true);
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        // A row without a Transdate is left out entirely, even if it names a drug.
        if (r.isNull(QStringLiteral("Transdate")))
            continue;
        w.add(PadRight(textOf(r, "Transdate"), 14, 1) + spaces(3) + PadRight(textOf(r, "Drug Name"), 45, 1) + spaces(5) +
                  PadRight(textOf(r, "Dosage"), 25, 1) + spaces(5) + PadRight(textOf(r, "Quantity"), 5, 1) + spaces(2) + kCrLf,
              8, kCourier, kSummaryBlack, false);
    }
    w.add(kCrLf, 14, kArial, kSummaryBlue, true);
}

// Shared by the three examination sections. An empty set writes no heading, but the closing blank
// line is still written when asked for.
void examinations(Writer& w, db::Recordset r, const char* heading, bool closing)
{
    if (!r.isEmpty())
        w.add(QLatin1String(heading) + kCrLf, 10, kArial, kSummaryBlue, true);
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        w.add(spaces(10) + textOf(r, "Examination") + ' ' + textOf(r, "Exam. Date") + kCrLf, 8, kArial, kSummaryBlue, false);
        w.add(textOf(r, "Interpretation") + kCrLf, 8, kArial, kSummaryBlack, false);
        w.add(kCrLf, 8, kArial, kSummaryBlack, false);
    }
    if (closing)
        w.add(kCrLf, 14, kArial, kSummaryBlue, true);
}

} // namespace

// Pads on the right to a column width; a mode other than 1 gives an empty text.
QString PadRight(const QString& text, qint16 width, qint16 mode)
{
    if (mode != 1)
        return QString();
    const QString t = core::fmt::trimBlanks(text);
    // Length is measured after trimming: " Aspirin " at width 14 gives 7 letters and 7 blanks.
    if (t.size() < width)
        return t + spaces(width - t.size());
    // A text that fills or exceeds the width comes back as it was passed, neither trimmed nor cut.
    return text;
}

// Returns the number of blanks that centres the trimmed text on a column. The 16 letters of
// "Clinical Summary" on column 70 give 70 - 8 = 62; a text too long to centre starts at 0 instead
// of a negative indent.
int letterheadIndent(int centre, const QString& text)
{
    const qsizetype length = core::fmt::trimBlanks(text).size();
    return static_cast<int>(qMax<qint64>(0, core::fmt::roundToInteger(centre - length / 2.0)));
}

// A blank text stays empty, and one that cannot be parsed as a date is shown unchanged rather than
// lost.
QString periodDate(const QString& text)
{
    if (core::fmt::trimBlanks(text).isEmpty())
        return QString();
    const QDateTime d = db::parseDateText(text);
    return d.isValid() ? core::fmt::mmddyyyy(d.date()) : text;
}

// The age is the admission's own, whereas the outpatient overload takes it from the patient.
SummaryPatient summaryOf(const components::clsAdmission& a)
{
    SummaryPatient p;
    p.lastName = a.Patient.Lastname;
    p.firstName = a.Patient.FirstName;
    p.middleName = a.Patient.MiddleName;
    p.sexCode = a.Patient.Sex;
    p.birthDate = core::fmt::valueText(a.Patient.BirthDate);
    p.civilStatus = a.Patient.CivilStatus.Description;
    p.age = a.Age;
    p.admissionNumber = a.IDNumber;
    p.hospitalNumber = a.HospitalNumber;
    p.room = a.Room.text();
    p.attendingPhysician = a.AttendingDoctor1.CompleteName;
    p.admittingDoctor = a.AdmittingDoctor.CompleteName;
    p.admittingDiagnosis = a.History.AdmittingDiagnosis;
    p.chiefComplaints = a.History.ChiefComplaint;
    p.finalDiagnosis = a.History.FinalDiagnosis;
    return p;
}

// An outpatient visit sets no admitting doctor or admitting diagnosis, and its room is a fixed
// text. The first of the visit's diagnoses serves as the final one.
SummaryPatient summaryOf(const components::clsOutPatient& v)
{
    SummaryPatient p;
    p.lastName = v.Patient.Lastname;
    p.firstName = v.Patient.FirstName;
    p.middleName = v.Patient.MiddleName;
    p.sexCode = v.Patient.Sex;
    p.birthDate = core::fmt::valueText(v.Patient.BirthDate);
    p.civilStatus = v.Patient.CivilStatus.Description;
    p.age = v.Patient.Age;
    p.admissionNumber = v.IDNumber;
    p.hospitalNumber = v.HospitalNumber;
    p.room = QStringLiteral("ER/OPD");
    p.attendingPhysician = v.Doctor1.CompleteName;
    p.chiefComplaints = v.OPDHistory.ChiefComplaint;
    p.finalDiagnosis = v.OPDHistory.Diagnosis1.Description;
    return p;
}

std::vector<TextRun> clinicalSummaryRuns(const QString& company, const QString& address,
                                         const std::optional<SummaryPatient>& patient, const QString& admitted,
                                         const QString& discharged, SummarySections sections)
{
    Writer w;
    // Letterhead: the hospital's name and address centred on column 40 of
    // the typewriter face, the title on column 70.
    const QString title = QStringLiteral("Clinical Summary");
    w.add(kCrLf, 14, kArial, kSummaryBlue, false);
    w.add(spaces(letterheadIndent(40, company)) + core::fmt::trimBlanks(company) + kCrLf, 10, kCourier, kSummaryBlack, false);
    w.add(spaces(letterheadIndent(40, address)) + core::fmt::trimBlanks(address) + kCrLf, 10, kCourier, kSummaryBlack, false);
    w.add(spaces(letterheadIndent(70, title)) + title + kCrLf, 14, kCorsiva, kSummaryBlue, false);
    w.add(kCrLf, 14, kArial, kSummaryBlue, false);

    // Without a patient the identification and admission blocks are dropped, while the letterhead
    // and the result sections are still written.
    if (patient) {
        identification(w, *patient);
        admissionDetails(w, *patient, admitted, discharged);
        w.add(kCrLf, 14, kArial, kSummaryBlue, true);
    }
    // The sections are this function's own copy, so each recordset can be moved out; each is used
    // only once.
    medications(w, std::move(sections.medications));
    examinations(w, std::move(sections.xray), "Xray Examinations :", true);
    examinations(w, std::move(sections.ultrasound), "Ultrasound Examinations :", true);
    examinations(w, std::move(sections.ctScan), "CT-Scan Examinations :", false);
    // The runs are a member of a local object, so without the move they would be copied on return.
    return std::move(w.runs);
}

// Inserts through a cursor of its own, so the text goes to the end of the document wherever the
// user's caret stands, and a selection in the box is not replaced. The format is built afresh on
// each call, so no style carries over from the run before.
void AppendClinicalText(QTextEdit* box, const QString& text, qint16 size, const QString& fontName, const QColor& colour,
                        bool italic)
{
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setFontFamilies({fontName});
    format.setForeground(colour);
    format.setFontPointSize(size);
    format.setFontItalic(italic);
    // A line end is one paragraph break in the box.
    QString written = text;
    written.replace(kCrLf, QStringLiteral("\n"));
    cursor.insertText(written, format);
}

void AppendClinicalText(QTextEdit* box, const TextRun& run)
{
    AppendClinicalText(box, run.text, static_cast<qint16>(run.size), run.font, run.colour, run.italic);
}

} // namespace chart::records
