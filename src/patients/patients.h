#pragma once
// The patient list (the station's census), the patient look-ups and the
// patient information window, as the rest of the program reaches them.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class QMdiArea;
class QWidget;

namespace patients {

class frmSearch;

// Opens the station's patient list, a maximised child of `area` when one is
// given; when it is open already it is only brought forward.
frmSearch* showPatientList(QMdiArea* area = nullptr);
// The open patient list, or nullptr.
frmSearch* patientList();

// The patient list as data: what each row shows, with its admission date as a
// date-time, and its in/out-patient switch.  The list keeps it with its
// controls; other windows read it here, never the list's cells.
struct ListedPatient {
    QString hospNum, idNum, name;
    // The admission's day and time; the day is invalid when the row's date
    // is not a date.  The date-time is made when it is asked for.
    QDate admittedDay;
    QTime admittedTime;
    QString admittedText; // as the list shows it
    QDateTime admitted() const { return admittedDay.isValid() ? QDateTime(admittedDay, admittedTime) : QDateTime(); }
};
class PatientListRows {
public:
    void clear() { m_rows.clear(); }
    void add(ListedPatient p) { m_rows.push_back(std::move(p)); }
    // Row `row` as the list numbers it (1 = the first data row); nothing for
    // a row the list does not have.
    std::optional<ListedPatient> row(int row) const;
    // True while the list's "In Patient" option is chosen.
    bool inPatients = true;

private:
    std::vector<ListedPatient> m_rows;
};
// The open patient list as data (no rows, in-patients, when it is not open).
const PatientListRows& listedPatients();

// The in/out-patient switch: listedPatients().inPatients.
bool InPatientMode();

// The chart's exit: disables the list's three links and gives the list the
// focus.
void chartExited();

// True when the admission keeps a maintained room.
bool Check_MaintainedRoom(const QString& idNum);

// Puts the patient-search component back on the patient list's choice
// (SelectedHospNum, SelectedIDNum), as a window that looked up another
// patient does when it closes; "No Records Found!" when that admission or
// visit is gone.  Nothing happens while either number is empty.
void RestorePatientSelection();

// The look-up text split at commas: last name (or hospital number), first
// name, middle name.
struct NameParts {
    QString first, second, third;
};
NameParts Split_PatientName(const QString& text);

// The windows behind the main window's commands, each shown modally.
void showPatientIndex(QWidget* parent = nullptr); // "Nursery LogBook"
void showPersonalInfo(QWidget* parent = nullptr); // "Personal Info"
void showChartCover(QWidget* parent = nullptr);   // the nursery chart cover (no command opens it)

} // namespace patients
