// The chart's pages: one line each.  A tab whose line has no factory stays
// empty (the frame's own controls of that tab stay on it).
// Keep a remark line between two pages, so that pages added at the same time
// by different people do not touch the same lines.

#include "chart/chartpage.h"
#include "chart/nursing/NursesNotesPage.h"
#include "chart/nursing/ScheduleOperationPage.h"
#include "chart/nursing/VitalSignsPage.h"
#include "chart/orders/sendrequests.h"
// The request status tab.
#include "chart/orders/requeststatus.h"
// The nursing record tabs.
#include "chart/records/clinicalsummary.h"
#include "chart/records/patientprofile.h"
// The results sub-tabs.
#include "chart/results/heartpage.h"
#include "chart/results/hiddenpages.h"
#include "chart/results/labpage.h"
#include "chart/results/radiologypages.h"

namespace chart {

const std::vector<PageSlot>& pageTable()
{
    static const std::vector<PageSlot> table = {
        // Send requests: exam check lists and the order list.
        {Tab::SendRequests, page<SendRequestsPage>},
        // Request status: processed, pending and resulted requests.
        {Tab::NursesActivityRequest, page<RequestStatusPage>},
        // Vital signs.
        {Tab::VitalSigns, page<VitalSignsPage>},
        // Nurses' notes.
        {Tab::NursesNotes, page<NursesNotesPage>},
        // Patient profile.
        {Tab::PatientProfile, page<records::PatientProfilePage>},
        // Clinical summary.
        {Tab::ClinicalSummary, page<records::ClinicalSummaryPage>},
        // Operating-room schedule.
        {Tab::ScheduleOperation, page<ScheduleOperationPage>},
        // Results: x-ray.
        {ResultsTab::Xray, results::radiologyPage<ResultsTab::Xray>},
        // Results: ultrasound.
        {ResultsTab::Ultrasound, results::radiologyPage<ResultsTab::Ultrasound>},
        // Results: CT scan.
        {ResultsTab::CTScan, results::radiologyPage<ResultsTab::CTScan>},
        // Results: laboratory.
        {ResultsTab::Laboratory, page<results::LabResultsPage>},
        // Results: heart station.
        {ResultsTab::HeartStation, page<results::HeartStationPage>},
        // Results: rehabilitation medicine.
        {ResultsTab::RehabMedicine, page<results::RehabResultsPage>},
        // Results: nuclear medicine.
        {ResultsTab::Nuclear, results::readerPage<ResultsTab::Nuclear>},
        // Results: pulmonary.
        {ResultsTab::Pulmonary, results::readerPage<ResultsTab::Pulmonary>},
        // Results: neurology.
        {ResultsTab::Neurology, page<results::NeurologyResultsPage>},
    };
    return table;
}

} // namespace chart
