#pragma once
// Questions about one admission that the chart, the request gates and the
// request dialogs ask.  Each reads one statement on the shared connection;
// text arguments are trimmed.  Database errors reach the caller.

#include <QString>

namespace chart {

// True when the department (CS, DT, OR, NC, LB, XR, US ...) has cleared the
// admission: a clearance row whose ClearDate is neither NULL nor empty.
bool Check_ClearedDepartment(const QString& idNum, const QString& department);

// True when the admission's nursery account is on cash basis (its OkeyNICU
// flag is off or NULL); false when the flag is on or the admission has no
// flags row.
bool Check_OkeyNICU(const QString& idNum);

// The admission package of an in-patient admission (patient type exactly
// "I") or of an out-patient visit (any other type); empty when there is none.
QString Get_AdmissionPackage(const QString& idNum, const QString& patientType);

// True when the admission carries the patient's-own-medicine flag.
bool Get_PatientsMed(const QString& idNum);

// True when the admission's patient is a senior citizen.
bool Check_SeniorCitizen(const QString& idNum);

// The chart's caption before the flags are added: "Clinical Procedure", or
// "Package Type : " and the in-patient package of the admission.
QString StartingCaption(const QString& idNum);

// The chart's caption for an admission, built afresh: the starting caption,
// replaced by the executive package, then the VIP, senior-citizen and
// admission-package texts.  Also gives the transplant and dialysis
// identifiers of the admission (found is false when it has no flags row).
struct PatientCaption {
    bool found = false;
    QString caption;
    QString transplantID, dialysisID;
};
PatientCaption BuildPatientCaption(const QString& idNum);

} // namespace chart
