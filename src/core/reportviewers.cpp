#include "core/reportviewers.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/reports.h"
#include "platform/forms.h"
#include "platform/report/printing.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace core {

namespace {
report::Viewer* makeViewerControl(QWidget* window)
{
    auto* v = new report::Viewer(window);
    v->setObjectName(QStringLiteral("CRViewer1"));
    return v;
}

// What both windows do when they load.
void loadViewer(report::Viewer* v, bool showGroupTree, bool directPrint, bool printEnabled)
{
    report::setPdfFolder(programSettings().pdfFolder);
    v->setReportSource(CurrentReport);
    v->setDisplayGroupTree(showGroupTree);
    v->setEnableGroupTree(showGroupTree);
    v->setEnablePrintButton(printEnabled);
    if (directPrint) {
        v->printReport();
        return;
    }
    v->viewReport();
    v->setZoom(100);
}
} // namespace

// ---- frmReportViewer -----------------------------------------------------------

frmReportViewer::frmReportViewer(QWidget* parent) : QWidget(parent), CRViewer1(makeViewerControl(this))
{
    setObjectName(QStringLiteral("frmReportViewer"));
    ui::registerForm(this);
}

frmReportViewer::~frmReportViewer()
{
    Form_Unload();
    // Unloaded on its own (at shut-down): its frame in the work area goes too.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->deleteLater();
}

void frmReportViewer::Form_Load()
{
    loadViewer(CRViewer1, m_showGroupTree, m_directPrint, EnablePrintButton);
    m_loaded = true;
}

void frmReportViewer::Form_Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    CurrentReport.reset();
}

void frmReportViewer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    CRViewer1->setGeometry(0, 0, width(), height());
}

void frmReportViewer::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    e->accept();
}

// ---- frmReportMedicationsheet -------------------------------------------------

frmReportMedicationsheet::frmReportMedicationsheet(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      CRViewer1(makeViewerControl(this))
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
    setModal(true);
    setSizeGripEnabled(false);
    ui::registerForm(this);
}

frmReportMedicationsheet::~frmReportMedicationsheet() { Form_Unload(); }

void frmReportMedicationsheet::Form_Load()
{
    loadViewer(CRViewer1, m_showGroupTree, m_directPrint, true);
    m_loaded = true;
}

void frmReportMedicationsheet::Form_Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    CurrentReport.reset();
}

void frmReportMedicationsheet::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    CRViewer1->setGeometry(0, 0, width(), height());
}

void frmReportMedicationsheet::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    QDialog::closeEvent(e);
}

} // namespace core
