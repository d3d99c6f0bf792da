#pragma once
// The clinical summary document of one confinement period: a letterhead, the
// patient's identification, the admission details and the medication, x-ray,
// ultrasound and CT-scan sections, as a list of styled runs of text written
// one after another into the clinical summary's rich text box.
//
// The runs are made here without any widget, from what the patient-search
// and confinement-results components give; AppendClinicalText writes a run
// into the box.

#include "platform/db/recordset.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

class QTextEdit;

namespace components {
class clsAdmission;
class clsOutPatient;
}

namespace chart::records {

// One piece of the document with its own style.
struct TextRun {
    QString text;
    int size = 10;   // points
    QString font;
    QColor colour;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

inline const QColor kSummaryBlue{0, 0, 255};
inline const QColor kSummaryBlack{0, 0, 0};
inline const QString kCrLf = QStringLiteral("\r\n");

// The text brought to a column width: with mode 1, the text without the
// blanks around it, filled with spaces to `width`; a text at least as long
// as the width is given back whole and untrimmed.  Any other mode gives the
// empty text.
QString PadRight(const QString& text, qint16 width, qint16 mode);

// The spaces before a letterhead line centred on column `centre`: centre
// less half the text's length (trimmed), halves rounded to the even number;
// never fewer than none, however long the text.
int letterheadIndent(int centre, const QString& text);

// A date text from the period list written "mm/dd/yyyy"; an empty text stays
// empty and a text that is no date is written as it is.
QString periodDate(const QString& text);

// Who the period is about and how it went, as the document writes it.
struct SummaryPatient {
    QString lastName, firstName, middleName, age, sexCode, civilStatus;
    QString admissionNumber, hospitalNumber, room, birthDate;
    QString attendingPhysician, admittingDoctor, admittingDiagnosis, chiefComplaints, finalDiagnosis;
};
SummaryPatient summaryOf(const components::clsAdmission& a);
SummaryPatient summaryOf(const components::clsOutPatient& v);

// The confinement results, one result set per section (kinds "1" to "4").
struct SummarySections {
    db::Recordset medications, xray, ultrasound, ctScan;
};

// The whole document.  `patient` is empty when the period could not be
// opened: the patient block is left out.  `admitted` and `discharged` are the
// period list's date texts.
std::vector<TextRun> clinicalSummaryRuns(const QString& company, const QString& address,
                                         const std::optional<SummaryPatient>& patient, const QString& admitted,
                                         const QString& discharged, SummarySections sections);

// Appends one run at the end of the box, in its style.
void AppendClinicalText(QTextEdit* box, const QString& text, qint16 size, const QString& fontName, const QColor& colour,
                        bool italic);
void AppendClinicalText(QTextEdit* box, const TextRun& run);

} // namespace chart::records
