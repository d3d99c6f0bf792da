/*
 * A modal window in which a nurse picks one of a patient's medicines, sees its transactions and
 * given doses, and records a further dose or updates its order date and the quantity the patient
 * brought. The constructor builds the widgets and ends in Form_Load, which resets the window and
 * reads the medicine list. A click on that list fills Chosen and the Current keys, then loads the
 * transactions, their details and the doses, so Save and Update depend on a click having come
 * first. Both have the user validated before they write, and both go back through Form_Load
 * afterwards, which drops the choice. Loading steps run inside guarded, which turns a database
 * error into a message.
 */
#include "medicines/frmAdministeredMeds.h"

#include "chart/frmFinal.h"
#include "core/format.h"
#include "core/frmUser.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/reports.h"
#include "core/shared.h"
#include "core/validation.h"
#include "medicines/layout.h"
#include "platform/boxrule.h"
#include "platform/entrygrid.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/readroads.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace medicines {

namespace {

using core::fmt::trimBlanks;
using core::fmt::Val;

// Shared by both pickers, so the order date and the dose time read alike.
const QString kPickerFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
// The lower bound of the dose picker, and of the order picker when the chart's admission date
// can't be read.
const QDateTime kEarliest(QDate(1900, 1, 1), QTime(0, 0));
const QDateTime kLatest(QDate(9999, 12, 31), QTime(23, 59, 59));
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// One grid column as layOut takes it. Columns are addressed by position throughout, and those
// declared with no width or header often hold keys read back later, such as the request number in
// column 6 of the medicine list, so adding or moving one means changing those indexes too.
struct Column {
    const char* header;
    int width;
};

// Clears a grid to its header and one empty row.
void layOut(ui::FlexGrid& g, std::initializer_list<Column> columns)
{
    g.clearContents();
    g.setCols(static_cast<int>(columns.size()));
    // One header row and one blank row. That blank row is what filled() recognises as "no data",
    // so a grid just laid out counts as empty until showResult puts rows in.
    g.setRows(2);
    g.setFixedCols(1);
    int c = 0;
    for (const Column& col : columns) {
        g.setTextMatrix(0, c, QLatin1String(col.header));
        g.setColWidth(c, col.width);
        ++c;
    }
    // A header its column would cut widens the column.
    g.widenToTexts();
}

// Shows a result from grid column 1 on when it has rows.
void showResult(ui::FlexGrid& g, db::Recordset rs)
{
    // Column 0 is the fixed one, so the first field of the result lands in column 1. An empty
    // result leaves the blank row of layOut standing.
    if (!rs.isEmpty())
        g.setRecordRows(1, std::move(rs));
    // A dosage, name or date its column would cut widens the column.
    g.widenToTexts();
}

// Tests the first data row only: a result whose first field is empty in its first row counts as no
// data. The row count is checked first because chooseTransaction can leave a grid with its header
// alone.
bool filled(const ui::FlexGrid& g) { return g.Rows() > 1 && !g.TextMatrix(1, 1).isEmpty(); }

// Red when ticked, blue when not. The colour is not bound to the state, so it has to be called
// again after each toggle, which both click handlers do.
void caption(QCheckBox* box)
{
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, box->isChecked() ? kRed : kBlue);
    box->setPalette(p);
}

// The medication sheet button's picture: a printer with its sheet.
QIcon printerPicture()
{
    // Drawn at 32 by 32, the icon size the button is given, so the picture is not scaled.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 2, 14, 12)); // the sheet going in
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2); // the body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 20, 16, 10)); // the sheet coming out
    p.setPen(QPen(QColor(40, 90, 200), 1));
    // Three lines of print, at heights 23, 25 and 27, inside the sheet that spans 20 to 30.
    for (int y = 23; y <= 27; y += 2)
        p.drawLine(QPointF(10, y), QPointF(22, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 180, 60));
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
    return QIcon(pm);
}

QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // A QLabel does not fill its own background by default; without this the white set below would
    // not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    l->setFrameShape(QFrame::Box);
    return l;
}

} // namespace

