#pragma once
// The patient header of the billing windows: sixteen boxes with their
// captions, filled from the chart.  The charge, assessment and receivable
// windows lay them out in a grid (the names in the wide first column and the
// diagnosis on a row of its own, so that the longest texts stay readable).
// Only the status may be typed into.

#include <QString>
#include <array>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace chart {
class frmFinal;
}

namespace charges {

// The sixteen boxes of a patient header, in the order buildPatientHeader
// takes them (txtPatient ... txtAdiet, then txtDiagnosis).
using PatientHeaderBoxes = std::array<QLineEdit*, 16>;

// The patient header's boxes as a billing window holds them.
struct PatientHeader {
    QLineEdit *txtPatient = nullptr, *txtDoctor1 = nullptr, *txtDoctor2 = nullptr, *txtDoctor3 = nullptr;
    QLineEdit *txtId = nullptr, *txtPno = nullptr, *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr;
    QLineEdit *txtDob = nullptr, *txtRoom = nullptr, *txtAge = nullptr, *txtSex = nullptr;
    QLineEdit *txtBloodType = nullptr, *txtStatus = nullptr, *txtAdiet = nullptr, *txtDiagnosis = nullptr;

    // The boxes, and where they are to be put, in buildPatientHeader's order.
    PatientHeaderBoxes headerBoxes() const
    {
        return {txtPatient, txtDoctor1, txtDoctor2, txtDoctor3, txtId, txtPno, txtDateAdmitted, txtDateDischarged,
                txtDob, txtRoom, txtAge, txtSex, txtBloodType, txtStatus, txtAdiet, txtDiagnosis};
    }
    std::array<QLineEdit**, 16> headerSlots()
    {
        return {&txtPatient, &txtDoctor1, &txtDoctor2, &txtDoctor3, &txtId, &txtPno, &txtDateAdmitted, &txtDateDischarged,
                &txtDob, &txtRoom, &txtAge, &txtSex, &txtBloodType, &txtStatus, &txtAdiet, &txtDiagnosis};
    }
};

// Creates the boxes in `parent` and returns their layout.  `boxes` receive
// them in this order: txtPatient, txtDoctor1, txtDoctor2, txtDoctor3, txtId,
// txtPno, txtDateAdmitted, txtDateDischarged, txtDob, txtRoom, txtAge,
// txtSex, txtBloodType, txtStatus, txtAdiet, txtDiagnosis.
QGridLayout* buildPatientHeader(QWidget* parent, const std::array<QLineEdit**, 16>& boxes);

// Fills the boxes from the chart's header, box by box in that order (the
// diagnosis from the chart's diagnosis text).  The billing windows opened
// from the chart show its patient this way.
void copyChartHeader(const PatientHeaderBoxes& boxes, const chart::frmFinal& chart);

// What a billing window keeps of the admission it was opened on, beside its
// header boxes, taken from the chart as the window opens.  The chart and the
// patient list move on to other babies while the window stays open, and the
// shared values they write would then put another baby's membership,
// account, room or prices on this one's slip, bill line or reversal.
struct OwnPatient {
    QString Membership, AdmissionType; // the slip's values 4 and 11
    QString AccountCompany;            // the slip's value 5: "PERSONAL", or the account's company
    QString Room;                      // the admission's room (a cancelled service's value 11)
    QString RoomClassID;               // the letter of package prices
    QString PatientType;               // "I" in-patient, "O" out-patient visit (selling prices)
};
OwnPatient ownPatientOf(chart::frmFinal& chart);

} // namespace charges
