#pragma once
// The details of one exam request ("Remarks Entry"), asked just before the
// request becomes a line of the chart's order list or a row of the request
// entry window: routine or STAT, morning pick-up, remarks, the reason of the
// procedure and, by department and client hospital, the laboratory
// specimen, the portable machine (x-ray) and the reader (heart station).
//
// The opener sets DeptID (and ExamID for a laboratory exam), shows the
// dialog modally and reads the answers from core::RequestDetails (and
// TransplantID, DialysisID) once it returns.  The dialog has no cancel: it
// closes through Enter, which also writes the admission's transplant and
// dialysis state and reloads the chart's caption.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class FlexGrid;
}
namespace chart {
class frmFinal;
struct RemarksOpening;
}

namespace requests {

class frmRemarks : public QDialog {
    Q_OBJECT
public:
    explicit frmRemarks(QWidget* parent = nullptr);

    // Given by the opener; both emptied at Enter.
    QString ExamID;
    QString DeptID;

    QRadioButton* Option1_0 = nullptr; // "Routine"
    QRadioButton* Option1_1 = nullptr; // "Stat"
    QCheckBox* chkAMPickUp = nullptr;
    QFrame* fraSpecimen = nullptr;
    QLabel* lblSpecimen_1 = nullptr;
    QPushButton* cmdSpecimen = nullptr;
    QCheckBox* chkPortable = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPlainTextEdit* txtReason = nullptr;
    QPushButton* Command1 = nullptr; // "Enter"
    QFrame* Frame2 = nullptr;        // the reader row
    QLineEdit* txtRequestingDoctor_2 = nullptr; // reader code
    QLineEdit* txtRequestingDoctor_3 = nullptr; // reader name
    QToolButton* cmdReqDoc = nullptr;
    QComboBox* cboTransplant = nullptr; // never shown
    QComboBox* cboDialysis = nullptr;   // never shown
    QFrame* Picture1 = nullptr;         // the specimen list panel
    ui::FlexGrid* mshflexSpecimen = nullptr;
    QLabel* lblLBExamID = nullptr;

    // The load (before the dialog is shown) and each showing.
    void Form_Load();
    void Form_Activate();
    // The specimen list (also the "..." button).
    void BuildSpecimenList();
    void mshflexSpecimen_Click(int row);
    void chkAMPickUp_Click();
    void Command1_Click();
    // The reader look-up (leaving its box, Enter in it, its button).
    bool LookUpReader();

    // The chart whose admission Enter writes and whose caption it reloads.
    void setChart(chart::frmFinal* chart) { m_chart = chart; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // No cancel: only Enter closes the dialog, until a write of Enter has
    // failed and been told.  From then on Esc and the window's close request
    // leave it too (rejected): the server may keep failing, and the nurse
    // must not be held in a modal dialog away from every other window.
    void reject() override;

private:
    void resetSpecimenGrid();
    void applyStatOption();
    chart::frmFinal* m_chart = nullptr;
    bool m_writeFailed = false; // a write of Enter failed and was told
};

// Opens the dialog as `opening` says, for the open chart, and returns when
// the nurse has pressed Enter (true) or left it after a failed write
// (false: nothing is to be ordered).
bool showRequestDetails(const chart::RemarksOpening& opening);

} // namespace requests
