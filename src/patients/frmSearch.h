#pragma once
// The patient list "Patient List": the station's census.  The nurse searches
// the station's (or the hospital's) patients, picks one — which makes him the
// current patient of the whole program — and opens his chart.

#include "patients/patients.h"
#include "platform/flexgrid.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace components {
class clsPatientSearch;
}

namespace patients {

class frmSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    // Controls, by their names.
    QFrame* Frame1 = nullptr;
    QLabel* Label1_0 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* optSearchType[2] = {};
    QFrame* Picture1 = nullptr;
    QLabel* Label6_0 = nullptr;
    QLineEdit* txtSearch[3] = {};
    QPushButton* Command1 = nullptr; // "&Search"
    QPushButton* Command2 = nullptr; // "&Refresh"
    QLabel* Label6_1 = nullptr;
    QLabel* lblProcedures[3] = {};
    QLabel* lbl1 = nullptr;
    QLabel* lblRecNum = nullptr;
    QLabel* lblLegend[2] = {};
    QLabel* Label1_1 = nullptr;
    QLabel* Label1_2 = nullptr;
    QRadioButton* optPatientType[2] = {}; // the in/out-patient switch, hidden
    ui::FlexGrid* mshflexList = nullptr;
    // The list's rows as data, filled with the grid.
    PatientListRows listedRows;

    // The search ("&Search", "&Refresh", Enter in a search box).
    void Search();
    // A row entered, by mouse, keyboard or the search.
    void mshflexList_EnterCell();
    // A row clicked: the patient becomes the current patient.
    void mshflexList_Click();
    // Opens the chart of the row last entered or clicked on its first tab.
    void mshflexList_DblClick();
    // One of the three links: opens the chart of the current row on tab 0, 2 or 6.
    void lblProcedures_Click(int index);
    // A click on one of the search-type options.
    void optSearchType_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    void Form_Load();
    void clearList();
    void applyListLayout();
    bool listLaidOut() const;
    void Load_PatientList();
    void fillList(const db::Recordset& rs, bool coloured);
    void enterRow(int row);
    void leaveNoRowEntered();
    void selectPatient();
    void pickReadWhole(components::clsPatientSearch& search);
    void leaveNobodySelected();
    void underlineLink(int index);
    void setLinksEnabled(bool on);

    bool m_loading = false;
    bool m_entering = false;
    bool m_closed = false;
};

} // namespace patients
