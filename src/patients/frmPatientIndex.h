#pragma once
// The patient index "Update Patient Operating Procedure": looks any patient of
// the hospital up by hospital number or name and lists the operating
// procedures posted to him.  It only reads.

#include "platform/flexgrid.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

namespace patients {

class PatientLookupFrame;

class frmPatientIndex : public QDialog {
    Q_OBJECT
public:
    explicit frmPatientIndex(QWidget* parent = nullptr);
    ~frmPatientIndex() override;

    PatientLookupFrame* Frame1 = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;
    QTabWidget* tabAdmissions = nullptr;
    ui::FlexGrid* grdAdmissionList = nullptr;
    ui::FlexGrid* grdUpdates = nullptr;
    QLabel* Label3 = nullptr;

    // The look-up (Enter in the box, the focus leaving it, "&Refresh").
    bool LookUp();
    void cmdRefresh_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int result) override;

private:
    void listPostedProcedures();
    bool m_unloaded = false;
};

} // namespace patients
