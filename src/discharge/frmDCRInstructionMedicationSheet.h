#pragma once
// "Discharge Instructions / Home Care Plan": the papers the parents take
// home for the admission open in the chart (its header boxes txtId,
// txtPatient, txtDateAdmitted and txtDateDischarged; no chart open: empty
// boxes).  Tab 1 is the discharge instructions and medications sheet, saved
// and printed under a validated user; tab 2 the home-care plan, filled from
// a station template (frmSearchHCP), saved and printed.  Tab 0, a list of
// patients for discharge, is hidden and reached by no path.
//
// Shown modally by the chart's button 12 and the main window's sheet
// button, with nothing set before and nothing read back.  Every opening sets
// the window up afresh; closing drops what was typed.  Nothing is saved
// unless the patient search accepted the chart's admission.

#include <QDialog>
#include <QString>
#include <array>

class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace err {
class Error;
}

namespace ui {
class ClickLabel;
class FlexGrid;
}

namespace discharge {

// The picture behind a label button: as designed, or picture 4 ("Blue") or
// 5 ("Yellow") of the window's image list.
enum class OptionPicture { Designed, Blue, Yellow };

class frmDCRInstructionMedicationSheet : public QDialog {
    Q_OBJECT
public:
    explicit frmDCRInstructionMedicationSheet(QWidget* parent = nullptr);

    // ---- Banner --------------------------------------------------------------
    QLabel* Image1 = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* imgPatient = nullptr;
    QLabel* lblPatient = nullptr;
    QToolButton* imgLegend_1 = nullptr;
    QTabWidget* tabDcr = nullptr;

    // ---- Tab 0 (hidden) --------------------------------------------------------
    ui::FlexGrid* mshFlexDcrList = nullptr;
    QToolButton* cmdRefreshList = nullptr;

    // ---- Tab 1: the sheet ---------------------------------------------------
    QLineEdit* txtIDnum = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtADMDate = nullptr;
    QLineEdit* txtADMTime = nullptr;
    QLineEdit* txtCS = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtDcrDate = nullptr;
    QLineEdit* txtDcrTime = nullptr;
    QLineEdit* txtDoctors = nullptr;
    QPlainTextEdit* txtFinalDiagnosis = nullptr;
    QPlainTextEdit* txtDCRInstructions = nullptr;
    QPlainTextEdit* txtDCRMedications = nullptr;
    QLineEdit* txtCheckUp = nullptr;
    QLineEdit* txtCheckInOn = nullptr;
    std::array<ui::ClickLabel*, 2> lblExit{}; // 0 "Exit", 1 "Save & Print"
    std::array<QLabel*, 2> imgOption{};

    // ---- Tab 2: the home-care plan ------------------------------------------
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAdmNum = nullptr;
    QLineEdit* txtAge2 = nullptr;
    QDateEdit* dtpOrder = nullptr;
    QLineEdit* txtPhysician = nullptr;
    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtDescID = nullptr; // hidden
    QTabWidget* SSTab1 = nullptr;
    QPlainTextEdit* txtActivityLevel = nullptr;
    QPlainTextEdit* txtDietInstructions = nullptr;
    QPlainTextEdit* txtConsideration = nullptr;
    QPlainTextEdit* txtObserve = nullptr;
    QPlainTextEdit* txtTreatments = nullptr;
    QLineEdit* txtDoc = nullptr; // disabled: filled by the doctor button
    QToolButton* cmdShowdoctor = nullptr;
    QDateTimeEdit* dtDocDate = nullptr;
    QLineEdit* txtReceivedBy = nullptr;
    QDateTimeEdit* dtReceivedDate = nullptr;
    QLineEdit* txtGuardian = nullptr;
    QLineEdit* txtDiscNurse = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- What the window does -------------------------------------------------
    // Sets the window up; it ends on tab 1.
    void Form_Load();
    // Reads the chart's admission into tab 1.
    void Load_DischargeSheet();
    // Fills tab 0's list (nothing calls it: the tab is never shown).
    void Load_DischargeList();
    // Reads the admission's stored plan into tab 2 (no plan: nothing changes).
    void Load_HomeCarePlan();
    // Validates the user and writes the plan; false when the nurse gave the
    // validation up or nothing could be written.  A failure of the statement
    // passes to the caller.
    bool Save_HomeCarePlan();
    // Label buttons: 0 closes, 1 saves, prints and reloads the sheet.
    void lblExit_Click(int index);
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdShowdoctor_Click();
    // Enter in the search box: the station's templates whose description
    // begins with the text; a pick fills the five instruction boxes.
    void searchTemplates();
    // The picture behind each label button, as the hover set it.
    OptionPicture optionPicture(int index) const { return m_pictures[static_cast<size_t>(index)]; }

    // What the last sheet load kept.
    qint64 sheetTransNum() const { return m_transNum; }
    bool admissionLoaded() const { return m_accepted; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildBanner();
    void buildSheetTab(QWidget* page);
    void buildPlanTab(QWidget* page);
    void buildListTab(QWidget* page);
    void setUp();
    void showPictures(int yellow);
    // False (and the nurse told why) when no admission is loaded to save
    // for, or when the papers could not be read.
    bool mayWrite();
    void setPlanDate(QDateTimeEdit* picker, const QVariant& value);
    // A read of the papers that failed: shown, or, when the window is read
    // again after a save, told as the save's.
    void readFailed(const err::Error& e);
    void reloadAfterSave(const QString& saved);
    // Save of the plan's two buttons: true when the plan was written (and
    // the nurse told so); a failure is told.
    bool savePlan();

    QString m_instructions, m_medications, m_checkUpTo, m_checkUpInOn;
    qint64 m_transNum = 0;
    QString m_printName;
    bool m_accepted = false;   // the patient search accepted the chart's admission
    bool m_readFailed = false; // the sheet or the plan could not be read
    QString m_saved;           // while read again after a save: what was saved
    bool m_settingDates = false; // the window, not the nurse, sets the pickers
    std::array<OptionPicture, 2> m_pictures{OptionPicture::Designed, OptionPicture::Designed};
};

// Shows the window modally over `parent`.
void showDischargeInstructions(QWidget* parent);

} // namespace discharge
