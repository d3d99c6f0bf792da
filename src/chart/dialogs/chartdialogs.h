#pragma once
// The chart's own small dialogs, opened on the chart's admission (txtId) and
// writing what they saved back into its header boxes.  The program connects
// them to the chart's buttons and keys in its window table
// (src/app/windows.cpp); the chart runs its own follow-up afterwards (the
// admission refreshed, the diet read again, the header reloaded).

namespace chart {

class frmFinal;

// Each answers whether the dialog saved (committed) anything.
// "Height and Weight Entry" (button 0): a save puts the height and weight
// into txtHt and txtWt.
bool openHeightWeight(frmFinal& chart);
// "Post New Diet" (button 3): a posted diet's name goes into txtAdiet.
bool openPostDiet(frmFinal& chart);
// The admission's doctors (button 10).
bool openDoctors(frmFinal& chart);
// The ICD code search window (F10); what is picked is not used.
void openICDSearch(frmFinal& chart);
// "Please Enter the Missing Information": a save puts the admitting
// diagnosis into txtADMDiagnosis and txtDiagnosis, the chief complaints into
// txtChiefComplaints and the diet into txtAdiet.  Nothing in the chart opens
// it; it is here for whoever needs the admission's data completed.
void openCheckData(frmFinal& chart);

} // namespace chart