// The chart is kept by reference and read again on later calls for the patient's ID and admission
// date, so it must outlive this window.
frmAdministeredMeds::frmAdministeredMeds(chart::frmFinal& chart, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_chart(chart)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmAdministeredMeds"));
    setWindowTitle(QStringLiteral("Entry for Medicine(s) Administered"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9.75));
    setFixedSize(ui::px(14400), ui::px(8940));

    // Left: the medicines, then the chosen one's transactions.
    auto* fraList = new QGroupBox(QStringLiteral("List Of Medicines"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    place(fraList, 60, 60, 7140, 3360);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    place(mshflexList, 60, 300, 7020, 3000);
    // Each click handler that reads the database goes through guarded, because an exception must
    // not escape from a slot into Qt's event loop.
    connect(mshflexList, &ui::FlexGrid::clicked_, this, [this] { guarded([this] { mshflexList_Click(); }); });

    tabAdministered = new QTabWidget(this);
    tabAdministered->setObjectName(QStringLiteral("tabAdministered"));
    place(tabAdministered, 60, 3480, 7140, 5340);
    auto* page0 = new QWidget;
    tabAdministered->addTab(page0, QStringLiteral("Details of Medicine"));
    tabAdministered->addTab(new QWidget, QStringLiteral("Details"));
    auto* fraPostedMeds = new QGroupBox(QStringLiteral("List of Transactions"), page0);
    fraPostedMeds->setObjectName(QStringLiteral("fraPostedMeds"));
    place(fraPostedMeds, 60, 60, 6900, 2340);
    mshflexMeds = new ui::FlexGrid(fraPostedMeds);
    mshflexMeds->setObjectName(QStringLiteral("mshflexMeds"));
    place(mshflexMeds, 60, 300, 6780, 1980);
    connect(mshflexMeds, &ui::FlexGrid::clicked_, this, [this] { guarded([this] { mshflexMeds_Click(); }); });
    auto* fraTrans = new QGroupBox(QStringLiteral("Details of Transaction"), page0);
    fraTrans->setObjectName(QStringLiteral("fraTrans"));
    place(fraTrans, 60, 2460, 6900, 2340);
    mshFlexTrans = new ui::FlexGrid(fraTrans);
    mshFlexTrans->setObjectName(QStringLiteral("mshFlexTrans"));
    place(mshFlexTrans, 60, 300, 6780, 1980);
    // tabBarClicked also fires when the first tab is already the current one, so a click on it
    // works as a refresh: the whole window is reloaded and the chosen medicine dropped.
    connect(tabAdministered, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == 0)
            guarded([this] {
                tabAdministered->setTabEnabled(1, false);
                Form_Load();
            });
    });

    // Right, top: the chosen medicine.
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 7260, 60, 7080, 3360);
    const char* captions[] = {"Drug Name:", "Qty. Posted", "Qty. Administered:"};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QLatin1String(captions[i]), Frame1);
        place(l, 120, 240 + i * 420, 1800, 300);
        // The labels are numbered 5 to 7 for name, quantity posted and quantity administered;
        // showChosen writes to them by these same indexes.
        lblMed[static_cast<size_t>(5 + i)] = valueLabel(Frame1, QStringLiteral("lblMed_%1").arg(5 + i));
        place(lblMed[static_cast<size_t>(5 + i)], 1980, 220 + i * 420, i == 0 ? 4980 : 1500, 330);
    }
    // The chosen medicine's request number, hidden (designed as "Date Posted").
    lblMed[4] = valueLabel(Frame1, QStringLiteral("lblMed_4"));
    lblMed[4]->hide();
    auto* fraFromPx = new QGroupBox(Frame1);
    fraFromPx->setObjectName(QStringLiteral("fraFromPx"));
    place(fraFromPx, 120, 1500, 2400, 1080);
    chkFromPx = new QCheckBox(QStringLiteral("Qty. From Patient"), fraFromPx);
    chkFromPx->setObjectName(QStringLiteral("chkFromPx"));
    place(chkFromPx, 120, 180, 2160, 330);
    txtRecievedFromPx = new QLineEdit(QStringLiteral("0"), fraFromPx);
    txtRecievedFromPx->setObjectName(QStringLiteral("txtRecievedFromPx"));
    txtRecievedFromPx->setAlignment(Qt::AlignRight);
    txtRecievedFromPx->setEnabled(false);
    place(txtRecievedFromPx, 120, 580, 2160, 360);
    auto* fraOrder = new QGroupBox(Frame1);
    fraOrder->setObjectName(QStringLiteral("fraOrder"));
    place(fraOrder, 2580, 1500, 3300, 1080);
    chkOrder = new QCheckBox(QStringLiteral("Ordered Date"), fraOrder);
    chkOrder->setObjectName(QStringLiteral("chkOrder"));
    place(chkOrder, 120, 180, 3060, 330);
    dtpOrder = new QDateTimeEdit(fraOrder);
    dtpOrder->setObjectName(QStringLiteral("dtpOrder"));
    dtpOrder->setDisplayFormat(kPickerFormat);
    dtpOrder->setCalendarPopup(true);
    place(dtpOrder, 120, 580, 3060, 360);
    caption(chkFromPx);
    caption(chkOrder);
    // toggled fires for setChecked in code as well as for the mouse, but only when the state
    // changes. Form_Load and mshflexList_Click rely on this to have the boxes' colours, fields and
    // the Update button follow.
    connect(chkFromPx, &QCheckBox::toggled, this, [this] { chkFromPx_Click(); });
    connect(chkOrder, &QCheckBox::toggled, this, [this] { guarded([this] { chkOrder_Click(); }); });
    cmdPrintMedsSheet = new QPushButton(Frame1);
    cmdPrintMedsSheet->setObjectName(QStringLiteral("cmdPrintMedsSheet"));
    cmdPrintMedsSheet->setToolTip(QStringLiteral("Print/View Medication Sheet"));
    cmdPrintMedsSheet->setIcon(printerPicture());
    cmdPrintMedsSheet->setIconSize(QSize(32, 32));
    place(cmdPrintMedsSheet, 5940, 1560, 1020, 600);
    connect(cmdPrintMedsSheet, &QPushButton::clicked, this, [this] {
        msg::readShown(QStringLiteral("Error While Printing the Medication Sheet  "), [this] { PrintMedicationSheet(); });
    });
    cmdUpdate = new QPushButton(QStringLiteral("Update"), Frame1);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate->setEnabled(false);
    place(cmdUpdate, 5940, 2640, 1020, 435);
    // Update and Save need no guarded: they catch their own database errors, so that a failed
    // write is told in words of its own and not as a loading error.
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { Update(); });

    // Right, below: the doses given and the one being recorded.
    auto* fraDetails = new QGroupBox(QStringLiteral("Administered Medicine Details"), this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    place(fraDetails, 7260, 3480, 7080, 5340);
    mshflexDetails = new ui::FlexGrid(fraDetails);
    mshflexDetails->setObjectName(QStringLiteral("mshflexDetails"));
    // The lists in the grids' smaller type, so that their designed widths
    // hold a date, a full drug name and their headers.
    for (ui::FlexGrid* g : {mshflexList, mshflexMeds, mshFlexTrans, mshflexDetails})
        g->setFont(QFont(QStringLiteral("Arial"), 8.25));
    place(mshflexDetails, 60, 300, 6960, 2940);
    auto* fraEntry = new QGroupBox(fraDetails);
    fraEntry->setObjectName(QStringLiteral("fraEntry"));
    place(fraEntry, 60, 3300, 6960, 1980);
    const char* entryCaptions[] = {"Date/Time Administered:", "Quantity:", "Administered By:"};
    for (int i = 0; i < 3; ++i)
        place(new QLabel(QLatin1String(entryCaptions[i]), fraEntry), 120, 240 + i * 480, 2160, 330);
    dtpADM = new QDateTimeEdit(fraEntry);
    dtpADM->setObjectName(QStringLiteral("dtpADM"));
    dtpADM->setDisplayFormat(kPickerFormat);
    dtpADM->setCalendarPopup(true);
    place(dtpADM, 2340, 220, 3060, 360);
    txtQuantity = new QLineEdit(fraEntry);
    txtQuantity->setObjectName(QStringLiteral("txtQuantity"));
    txtQuantity->installEventFilter(this);
    // Digits, ".", "/" and backspace.  The dose is a number box: a paste is
    // left whole there, for the dose's check to refuse rather than take a
    // filtered number for the one meant.
    ui::keepRule(txtQuantity, {.key = &ui::numericKey, .pasteWhole = true});
    place(txtQuantity, 2340, 700, 1200, 360);
    lblInfo[2] = valueLabel(fraEntry, QStringLiteral("lblInfo_2"));
    place(lblInfo[2], 2340, 1180, 3600, 330);
    cmdUserSearch = new QPushButton(QStringLiteral("..."), fraEntry);
    cmdUserSearch->setObjectName(QStringLiteral("cmdUserSearch"));
    cmdUserSearch->setEnabled(false);
    place(cmdUserSearch, 6000, 1180, 420, 330);
    connect(cmdUserSearch, &QPushButton::clicked, this, [this] {
        // Emptied first, since an empty code afterwards is the only sign here that nobody was
        // picked; a code left from an earlier pick would otherwise pass for a new one.
        core::PickedUserCode.clear();
        core::frmUser users(this);
        users.exec();
        lblInfo[2]->setText(core::PickedUserCode.isEmpty() ? QString() : QStringLiteral(" ") + core::PickedUserName);
    });
    const char* buttons[] = {"Save", "Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QLatin1String(buttons[i]), fraEntry);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Push buttons in a dialog are auto-default in Qt, so Enter typed in a field could
        // otherwise press Save or Exit.
        cmdOption[i]->setAutoDefault(false);
        place(cmdOption[i], 3660 + i * 1200, 620, 1140, 435);
    }
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { Save(); });
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);

    // Comes after all widgets exist, since it touches nearly all of them, and before
    // openingOrderDate, which may fall back on the server time that Form_Load fetches. If the load
    // fails, the error is shown and the window still opens.
    guarded([this] { Form_Load(); });
    dtpOrder->setDateTime(openingOrderDate());
}

