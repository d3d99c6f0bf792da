#pragma once
// "List Of Users": picks a station user into PickedUserCode and
// PickedUserName (core/globals.h); both stay empty when the list is closed
// without a pick.

#include "platform/flexgrid.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class frmUser : public QDialog {
    Q_OBJECT
public:
    explicit frmUser(QWidget* parent = nullptr);

    // Shows the picker modally and unloads it; true when a user was picked.
    static bool pick();

    QLabel* lblHeading = nullptr;
    QLineEdit* txtEmployeeID = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtEmployee = nullptr;
    QGroupBox* fmeUsers = nullptr;
    ui::FlexGrid* grdUsers = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdSearch_Click();
    // Double-click on the grid.
    void grdUsers_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
};

} // namespace core
