#include "core/frmUserRights.h"
#include "core/dialogparts.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/rights.h"
#include "core/usergrid.h"
#include "platform/db/error.h"
#include "platform/escapekey.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace core {

namespace {
constexpr int kWidth = 6285;
constexpr int kHeight = 6720;
} // namespace

frmUserRights::frmUserRights(QWidget* parent) : QDialog(parent)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("Add/ Edit User Rights "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    lblHeading = headingBand(this, QStringLiteral("Add/ Edit User Rights "), kWidth, 450);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));

    Frame1 = new QGroupBox(QStringLiteral("1. Search User"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(ui::px(120), ui::px(540), ui::px(kWidth - 240), ui::px(1020));
    txtEmployeeID = new QLineEdit(Frame1);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployeeID->setGeometry(ui::px(120), ui::px(300), ui::px(1500), ui::px(330));
    cmdSearch = new QPushButton(QStringLiteral("..."), Frame1);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    cmdSearch->setGeometry(ui::px(1650), ui::px(300), ui::px(420), ui::px(330));
    txtEmployee = new QLineEdit(Frame1);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    txtEmployee->setGeometry(ui::px(120), ui::px(660), ui::px(kWidth - 480), ui::px(330));

    Frame2 = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(ui::px(120), ui::px(1620), ui::px(kWidth - 240), ui::px(4440));
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), Frame2);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    chkSelectAll->setGeometry(ui::px(120), ui::px(270), ui::px(2000), ui::px(300));
    lstRights = new QListWidget(Frame2);
    lstRights->setObjectName(QStringLiteral("lstRights"));
    lstRights->setGeometry(ui::px(120), ui::px(600), ui::px(kWidth - 480), ui::px(3720));
    lstRights->setFont(QFont(QStringLiteral("Courier New"), 9));
    // The code stands far to the right of each item, out of sight.
    lstRights->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstRights->setTextElideMode(Qt::ElideNone);

    // The users frame lies over the rights frame.
    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    fmeUsers->setGeometry(Frame2->geometry());
    grdUsers = new ui::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setGeometry(ui::px(120), ui::px(240), ui::px(kWidth - 480), ui::px(4080));
    fmeUsers->hide();

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    cmdSave->setGeometry(ui::px(kWidth - 120 - 2 * 1215 - 60), ui::px(6150), ui::px(1215), ui::px(420));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    cmdClose->setGeometry(ui::px(kWidth - 120 - 1215), ui::px(6150), ui::px(1215), ui::px(420));

    connect(cmdSearch, &QPushButton::clicked, this, &frmUserRights::cmdSearch_Click);
    connect(grdUsers, &ui::FlexGrid::dblClicked, this, &frmUserRights::pickUser);
    connect(grdUsers, &ui::FlexGrid::enterPressed, this, &frmUserRights::pickUser);
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmUserRights::chkSelectAll_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    installKeyPreview(this);
    ui::registerForm(this);
    Form_Load();
}

void frmUserRights::Form_Load()
{
    Load_RightsCatalogue();
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmUserRights::Load_RightsCatalogue()
{
    lstRights->clear();
    db::Recordset r = db().query(QStringLiteral("Select * From  STATION..tbNurseUserSettings Where Status = ?"), {QStringLiteral("A")});
    for (; !r.eof(); r.moveNext()) {
        auto* item = new QListWidgetItem(r.text(QStringLiteral("Description")) + QString(120, QLatin1Char(' ')) +
                                         r.text(QStringLiteral("ItemID")),
                                         lstRights);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QString frmUserRights::codeOf(const QListWidgetItem* item) { return item->text().right(2).trimmed(); }

void frmUserRights::setPicked(const QString& employee)
{
    m_picked = employee;
    txtEmployeeID->setReadOnly(!employee.isEmpty());
    Frame2->setEnabled(!employee.isEmpty());
    cmdSave->setEnabled(!employee.isEmpty());
}

void frmUserRights::cmdSearch_Click()
{
    // A new search lets go of the picked user: the box takes a new text, and
    // nothing can be saved until a user is picked again.
    if (!m_picked.isEmpty())
        setPicked(QString());
    fmeUsers->show();
    fmeUsers->raise();
    bool found = false;
    // A search that fails is told; the list keeps the users it showed.
    if (!msg::readShown([&] { found = Search_NurseUsers(*grdUsers, txtEmployeeID->text()); }))
        return;
    grdUsers->setEnabled(found);
    fmeUsers->setEnabled(found);
    if (found)
        grdUsers->setFocus();
}

void frmUserRights::pickUser()
{
    const int row = grdUsers->Row();
    if (row < grdUsers->FixedRows() || grdUsers->TextMatrix(row, 1).isEmpty())
        return;
    txtEmployeeID->setText(grdUsers->TextMatrix(row, 1));
    ui::showFromStart(txtEmployee, grdUsers->TextMatrix(row, 2));
    try {
        Load_UserRights();
    } catch (const db::Error& e) {
        // Nothing is picked (Save stays off) and the list of users stays up.
        msg::showError(e);
        for (int i = 0; i < lstRights->count(); ++i)
            lstRights->item(i)->setCheckState(Qt::Unchecked);
        return;
    }
    fmeUsers->hide();
    setPicked(txtEmployeeID->text().trimmed());
}

void frmUserRights::Load_UserRights()
{
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(Qt::Unchecked);
    const QString stored = StoredUserRights(txtEmployeeID->text().trimmed());
    if (stored.size() < 2)
        return;
    const QStringList elements = stored.split(QLatin1Char('|'));
    for (qsizetype e = 1; e < elements.size(); ++e) {
        // Trimmed, as the rights check reads it: a code stored with blanks
        // around it is a right the nurse holds, and left unticked here it
        // would be lost at the next save of her rights.
        const QString code = elements[e].trimmed();
        for (int i = 0; i < lstRights->count(); ++i) {
            if (codeOf(lstRights->item(i)) == code) {
                lstRights->item(i)->setCheckState(Qt::Checked);
                break;
            }
        }
    }
}

void frmUserRights::chkSelectAll_Click()
{
    const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(state);
}

void frmUserRights::cmdSave_Click()
{
    // Only for the user picked from the list, whatever the box shows: the
    // ticks are that user's, and saved under a code typed over his they
    // would overwrite another employee's rights.
    if (m_picked.isEmpty())
        return;
    QString rights;
    for (int i = 0; i < lstRights->count(); ++i)
        if (lstRights->item(i)->checkState() == Qt::Checked)
            rights += QLatin1Char('|') + codeOf(lstRights->item(i));
    // A failed save is never told as "User Rights Updated": the window
    // stays as the nurse left it, to save again.
    try {
        db().call(QStringLiteral("STATION..spNurse_SaveUserRights"), {m_picked, rights, currentUser()->EmployeeCode()});
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText(), QStringLiteral("Message"));
        return;
    } catch (const db::Error& e) {
        msg::showError(e);
        return;
    }
    msg::info(QStringLiteral("User Rights Updated"));
    accept();
}

// The window has no control box: only Close and Save end it.
void frmUserRights::reject() {}

bool frmUserRights::eventFilter(QObject* watched, QEvent* e)
{
    if (userSearchWindowKey(watched, e, txtEmployeeID, *grdUsers, [this] { cmdSearch_Click(); }))
        return true;
    return QDialog::eventFilter(watched, e);
}

} // namespace core