QDateTime frmAdministeredMeds::openingOrderDate() const
{
    // Before any order date is chosen the picker stands at the earliest one
    // a doctor's order can have, the admission (the server's time when the
    // header holds none), never at a date of no meaning.
    const QDateTime admitted = db::parseDateText(m_chart.txtDateAdmitted->text());
    return admitted.isValid() ? admitted : db::parseDateText(core::fmt::date12(core::ServerDate));
}

// Runs one loading step and shows a db::Error instead of passing it on; other exceptions go
// through. What the step had changed before it failed stays changed.
template <typename F> void frmAdministeredMeds::guarded(F&& step)
{
    try {
        step();
    } catch (const db::Error& e) {
        // The lists stay as far as they were read, painted again.
        for (ui::FlexGrid* g : {mshflexList, mshflexMeds, mshFlexTrans, mshflexDetails})
            g->setUpdatesEnabled(true);
        msg::showError(QStringLiteral("Error While Loading Administered Medicines  "), e);
    }
}

QString frmAdministeredMeds::IDNum() const { return trimBlanks(m_chart.txtId->text()); }

bool frmAdministeredMeds::eventFilter(QObject* watched, QEvent* e)
{
    return QDialog::eventFilter(watched, e);
}

// ---- Loading ------------------------------------------------------------------------------------

