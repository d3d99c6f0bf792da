/*
 * Looks up users by the text in the ID box and hands the chosen one back through the shared
 * PickedUserCode and PickedUserName. Building the window ends in Form_Load, which empties that
 * pair, so an earlier pick cannot pass for a new one. A search fills the grid, and a double-click
 * copies the current row into the pair and closes the window.
 */
#include "core/frmUser.h"
#include "core/dialogparts.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/usergrid.h"
#include "platform/db/error.h"
#include "platform/escapekey.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace core {

namespace {
constexpr int kWidth = 5955;
constexpr int kHeight = 5745;
} // namespace

frmUser::frmUser(QWidget* parent) : QDialog(parent)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("List Of Users"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    lblHeading = headingBand(this, QStringLiteral("List Of Users"), kWidth, 450);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));

    txtEmployeeID = new QLineEdit(this);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployeeID->setGeometry(ui::px(120), ui::px(570), ui::px(1500), ui::px(330));
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // An auto-default button in a dialog is pressed by Enter in a line edit; off, Enter is left to
    // eventFilter.
    cmdSearch->setAutoDefault(false);
    cmdSearch->setGeometry(ui::px(1650), ui::px(570), ui::px(420), ui::px(330));
    txtEmployee = new QLineEdit(this);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    // Starts at 2130 and is 5955 - 2250 = 3705 wide, so it ends at 5835, 120 short of the window's
    // right edge.
    txtEmployee->setGeometry(ui::px(2130), ui::px(570), ui::px(kWidth - 2250), ui::px(330));

    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    fmeUsers->setGeometry(ui::px(120), ui::px(990), ui::px(kWidth - 240), ui::px(4080));
    grdUsers = new ui::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setGeometry(ui::px(90), ui::px(180), ui::px(kWidth - 420), ui::px(3810));

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    cmdClose->setGeometry(ui::px(kWidth - 120 - 1215), ui::px(5190), ui::px(1215), ui::px(420));

    connect(cmdSearch, &QPushButton::clicked, this, &frmUser::cmdSearch_Click);
    connect(grdUsers, &ui::FlexGrid::dblClicked, this, &frmUser::grdUsers_DblClick);
    connect(cmdClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    installKeyPreview(this);
    ui::registerForm(this);
    // Comes after the controls are made, since it clears two of them.
    Form_Load();
}

bool frmUser::pick()
{
    // Turns null if the window is destroyed while exec() runs, so a deleted form is not unloaded.
    QPointer<frmUser> w = new frmUser;
    w->exec();
    if (w)
        ui::unloadForm(w);
    // Judged by the shared code, not by the result of exec(), so it holds even when the window is
    // already gone.
    return !PickedUserCode.isEmpty();
}

void frmUser::Form_Load()
{
    txtEmployee->clear();
    txtEmployeeID->clear();
    PickedUserCode.clear();
    PickedUserName.clear();
}

void frmUser::cmdSearch_Click()
{
    bool found = false;
    // A search that fails is told; the list keeps the users it showed.
    if (!msg::readShown([&] { found = Search_NurseUsers(*grdUsers, txtEmployeeID->text()); }))
        return;
    // When nobody is found the grid is disabled, and a double-click on it picks nothing.
    grdUsers->setEnabled(found);
    if (found) {
        fmeUsers->setEnabled(true);
        fmeUsers->show();
        grdUsers->setFocus();
    }
}

void frmUser::grdUsers_DblClick()
{
    const int row = grdUsers->Row();
    // Heading rows are no users, and columns 1 and 2 are both read below, hence at least three. A
    // row without a code is refused because pick() would report it as no pick.
    if (row < grdUsers->FixedRows() || grdUsers->Cols() < 3 || grdUsers->TextMatrix(row, 1).isEmpty())
        return;
    txtEmployeeID->setText(grdUsers->TextMatrix(row, 1));
    PickedUserCode = grdUsers->TextMatrix(row, 1);
    ui::showFromStart(txtEmployee, grdUsers->TextMatrix(row, 2));
    PickedUserName = grdUsers->TextMatrix(row, 2);
    // Comes last: closing ends exec(), and pick() then reads the code stored above.
    done(QDialog::Accepted);
}

bool frmUser::eventFilter(QObject* watched, QEvent* e)
{
    if (userSearchWindowKey(watched, e, txtEmployeeID, *grdUsers, [this] { cmdSearch_Click(); }))
        return true;
    return QDialog::eventFilter(watched, e);
}

} // namespace core
