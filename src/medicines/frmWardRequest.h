#pragma once
// The central-supply request window frmCSREntry ("Central Supply Request
// Entry") and the pharmacy request window frmPHEntry ("Pharmacy Request
// Entry"): the ward-request grid (wardrequest.h) with Save, Cancel and
// Delete.  Modal over the chart, they take the admission from the chart's
// header; Save validates the nurse (the pharmacy then asks for the
// requesting doctor) and writes the lines in one transaction, closing the
// window once they are stored.  Cancel closes it without saving.

#include "medicines/wardrequest.h"
#include "platform/entrygridview.h"
#include "platform/flexgrid.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace chart {
class frmFinal;
}

namespace medicines {

class frmWardRequest : public QDialog {
    Q_OBJECT
public:
    ~frmWardRequest() override;

    ui::FlexGrid* mshflexEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    QLabel* lblMessage = nullptr;
    std::array<QPushButton*, 3> cmdMedOption{}; // Save, Cancel, Delete

    WardRequest& entry() { return *m_entry; }
    ui::EntryGrid& grid() { return m_entry->grid(); }

    // The buttons' one click handler, by index.
    void cmdMedOption_Click(int index);

protected:
    frmWardRequest(WardKind kind, chart::frmFinal& chart, QWidget* parent);

private:
    void Save();
    std::unique_ptr<WardRequest> m_entry;
    ui::EntryGridView* m_view = nullptr;
};

class frmCSREntry : public frmWardRequest {
    Q_OBJECT
public:
    explicit frmCSREntry(chart::frmFinal& chart, QWidget* parent = nullptr);
};

class frmPHEntry : public frmWardRequest {
    Q_OBJECT
public:
    explicit frmPHEntry(chart::frmFinal& chart, QWidget* parent = nullptr);
};

// Shows the window modally over the chart (the launchers' rows).
void showCentralSupplyEntry(chart::frmFinal& chart);
void showPharmacyEntry(chart::frmFinal& chart);

} // namespace medicines
