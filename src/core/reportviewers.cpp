/*
 * Builds the two report windows and loads their shared viewer control. loadViewer() takes the
 * report from CurrentReport, so that must be set beforehand, and then either prints or displays
 * it. The modeless window also looks after the work-area frame around it, when it has one.
 */
#include "core/reportviewers.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/reports.h"
#include "platform/forms.h"
#include "platform/report/printing.h"

#include <QMdiSubWindow>

namespace core {

namespace detail {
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
    // A direct print ends here: nothing is rendered on screen and no zoom is set.
    if (directPrint) {
        v->printReport();
        return;
    }
    v->viewReport();
    v->setZoom(100);
}

// Drops only this shared reference; the report lives on while another holder keeps one.
void releaseCurrentReport() { CurrentReport.reset(); }
} // namespace detail

// ---- frmReportViewer -----------------------------------------------------------

frmReportViewer::frmReportViewer(QWidget* parent) : ReportViewerWindow(parent)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    ui::registerForm(this);
}

// The frame's deletion waits for the event loop, so it is not destroyed while its child is still
// inside this destructor.
frmReportViewer::~frmReportViewer()
{
    // Unloaded on its own (at shut-down): its frame in the work area goes too.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->deleteLater();
}

bool frmReportViewer::printEnabled() const { return EnablePrintButton; }

void frmReportViewer::keyPressEvent(QKeyEvent* e)
{
    // Only a plain Escape closes the window; Shift+Escape, like other keys, goes to the base
    // class.
    if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier) {
        ReportViewerWindow::keyPressEvent(e);
        return;
    }
    // ShowReport ties both deletion and the return to the opener to the frame, so the frame is
    // what must close.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

// ---- frmReportMedicationsheet -------------------------------------------------

frmReportMedicationsheet::frmReportMedicationsheet(QWidget* parent)
    : ReportViewerWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
    setModal(true);
    setSizeGripEnabled(false);
    ui::registerForm(this);
}

} // namespace core
