/*
 * Sends a rendered report to a printer, to a PDF file when the workstation has none, or, under a
 * recorder that does not pass through, nowhere but the record. The text is rendered first, so a
 * report that fails throws before a record, a dialog or a file exists. The PDF folder and the
 * current recorder are shared by the whole process, and the folder must be set before a print on a
 * workstation without a printer, or that print throws.
 */
#include "platform/report/printing.h"
#include "platform/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace report {

namespace {
QString& folder()
{
    static QString f;
    return f;
}
PrintRecorder* g_recorder = nullptr;
} // namespace

void setPdfFolder(const QString& f) { folder() = f; }
QString pdfFolder() { return folder(); }

// Recorders nest like a stack: the newest takes the prints, and its destructor puts the outer one
// back, so they must end in reverse order of their making.
PrintRecorder::PrintRecorder(bool passThrough) : m_passThrough(passThrough), m_outer(g_recorder) { g_recorder = this; }
PrintRecorder::~PrintRecorder() { g_recorder = m_outer; }

QString newPdfFileName(const Report& report)
{
    QString base = report.name();
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    base.replace(unsafe, QStringLiteral("_"));
    if (base.trimmed().isEmpty())
        base = QStringLiteral("Report");
    const QDir dir(pdfFolder());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    QString file = dir.filePath(QStringLiteral("%1 %2.pdf").arg(base, stamp));
    // A second print of the same name within one second gets " (2)", the next " (3)", so an
    // existing file is not overwritten.
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = dir.filePath(QStringLiteral("%1 %2 (%3).pdf").arg(base, stamp).arg(n));
    return file;
}

PrintOutcome print(Report& report, QWidget* dialogParent)
{
    const QString text = report.text(); // renders: errors surface before anything is printed
    PrintRecord* record = nullptr;
    if (g_recorder) {
        // Needs a report owned by a shared_ptr. The text is a copy of this moment, but the report
        // pointer is live and shows later changes.
        g_recorder->m_prints.push_back({report.shared_from_this(), report.path(), report.parameterValues(), text, QString()});
        if (!g_recorder->m_passThrough)
            return {};
        record = &g_recorder->m_prints.back();
    }

    PrintOutcome out;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        if (pdfFolder().isEmpty() || !QDir().mkpath(pdfFolder()))
            throw Error(QStringLiteral("There is no printer on this workstation, and the folder for prints %1 cannot be made.")
                            .arg(QDir::toNativeSeparators(pdfFolder())));
        out.pdfFile = newPdfFileName(report);
        report.exportPdf(out.pdfFile);
        if (record) record->pdfFile = out.pdfFile;
        msg::info(QStringLiteral("There is no printer on this workstation.\nThe report was saved as %1")
                      .arg(QDir::toNativeSeparators(out.pdfFile)));
        return out;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.name());
    printer.setPageLayout(report.pageLayout());
    if (report.promptForPrinter()) {
        QPrintDialog dialog(&printer, dialogParent);
        if (dialog.exec() != QDialog::Accepted) {
            out.cancelled = true;
            return out;
        }
    }
    report.paint(printer);
    if (printer.printerState() == QPrinter::Error)
        throw Error(QStringLiteral("The report could not be printed on %1.").arg(printer.printerName()));
    out.printer = printer.printerName();
    return out;
}

} // namespace report
