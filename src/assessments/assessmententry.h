#pragma once
// The rows a nurse types into the two assessment windows: the entry grid's
// columns and rules for assessments, and what Enter does in each column (the
// department, the item with its price, the quantity with the oxygen and stat
// questions, the unit price, the amount with its floor).  One class serves
// both windows, its rules chosen by the kind of window; no widgets: the
// windows show it through ui::EntryGridView, and tests drive it by keys.
//
// Every look-up and price is for the admission in `header`, the window's own
// copy of the chart's header.  The columns are AssessmentCol's: the billing
// line's (the AR code in the cash window only), and the clinical window's
// specimen and remarks.

#include "charges/billingentry.h"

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
    // Kept by the window for its admission (charges::OwnPatient): the room
    // class that prices packages, and "I" or "O" for the selling price.
    QString RoomClassID;
    QString PatientType;
};

// The modal dialogs the entry opens: the billing line's and the clinical
// remarks and specimen dialog.
struct AssessmentDialogs : charges::LineDialogs {
    // The clinical remarks and specimen dialog for a line (its answers in
    // AssessmentRemarks and AssessmentSpecimen).
    std::function<void(const QString& examId, const QString& deptId)> remarks;
};

// The rate of a package (an inventory code ending in "P") for a room class
// "A" to "E", as a number's text with a leading blank (" 1500"); the empty
// text for a package not in the table, another letter (the letter is not
// upper-cased) or a rate not recorded.
QString Get_PackageRate(const QString& packageCode, const QString& letter);

class AssessmentEntry : public charges::BillingEntry {
    Q_OBJECT
public:
    explicit AssessmentEntry(AssessmentKind kind, QWidget* dialogParent = nullptr, QObject* parent = nullptr);
    ~AssessmentEntry() override;

    AssessmentKind kind() const { return m_kind; }
    bool clinical() const { return m_kind == AssessmentKind::Clinical; }

    AssessmentHeader header;
    AssessmentDialogs dialogs;
    // The window's remarks and specimen dialog, built on its first line and
    // made ready afresh for each line after (see prepareFor).
    frmClinicalAssessmentRemarks& remarksDialog();

    // The exempt slots of each window, kept for the program's run (a new
    // window of the same kind starts with the set the last one left).
    static std::shared_ptr<ui::ExemptSlots> exemptSlots(AssessmentKind kind);
    // Back to column 0 alone exempt (a new run; tests).
    static void resetExemptSlots();

private:
    ui::EntryGridDescription description();

    ui::EnterResult enterDepartment(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterItem(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept) override;
    ui::EnterResult enterDoctor(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterService(ui::EntryGrid& g, const QString& text, const QString& dept) override;
    ui::EnterResult enterClinicalService(ui::EntryGrid& g, const QString& text, const QString& dept);
    // The clinical window lets the nurse type a doctor's fee; the cash
    // window lets a price of 0 through while amounts are shown.
    bool zeroPriceAllowed() const override;
    ui::EnterResult finishCashItem(ui::EntryGrid& g);

    ui::EnterResult enterQuantity(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterClinicalQuantity(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterCashQuantity(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterUnitPrice(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterAmount(ui::EntryGrid& g, const QString& text) override;

    AssessmentKind m_kind;
    QWidget* m_dialogParent;
    QPointer<frmClinicalAssessmentRemarks> m_remarks;
};

} // namespace assessments
