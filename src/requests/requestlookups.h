#pragma once
// Small questions the request dialogs ask while a request is filled in: the
// specimen of a laboratory exam, whether it must, must not or may be STAT at
// this hour, the largest quantity an exam may be ordered in; and the write of
// the admission's transplant and dialysis state.

#include <QString>

class QAbstractButton;

namespace requests {

// The specimens of a laboratory exam ("STATION..sp_Nurse_GetLabExam_Specimen").
// One specimen: its code into SpecimenCode and `specimenCode`, its
// description returned.  None: "0" and "None".  Several: both codes empty,
// the empty text returned, HasManySpecimens set (the nurse chooses).
QString Get_LabSpecimen(const QString& examCode, QString& specimenCode);

// The STAT rule of a laboratory exam, by its catalogue flag and the server's
// clock: "Y" always STAT (Routine disabled), "N" never (Stat disabled),
// anything else both offered, STAT preselected on the server's weekday 7
// (Saturday) or after 17:00:00.  `found` is false when the exam is not in
// the catalogue: the options are then left as they are.
struct LabStatOption {
    bool found = false;
    bool selectStat = false;
    bool routineEnabled = true;
    bool statEnabled = true;
};
// The code is sent exactly as given.
LabStatOption Get_LabStatOption(const QString& examCode);
// Applies the rule to the request-details dialog's options Option1(0)
// "Routine" and Option1(1) "Stat".
void Set_LabStatOption(const QString& examCode, QAbstractButton* routine, QAbstractButton* stat);

// Writes TransplantID and DialysisID to the admission
// ("STATION..sp_Nurse_Update_OtherInfo"); the patient type sent is always "I".
void Update_OtherInfo(const QString& idNum);

// The largest quantity an exam may be ordered in: its MaxQty when the
// catalogue marks it a procedure with an open quantity, else 1; 1 also for
// an exam not in the catalogue, and when such a row has no MaxQty.
double Get_LabMaxQty(const QString& examCode);
double Get_XrayMaxQty(const QString& examCode);
double Get_UltraMaxQty(const QString& examCode);

} // namespace requests
