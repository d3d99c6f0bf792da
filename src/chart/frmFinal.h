#pragma once
// The patient chart: one admission of one patient, with its header, its tab
// pages (chartpage.h), its function keys and its action buttons.  Every way
// into it goes through patients::openChart (openChart() here is what the
// program connects there).
//
// The header boxes are public under their names: the windows that work on
// the open chart's patient read them.  Everything the chart does acts on the
// admission whose header is loaded, the one in txtId; while no admission is
// loaded (none found) the header is empty and the chart's buttons and keys
// do nothing but F5.

#include "chart/chartpage.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace ui {
class FlexGrid;
}

namespace chart {

class frmFinal : public QWidget {
    Q_OBJECT
public:
    explicit frmFinal(QWidget* parent = nullptr);
    ~frmFinal() override;

    // ---- Header (frame3) ---------------------------------------------------
    QLineEdit* txtPatient = nullptr;
    QLineEdit* txtId = nullptr;  // admission number, written by the patient list
    QLineEdit* txtPno = nullptr; // hospital number, written by the patient list
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtDob = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtStatus = nullptr;
    QLineEdit* txtBloodType = nullptr;
    QLineEdit* txtHt = nullptr;
    QLineEdit* txtWt = nullptr;
    QLineEdit* txtAdiet = nullptr;
    QLineEdit* txtDateAdmitted = nullptr;
    QLineEdit* txtDateDischarged = nullptr;
    QPlainTextEdit* txtDiagnosis = nullptr;
    QLineEdit* txtDoctor1 = nullptr; // admitting doctor
    QLineEdit* txtDoctor2 = nullptr; // attending doctor 1
    QLineEdit* txtDoctor3 = nullptr; // attending doctor 2
    std::array<QLabel*, 2> lblPhilhealth{};

    // ---- Boxes of the profile tab that the header load fills ---------------
    QPlainTextEdit* txtADMDiagnosis = nullptr;
    QPlainTextEdit* txtChiefComplaints = nullptr;
    QPlainTextEdit* txtImpression = nullptr;
    QLineEdit* txtMannerOfAdmission = nullptr;

    // ---- Loading meter -----------------------------------------------------
    QWidget* pctMeter = nullptr;
    QProgressBar* ProgressBarMeter = nullptr;
    QLabel* lblMeter = nullptr;

    // ---- Tabs, grids and the frame's controls ------------------------------
    QTimer* Timer1 = nullptr; // one-shot header load
    QTabWidget* tabSSTab1 = nullptr;
    QTabWidget* tabSSTab2 = nullptr; // results sub-tabs, on "&View  Results"
    ui::FlexGrid* mshflexOrders = nullptr;
    // The station's quick reports ("Nurses Activity Request"); made by
    // reportsGrid().
    ui::FlexGrid* mshflexReports = nullptr;
    // The processed, pending and resulted request lists and the vital signs'
    // list.  A list is made when first read.
    class StatusLists {
    public:
        explicit StatusLists(frmFinal& chart) : m_chart(chart) {}
        ui::FlexGrid* operator[](size_t i) const { return m_chart.statusList(i); }

    private:
        frmFinal& m_chart;
    };
    const StatusLists mshflexProcessed{*this};
    QCalendarWidget* MonthView1 = nullptr; // made by monthView()
    std::array<QPushButton*, 13> cmdNextPatient{};
    QPushButton* cmdExit = nullptr;

    // ---- The admission -------------------------------------------------------
    // The admission whose header is loaded (trimmed), empty when none is.
    const QString& admission() const { return m_admission; }
    bool hasAdmission() const { return !m_admission.isEmpty(); }
    // The address of the chart's own patient, as his header load read it
    // (empty when his master record could not be read).  Printed on his
    // results: the shared address follows whoever the patient list or the
    // receivable window picked last.
    const QString& patientAddress() const { return m_patientAddress; }
    // Puts the patient-search component on the chart's admission (other
    // windows may have moved it); false when none is loaded or it is gone.
    bool selectAdmission();

