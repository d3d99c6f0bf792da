#pragma once
// "Add/ Edit User Rights": pick a station user and tick that user's rights
// from the catalogue of rights.

#include "platform/flexgrid.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace core {

class frmUserRights : public QDialog {
    Q_OBJECT
public:
    explicit frmUserRights(QWidget* parent = nullptr);

    QLabel* lblHeading = nullptr;
    QGroupBox* Frame1 = nullptr; // "1. Search User"
    QLineEdit* txtEmployeeID = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtEmployee = nullptr;
    QGroupBox* Frame2 = nullptr; // "2. Select User Rights"
    QCheckBox* chkSelectAll = nullptr;
    QListWidget* lstRights = nullptr;
    QGroupBox* fmeUsers = nullptr;
    ui::FlexGrid* grdUsers = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    void Load_RightsCatalogue();
    void cmdSearch_Click();
    // Double-click or Enter on the users grid.
    void pickUser();
    void Load_UserRights();
    void chkSelectAll_Click();
    void cmdSave_Click();

    // A right's code as a list item holds it: its last two characters, trimmed.
    static QString codeOf(const QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    void Form_Load();
    // The user whose rights are shown and saved: set by a pick, cleared by a
    // new search.  The ID box is read-only while a user is picked.
    void setPicked(const QString& employee);
    QString m_picked;
};

} // namespace core
