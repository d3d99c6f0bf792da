#pragma once
// The request entry window: the exams one department is asked for, typed
// one per row of an entry grid (entrygrid.h), then handed to the chart's
// order list in one step with Accept.  The chart opens it for the
// laboratory ("LB"), x-ray ("XR"), ultrasound ("US"), MRI ("MI"), the centre
// for women ("WC") and the other departments of its list.
//
// Enter on CODE looks the exam up (code search), prices it by the patient's
// rate letter, refuses a code already on the grid or in the order list, an
// exam still pending or not to be repeated today, applies the laboratory
// profile rules and asks the request details (frmRemarks); Enter on QTY
// checks the quantity against the exam's maximum.
//
// Accept copies the rows into the chart's order list and the members of the
// laboratory profiles entered into the chart's profile list; Exit (or the
// close box) copies nothing.  A laboratory profile whose member already
// stands in the chart's order list takes that line off the order list at
// once, with its warning, whichever way the window is then left.  The
// window's profile list holds the members of the profiles that stand on the
// grid only: a profile row deleted, emptied by F3 or typed over takes its
// members with it, and a profile entered again keeps the members it has.

#include "chart/orders/examchecks.h"

#include "platform/entrygrid.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class EntryGridView;
class FlexGrid;
}
namespace chart {
class frmFinal;
class OrderList;
}

namespace requests {

class frmRequest : public QDialog {
    Q_OBJECT
public:
    explicit frmRequest(chart::frmFinal& chart, QWidget* parent = nullptr);
    ~frmRequest() override;

    // Set by the opener before the window is shown, with the caption and txtDept.
    QString Department;

    QLineEdit* txtDept = nullptr; // hidden
    QFrame* fraReq = nullptr;
    ui::FlexGrid* mshflexEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    QGroupBox* fraMessage = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdOption_0 = nullptr; // "&Accept"
    QPushButton* cmdOption_1 = nullptr; // "&Exit"
    QPushButton* cmdOption_2 = nullptr; // "&Delete"

    // The members of the laboratory profiles entered (mshflexProfileList).
    chart::ProfileList mshflexProfileList;

    ui::EntryGrid& grid() { return *m_grid; }

    // The load: the grid, the locked columns, the profile list.
    void Form_Load();
    // The locked columns as the window's activation sets them.
    void Form_Activate();

    // The row procedures.
    bool Check_Code(const QString& code) const;
    bool Check_Code_Exist(const QString& code) const;
    bool QualifiedRow(int row) const;

    void cmdOption_Click(int index);

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The locked set: description, amount, section, the quantity unless it
    // may be changed, STAT under the by-pass.
    void setLocked(bool quantityEditable);
    ui::EnterResult codeEntry(ui::EntryGrid& g, const QString& text);
    ui::EnterResult quantityEntry(ui::EntryGrid& g, const QString& text);
    // Whether the profile `code` has members in the window's profile list.
    bool hasProfile(const QString& code) const;
    // Drops the members of profiles that no longer stand on the grid.
    void pruneProfiles();
    void accept_();
    chart::OrderList* orders() const;
    chart::ProfileList* chartProfiles() const;

    QPointer<chart::frmFinal> m_chart;
    std::unique_ptr<ui::EntryGrid> m_grid;
    ui::EntryGridView* m_view = nullptr;
    // The unit price each code was given by its code entry.
    std::map<QString, double> m_unitPrice;
    bool m_pruning = false;
};

// Opens the window for the chart (the chart's request buttons and list of
// other departments); returns when it has closed.
void openRequestEntry(chart::frmFinal& chart, const QString& caption, const QString& department);

} // namespace requests
