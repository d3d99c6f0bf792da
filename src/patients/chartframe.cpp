/*
 * Builds the chart's frame in code and keeps one window for openChart() to reuse. The first call
 * makes it; later calls rewrite its number boxes and turn its tabs. It deletes itself when closed,
 * which nulls the guarded pointer g_chart, so the next call builds a new one.
 */
#include "patients/chartframe.h"
#include "patients/chart.h"
#include "patients/mainwindow.h"
#include "platform/forms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace patients {

namespace {
QPointer<frmFinal> g_chart;
}

frmFinal::frmFinal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFinal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    ui::registerForm(this);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("frame3"));
    auto* row = new QHBoxLayout(header);
    auto box = [&](const char* name, const char* caption) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), header));
        auto* e = new QLineEdit(header);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        row->addWidget(e);
        return e;
    };
    txtId = box("txtId", "Admission#");
    txtPno = box("txtPno", "Hospital#");
    row->addStretch();

    tabSSTab1 = new QTabWidget(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    // Caption order is the tab index callers pass: ChartTabResults (2) opens View Results and
    // ChartTabClinicalSummary (6) Clinical Summary, so a caption inserted before them sends
    // callers to the wrong tab.
    for (const char* caption : {"&Send Requests", "Nurses Activity Request", "&View  Results", "Vita&L Signs",
                                "&Nurses Notes", "Patient Pro&File", "&Clinical Summary", "Schedule Operation"})
        tabSSTab1->addTab(new QWidget(tabSSTab1), QString::fromUtf8(caption));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(tabSSTab1, 1);
}

frmFinal::~frmFinal() = default;

QWidget* chartWindow() { return g_chart.data(); }

QWidget* openChart(const QString& hospNum, const QString& idNum, int tabIndex)
{
    // Read before g_chart is filled, because afterwards a new window looks the same as an open
    // one, and the two are shown differently below.
    const bool fresh = g_chart.isNull();
    if (fresh)
        g_chart = new frmFinal;
    frmFinal* chart = g_chart.data();
    chart->txtPno->setText(hospNum);
    chart->txtId->setText(idNum);
    chart->tabSSTab1->setCurrentIndex(tabIndex);
    if (fresh)
        mainwin::showChild(chart, mainwin::workArea());
    else
        mainwin::bringForward(chart);
    return chart;
}

} // namespace patients