void frmAdministeredMeds::Form_Load()
{
    chkFromPx->setChecked(false);
    chkOrder->setChecked(false);
    txtRecievedFromPx->setText(QStringLiteral("0"));
    tabAdministered->setCurrentIndex(0);
    tabAdministered->setTabEnabled(1, false);
    // With nothing chosen, request() gives 0, which Update refuses, and left() gives 0, so Save
    // refuses any dose above it.
    Chosen = {};
    showChosen();
    core::PickedUserCode.clear();
    core::PickedUserName.clear();
    txtQuantity->clear();
    lblInfo[2]->clear();
    // Must precede each reading of core::ServerDate below, or the limit of the dose picker would
    // be an old time.
    core::Get_ServerDate();
    SetTransactionGridHeaders();
    LoadPatientMedicines();
    const QDateTime now = db::parseDateText(core::fmt::date12(core::ServerDate));
    // The upper bound is the server's present time, so no dose can be dated later than the load.
    // The range is set before the value: on a reload the old maximum lies in the past and would
    // clamp the new time back to it.
    dtpADM->setDateTimeRange(kEarliest, now);
    dtpADM->setDateTime(now);
}

void frmAdministeredMeds::SetTransactionGridHeaders()
{
    tabAdministered->setTabEnabled(1, false);
    tabAdministered->setTabVisible(1, false);
    tabAdministered->setTabText(0, QString());
    // chooseTransaction reads the drug code from column 3 and the request number from column 6,
    // though neither is given a width.
    layOut(*mshflexMeds, {{"", 0}, {"Trans. Date", 1000}, {"Drug Name", 4000}, {"Drug Code", 0}, {"Qty", 600},
                          {"Administered", 0}, {"Requestnum", 0}});
    layOut(*mshFlexTrans, {{"", 0}, {"Trans. Date", 2100}, {"", 0}, {"Issued By", 2500}, {"", 0}, {"", 0}, {"Transaction", 1200},
                           {"Quantity", 900}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}});
}

