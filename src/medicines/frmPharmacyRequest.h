#pragma once
// The pharmacy request menu frmPharmacyRequest, opened modally by the
// chart's "&Pharmacy" button: "Charge Request Entry" opens the pharmacy
// request entry behind the account checks and the STAT by-pass of a
// pharmacy cash-basis hold; "Post Returned Medicines" (while the hospital
// allows it, as read at each activation) opens the returned-medicine
// window; "Exit" closes the menu.  The transcription button is hidden and
// disabled.

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace chart {
class frmFinal;
}

namespace medicines {

// The windows of other parts of medicines the menu opens: one row each,
// connected by the program (src/app/windows.cpp); a row still empty opens
// nothing.
struct PharmacyMenuWindows {
    // frmReturn, modal, with its PatientID and ReturnOrAdjustment (1: post
    // returned medicines).
    std::function<void(chart::frmFinal&, const QString& patientID, int returnOrAdjustment)> returnedMedicines;
};
PharmacyMenuWindows& pharmacyMenuWindows();

class frmPharmacyRequest : public QDialog {
    Q_OBJECT
public:
    explicit frmPharmacyRequest(chart::frmFinal& chart, QWidget* parent = nullptr);

    QLabel* lblPharmacy = nullptr;
    // 0 "Transcription Request Entry" (hidden), 1 "Charge Request Entry",
    // 2 "Exit", 3 "Post Returned Medicines".
    std::array<QPushButton*, 4> cmdRequest{};

    void cmdRequest_Click(int index);

protected:
    bool event(QEvent* e) override;

private:
    void Form_Activate();
    void chargeRequestEntry();
    chart::frmFinal& m_chart;
};

// Shows the menu modally over the chart (the chart's row).
void showPharmacyRequestMenu(chart::frmFinal& chart);

} // namespace medicines
