#pragma once
// Opening the patient chart.  Every way into the chart goes through here.
// The chart window itself lives above the patient windows; the program
// connects it at start-up with setChartOpener(), so that the patient list
// opens it without knowing it.

#include <QString>
#include <functional>

class QWidget;

namespace patients {

// Writes the hospital number and the admission number into the chart's
// header boxes (creating and loading the chart when it is not open), turns it
// to tab `tabIndex` and shows it modeless, in front; returns the chart window.
using ChartOpener = std::function<QWidget*(const QString& hospNum, const QString& idNum, int tabIndex)>;
void setChartOpener(ChartOpener opener);

// Tabs the patient list opens the chart on.
enum ChartTab { ChartTabRequests = 0, ChartTabResults = 2, ChartTabClinicalSummary = 6 };

// Opens the chart through the connected opener; nullptr (and nothing opens)
// while no chart is connected.
QWidget* openChart(const QString& hospNum, const QString& idNum, int tabIndex);

// The open chart, or nullptr.
QWidget* chartWindow();

} // namespace patients