void frmAdministeredMeds::LoadPatientMedicines()
{
    layOut(*mshflexList, {{"", 0}, {"Code", 0}, {"Description", 4000}, {"Dosage", 800}, {"Qty", 600}, {"Administered", 1100},
                          {"Requestnum", 0}, {"", 0}, {"", 0}});
    db::Connection& c = core::db();
    const QString id = IDNum();
    // Its result is not used; it runs first so that the list is read after its work is done. An
    // error here stops the load before the list is queried.
    c.call(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {id});
    showResult(*mshflexList, c.call(QStringLiteral("Station..sp_Nurse_GetPatientMedicines"), {id}));
    const bool any = filled(*mshflexList);
    // For a patient without medicines the grids, both boxes, the sheet's button and Save are all
    // switched off, leaving little but Exit to use.
    for (QWidget* w : std::initializer_list<QWidget*>{mshflexList, cmdOption[0], mshflexDetails, mshflexMeds, mshFlexTrans,
                                                       chkFromPx, chkOrder, cmdPrintMedsSheet})
        w->setEnabled(any);
}

void frmAdministeredMeds::LoadAdministeredPerItem()
{
    layOut(*mshflexMeds, {{"", 0}, {"Trans. Date", 1000}, {"Drug Name", 4000}, {"Drug Code", 0}, {"Qty", 600},
                          {"Administered", 0}, {"Requestnum", 0}});
    // Asks by patient and drug code only, so transactions of the same drug under other request
    // numbers can be listed too, unlike the doses, which are asked for by request number as well.
    showResult(*mshflexMeds, core::db().call(QStringLiteral("Station..sp_Nurse_Get_Patient_Administered_Medicines_PerItem"),
                                       {IDNum(), trimBlanks(PerItemDrugCode)}));
    const bool any = filled(*mshflexMeds);
    mshflexMeds->setEnabled(any);
    // A medicine without transactions can't have a dose saved; Save comes back on with the next
    // medicine that has some, or with a reload.
    cmdOption[0]->setEnabled(any);
    if (any)
        chooseTransaction(1);
}

void frmAdministeredMeds::LoadAdministrationDetails()
{
    layOut(*mshflexDetails, {{"", 0}, {"Date/Time Entered", 2000}, {"Date/Time Administered", 2000}, {"Administered By", 2000},
                             {"Qty", 800}, {"", 2000}});
    // The three keys are set by mshflexList_Click, which must do so before calling this.
    showResult(*mshflexDetails, core::db().call(QStringLiteral("Station..sp_Nurse_Get_AdministeredMeds_Details"),
                                          {CurrentIDNum, CurrentDrugCode, CurrentRequestNum}));
}

// ---- Choosing ----------------------------------------------------------------------------------

void frmAdministeredMeds::markRow(ui::FlexGrid& g, int row)
{
    // All data rows go back to the normal text colour first, so that just one row is red at a
    // time. The header row is left alone.
    g.setRowsForeColor(1, g.Rows() - 1, QApplication::palette().color(QPalette::WindowText));
    if (row >= 1 && row < g.Rows())
        g.setRowForeColor(row, kRed);
}

