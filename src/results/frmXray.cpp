/*
 * Runs a modal window in which one query fills a grid and a click copies text already in that grid
 * into a read-only box, so browsing the rows makes no further database call. The constructor
 * builds the widgets and connects their signals but reads nothing; Form_Load must run before exec
 * for the grid to hold rows. The department and the patient come from the globals in core, which
 * have to be set before the window is opened.
 */
#include "results/frmXray.h"

#include "core/globals.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace results {

frmXray::frmXray(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // QDialog closes on Escape by default; this call is what keeps the key from doing so here.
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmXray"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(ui::px(11370), ui::px(6870));
    auto at = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
    };
    const QFont frameFont(QStringLiteral("Arial"), 9.75, QFont::Bold);
    const QString highlight = QStringLiteral("QGroupBox { color: palette(highlight); }");
    fraXrayList = new QGroupBox(QStringLiteral("List of Examinations with Results"), this);
    fraXrayList->setObjectName(QStringLiteral("fraXrayList"));
    fraXrayList->setFont(frameFont);
    fraXrayList->setStyleSheet(highlight);
    at(fraXrayList, 60, 60, 11250, 3735);
    mshflexXray = new ui::FlexGrid(fraXrayList);
    mshflexXray->setObjectName(QStringLiteral("mshflexXray"));
    mshflexXray->setFont(QFont(QStringLiteral("Arial"), 9));
    at(mshflexXray, 60, 300, 11130, 3375);
    fraXray = new QGroupBox(QStringLiteral("INTERPRETATIONS"), this);
    fraXray->setObjectName(QStringLiteral("fraXray"));
    fraXray->setFont(frameFont);
    fraXray->setStyleSheet(highlight);
    at(fraXray, 60, 3840, 11250, 2415);
    txtXrayInterp = new QPlainTextEdit(fraXray);
    txtXrayInterp->setObjectName(QStringLiteral("txtXrayInterp"));
    txtXrayInterp->setReadOnly(true);
    txtXrayInterp->setFont(QFont(QStringLiteral("Arial"), 9));
    txtXrayInterp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtXrayInterp->setStyleSheet(QStringLiteral("background-color: palette(tooltip-base);"));
    at(txtXrayInterp, 60, 300, 11130, 2055);
    cmdOption[1] = new QPushButton(QStringLiteral("&Exit"), this);
    cmdOption[1]->setObjectName(QStringLiteral("cmdOption_1"));
    at(cmdOption[1], 10080, 6360, 1215, 375);
    cmdOption[0] = new QPushButton(QStringLiteral("&Print"), this);
    cmdOption[0]->setObjectName(QStringLiteral("cmdOption_0"));
    at(cmdOption[0], 8760, 6360, 1215, 375);
    cmdOption[0]->hide();
    for (int i = 0; i < 2; ++i) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    connect(mshflexXray, &ui::FlexGrid::clicked_, this, &frmXray::mshflexXray_Click);
}

// The match is exact, so lower case or a trailing blank also gives the empty string, which
// Form_Load takes as nothing to read.
QString frmXray::inquiryProcedure(const QString& department)
{
    if (department == QLatin1String("XR"))
        return QStringLiteral("Nurse_GetXray");
    if (department == QLatin1String("US"))
        return QStringLiteral("Nurse_GetUltra");
    if (department == QLatin1String("CT"))
        return QStringLiteral("Nurse_GetCT");
    return QString();
}

void frmXray::Form_Load()
{
    cmdOption[0]->setEnabled(false);
    ui::FlexGrid& g = *mshflexXray;
    g.clearContents();
    g.setCols(9);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // Column 0 has no entry, hence the c - 1 below: column 2 takes extra[1], 3000 on top of column
    // 0's width.
    const int extra[] = {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500};
    g.setColWidth(0, 1);
    for (int c = 1; c <= 8; ++c)
        g.setColWidth(c, g.ColWidth(0) + extra[c - 1]);
    const QString procedure = inquiryProcedure(core::InquiryDepartment);
    if (procedure.isEmpty())
        return;
    // Called without a database name: the connection's own database.
    const db::Recordset rs = core::db().call(procedure, {core::SelectedHospNum});
    // Result column c goes to grid column c + 1. The grid keeps at least 9 columns because a click
    // reads column 8: 5 result columns still give 9, while 10 give 11.
    g.setCols(std::max(9, rs.columnCount() + 1));
    for (int c = 0; c < rs.columnCount(); ++c)
        g.setTextMatrix(0, c + 1, rs.columns()[c]);
    // One row per examination under the header: none leaves the header alone.
    g.setRecordRows(1, rs);
}

void frmXray::mshflexXray_Click()
{
    ui::FlexGrid& g = *mshflexXray;
    // With no examinations only the header row is left, and row 0 holds column names, not a
    // result.
    if (g.Rows() <= 1 || g.Row() < 1)
        return;
    // Grid column 8 is the result's eighth column, so the procedures' column order matters here.
    txtXrayInterp->setPlainText(g.TextMatrix(g.Row(), 8));
    cmdOption[0]->setEnabled(true);
}

void frmXray::cmdOption_Click(int index)
{
    if (index == 1)
        accept();
    // "&Print" (index 0) stays hidden and does nothing.
}

void showExaminationInquiry(QWidget* parent, const QString& caption)
{
    frmXray w(parent);
    w.setWindowTitle(caption);
    // The load is caught here so that a failed query is told and the window still opens, with the
    // empty grid Form_Load prepared before the call.
    try {
        w.Form_Load();
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Loading the Examinations  "), e);
    }
    w.exec();
}

} // namespace results
