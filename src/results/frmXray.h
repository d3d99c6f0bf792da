#pragma once
// The radiology examinations inquiry frmXray: the examinations with results
// of one department (x-ray, ultrasound or CT, by InquiryDepartment) for the
// patient selected in the patient list, and the interpretation of the one
// clicked.

#include <QDialog>
#include <array>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace results {

class frmXray : public QDialog {
    Q_OBJECT
public:
    explicit frmXray(QWidget* parent = nullptr);

    // The window's load: the department's list for SelectedHospNum.
    void Form_Load();
    void mshflexXray_Click();
    void cmdOption_Click(int index);

    // The statement of a department ("XR", "US", "CT"); empty for another.
    static QString inquiryProcedure(const QString& department);

    QGroupBox* fraXrayList = nullptr;
    ui::FlexGrid* mshflexXray = nullptr;
    QGroupBox* fraXray = nullptr;
    QPlainTextEdit* txtXrayInterp = nullptr;
    std::array<QPushButton*, 2> cmdOption{}; // 0 "&Print" (hidden), 1 "&Exit"
};

// Opens the inquiry modally under the caption its opener gives.
void showExaminationInquiry(QWidget* parent, const QString& caption);

} // namespace results
