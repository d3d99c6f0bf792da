#include "discharge/frmSearchHCP.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace discharge {

namespace {
const int kWidth = 9000;
const int kHeight = 5640;
// Columns 0 to 8: the fixed column, the code, the description, the status
// and the five texts a pick copies.
const int kWidths[9] = {80, 0, 5200, 3000, 0, 0, 0, 0, 0};
} // namespace

frmSearchHCP::frmSearchHCP(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmSearchHCP"));
    setWindowTitle(QStringLiteral("Search Home Care Plan"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    txtSearchStr->setGeometry(ui::px(120), ui::px(120), ui::px(6300), ui::px(330));
    QPalette grey = txtSearchStr->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    txtSearchStr->setPalette(grey);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(ui::px(kWidth - 1440), ui::px(90), ui::px(1320), ui::px(390));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* frame = new QGroupBox(QStringLiteral("Records List"), this);
    frame->setObjectName(QStringLiteral("fraDispWinFrame"));
    frame->setGeometry(ui::px(120), ui::px(600), ui::px(kWidth - 240), ui::px(4380));
    grdDispWindow = new ui::FlexGrid(frame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setGeometry(ui::px(120), ui::px(300), ui::px(kWidth - 480), ui::px(3960));
    connect(grdDispWindow, &ui::FlexGrid::dblClicked, this, &frmSearchHCP::grdDispWindow_DblClick);

    auto* help = new QLabel(QStringLiteral("Double-Click on Table to Select, Cancel to abort"), this);
    help->setObjectName(QStringLiteral("lblHelp"));
    help->setGeometry(ui::px(120), ui::px(5100), ui::px(kWidth - 240), ui::px(300));

    core::installKeyPreview(this);
}

void frmSearchHCP::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        msg::readShown(QStringLiteral("Error While Searching Home Care Plans  "), [this] { Search_HomeCarePlan(); });
    QDialog::showEvent(e);
}

bool frmSearchHCP::eventFilter(QObject* watched, QEvent* e)
{
    // The searched text is only shown: typing there starts no search and
    // Enter is discarded.
    if (watched == txtSearchStr && e->type() == QEvent::KeyPress && core::isEnter(static_cast<QKeyEvent*>(e)))
        return true;
    return QDialog::eventFilter(watched, e);
}

void frmSearchHCP::Search_HomeCarePlan()
{
    // The typed text is a prefix pattern: "%" and "_" in it act as
    // wildcards, and an empty text lists every active template.  It is a
    // bound value, so a description holding an apostrophe searches as it
    // stands instead of breaking the statement.
    const db::Recordset rs = core::db().query(
        QStringLiteral("Select Code,Description,Case when Status = 1 then 'ACTIVE' else 'INACTIVE' end as Status,ActivityLevel,"
                       "DietInstruction,Treatment,WhatToObserve,Consideration From Station..tbHCPInterpretation"
                       " Where StationID = ? and Description like ? + '%' and Status =1"),
        {core::StationID, txtSearchStr->text()});
    // The empty layout has the first four columns; found templates bring
    // the five texts a pick copies.
    ui::FlexGrid& g = *grdDispWindow;
    const int cols = rs.isEmpty() ? 4 : 9;
    QStringList headings{QString(), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Status")};
    for (int c = 4; c < cols; ++c)
        headings << rs.columns().value(c - 1);
    g.clearContents();
    g.setCols(cols);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 1; c < cols; ++c)
        g.setTextMatrix(0, c, headings[c]);
    for (int c = 0; c < cols; ++c)
        g.setColWidth(c, kWidths[c]);
    if (!rs.isEmpty())
        g.setRecordRows(1, rs);
    g.setEnabled(!rs.isEmpty());
}

void frmSearchHCP::grdDispWindow_DblClick()
{
    ui::FlexGrid& g = *grdDispWindow;
    const int row = g.Row();
    if (!g.isEnabled() || row < 1 || g.Cols() < 9)
        return;
    Template = {g.TextMatrix(row, 1), g.TextMatrix(row, 2), g.TextMatrix(row, 4), g.TextMatrix(row, 5),
                g.TextMatrix(row, 6), g.TextMatrix(row, 7), g.TextMatrix(row, 8)};
    Picked = true;
    accept();
}

} // namespace discharge
