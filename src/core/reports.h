#pragma once
// Printing and showing reports: OpenReport, then OpenSubReport for each
// subreport that needs values, then ShowReport, in the same procedure.
//
// The report's queries run on the program's own connection (core::db()).
// An engine failure (template missing or malformed, unknown subreport, a
// query the database refuses, a printer error) reaches the caller as a
// report::Error (a db::Error) with its description; nothing after the
// failing step runs.

#include "platform/report/report.h"

#include <QString>
#include <QVariantList>
#include <memory>

class QMdiArea;

namespace core {

// Full path of a template in the Reports folder beside the program.
QString reportPath(const QString& fileName);

// The report opened last by OpenReport; released (empty) after a direct
// print and whenever a viewer window closes.  A viewer keeps its own
// reference to the report it shows.
inline std::shared_ptr<report::Report> CurrentReport;

// Opens the template at `path` (backslashes or slashes; letter case of the
// file name need not match) as CurrentReport, hands it the hospital's
// Company, logs it on to the shared connection and gives the values to its
// parameter fields by position: values beyond the last field are ignored,
// fields beyond the last value get none.
void OpenReport(const QString& path, const QVariantList& values);
// Logs on and fills the named subreport of CurrentReport (no Company).
void OpenSubReport(const QString& name, const QVariantList& values);
// Direct print: prints CurrentReport without a dialog and releases it; no
// window opens.  Otherwise shows it in a new viewer window with that caption:
// the medication-sheet viewer (modal; returns when it closes) or the report
// viewer (modeless, a child of the main window, or a window of its own in
// front of a window standing over the main window; returns at once).
void ShowReport(bool showGroupTree, const QString& caption, bool directPrint, bool medicationSheetViewer = false);

// The work area where modeless viewers open.  When none is set they open in
// the main frame's work area, and as top-level windows when there is none.
void setMdiHost(QMdiArea* area);
QMdiArea* mdiHost();

} // namespace core
