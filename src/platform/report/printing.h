#pragma once
// Printing a report: to the workstation's printer, or, on a workstation
// without a printer, into a PDF file in the prints folder (the nurse is told
// where).  Tests record what was printed.

#include "platform/report/report.h"

#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace report {

// Where prints go on a workstation without a printer.
void setPdfFolder(const QString& folder);
QString pdfFolder();

struct PrintOutcome {
    QString printer;   // the printer printed on
    QString pdfFile;   // or the PDF file written in its place
    bool cancelled = false;
};

// Prints the report.  When the report asks for the printer (its
// promptForPrinter option), the print dialog comes first and the nurse may
// cancel.  Throws Error when the report cannot be rendered or printed.
PrintOutcome print(Report& report, QWidget* dialogParent = nullptr);

// The PDF file a print without a printer writes for this report: in the
// prints folder, named after the report and the time.
QString newPdfFileName(const Report& report);

// What was printed.
struct PrintRecord {
    std::shared_ptr<Report> report;
    QString templatePath;
    QVariantList values;  // what the parameter fields received, in order
    QString text;         // the rendered report as plain text
    QString pdfFile;      // set when the print went into a PDF file
};

// While a recorder is active every print is recorded; unless passThrough is
// set, nothing reaches a printer or a file (tests).
class PrintRecorder {
public:
    explicit PrintRecorder(bool passThrough = false);
    ~PrintRecorder();
    PrintRecorder(const PrintRecorder&) = delete;
    PrintRecorder& operator=(const PrintRecorder&) = delete;

    const std::vector<PrintRecord>& prints() const { return m_prints; }
    bool passThrough() const { return m_passThrough; }
    void clear() { m_prints.clear(); }

private:
    friend PrintOutcome print(Report&, QWidget*);
    std::vector<PrintRecord> m_prints;
    bool m_passThrough;
    PrintRecorder* m_outer;
};

} // namespace report
