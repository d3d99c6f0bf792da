#pragma once
// The laboratory results of an admission by date: the exams, under their
// sections, down the rows; one column per day from the first result day on;
// each day's result of an exam in that day's column (a second result of the
// day after a comma).  clsLaboratoryTabularFormat reads the two laboratory
// procedures and writes the layout into the chart's grid; the layout itself
// is a pure function over the result rows.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace ui {
class FlexGrid;
}

namespace chart::results {

// One row of STATION..sp_Nurse_GetPatient_LabResult_NormalValues.
struct LabResultRow {
    QString section, exam;
    QVariant normalValue; // NULL shows as an empty cell
    QDate resultDay;      // the day of the result's date-time (invalid: none, or not a date-time)
    QVariant result;      // a number; anything else shows nothing
    QString labExamID;
};

// The grid as laid out: cells[row][col], row 0 the headers; columns 0 and 1
// and row 0 fixed; widths in twips (0: hidden).
struct LabTabularLayout {
    int cols = 0;
    int rows = 0;
    std::vector<QStringList> cells;
    std::vector<int> widths;
    // Whether the non-fixed cells take the light red background (once a
    // result row has been laid out).
    bool coloured = false;
    QString text(int row, int col) const;
};

// Lays out `rows` (in the order the procedure gives them) with `days` day
// columns from `startDay` on (no day columns: days 0).  A start day written
// "01/01/00" leaves every day header empty.
LabTabularLayout layOutLabResults(int days, const QDateTime& startDay, const std::vector<LabResultRow>& rows);

// A result as the layout writes it: a plain number with a point, no zero
// before the point ("-.5", ".25", "12.5").
QString labResultText(const QVariant& result);

// The day-column grid's background once results are laid out.
inline QColor labTabularColour() { return QColor(255, 192, 192); }

class clsLaboratoryTabularFormat {
public:
    QString AdmissionNumber; // used trimmed
    QString LabExamID;       // kept and returned only
    // Reads the admission's days and results and lays them out into `grid`,
    // rebuilt from nothing.  Database errors reach the caller.
    void Load_Results(ui::FlexGrid* grid);
};

// Writes a layout into a grid.
void showLabTabular(ui::FlexGrid* grid, const LabTabularLayout& layout);

} // namespace chart::results