    // ---- Opening and the header -------------------------------------------
    // The Load event: runs once when the window is made.
    void Form_Load();
    // The one-shot timer: header load, then the X-ray results sub-tab.
    void Timer1_Timer();
    // Loads the header of the admission in txtId.  A database error passes
    // to the caller; when it comes while another admission than the chart's
    // is read, the chart is first left on no admission (forgetAdmission).
    void Load_PatientHeader();
    // Builds the caption afresh from the admission in txtId and sets the
    // transplant and dialysis identifiers.
    void Load_PatientCaption();

    // ---- Request lists (filled by the request pages) -----------------------
    // The chart's Initialize: lays out the order list and the request lists
    // and sets the request-detail defaults; the order list is left empty.
    void Initialize();
    // Reloads the processed, pending and resulted request lists and the
    // assessment list; a database error passes to the caller, and the lists
    // then count as not loaded.
    void Get_CanPenProc();
    // Whether the last Get_CanPenProc loaded every list.
    bool statusListsLoaded() const { return m_statusLoaded; }
    // Reloads the lists for a step that needs the admission without pending
    // requests (clearance, transfer): true only when they loaded and the
    // pending list is empty.  A reload that failed is said so and counts as
    // pending requests.
    bool reloadFindsNoPendingRequests();
    // The admission's clinical assessments, under the request lists, with
    // the notice laid over it when there is none; made when first read,
    // filled by Get_CanPenProc.
    ui::FlexGrid* assessmentList();
    QLineEdit* assessmentNotice();
    void Load_AssessmentList();
    // Empties it, with no claim that nothing was entered.
    void emptyAssessmentList();
    // Enables the request buttons by the admission's cash-basis flags.
    void Enable_RequestLists();
    // Saves and sends the order list (the request tab's Save); set by the
    // page that owns the order list.
    std::function<void()> cmdSave_Click;
    // Builds the request tab afresh (its exam lists, order list, profile
    // list and the report list); set by the page that owns the order list
    // and run by Initialize().
    std::function<void()> initializeRequestTab;
    // Shows the report list the initialiser read in the quick-report grid;
    // set by the page that reads it, run when the grid is made.
    std::function<void(ui::FlexGrid*)> showReportList;

    // ---- Router, keys and exit ------------------------------------------------
    void tabSSTab1_Click();
    void tabSSTab2_Click();
    // F5 to F11 (key codes 116 to 122); other keys do nothing.
    void Form_KeyDown(int keyCode);
    // The statement of account (F11).
    void ShowStatementOfAccount();
    // Exit: offers to send unsent orders, asks "Do you want to Exit?" and
    // closes the chart.  Every Exit button of the chart runs it.
    void cmdExit_Click();
    // What Exit does after its questions: unloads the pick lists and the
    // chart, so that the next opening loads afresh (unsent orders are
    // dropped).  The room transfer closes the chart this way.
    void closeWithoutQuestions();
    // Unload the chart without a question when a patient is loaded: first the
    // physical-therapy, CT, pulmonary, heart-station and nuclear pick lists
    // and the discharge and transfer dialog, then the chart itself (whose
    // unload takes the other pick lists along).  The second also stops the
    // header timer just before the chart goes.
    void Unload_Chart();
    void Unload_ChartAndTimer();

    // ---- Action buttons ------------------------------------------------------
    void cmdNextPatient_Click(int index);
    void Open_CashAssessment();

    // ---- Pages -------------------------------------------------------------
    // The page on a main tab or a results sub-tab, or nullptr.
    ChartPage* pageOn(Tab tab) const;
    ChartPage* pageOn(ResultsTab tab) const;
    // Puts a page on a tab in place of the one there (the page table's page
    // is made when its tab is first shown, or first asked for by pageOn).
    void placePage(Tab tab, ChartPage* page);
    void placePage(ResultsTab tab, ChartPage* page);

