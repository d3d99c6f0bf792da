#pragma once
// The patient header of the charge-entry windows (charge posting, receivable
// update): sixteen boxes with their captions, the names in the wide first
// column and the diagnosis on a row of its own, so that the longest texts
// stay readable.  Only the status may be typed into.

#include <QString>
#include <array>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace charges {

// Creates the boxes in `parent` and returns their layout.  `boxes` receive
// them in this order: txtPatient, txtDoctor1, txtDoctor2, txtDoctor3, txtId,
// txtPno, txtDateAdmitted, txtDateDischarged, txtDob, txtRoom, txtAge,
// txtSex, txtBloodType, txtStatus, txtAdiet, txtDiagnosis.
QGridLayout* buildPatientHeader(QWidget* parent, const std::array<QLineEdit**, 16>& boxes);

} // namespace charges
