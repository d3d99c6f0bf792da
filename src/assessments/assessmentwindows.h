#pragma once
// The two assessment windows: "Assessment Entry For Clinical Department"
// (frmAssessmentClinical, the chart's button 11) and "Cash Assessment Entry"
// (frmCashAssessment, button 7).  One design: the patient header copied from
// the chart, the entry grid (AssessmentEntry shown through
// ui::EntryGridView), the departments the opener wrote, the list of the
// admission's assessment lines with their cashier status, and the buttons.
// One window of each kind for the run, modeless.

#include "assessments/assessmententry.h"
#include "assessments/assessmentsave.h"
#include "charges/billingwindow.h"
#include "charges/cdf.h"
#include "charges/patientheader.h"
#include "platform/flexgrid.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QGroupBox;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace chart {
class frmFinal;
struct AssessmentOpening;
} // namespace chart
namespace ui {
class EntryGridView;
}

namespace assessments {

class AssessmentWindow : public QWidget, public charges::PatientHeader, public charges::BillingControls {
    Q_OBJECT
public:
    AssessmentEntry& entry() { return *m_entry; }
    AssessmentKind kind() const { return m_entry->kind(); }

    // The patient header's boxes (filled by the opener) are
    // charges::PatientHeader's; the departments, the entry grid, the list of
    // assessments and the buttons "Re-print Assessment Slip" and "Cancel
    // Assessment" are charges::BillingControls'.
    QGroupBox* fraDept = nullptr;
    QGroupBox* fraCharges = nullptr; // around the entry grid

    // ---- Buttons ----
    // Save, Ignore, Exit, List of Assessment Entered, Delete.
    QPushButton* Command1[5] = {};
    QPushButton* cmdCDF = nullptr;

    // The load: number flag cleared, entry grid to its start, the list
    // disabled, the cash window's CDF button from the patient's CDF.  Runs
    // when the window is made and after each save.
    void Form_Load();
    // Reads the admission's assessment lines into the list; no line is
    // chosen afterwards.  A failed read leaves the list empty and disabled
    // and throws the db::Error.
    void Get_Charges();
    // Get_Charges, a failure shown (the window goes on); false when it failed.
    bool refreshList();
    // The window became active: its list is read again (after the save,
    // when one is under way).
    void activated() { m_listOnActivation.activated(); }
    // A click on a listed line: it becomes the chosen one.
    void mshflexList_Click();
    // Revokes the chosen line (Cancel Assessment, a double-click).
    void mshflexList_DblClick();
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void cmdCDF_Click();

    // Copies the header boxes and labels into the entry.
    void headerChanged();
    // Before another patient's header comes in: the listed lines leave with
    // the patient shown (charges::forgetListedLines), no line is chosen and
    // the rows typed are dropped.
    void forgetPatient();
    AssessmentWindowHeader windowHeader() const;
    // What the window keeps of its admission beside the header (the opener
    // writes it with the header).
    charges::OwnPatient ownPatient;
    // The cash window's CDF button from the CDF of its own admission
    // (nothing read while the header is empty); a failure told.
    void offerOwnCdf();
    // The list row the nurse chose and the buttons act on (the highlighted
    // line, chosen by a click or the arrow keys), or -1.
    int chosenRow() const { return m_offered ? mshflexList->chosenRow() : -1; }

    // Never smaller than its design, nor than its layout needs.
    QSize minimumSizeHint() const override;

protected:
    explicit AssessmentWindow(AssessmentKind kind);
    bool event(QEvent* e) override;

private:
    QWidget* buildHeader();
    QLayout* buildEntry();
    QLayout* buildDepartments();
    QWidget* buildList();
    QLayout* buildButtons();
    void Save();
    // The two halves of Form_Load: the entry started again (nothing read),
    // and the cash window's CDF button from the patient's CDF.
    void startEntry();
    void loadCdf();
    // The status the list shows for the line keyed `line`, trimmed; none
    // when the line is not listed.
    std::optional<QString> listedStatus(const QString& line) const;
    // Tells the nurse the line was not revoked, and why: its status, or no
    // line on file.
    void notRevoked(const std::optional<QString>& status);

    std::unique_ptr<AssessmentEntry> m_entry;
    ui::EntryGridView* m_view = nullptr;
    charges::CdfAmounts m_cdf;
    // The last click on the list offered re-print and cancel (a line was
    // chosen and the settings were read).
    bool m_offered = false;
    charges::ListReadOnActivation m_listOnActivation{[this] { return refreshList(); }};
};

class frmAssessmentClinical : public AssessmentWindow {
    Q_OBJECT
public:
    static frmAssessmentClinical& instance();
    static frmAssessmentClinical* existing();

protected:
    // Its fixed size follows what its layout needs.
    bool event(QEvent* e) override;

private:
    frmAssessmentClinical();
};

class frmCashAssessment : public AssessmentWindow {
    Q_OBJECT
public:
    static frmCashAssessment& instance();
    static frmCashAssessment* existing();

private:
    frmCashAssessment();
};

// The chart's openers, after its own gates: the departments, station and
// caption it prepared and its header boxes written into the window, which is
// shown (or brought forward) and lists the admission's lines.  Opened for
// another admission than the one it holds, the window starts its rows afresh.
void openClinicalAssessment(chart::frmFinal& chart, const chart::AssessmentOpening& opening);
void openCashAssessment(chart::frmFinal& chart, const chart::AssessmentOpening& opening);

} // namespace assessments
