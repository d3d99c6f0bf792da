/*
 * Lets the user pick one of a doctor's professional fees and hands its amount back in
 * SelectedDoctorFee. DoctorCode and DoctorName must be set before pick(), since the list is read
 * when the window is shown. A double-click or Enter on a row stores the amount and ends the dialog
 * as accepted. The grid's enabled flag doubles as the window's state: enabled means fees are
 * listed and reject() is refused, disabled means the list was empty and reject() works.
 */
#include "charges/frmDoctorsFee.h"
#include "charges/chargecolumns.h"
#include "core/dialogparts.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/usergrid.h"
#include "platform/forms.h"
#include "platform/pictures.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

namespace charges {

frmDoctorsFee::frmDoctorsFee()
{
    setObjectName(QStringLiteral("frmDoctorsFee"));
    setWindowTitle(QStringLiteral("List of Professional Fees"));
    // With CustomizeWindowHint only the title is asked for, so the frame offers no close button
    // beside it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::px(5625), ui::px(4320));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, ui::px(5625), ui::px(600));
    Picture1->setAutoFillBackground(true);
    // The #Picture1 selector keeps the border from the labels inside the picture, which a bare
    // rule would reach as well.
    Picture1->setStyleSheet(QStringLiteral("QLabel#Picture1 { background-color: #E4EAF4; border-bottom: 1px solid #1F3C78; }"));
    // On the title picture: a small picture and the doctor's heading.
    auto* picture = new QLabel(Picture1);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(ui::standardPixmap(QStyle::SP_FileDialogDetailedView, 16));
    picture->setGeometry(ui::px(120), ui::px(120), ui::px(360), ui::px(360));
    lblDoctor = new QLabel(Picture1);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    lblDoctor->setGeometry(ui::px(540), ui::px(150), ui::px(5625 - 1200), ui::px(300));
    lblDoctor->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));

    imgLegend = core::exitPicture(this, QStringLiteral("imgLegend"), 5625 - 540, 90, 420);
    connect(imgLegend, &QToolButton::clicked, this, &QDialog::reject);

    mshFlexDoctorsFee = new ui::FlexGrid(this);
    mshFlexDoctorsFee->setObjectName(QStringLiteral("mshFlexDoctorsFee"));
    mshFlexDoctorsFee->setGeometry(ui::px(120), ui::px(720), ui::px(5625 - 240), ui::px(2300));
    connect(mshFlexDoctorsFee, &ui::FlexGrid::dblClicked, this, &frmDoctorsFee::chooseCurrentRow);
    connect(mshFlexDoctorsFee, &ui::FlexGrid::enterPressed, this, &frmDoctorsFee::chooseCurrentRow);

    Frame1 = new QGroupBox(QStringLiteral("Important Message"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(ui::px(120), ui::px(3090), ui::px(5625 - 240), ui::px(1110));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: #006400; font-weight: bold; }"));
    Label1 = new QLabel(QStringLiteral("Double click the list to select the professional fee of the doctor or Use the arrow keys "
                                       "Up/Down to choose then press Enter Key....."),
                        Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(ui::px(120), ui::px(270), ui::px(5625 - 480), ui::px(780));

    ui::registerForm(this);
}

// Asks with the same conditions as LoadDoctorFees, so true means the window would have something
// to list; the two must change together.
bool frmDoctorsFee::SearchRecord()
{
    return !core::db()
                .query(QStringLiteral("Select * from BUILD_FILE..tbCoDoctorBill Where DoctorID = ? and Status = 1 and Amount >0"),
                       {DoctorCode.trimmed()})
                .eof();
}

// False leaves SelectedDoctorFee as it was, so the caller may use it only after true.
bool frmDoctorsFee::pick() { return exec() == QDialog::Accepted; }

void frmDoctorsFee::showEvent(QShowEvent* e)
{
    // Fees that cannot be read leave nothing to pick: the window closes
    // without a pick, as one found empty does.
    if (!e->spontaneous())
        msg::readShownOrClose(*this, QString(), [this] { LoadDoctorFees(); });
    QDialog::showEvent(e);
}

void frmDoctorsFee::LoadDoctorFees()
{
    ui::FlexGrid& g = *mshFlexDoctorsFee;
    g.clearContents();
    g.setFixedCols(1);
    g.setCols(DoctorFeeCol::Count);
    g.setRows(2);
    db::Recordset rs = core::db().query(QStringLiteral("Select Description,Amount from BUILD_FILE..tbCoDoctorBill Where DoctorID = ?"
                                                       " and Status = 1 and Amount >0 Order By Description"),
                                        {DoctorCode.trimmed()});
    // The way out is shown just when there is nothing to pick, in step with what reject() allows.
    imgLegend->setVisible(rs.eof());
    if (rs.eof()) {
        g.setEnabled(false);
    } else {
        core::fillAfterFixedColumn(g, rs, true);
        g.setEnabled(true);
        // The first fee is made current so that Enter works at once; the focus comes after
        // enabling, as a disabled widget cannot take it.
        g.setCurrentCell(1, DoctorFeeCol::Description);
        g.setFocus();
    }
    const int widths[DoctorFeeCol::Count] = {0, 4000, 1000};
    for (int c = 0; c < DoctorFeeCol::Count; ++c)
        g.setColWidth(c, widths[c]);
    lblDoctor->setText(QStringLiteral("List of Professional Fees of ") + DoctorName);
}

void frmDoctorsFee::reject()
{
    // Reached from the exit picture and from Escape, which QDialog sends here; a pick goes through
    // done() and is not held up.
    if (mshFlexDoctorsFee->isEnabled())
        return; // fees are listed: the window closes by a pick
    // An empty list closes as asked: with nothing to pick, the nurse would
    // otherwise be held in the window for good.
    QDialog::reject();
}

void frmDoctorsFee::chooseCurrentRow()
{
    ui::FlexGrid& g = *mshFlexDoctorsFee;
    const int row = g.Row();
    // Keeps out an empty list, the heading rows and a current row beyond the last, none of which
    // has a fee.
    if (!g.isEnabled() || row < g.FixedRows() || row >= g.Rows())
        return;
    // Stored before done(), because pick() returns to its caller once the dialog ends.
    SelectedDoctorFee = core::fmt::Val(g.TextMatrix(row, DoctorFeeCol::Amount));
    done(QDialog::Accepted);
}

} // namespace charges
