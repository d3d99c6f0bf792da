#include "core/reports.h"
#include "core/globals.h"
#include "core/mainframe.h"
#include "core/programsettings.h"
#include "core/reportviewers.h"
#include "platform/report/printing.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

namespace core {

namespace {
QPointer<QMdiArea> g_mdiHost;

// Prints made without a printer go to the workstation's prints folder.
void applyPrintSettings() { report::setPdfFolder(programSettings().pdfFolder); }

// The window the nurse works in over the main window `main`, if she works
// in one: the active window; while none is (a validation dialog asked from
// it has just closed), the window shown over the main window.
QWidget* windowOver(QWidget* main)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible())
        return active != main ? active : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && w->windowType() == Qt::Dialog && w->parentWidget() == main
            && !qobject_cast<frmReportViewer*>(w))
            return w;
    return nullptr;
}

std::shared_ptr<report::Report> currentOrFail()
{
    if (!CurrentReport)
        throw report::Error(QStringLiteral("No report is open."));
    return CurrentReport;
}
} // namespace

QString reportPath(const QString& fileName) { return QDir(programFolder()).filePath(QStringLiteral("Reports/") + fileName); }

void setMdiHost(QMdiArea* area) { g_mdiHost = area; }

QMdiArea* mdiHost()
{
    if (g_mdiHost)
        return g_mdiHost;
    return mainWorkArea();
}

void OpenReport(const QString& path, const QVariantList& values)
{
    CurrentReport = report::Report::open(path);
    CurrentReport->setHospitalName(HospitalSettings.Company);
    // The tables are logged on through the signed-in nurse's own connection:
    // the report has no login of its own, so no fixed administrator account
    // and no server password is kept by the program or handed to a report.
    if (CurrentReport->hasTables())
        CurrentReport->logOn(db());
    CurrentReport->setParameterValues(values);
}

void OpenSubReport(const QString& name, const QVariantList& values)
{
    const std::shared_ptr<report::Report> sub = currentOrFail()->subreport(name);
    if (sub->hasTables())
        sub->logOn(db());
    sub->setParameterValues(values);
}

void ShowReport(bool showGroupTree, const QString& caption, bool directPrint, bool medicationSheetViewer)
{
    applyPrintSettings();
    if (directPrint) {
        const std::shared_ptr<report::Report> r = currentOrFail();
        r->setPromptForPrinter(false);
        report::print(*r);
        CurrentReport.reset();
        return;
    }

    if (medicationSheetViewer) {
        // Over the window that asked for it (often itself a modal window),
        // which is active again, with its focus, once the viewer closes.
        const QPointer<QWidget> opener = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                           : QApplication::activeWindow();
        const QPointer<QWidget> focus = QApplication::focusWidget();
        QMdiArea* host = mdiHost();
        frmReportMedicationsheet viewer(opener ? opener.data() : host ? host->window() : nullptr);
        viewer.setShowGroupTree(showGroupTree);
        viewer.setWindowTitle(caption);
        viewer.setDirectPrint(false);
        viewer.Form_Load();
        viewer.setWindowState(viewer.windowState() | Qt::WindowMaximized);
        viewer.exec();
        if (opener)
            opener->activateWindow();
        if (focus && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::OtherFocusReason);
        return;
    }

    // A window standing over the main window (the clinical assessment
    // window) would hide a viewer opened in the work area beneath it: the
    // viewer then opens in front of that window, as a dialog of its own
    // window (a window manager keeps a window's dialogs over it), and the
    // nurse is given that window back when it closes.
    QMdiArea* host = mdiHost();
    QWidget* over = host ? windowOver(host->window()) : nullptr;
    const bool overHost = over != nullptr;
    const OpenerPlace opener = overHost ? OpenerPlace(over) : OpenerPlace(host);
    auto viewer = std::make_unique<frmReportViewer>();
    viewer->setShowGroupTree(showGroupTree);
    viewer->setWindowTitle(caption);
    viewer->setDirectPrint(false);
    viewer->Form_Load();
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (host && !overHost) {
        QMdiSubWindow* sub = host->addSubWindow(viewer.release());
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        opener.returnOnClose(sub);
    } else {
        QWidget* w = viewer.release();
        // A modal window may be gone before the viewer is closed, and would
        // take it along: the viewer is then a window of the main window.
        if (overHost && !over->isModal())
            w->setParent(over, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                                   | Qt::WindowCloseButtonHint);
        else if (overHost)
            w->setParent(host->window(), Qt::Window);
        w->showMaximized();
        w->raise();
        w->activateWindow();
        opener.returnOnClose(w);
    }
}

} // namespace core