    // The operating-room calendar, made on the schedule tab when first asked
    // for, on the server's date of the chart's opening.
    QCalendarWidget* monthView();
    // The quick-report grid, made on its tab when first asked for (its tab's
    // page shows it) and showing the report list read by then.
    ui::FlexGrid* reportsGrid();

    // The open chart, or nullptr.
    static frmFinal* openChartWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend void prepareFirstChart();
    void buildHeader(QWidget* frame);
    void buildTabs();
    void buildButtons(QWidget* strip);
    // The page-table page of a main tab (resultsTab -1) or a results sub-tab,
    // made the first time it is asked for.
    ChartPage* buildPage(Tab tab, int resultsTab);
    // Makes the pages of the tabs on screen.
    void buildShownPages();
    // Brings a page made late up to what the chart has done so far.
    void pageBuilt(ChartPage* page);
    void applyNursePrint(QWidget* root);
    void applyExamLists();
    void emptyHeader();
    // The body of Load_PatientHeader.
    void readPatientHeader();
    // The chart on no admission: the header emptied, the buttons and keys
    // acting on nobody, every page told.
    void forgetAdmission();
    // Makes `idNum` the chart's admission (empty: none); true when it changed.
    bool setAdmission(const QString& idNum);
    // Tells every page that the admission changed and shows the page on
    // screen for the new one.
    void admissionChanged();
    void reloadDiet();
    // The diet of the admission `idNum` ("" when none).
    static QString dietOf(const QString& idNum);
    // The tab router's rule for one tab: loads the page when due.
    void showPage(ChartPage* page, int flag, bool everyVisit);
    void routeCurrentTab();
    void sendClearance();
    // The bodies of Form_KeyDown and cmdNextPatient_Click, which run them on
    // the chart's read road.
    void keyAction(int keyCode);
    void nextPatientAction(int index);
    // The chart's read after one of its dialogs; `saved`: the dialog
    // committed a save, told as `savedText` if the read fails.
    void readAfterDialog(bool saved, const QString& savedText, const std::function<void()>& read);
    void openAssessment(bool cash);
    void Form_Unload();
    void unloadChart(bool stopTimer);
    // A control of a page, by its name, a fixed text (nullptr when no page
    // has it).
    QWidget* pageControl(const char* name);

    QString m_admission;
    QString m_patientAddress;
    std::array<ChartPage*, kMainTabs> m_pages{};
    std::array<ChartPage*, kResultsTabs> m_resultsPages{};
    std::array<bool, kMainTabs> m_settled{}; // made or placed
    std::array<bool, kResultsTabs> m_resultsSettled{};
    QDate m_calendarDate;
    // The exam-list flags of the last Enable_RequestLists.
    struct ExamLists {
        bool known = false;
        bool lab = false, xray = false, ultra = false;
    } m_examLists;
    std::array<QWidget*, kMainTabs> m_tabs{};
    std::array<QWidget*, kResultsTabs> m_resultsTabs{};
    QWidget* m_buttons = nullptr;
    QHash<const char*, QPointer<QWidget>> m_pageControls;
    bool m_unloaded = false;
    bool m_statusLoaded = false;

    // The request-status lists: made when first read.
    ui::FlexGrid* statusList(size_t i);
    // Loads the request-status lists with the loading meter up.
    void loadStatusLists();
    std::array<ui::FlexGrid*, 4> m_statusLists{};
    ui::FlexGrid* m_assessmentList = nullptr;
    QLineEdit* m_assessmentNotice = nullptr;
};

// Opens the chart (creating and loading it when it is not open), writes the
// hospital and admission numbers into its header, turns it to `tabIndex`
// and shows it in front.  When an open chart is given another admission its
// header is loaded again at once.
QWidget* openChart(const QString& hospNum, const QString& idNum, int tabIndex);

} // namespace chart