void frmAdministeredMeds::mshflexList_Click()
{
    ui::FlexGrid& g = *mshflexList;
    const int row = g.Row();
    // Ignores the header and the blank row an empty list shows, which has no code in column 1.
    if (!g.isEnabled() || row < 1 || row >= g.Rows() || g.TextMatrix(row, 1).isEmpty())
        return;
    SetTransactionGridHeaders();
    PerItemDrugCode.clear();
    Chosen = {};
    showChosen();
    CurrentRequestNum.clear();
    CurrentDrugCode.clear();
    CurrentIDNum.clear();
    txtRecievedFromPx->setText(QStringLiteral("0"));
    // Painting stays off until the end, so the list doesn't flicker through the steps between.
    g.setUpdatesEnabled(false);
    auto col = [&](int c) { return trimBlanks(g.TextMatrix(row, c)); };
    CurrentRequestNum = col(6);
    CurrentDrugCode = col(1);
    CurrentIDNum = IDNum();
    // Posted is column 4 less column 7, the quantity from the patient. With 10 in column 4, 2 in
    // column 7 and 3 administered in column 5, posted is 8 and left() is 5, the largest dose Save
    // will take.
    Chosen = {true, col(6), col(2), core::fmt::Str(Val(col(4)) - Val(col(7))), col(5)};
    showChosen();
    txtRecievedFromPx->setText(col(7));
    tabAdministered->setTabText(0, QStringLiteral("Detailed Transaction of ( ") + col(2) + QStringLiteral(" )"));
    PerItemDrugCode = col(1);
    // Has to come before the order box is ticked below: chkOrder_Click takes its upper limit from
    // the first row of the transactions loaded here.
    LoadAdministeredPerItem();
    LoadAdministrationDetails();
    if (!g.TextMatrix(row, 8).isEmpty()) {
        // Ticking the box runs chkOrder_Click, which moves the picker to the admission date. The
        // stored order date is therefore shown after it; in the other order it would be lost.
        chkOrder->setChecked(true);
        showOrderDate(db::parseDateText(g.TextMatrix(row, 8)));
        dtpOrder->setEnabled(true);
    } else {
        dtpOrder->setEnabled(false);
        chkOrder->setChecked(false);
    }
    markRow(g, row);
    g.setCurrentCell(row, 1);
    // Takes the focus back from the transactions grid, where chooseTransaction left it.
    g.setFocus();
    g.setUpdatesEnabled(true);
}

void frmAdministeredMeds::mshflexMeds_Click()
{
    const int row = mshflexMeds->Row();
    if (mshflexMeds->isEnabled() && row >= 1 && row < mshflexMeds->Rows())
        chooseTransaction(row);
}

void frmAdministeredMeds::chooseTransaction(int row)
{
    ui::FlexGrid& g = *mshflexMeds;
    const QString drugCode = trimBlanks(g.TextMatrix(row, 3));
    const QString requestNum = trimBlanks(g.TextMatrix(row, 6));
    layOut(*mshFlexTrans, {{"", 0}, {"Trans. Date", 1800}, {"", 0}, {"Issued By", 2300}, {"", 0}, {"", 0}, {"Transaction", 1000},
                           {"Qty", 700}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}});
    db::Recordset rs = core::db().call(QStringLiteral("Inventory.dbo.Drug_ListPostedDrugs"),
                                       {IDNum(), QStringLiteral("3"), drugCode, requestNum});
    // With no rows the grid is cut down to its header, where showResult would have left a blank
    // row.
    if (rs.isEmpty())
        mshFlexTrans->setRows(1);
    else
        mshFlexTrans->setRecordRows(1, std::move(rs));
    mshFlexTrans->widenToTexts();
    markRow(g, row);
    g.setCurrentCell(row, 0);
    g.setFocus();
}

// ---- The two boxes --------------------------------------------------------------------------------

void frmAdministeredMeds::chkFromPx_Click()
{
    // Unticking only locks the field; its text stays, and Update still sends it.
    txtRecievedFromPx->setEnabled(chkFromPx->isChecked());
    caption(chkFromPx);
    cmdUpdate->setEnabled(chkOrder->isChecked() || chkFromPx->isChecked());
}

