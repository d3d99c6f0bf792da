#pragma once
// The chart's "Send Requests" tab: the common exams of the laboratory, x-ray
// and ultrasound in three check lists, the list of other departments, the
// order list and the profile list behind it, and the buttons that open the
// request entry window for a whole department.
//
// The order list and the profile list are models (orderlist.h,
// examchecks.h); the windows of other parts of the program that order exams
// reach them through SendRequestsPage::of(chart).

#include "chart/chartpage.h"
#include "chart/orders/examchecks.h"
#include "chart/orders/gates.h"
#include "chart/orders/orderlist.h"
#include "platform/flexgrid.h"

#include <functional>
#include <QString>

class QLabel;
class QPushButton;

namespace ui {
class CheckList;
class FlexGrid;
}

namespace chart {

class SendRequestsPage : public ChartPage {
    Q_OBJECT
public:
    explicit SendRequestsPage(frmFinal& chart);
    ~SendRequestsPage() override;

    // The page of an open chart (nullptr when the chart has none).
    static SendRequestsPage* of(frmFinal& chart);

    // ---- Controls ----
    ui::CheckList* lstListLaboratory = nullptr;
    ui::CheckList* lstListXray = nullptr;
    ui::CheckList* lstListUltra = nullptr;
    ui::CheckList* lstListOthers = nullptr;
    ui::FlexGrid* mshflexProfileList = nullptr; // hidden; made by profileGrid()
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdLabMore = nullptr;
    QPushButton* cmdXrayMore = nullptr;
    QPushButton* cmdUltraMore = nullptr;

    // ---- The lists behind the tab ----
    OrderList& orders() { return m_orders; }
    ProfileList& profiles() { return m_profiles; }
    // The hidden grid of the profile members, showing profiles(): made when
    // first asked for (nothing on screen shows it), kept in step after.
    ui::FlexGrid* profileGrid();

    // The chart's initialiser: the report list, the request-detail defaults,
    // the empty order and profile lists, and the eleven exam lists filled
    // from their catalogues.  A step that fails is skipped.
    void Form_Initialize();
    // Another admission in the chart (or none): orders picked for the baby
    // before are dropped with their ticks (see the body).
    void admissionChanged() override;

    // ---- Handlers ----
    void lstListLaboratory_Click();
    void lstListXray_Click();
    void lstListUltra_Click();
    void lstListOthers_Click();
    // Both take the current order line off.
    void mshflexOrders_DblClick();
    void cmdDelete_Click();
    void cmdLabMore_Click();
    void cmdXrayMore_Click();
    void cmdUltraMore_Click();

    // Puts the other-departments lines whose text, trimmed, equals `line`
    // trimmed back unticked (a pick window's Exit).
    void untickOtherDepartment(const QString& line);

    // The state of the last click on an exam list.
    QString CurrentExamCode;
    QString CurrentListLine;
    bool ExamAlreadyOrdered = false;

    // The supervisor's consent to the STAT by-pass that let requests onto
    // this order list: the save that sends them (and its retries) writes
    // their by-pass notes under it.  Emptied whenever the order list starts
    // afresh (a save sent or given up, a moved patient, another admission).
    ByPassConsent OrderByPass;

private:
    struct ExamList;
    void examListClick(const ExamList& e);
    void tickExam(const ExamList& e);
    void othersClick();
    // Runs a click on `list`; a database error on the way is told and the
    // line clicked is left unticked, with no order line of its own.
    void tickShown(ui::CheckList* list, const char* listName, const std::function<void()>& tick);
    void departmentButton(const ExamList& e);
    // The department gate of the search buttons and the exam lists' ticks:
    // the right, the admission read again, the clearance, a closed account
    // and the cash-basis flag, in that order.  Every refusal and the
    // cash-basis hold have been shown when it answers.
    enum class GateAnswer { Open, Refused, CashBasis };
    GateAnswer departmentGate(const ExamList& e);
    void Check_ExamInOrders();
    void openRequestEntry(const QString& caption, const QString& department);
    void showPickList(const QString& department, const QString& line);
    void removeCurrentOrder();
    // Gives an order line's list line back (see OrderList::untickListLine).
    void untickListLine(const QString& listName, const QString& listLine, int index);
    ui::CheckList* listNamed(const QString& name) const;
    // Reads the report list, and shows it in the quick-report grid when the
    // grid has been made (it is shown there when made later).
    void loadReportList();
    void showReportList(ui::FlexGrid* g) const;
    void loadCatalogues();
    void layoutOrderGrid();
    void showOrders();
    void showProfiles();

    // The report list as the initialiser read it: its rows (type, an empty
    // column, name) and the name of the result's first column; no rows when
    // it could not be read or holds no report.
    struct ReportList {
        bool read = false;
        QString firstColumn;
        std::vector<ui::FlexGrid::DataRow> rows;
    };
    ReportList m_reports;
    OrderList m_orders;
    ProfileList m_profiles;
    QLabel* m_labels[5] = {};
};

} // namespace chart
