#pragma once
// "Entry for Clinical Assessment Remarks and Lab Specimen": the small modal
// dialog the clinical assessment shows for each service or exam line.  It
// asks the line's remarks and, for a laboratory line, the specimen, and
// leaves both in AssessmentRemarks and AssessmentSpecimen.

#include "platform/flexgrid.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace assessments {

class frmClinicalAssessmentRemarks : public QDialog {
    Q_OBJECT
public:
    explicit frmClinicalAssessmentRemarks(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown: the line's item code
    // and department ("LB" turns the specimen part on).
    QString ExamID;
    QString DeptID;

    QFrame* fraSpecimen = nullptr;
    QLabel* lblSpecimen[3] = {};
    QPushButton* cmdSpecimen = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPushButton* cmdOption = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* lblHeading = nullptr;
    ui::FlexGrid* mshflexSpecimen = nullptr;

    // The dialog made ready for a line as one built afresh would be (nothing
    // of the line it was last shown for is left in it), then loaded.
    void prepareFor(const QString& examId, const QString& deptId);
    // prepareFor, then the dialog shown modally until OK (or the close box)
    // lets it go.
    void showFor(const QString& examId, const QString& deptId);

    void Form_Load();
    void Form_Activate();
    // Shows the specimen list when the exam has more than one specimen.
    void cmdSpecimen_Click();
    // The "..." button, OK and the close box: cmdSpecimen_Click, a list that
    // cannot be read told and left empty.
    void listSpecimens();
    // A pick in the specimen list.
    void mshflexSpecimen_Click(int row);
    // OK: refused for a laboratory line without a specimen; else the remarks
    // kept and the dialog closed.  False when refused.
    bool cmdOption_Click();

    // The close box: refused as OK is for a laboratory line without a
    // specimen; otherwise the dialog closes without the OK steps.
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool laboratory() const { return DeptID == QLatin1String("LB"); }
    void resetList();
    // Back to the dialog as built: boxes, list, parts shown, focus.
    void reset();
    // "Please Select Specimen!" when a laboratory line has none; true then.
    bool refuseWithoutSpecimen();

    QString mvarSpecimentID;
    bool m_accepted = false; // OK let the dialog go
    // The list stands as resetList leaves it: nothing written to it since.
    bool m_listReset = false;
};

} // namespace assessments
