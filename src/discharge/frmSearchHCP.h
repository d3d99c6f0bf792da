#pragma once
// "Search Home Care Plan": the station's active home-care plan templates
// whose description begins with the text searched for.  The caller sets
// txtSearchStr before showing it; a double-click on a row picks that
// template (Picked, Template), "&Cancel" or the close box picks nothing.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace discharge {

// A template as the plan takes it.
struct HomeCareTemplate {
    QString Code, Description, ActivityLevel, DietInstruction, Treatment, WhatToObserve, Consideration;
};

class frmSearchHCP : public QDialog {
    Q_OBJECT
public:
    explicit frmSearchHCP(QWidget* parent = nullptr);

    QLineEdit* txtSearchStr = nullptr;
    QPushButton* cmdCancel = nullptr;
    ui::FlexGrid* grdDispWindow = nullptr;

    // Fills the list for txtSearchStr (run when the window is shown).
    void Search_HomeCarePlan();
    void grdDispWindow_DblClick();

    bool Picked = false;
    HomeCareTemplate Template;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace discharge