void frmAdministeredMeds::chkOrder_Click()
{
    const QDateTime admitted = db::parseDateText(m_chart.txtDateAdmitted->text());
    // From the admission to the end of the first transaction's day; without
    // a transaction, up to now.
    QDateTime latest;
    // An example: admitted on the 4th at 10:00, first transaction on the 5th, so an order date may
    // run from the 4th at 10:00 to the 5th at 23:59:59.
    if (filled(*mshflexMeds))
        latest = db::parseDateText(trimBlanks(mshflexMeds->TextMatrix(1, 1)) + QStringLiteral(" 23:59:59"));
    // A limit that can't be read or lies before the admission would give an unusable range, so the
    // server's time takes its place.
    if (!latest.isValid() || (admitted.isValid() && latest < admitted))
        latest = db::parseDateText(core::fmt::date12(core::ServerDate));
    dtpOrder->setDateTimeRange(admitted.isValid() ? admitted : kEarliest, latest.isValid() ? latest : kLatest);
    // Both ticking and unticking put the picker back to the admission, dropping a date entered
    // before.
    if (admitted.isValid())
        dtpOrder->setDateTime(admitted);
    dtpOrder->setEnabled(chkOrder->isChecked());
    caption(chkOrder);
    cmdUpdate->setEnabled(chkOrder->isChecked() || chkFromPx->isChecked());
}

void frmAdministeredMeds::showOrderDate(const QDateTime& when)
{
    // An unreadable stored date leaves the picker where chkOrder_Click or an earlier choice put
    // it.
    if (!when.isValid())
        return;
    // A stored order date is shown as it is: the bounds widen to hold it,
    // since a picker clamping it would show another day, and an Update
    // would store that day over the doctor's.
    if (when < dtpOrder->minimumDateTime())
        dtpOrder->setMinimumDateTime(when);
    if (when > dtpOrder->maximumDateTime())
        dtpOrder->setMaximumDateTime(when);
    dtpOrder->setDateTime(when);
}

qint64 frmAdministeredMeds::ChosenMedicine::request() const { return static_cast<qint64>(Val(requestNum)); }
// What may still be given. It is worked out from Chosen and not from the labels, which carry an
// added blank.
double frmAdministeredMeds::ChosenMedicine::left() const { return Val(trimBlanks(posted)) - Val(administered); }

// The labels don't follow Chosen by themselves, so this has to be called after each change to it.
void frmAdministeredMeds::showChosen()
{
    const bool shown = Chosen.chosen;
    lblMed[4]->setText(shown ? QStringLiteral(" ") + Chosen.requestNum : QString());
    lblMed[5]->setText(shown ? QStringLiteral(" ") + Chosen.drugName : QString());
    lblMed[6]->setText(shown ? Chosen.posted : QString());
    lblMed[7]->setText(shown ? QStringLiteral(" ") + Chosen.administered : QString());
}

// ---- Save, update, the sheet ---------------------------------------------------------------------

void frmAdministeredMeds::Save()
{
    const double available = Chosen.left();
    // The dose box follows the entry grids' number rule: "1/2" is the dose 1,
    // and the box shows the dose saved; a text that is no dose is refused.
    const ui::NumberEntry dose = ui::readNumberEntry(txtQuantity->text(), {});
    if (dose.number && dose.fits && dose.text != txtQuantity->text())
        txtQuantity->setText(dose.text);
    const double q = dose.value;
    // With 5 left, a dose of 5 is accepted and 6 refused. Zero is refused separately, since it
    // would pass the limit. The text is selected so that the nurse can type over it.
    if (!dose.number || !dose.fits || available < q || q == 0) {
        msg::info(QStringLiteral("Invalid Quantity!"));
        txtQuantity->setFocus();
        txtQuantity->selectAll();
        return;
    }
    // A refused or cancelled validation ends here with nothing written and the dose still in its
    // box. The name and ID used below are those the validation leaves in core.
    if (!core::ValidateUserFor(QStringLiteral("Administer medicine Data will not be saved! \r\nAre you sure you want to save this transaction?")))
        return;
    lblInfo[2]->setText(core::ValidatedUserName);
    try {
        recordDose(CurrentIDNum, CurrentDrugCode, q, CurrentRequestNum, dtpADM->dateTime(), core::ValidatedUserID);
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Saving Administered Medicine  "), e);
        return;
    }
    msg::box(QStringLiteral("Data successfully saved!"), msg::Buttons::OK, msg::Icon::Information);
    reloadAfterSave(QStringLiteral("The administered medicine was saved."));
}

