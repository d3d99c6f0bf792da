#pragma once
// The chart's tab pages.
//
// How a page plugs in
// -------------------
// The chart frmFinal is one window: the frame (header boxes, tab router,
// function keys, action buttons) and the tab pages, each filled by the part
// of the program that owns it (orders and request status, results, the
// nursing records).
//
//  1. A page is a widget derived from chart::ChartPage, written by the
//     subsystem that fills it (src/chart/orders, src/chart/results, the
//     record tabs).  Its constructor takes the chart: ChartPage(frmFinal&).
//  2. It is put on its tab with ONE line in the page table in
//     src/chart/pages.cpp, e.g.
//         {Tab::VitalSigns, page<VitalSignsPage>},
//         {ResultsTab::Laboratory, page<LabResultsPage>},
//     The frame builds a page when its tab is first shown (or first asked
//     for through pageOn) and keeps it for the life of the window; the
//     request tab's page is built with the window.
//  3. When the page's lists load is the frame's business (the tab router: the
//     user rights of a tab and its load rule, "every visit" or "once per
//     admission").  The router calls load() when the rule says so; a page
//     loads its lists there for the chart's admission (chart().txtId).  A
//     "once per admission" page loads again when the chart's admission has
//     changed since its last load, or when the patient list has set its
//     load-once flag (core::ChartTabReloadFlags, by ReloadFlag below).
//  4. When the chart's admission changes (a header load for another
//     admission, or an admission that is not found), every page is told
//     through admissionChanged().  A page that shows anything outside load()
//     (boxes filled at once, a selection) clears it there.  After it the
//     router loads the page on screen again.
//  5. A page reaches the patient only through the frame: the header boxes
//     (chart().txtId, txtPno, txtPatient, txtRoom ...), chart().admission()
//     and the shared state in core/globals.h; never through another page or
//     another window's widgets.
//  6. Some controls belong to a page's tab but are filled or read by others:
//     mshflexOrders, mshflexProcessed[0..3], MonthView1 and the profile's
//     admitting-information boxes (txtADMDiagnosis ...).  The frame makes them
//     and leaves them on their tab; the page that shows them puts them in its
//     own layout (layout->addWidget(chart().monthView()): the calendar is
//     made when first asked for).

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace chart {

class frmFinal;

// The main tabs, in tabSSTab1's order.
enum class Tab {
    SendRequests = 0,          // "&Send Requests"
    NursesActivityRequest = 1, // "Nurses Activity Request"
    ViewResults = 2,           // "&View  Results" (holds tabSSTab2)
    VitalSigns = 3,            // "Vita&L Signs"
    NursesNotes = 4,           // "&Nurses Notes"
    PatientProfile = 5,        // "Patient Pro&File"
    ClinicalSummary = 6,       // "&Clinical Summary"
    ScheduleOperation = 7,     // "Schedule Operation"
};
constexpr int kMainTabs = 8;

// The results sub-tabs, in tabSSTab2's order; 5 to 8 are hidden.
enum class ResultsTab {
    Xray = 0,          // "&X-ray"
    Ultrasound = 1,    // "&Ultrasound"
    CTScan = 2,        // "CT-Scan"
    Laboratory = 3,    // "&Laboratory"
    HeartStation = 4,  // "Heart Station"
    RehabMedicine = 5, // "Rehab. Medicine"
    Nuclear = 6,       // "Nuclear"
    Pulmonary = 7,     // "Pulmonary"
    Neurology = 8,     // "Neurology"
};
constexpr int kResultsTabs = 9;

// The load-once flags, as indexes of core::ChartTabReloadFlags.
enum ReloadFlag {
    ReloadXrayResults = 0,
    ReloadVitalSigns = 1,
    ReloadClinicalSummary = 2,
    ReloadORSchedule = 3,
    ReloadUltraResults = 4,
    ReloadCTResults = 5,
    ReloadLabResults = 6,
    ReloadHeartResults = 7,
    ReloadPTResults = 8,
    ReloadNuclearResults = 9,
    ReloadPulmoResults = 10,
    ReloadNeuroResults = 11,
};

class ChartPage : public QWidget {
    Q_OBJECT
public:
    explicit ChartPage(frmFinal& chart);
    ~ChartPage() override;

    frmFinal& chart() const { return m_chart; }

    // Loads the page's lists for the chart's admission.
    virtual void load() {}
    // The chart's admission has changed (chart().admission() is empty when
    // it was not found).
    virtual void admissionChanged() {}

    // The admission the page last loaded for (empty before the first load).
    const QString& loadedFor() const { return m_loadedFor; }

protected:
    // Called when the page's lists could not be loaded (the failure has been
    // shown), by load() or by a reload of the page's own (Refresh, after a
    // save): the page stays due, and its next showing loads it again.  An
    // empty list left as read would pass for a baby with no entries.
    void loadFailed()
    {
        m_loadFailed = true;
        m_loadedFor.clear();
    }
    // The page's lists read by `read`: a failure (a database or component
    // error) is told after `lead` and the page is due again (loadFailed);
    // false then.
    bool readList(const QString& lead, const std::function<void()>& read);
    // The page's lists read again right after a committed save: a failure is
    // told as the save done and the list not read (msg::afterSave, `saved`),
    // never as a failed save, and the page is due again.
    bool readAfterSave(const QString& saved, const std::function<void()>& read);

private:
    friend class frmFinal;
    frmFinal& m_chart;
    QString m_loadedFor;
    bool m_loadFailed = false;
};

// Where a page goes: a main tab or a results sub-tab, and how it is made.
using PageFactory = std::function<ChartPage*(frmFinal&)>;
struct PageSlot {
    PageSlot(Tab t, PageFactory f) : tab(t), make(std::move(f)) {}
    PageSlot(ResultsTab r, PageFactory f) : tab(Tab::ViewResults), resultsTab(static_cast<int>(r)), make(std::move(f)) {}
    Tab tab;
    int resultsTab = -1; // a results sub-tab, or -1 for a main tab
    PageFactory make;    // empty: the tab has no page yet
};

template <class P>
ChartPage* page(frmFinal& chart)
{
    return new P(chart);
}

// The page table (pages.cpp).
const std::vector<PageSlot>& pageTable();

} // namespace chart
