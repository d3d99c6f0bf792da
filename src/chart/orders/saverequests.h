#pragma once
// Saving and sending the chart's order list (the "Send Requests" tab's Save,
// also run by the chart's Exit), and the laboratory request form that
// follows a save with laboratory lines.
//
// The save writes every order line in one transaction: the log book, the
// laboratory staging, a bill-adjustment note per line when a STAT by-pass
// let the orders through (SendRequestsPage::OrderByPass), then the direct charging of each department whose setting
// is on.  All or nothing: a failure rolls everything back, says so, and
// leaves the order list as it was so that the nurse can save again.

#include "core/globals.h"

#include <QObject>
#include <QString>

namespace chart {

class frmFinal;
class SendRequestsPage;

// The laboratory numbers of the last save of the run: the request number the
// laboratory charging started from, and the reference number it gave (the
// request form's number, and the selector of its re-print).  Both are
// emptied at the start of every save.
struct LabRequestNumbers {
    QString LabChargeRequestNum, LabRequestNum;
};
inline core::SharedGroup<LabRequestNumbers> LabNumbers;
inline QString& LabChargeRequestNum = LabNumbers.LabChargeRequestNum;
inline QString& LabRequestNum = LabNumbers.LabRequestNum;

// The texts of the form for the admission's transplant and dialysis
// identifiers; an unknown code gives "Non_Transplant" and "None", so that
// the form never carries the type of an earlier save (another patient's).
QString transplantTypeOf(const QString& transplantID);
QString dialysisTypeOf(const QString& dialysisID);

class OrderSave : public QObject {
    Q_OBJECT
public:
    // Made by the request page; it becomes the chart's Save.
    explicit OrderSave(SendRequestsPage& page);
    ~OrderSave() override;

    static OrderSave* of(frmFinal& chart);

    // The Save button.
    void cmdSave_Click();
    // Whether the patient is still in the chart's room; shows the
    // moved-patient message and sets PatientMoved when he is not.
    void Check_PatientRoom();
    // Writes the order list in one transaction; true when it was committed.
    bool Save_Requests();
    // The form of the laboratory lines just saved (after the commit).
    void Save_LabRequestForm();
    void Print_LabRequestForm(const QString& stat, const QString& section);

    bool PatientMoved = false;

private:
    SendRequestsPage& m_page;
    frmFinal& m_chart;
};

} // namespace chart
