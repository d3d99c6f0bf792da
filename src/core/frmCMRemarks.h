#pragma once
// The pick list of the standard CM remarks, for the reason of a cancellation
// or return.  One list object per run, created when first used; its
// properties survive the closing of the window.

#include "platform/flexgrid.h"

#include "core/onceperrun.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QToolButton;

namespace core {

class frmCMRemarks : public QDialog, public OncePerRun<frmCMRemarks> {
    Q_OBJECT
    friend class OncePerRun<frmCMRemarks>;

public:
    // The remark chosen last in this run (empty until the first choice); a
    // list left with Exit does not change it.
    QString SelectedRemarks;
    QString CMRemarks;
    QString CMRemarksID;

    // Shows the list modally; true when a remark was chosen at this showing.
    bool pick();

    QLabel* Image1 = nullptr;
    QLabel* lblDoctor = nullptr;
    QToolButton* imgLegend_1 = nullptr;
    ui::FlexGrid* mshFlexCMRemarks = nullptr;
    QGroupBox* fraMessage = nullptr;
    QLabel* lblMsg = nullptr;

    // What each showing does first.
    void Form_Load();
    void Load_CMRemarks();
    // Double-click or Enter on the grid.
    void chooseCurrentRow();
    // The Exit picture.
    void imgLegend_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override; // no control box: only Exit or a pick ends the list

private:
    frmCMRemarks();
};

} // namespace core
