#pragma once
// Printing and showing reports: OpenReport, then OpenSubReport for each
// subreport that needs values, then ShowReport.

#include <QString>
#include <QVariantList>

namespace core {

// Full path of a template in the Reports folder beside the program.
QString reportPath(const QString& fileName);

// Opens a template; its parameter fields take the values by position.  The
// opened report becomes the current report.  Throws on a missing template.
void OpenReport(const QString& path, const QVariantList& values);
// Fills a named subreport of the current report.
void OpenSubReport(const QString& name, const QVariantList& values);
// Prints the current report at once, or shows it in a viewer window (the
// medication-sheet viewer is modal).
void ShowReport(bool showGroupTree, const QString& caption, bool directPrint, bool medicationSheetViewer = false);

} // namespace core
