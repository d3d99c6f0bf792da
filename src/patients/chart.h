#pragma once
// Opening the patient chart.  Every way into the chart goes through here.

#include <QString>

class QWidget;

namespace patients {

// Writes the hospital number and the admission number into the chart's
// header boxes (creating and loading the chart when it is not open), turns it
// to tab `tabIndex` (0 requests, 2 results, 6 clinical summary) and shows it
// modeless, in front.  Returns the chart window.
QWidget* openChart(const QString& hospNum, const QString& idNum, int tabIndex);

// The open chart, or nullptr.
QWidget* chartWindow();

} // namespace patients
