/*
 * Passes each request for the chart to the connected opener and keeps the window it returns in a
 * QPointer, so chartWindow() gives nullptr again once that window has been destroyed.
 */
#include "patients/chart.h"

#include <QPointer>
#include <QWidget>

namespace patients {

namespace {
ChartOpener& opener()
{
    static ChartOpener o;
    return o;
}
QPointer<QWidget>& lastChart()
{
    static QPointer<QWidget> w;
    return w;
}
} // namespace

void setChartOpener(ChartOpener o) { opener() = std::move(o); }

QWidget* openChart(const QString& hospNum, const QString& idNum, int tabIndex)
{
    if (!opener())
        return nullptr;
    QWidget* chart = opener()(hospNum, idNum, tabIndex);
    lastChart() = chart;
    return chart;
}

QWidget* chartWindow() { return lastChart().data(); }

} // namespace patients
