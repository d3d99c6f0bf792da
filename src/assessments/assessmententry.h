#pragma once
// The rows a nurse types into the two assessment windows: the entry grid's
// columns and rules for assessments, and what Enter does in each column (the
// department, the item with its price, the quantity with the oxygen and stat
// questions, the unit price, the amount with its floor).  One class serves
// both windows, its rules chosen by the kind of window; no widgets: the
// windows show it through ui::EntryGridView, and tests drive it by keys.
//
// Every look-up and price is for the admission in `header`, the window's own
// copy of the chart's header.
//
// Columns of a row (all text): 1 department, 2 item code, 3 description,
// 4 quantity, 5 unit price, 6 amount, 7 stock location, 8 AR code (cash
// window), 9 and 10 unused, 11 PSI flag ("1"/"0"), 12-14 PSI initial and last
// reading and tank; the clinical window adds 15 specimen and 16 remarks.

#include "platform/entrygrid.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace assessments {

class frmClinicalAssessmentRemarks;

enum class AssessmentKind { Clinical, Cash };

// The answers the remarks and specimen dialog leaves for the line it was
// shown for; Save keeps the clinical slip's summary in AssessmentRemarks.
inline QString AssessmentRemarks;
inline QString AssessmentSpecimen;

// The window's header values the entry prices by.
struct AssessmentHeader {
    QString IDNum;   // txtId: digits for an in-patient, ending in "B" for a visit
    QString HospNum; // txtPno
    QString Room;    // txtRoom
};

// The modal dialogs the entry opens; each defaults to the program's own
// window, and a test may put its own answer in place.
struct AssessmentDialogs {
    // The drug list of a location, starting from `text`; the code chosen,
    // empty when the nurse closes it.
    std::function<QString(const QString& text, const QString& location)> pickDrug;
    // The doctors' fee picker, after DoctorCode and DoctorName are set and
    // SearchRecord said yes; true when a fee was picked (SelectedDoctorFee).
    std::function<bool()> pickDoctorFee;
    // The PSI reading dialog for a row (PSIConsumed and the row's columns
    // 11-14 hold its answer).
    std::function<void(ui::EntryGrid& grid, int row, const QString& code, const QString& description)> readPSI;
    // The clinical remarks and specimen dialog for a line (its answers in
    // AssessmentRemarks and AssessmentSpecimen).
    std::function<void(const QString& examId, const QString& deptId)> remarks;
};

// The rate of a package (an inventory code ending in "P") for a room class
// "A" to "E", as a number's text with a leading blank (" 1500"); the empty
// text for a package not in the table, another letter (the letter is not
// upper-cased) or a rate not recorded.
QString Get_PackageRate(const QString& packageCode, const QString& letter);

class AssessmentEntry : public QObject {
    Q_OBJECT
public:
    explicit AssessmentEntry(AssessmentKind kind, QWidget* dialogParent = nullptr, QObject* parent = nullptr);
    ~AssessmentEntry() override;

    AssessmentKind kind() const { return m_kind; }
    bool clinical() const { return m_kind == AssessmentKind::Clinical; }
    ui::EntryGrid& grid() { return *m_grid; }
    const ui::EntryGrid& grid() const { return *m_grid; }

    AssessmentHeader header;
    // Captions of the department labels lblDepartment(0) to (15).
    QStringList departments;
    AssessmentDialogs dialogs;
    // The window's remarks and specimen dialog, built on its first line and
    // made ready afresh for each line after (see prepareFor).
    frmClinicalAssessmentRemarks& remarksDialog();

    // The entry part of the window's load: the grid back to one empty row,
    // the hospital settings read again, the amount columns shown or hidden
    // by them.  The exempt slots are kept.
    void load();
    // Column 0's width; columns 1 and 2 follow it (the window computes it
    // from the header's width).
    void setNumberColumnWidth(int twips);

    // The exempt slots of each window, kept for the program's run (a new
    // window of the same kind starts with the set the last one left).
    static std::shared_ptr<ui::ExemptSlots> exemptSlots(AssessmentKind kind);
    // Back to column 0 alone exempt (a new run; tests).
    static void resetExemptSlots();

private:
    ui::EntryGridDescription description();
    QString cell(int col) const;
    void setCell(int col, const QString& text);
    // Empties the row and puts the editor back on its column 1.
    void restartRow(ui::EntryGrid& g);

    ui::EnterResult enterDepartment(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterItem(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterInventory(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterDoctor(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterClinicalService(ui::EntryGrid& g, const QString& text, const QString& dept);
    ui::EnterResult enterCashService(ui::EntryGrid& g, const QString& text, const QString& dept);
    // The clinical zero-amount and the cash zero-price rules.
    ui::EnterResult zeroPriceRule(ui::EntryGrid& g);
    ui::EnterResult finishCashItem(ui::EntryGrid& g);

    ui::EnterResult enterClinicalQuantity(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterCashQuantity(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterUnitPrice(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterAmount(ui::EntryGrid& g, const QString& text);
    // The PSI question and dialog of an oxygen row; false when the oxygen is
    // not read from a tank.
    bool readOxygen(ui::EntryGrid& g);
    void clearReadings(const QString& flag);
    // "Is it Stat/Holiday?" when the settings ask it; true for Yes.
    bool askStat();

    AssessmentKind m_kind;
    QWidget* m_dialogParent;
    std::unique_ptr<ui::EntryGrid> m_grid;
    QPointer<frmClinicalAssessmentRemarks> m_remarks;
};

} // namespace assessments
