/*
 * Shows a modal list of remarks, filled from a stored procedure at each showing, and keeps the
 * chosen text in SelectedRemarks. pick() runs the dialog and showEvent() reloads the grid before
 * it appears; a double-click or Enter then leads to chooseCurrentRow(), which stores the text and
 * accepts. SelectedRemarks is not cleared between showings, so a caller must go by the result of
 * pick() before using it.
 */
#include "core/frmCMRemarks.h"
#include "core/dialogparts.h"
#include "core/globals.h"
#include "core/usergrid.h"
#include "platform/escapekey.h"
#include "platform/forms.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QShowEvent>
#include <QLabel>
#include <QToolButton>

namespace core {

frmCMRemarks::frmCMRemarks()
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmCMRemarks"));
    setWindowTitle(QStringLiteral("List of CM Remarks"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::px(4470), ui::px(4545));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(9.75);
    setFont(tahoma);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ui::px(4470), ui::px(540));
    Image1->setAutoFillBackground(true);
    Image1->setStyleSheet(QStringLiteral("background-color: #1F3C78;"));

    lblDoctor = new QLabel(this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    lblDoctor->setGeometry(ui::px(120), ui::px(600), ui::px(3600), ui::px(300));
    lblDoctor->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));

    imgLegend_1 = exitPicture(this, QStringLiteral("imgLegend_1"), 4470 - 480, 60, 420);
    connect(imgLegend_1, &QToolButton::clicked, this, &frmCMRemarks::imgLegend_Click);

    mshFlexCMRemarks = new ui::FlexGrid(this);
    mshFlexCMRemarks->setObjectName(QStringLiteral("mshFlexCMRemarks"));
    mshFlexCMRemarks->setGeometry(ui::px(120), ui::px(960), ui::px(4470 - 240), ui::px(2300));
    connect(mshFlexCMRemarks, &ui::FlexGrid::dblClicked, this, &frmCMRemarks::chooseCurrentRow);
    connect(mshFlexCMRemarks, &ui::FlexGrid::enterPressed, this, &frmCMRemarks::chooseCurrentRow);

    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    fraMessage->setGeometry(ui::px(120), ui::px(3330), ui::px(4470 - 240), ui::px(1100));
    fraMessage->setStyleSheet(QStringLiteral("QGroupBox { color: #006400; font-weight: bold; }"));
    lblMsg = new QLabel(QStringLiteral("Double click the list to select the CM Remark(s) or Use the arrow keys Up/Down to choose then "
                                       "press Enter Key....."),
                        fraMessage);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setGeometry(ui::px(120), ui::px(270), ui::px(4470 - 480), ui::px(780));

    ui::registerForm(this);
}

bool frmCMRemarks::pick()
{
    return exec() == QDialog::Accepted;
}

void frmCMRemarks::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading then would lose the row the user is on.
    if (!e->spontaneous())
        Form_Load();
    QDialog::showEvent(e);
}

void frmCMRemarks::Form_Load() { Load_CMRemarks(); }

void frmCMRemarks::Load_CMRemarks()
{
    ui::FlexGrid& g = *mshFlexCMRemarks;
    // The grid lives as long as the dialog, so its texts and shape are reset first; otherwise an
    // empty result would leave the former list in view.
    g.clearContents();
    g.setFixedCols(1);
    g.setCols(3);
    g.setRows(2);
    db::Recordset rs = db().call(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), {6});
    if (rs.eof()) {
        // A disabled grid also makes chooseCurrentRow() return at once, so an empty list can be
        // left only with Exit.
        g.setEnabled(false);
    } else {
        fillAfterFixedColumn(g, rs, true);
        g.setEnabled(true);
        // Row 1 is the first row below the heading, and column 2 is the one chooseCurrentRow()
        // reads.
        g.setCurrentCell(1, 2);
    }
    const int widths[] = {0, 800, 2500};
    for (int c = 0; c < 3; ++c)
        g.setColWidth(c, widths[c]);
    // Each remark read whole ("DOCTOR'S ORDER CANCELLED").
    g.widenToTexts();
    lblDoctor->setText(QStringLiteral("List of CM Remarks"));
}

void frmCMRemarks::chooseCurrentRow()
{
    ui::FlexGrid& g = *mshFlexCMRemarks;
    const int row = g.Row();
    // The current row may be a heading or lie outside the grid; then nothing is chosen and the
    // list stays open.
    if (!g.isEnabled() || row < g.FixedRows() || row >= g.Rows() || g.Cols() < 3)
        return;
    SelectedRemarks = g.TextMatrix(row, 2);
    done(QDialog::Accepted);
}

// Calls done() directly because reject() does nothing in this dialog.
void frmCMRemarks::imgLegend_Click() { done(QDialog::Rejected); }

// QDialog sends Escape and the closing of the window here; the empty body keeps the list open.
void frmCMRemarks::reject() {}

} // namespace core