// Reloads after a write that has already succeeded. The text goes to msg::afterSave along with the
// reload, so that a failure to read the lists is not taken for a failure to save.
void frmAdministeredMeds::reloadAfterSave(const QString& saved)
{
    msg::afterSave(saved, [this] {
        try {
            Form_Load();
        } catch (...) {
            for (ui::FlexGrid* g : {mshflexList, mshflexMeds, mshFlexTrans, mshflexDetails})
                g->setUpdatesEnabled(true);
            throw;
        }
    });
}

void frmAdministeredMeds::Update()
{
    const qint64 request = Chosen.request();
    if (request <= 0) {
        // Nothing chosen: an update of request 0 changes nothing, and would
        // be reported as done.
        msg::info(QStringLiteral("Please choose a medicine from the List Of Medicines first."));
        return;
    }
    // Asked only when an order date will be sent. Any answer but Yes goes back to the picker with
    // nothing written.
    if (chkOrder->isChecked()
        && msg::box(QStringLiteral("Are you sure you entered the correct Order Date of the Doctor?"), msg::Buttons::YesNo,
                    msg::Icon::Critical, QStringLiteral("Message")) != msg::Answer::Yes) {
        dtpOrder->setFocus();
        return;
    }
    if (!core::ValidateUserFor(QStringLiteral("Transaction Data will not be saved! \r\nAre you sure you want to save this transaction?")))
        return;
    // Read whether or not its box is ticked: an update of the order date alone sends the quantity
    // loaded from the chosen row, not 0, unless the field was edited.
    const double fromPatient = Val(txtRecievedFromPx->text());
    try {
        core::db().call(QStringLiteral("STATION..sp_Nurse_Update_PatientMedicines"),
                        {request, fromPatient > 0 ? fromPatient : 0.0,
                         chkOrder->isChecked() ? QVariant(core::fmt::date12(dtpOrder->dateTime())) : QVariant(),
                         core::ValidatedUserID});
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        // Told, and the window stays usable: a failed statement neither
        // ends the program nor reads as "Successfully Updated!".
        msg::showError(QStringLiteral("Error While Updating Patient Medicines  "), e);
        return;
    }
    // Copied because the reload below clears Chosen, and with it the name.
    const QString medicine = Chosen.drugName;
    msg::plain(QStringLiteral("Medicine : ") + medicine + QStringLiteral(" Successfully Updated!"));
    // Done before the reload, so that the same update can't be sent again should the reload fail
    // before it unticks the boxes.
    cmdUpdate->setEnabled(false);
    reloadAfterSave(QStringLiteral("Medicine : ") + medicine + QStringLiteral(" was updated."));
}

void frmAdministeredMeds::PrintMedicationSheet()
{
    core::OpenReport(core::reportPath(QStringLiteral("Medication_Sheet.rpt")),
                     {IDNum(), core::HospitalSettings.Company, core::HospitalSettings.Address1});
    core::ShowReport(false, QStringLiteral("Medication Sheet"), false, true);
}

// Writes one dose and checks nothing itself: the limit, the zero test and the validation of the
// nurse are in Save, and another caller has to do them first. Database errors pass to the caller.
void recordDose(const QString& idNum, const QString& drugCode, double quantity, const QString& requestNum,
                const QDateTime& given, const QString& user)
{
    core::db().call(QStringLiteral("Station..sp_Nurse_Save_Patient_AdministeredMedicines"),
                    {idNum, drugCode, quantity, requestNum, core::fmt::date12(given), user, user});
}

// Blocks until the window is closed. The chart serves as both parent and source of the patient's
// data, and the window is destroyed on return, so nothing of the choice is kept for the next
// opening.
void showAdministeredMedicines(chart::frmFinal& chart)
{
    frmAdministeredMeds w(chart, &chart);
    w.exec();
}

} // namespace medicines
