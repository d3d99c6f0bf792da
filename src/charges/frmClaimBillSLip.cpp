/*
 * Lists the bill claim slips of the nurse's station and prints the slip report of the admission
 * whose row is double-clicked. The grid is filled while the dialog is constructed, and
 * showClaimBillSlips opens it only if that read succeeded. A double-click takes the admission
 * number from the row, has the user validated, then stamps the slips and opens the report in one
 * transaction, and shows the report after the commit. The report travels through the shared
 * core::CurrentReport, which the failure paths empty.
 */
#include "charges/frmClaimBillSLip.h"
#include "charges/chargecolumns.h"
#include "charges/listgrid.h"
#include "core/dialogparts.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/validation.h"
#include "platform/clicklabel.h"
#include "platform/db/connection.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace charges {

namespace {
const int kWidth = 5760;
const int kHeight = 3915;
const char* kFace[2] = {"background-color: #D4D0C8; border: 1px outset #808080;",
                        "background-color: #FFFFC0; border: 1px outset #808080;"};
} // namespace

frmClaimBillSLip::frmClaimBillSLip(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmClaimBillSLip"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    setStyleSheet(QStringLiteral("frmClaimBillSLip { background-color: #F0F4FF; }"));

    auto* heading = new QLabel(QStringLiteral("Print Bill Claim Slip"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setGeometry(ui::px(480), ui::px(90), ui::px(4000), ui::px(360));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt;"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ui::standardPixmap(QStyle::SP_FileDialogDetailedView, 16));
    icon->setGeometry(ui::px(120), ui::px(120), ui::px(300), ui::px(300));
    imgLegend = core::exitPicture(this, QStringLiteral("imgLegend"), kWidth - 450, 60, 390);
    connect(imgLegend, &QToolButton::clicked, this, &QDialog::reject);

    mshflexClaimBillSlip = new ui::FlexGrid(this);
    mshflexClaimBillSlip->setObjectName(QStringLiteral("mshflexClaimBillSlip"));
    mshflexClaimBillSlip->setGeometry(ui::px(120), ui::px(540), ui::px(kWidth - 240), ui::px(2200));
    connect(mshflexClaimBillSlip, &ui::FlexGrid::dblClicked, this, &frmClaimBillSLip::mshflexClaimBillSlip_DblClick);

    auto* note = new QLabel(QStringLiteral("Note  :   Double Click the List to print the bill claim slip.."), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setGeometry(ui::px(120), ui::px(2820), ui::px(kWidth - 240), ui::px(300));

    const char* captions[2] = {"Exit", "Save Discharge"};
    for (int i = 0; i < 2; ++i) {
        imgOption[i] = new QLabel(this);
        imgOption[i]->setObjectName(QStringLiteral("imgOption_%1").arg(i));
        imgOption[i]->setGeometry(ui::px(i == 0 ? kWidth - 1400 : kWidth - 3000), ui::px(3300), ui::px(1250), ui::px(420));
        lblExit[i] = new ClickLabel(QString::fromLatin1(captions[i]), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        lblExit[i]->setGeometry(imgOption[i]->geometry());
        lblExit[i]->setAlignment(Qt::AlignCenter);
        lblExit[i]->setStyleSheet(QStringLiteral("font-weight: bold;"));
        connect(lblExit[i], &ClickLabel::hovered, this, [this, i](bool over) { lblExit_MouseMove(over ? i : -1); });
    }
    lblExit[1]->setEnabled(false);
    lblExit[1]->hide();
    imgOption[1]->hide();
    lblExit_MouseMove(-1);
    connect(lblExit[0], &ClickLabel::clicked, this, &QDialog::reject);

    // Read here, not on showing, so that the caller can ask loaded() before a window appears; it
    // comes last because the grid must exist.
    m_loaded = msg::readShown([this] { LoadClaimSlips(); });
}

void frmClaimBillSLip::lblExit_MouseMove(int index)
{
    for (int i = 0; i < 2; ++i)
        imgOption[i]->setStyleSheet(QString::fromLatin1(kFace[i == index ? 1 : 0]));
}

void frmClaimBillSLip::LoadClaimSlips()
{
    ui::FlexGrid& g = *mshflexClaimBillSlip;
    g.clearContents();
    g.setRows(2);
    g.setCols(ClaimSlipCol::Count);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // Column 0 is the fixed one, of width 0 and so out of sight; the data begin at column 1.
    const int widths[ClaimSlipCol::Count] = {0, 800, 800, 2800, 800};
    for (int c = 0; c < ClaimSlipCol::Count; ++c)
        g.setColWidth(c, widths[c]);
    const db::Recordset rs = core::db().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), {core::StationID.trimmed()});
    // Headings are the result's own column names, moved one to the right past the fixed column:
    // column 0 of the result heads grid column 1. The second test stops at the grid's last column
    // when the procedure returns more.
    for (int c = 0; c < rs.columnCount() && c + 1 < ClaimSlipCol::Count; ++c)
        g.setTextMatrix(0, c + 1, rs.columns()[c]);
    fillList(g, rs);
    g.widenToTexts();
}

void frmClaimBillSLip::mshflexClaimBillSlip_DblClick()
{
    ui::FlexGrid& g = *mshflexClaimBillSlip;
    // Row 0 is the heading and a lower value means no row, so neither names a slip.
    if (!g.isEnabled() || g.Row() < 1)
        return;
    const QString idNum = g.TextMatrix(g.Row(), ClaimSlipCol::IdNum).trimmed();
    // Must pass before the stamp, which records core::ValidatedUserID; on a refusal nothing has
    // been written yet.
    if (!core::ValidateUserFor(QStringLiteral("Invalid User Login! \r\nAre you sure you want to print this bill claim slip?")))
        return;
    try {
        // The stamp stands only once the slip's report has opened and read
        // its rows: a report that cannot open leaves the slip unstamped.  A
        // stamp left by a print that failed would read as the slip printed
        // by this nurse, and the slip would leave the station's list unprinted.
        db::Transaction t(core::db());
        // Keyed on IDNum alone, so every slip of that admission takes the nurse's stamp, not just
        // the row clicked.
        core::db().execute(QStringLiteral("Update BILLING..tbBillClaimSlip Set NurseID = ? where IDNum = ?"),
                           {core::ValidatedUserID.trimmed(), idNum});
        core::OpenReport(core::reportPath(QStringLiteral("Bill_Claim_Slip.rpt")), {idNum});
        // The returned page is dropped; the call is made so that a failure to read the rows is
        // thrown here, while the stamp can still be undone.
        core::CurrentReport->html();
        t.commit();
    } catch (const db::Busy&) {
        // Emptied before the message, so that no failed report stays behind in the shared pointer.
        core::CurrentReport.reset();
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        core::CurrentReport.reset();
        msg::showError(QStringLiteral("The bill claim slip could not be printed, so it was not stamped.\n"), e);
        return;
    }
    // Shown only after the commit, so no transaction stays open while the nurse reads.
    core::ShowReport(false, QStringLiteral("Print Bill Claim Slip"), false, true);
}

void showClaimBillSlips(QWidget* parent)
{
    frmClaimBillSLip w(parent);
    // A list that could not be read (the failure told) is not shown.
    if (w.loaded())
        w.exec();
}

} // namespace charges
