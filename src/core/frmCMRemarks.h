#pragma once
// The pick list of the standard CM remarks, for the reason of a cancellation
// or return.  One list object per run, created when first used; its
// properties survive the closing of the window.

#include "platform/flexgrid.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QToolButton;

namespace core {

class frmCMRemarks : public QDialog {
    Q_OBJECT
public:
    static frmCMRemarks& instance();
    // Releases the list object (a new run starts with empty properties).
    static void release();

    // The remark chosen at the last showing; empty when the list was left
    // with Exit.
    QString SelectedRemarks;
    QString CMRemarks;
    QString CMRemarksID;

    // Shows the list modally; true when a remark was chosen.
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
    void reject() override; // Esc has no meaning here

private:
    frmCMRemarks();
};

} // namespace core
