/*
 * Lets the nurse enter one department's exams in a grid and hands them to the chart's order list.
 * openRequestEntry() sets the department, loads and runs the window. A typed code goes through
 * codeEntry(), which finds the exam, refuses repeats, settles laboratory profiles, asks for the
 * details and fills the row; quantityEntry() reprices it. m_grid holds the rows,
 * mshflexProfileList the members of profiles standing on them, m_unitPrice the price of one.
 * Accept copies rows and profiles to the chart; Exit copies nothing, though a profile's members
 * may already have left the chart's orders during entry.
 */
#include "requests/frmRequest.h"
#include "chart/frmFinal.h"
#include "chart/orders/gates.h"
#include "chart/orders/orderlist.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/sendrequests.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/entrygridview.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "requests/requestlookups.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <QShowEvent>

namespace requests {

using chart::OrderCol;
using core::fmt::trimBlanks;
using ui::EnterResult;
using ui::EntryGrid;

namespace {

// The grid and its side margins fit the fixed window: 11295 + 2 x 30 + 2 x 60 = 11475, within
// 11520.
constexpr int kWindowWidth = 11520, kWindowHeight = 4530;
constexpr int kGridWidth = 11295, kGridHeight = 3600;
constexpr int kW = 869; // the grid's width divided by 13

// The entry columns.
struct Col {
    // The widths and maxLength lists in the constructor go by these positions, so a column
    // inserted here shifts them too. The columns from SPECIMEN on have no heading in the format
    // string.
    static constexpr int CODE = 1, DESCRIPTION = 2, QTY = 3, AMOUNT = 4, SECTION = 5, STAT = 6, REMARKS = 7, SPECIMEN = 8,
                         TRANSPLANT = 9, DIALYSIS = 10, AMPICKUP = 11, PORTABLE = 12, REASON = 13, READER = 14;
    // Counts column 0 as well, which has no constant.
    static constexpr int Count = 15;
};

// The departments whose exams have a maximum quantity to look up.
bool isExamDepartment(const QString& dept)
{
    return dept == QLatin1String("LB") || dept == QLatin1String("XR") || dept == QLatin1String("US");
}

// Whatever is neither "LB" nor "XR" is looked up as ultrasound, so callers test isExamDepartment()
// first.
double maxQuantity(const QString& dept, const QString& code)
{
    if (dept == QLatin1String("LB"))
        return Get_LabMaxQty(code);
    if (dept == QLatin1String("XR"))
        return Get_XrayMaxQty(code);
    return Get_UltraMaxQty(code);
}

} // namespace

frmRequest::frmRequest(chart::frmFinal& chart, QWidget* parent) : QDialog(parent), m_chart(&chart)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmRequest"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);

    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QStringLiteral("txtDept"));
    txtDept->setReadOnly(true);
    // Never shown: it holds the department code that codeEntry(), Check_Code_Exist() and accept_()
    // read.
    txtDept->hide();

    // The grid, the hint and the buttons under it, in a window of fixed
    // size in the middle of the screen; the reason and reader columns lie
    // past the grid's right edge and are reached by scrolling.
    setFixedSize(ui::px(kWindowWidth), ui::px(kWindowHeight));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ui::px(60), ui::px(30), ui::px(60), ui::px(30));
    layout->setSpacing(ui::px(30));

    fraReq = new QFrame(this);
    fraReq->setObjectName(QStringLiteral("fraReq"));
    auto* req = new QVBoxLayout(fraReq);
    req->setContentsMargins(ui::px(30), 0, ui::px(30), 0);
    mshflexEntry = new ui::FlexGrid(fraReq);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setFixedSize(ui::px(kGridWidth), ui::px(kGridHeight));
    req->addWidget(mshflexEntry);
    // Left out of the layout, because the view places this one editor on the grid itself.
    txtEntry = new QLineEdit(fraReq);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    layout->addWidget(fraReq);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(ui::px(60));
    layout->addLayout(bottom);
    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFrameShape(QFrame::Box);
    lblMessage->setWordWrap(true);
    QFont hintFont(QStringLiteral("Arial"));
    hintFont.setPointSizeF(9.75);
    lblMessage->setFont(hintFont);
    // The width the hints are laid out at; the view keeps the height of the
    // longest of them.
    lblMessage->setMinimumWidth(ui::px(7440));
    auto* message = new QVBoxLayout(fraMessage);
    message->setContentsMargins(ui::px(30), 0, ui::px(30), ui::px(30));
    message->addWidget(lblMessage);
    bottom->addWidget(fraMessage);
    bottom->addStretch();

    cmdOption_2 = new QPushButton(QStringLiteral("&Delete"), this);
    cmdOption_0 = new QPushButton(QStringLiteral("&Accept"), this);
    cmdOption_1 = new QPushButton(QStringLiteral("&Exit"), this);
    // Listed as they stand from left to right. index gives each the number cmdOption_Click()
    // switches on, so Delete comes first and is still 2.
    QPushButton* buttons[] = {cmdOption_2, cmdOption_0, cmdOption_1};
    const int index[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(index[i]));
        buttons[i]->setAutoDefault(false);
        buttons[i]->setMinimumSize(std::max(ui::px(1035), buttons[i]->sizeHint().width()), ui::px(435));
        bottom->addWidget(buttons[i]);
        // Captured by value, as the arrays and the loop are gone when a click comes.
        const int n = index[i];
        connect(buttons[i], &QPushButton::clicked, this, [this, n] { cmdOption_Click(n); });
    }

    ui::EntryGridDescription d;
    d.cols = Col::Count;
    d.formatString = QStringLiteral(" |<CODE|<DESCRIPTION                                      |<QTY|<AMOUNT|<SECTION|STAT|<REMARKS");
    // One width for each of the 15 columns. The first eight add up to 11198 and so fill the grid's
    // 11295. Columns 8 to 12 have no width: they carry values from codeEntry() to accept_()
    // unseen.
    d.widths = {1, kW, 4001, kW, 1, kW + 200, kW, kW + 2650, 0, 0, 0, 0, 0, -1, -1};
    // By column from 0: four characters for a code, two for a quantity, one for STAT and 100 for
    // the remarks, the limit the details dialog has too.
    d.maxLength = {0, 4, 45, 2, 6, 3, 1, 100};
    d.numeric = {Col::QTY};
    d.numbers = {{Col::QTY, {}}};
    d.rowEnd = [](const EntryGrid&, int) { return Col::REMARKS; };
    d.addRowOnEnterBelow = 8;
    d.addRowOnLeaveBelow = 7;
    // codeEntry() fills all four of these, the amount when a rate is found for the room class.
    d.complete.nonEmpty = {Col::CODE, Col::DESCRIPTION, Col::QTY, Col::AMOUNT};
    d.clearOnF3Last = 12;
    d.clearOnDeleteLast = 14;
    // The last column a refusal empties. PORTABLE and REASON lie beyond it and are written anew
    // when an exam is next taken on the row.
    d.refuseLast = 11;
    d.duplicate = {Col::CODE, -1, true, true};
    d.reenterKeys = {ui::EntryKey::Enter, ui::EntryKey::Home, ui::EntryKey::End, ui::EntryKey::Left,
                     ui::EntryKey::Right, ui::EntryKey::Up,   ui::EntryKey::Down};
    d.hints = {{Col::CODE, QStringLiteral("Type the Examination Code or First Letter(s) of the Examination name then Press the <Enter> Key")},
               {Col::STAT, QStringLiteral("Type [Y]-YES if the Exam. is STAT and [N]-NO if it is Routine")},
               {Col::REMARKS, QStringLiteral("Type additional Remarks.....")}};
    d.hintMode = ui::HintMode::OnPlaceEditable;
    // KeyFilter is a shared pointer that may be null; plain upper-casing then stands in.
    d.upperKey = [](QChar c) { return components::KeyFilter ? components::KeyFilter->AllUppers(c) : c.toUpper(); };
    d.onEnter[Col::CODE] = [this](EntryGrid& g, const QString& text) { return codeEntry(g, text); };
    d.onEnter[Col::QTY] = [this](EntryGrid& g, const QString& text) { return quantityEntry(g, text); };
    // These two columns take the text as typed, without a check.
    for (int c : {Col::STAT, Col::REMARKS})
        d.onEnter[c] = [c](EntryGrid& g, const QString& text) {
            g.setTextMatrix(g.Row(), c, text);
            return EnterResult::Continue;
        };
    // The grid is built from d, so its rules and handlers must be in place before this line.
    // m_grid owns the grid, while the view is a child of the window.
    m_grid = std::make_unique<EntryGrid>(d);
    m_view = new ui::EntryGridView(*m_grid, mshflexEntry, txtEntry, lblMessage, this);

    // The profile list follows the profiles standing on the grid: the members
    // of a profile emptied by F3 or typed over would otherwise be copied into
    // the chart's profile list, and refuse those exams to the nurse later
    // though no profile holds them.
    connect(m_grid.get(), &EntryGrid::cellChanged, this, [this](int, int col) {
        if (col == Col::CODE)
            pruneProfiles();
    });
    connect(m_grid.get(), &EntryGrid::rowsChanged, this, [this] { pruneProfiles(); });
    ui::centreOnScreen(this);
}

// std::unique_ptr needs EntryGrid to be a complete type where the destructor is defined, as it is
// here.
frmRequest::~frmRequest() = default;

// Looked up at each call rather than kept. It gives null without a chart or when the chart has no
// such page, so callers test the result.
chart::OrderList* frmRequest::orders() const
{
    chart::SendRequestsPage* p = m_chart ? chart::SendRequestsPage::of(*m_chart) : nullptr;
    return p ? &p->orders() : nullptr;
}

chart::ProfileList* frmRequest::chartProfiles() const
{
    chart::SendRequestsPage* p = m_chart ? chart::SendRequestsPage::of(*m_chart) : nullptr;
    return p ? &p->profiles() : nullptr;
}

void frmRequest::setLocked(bool quantityEditable)
{
    // Description, amount and section are closed to typing in every case. Slot 3 adds the quantity
    // and slot 4 STAT, and 0 marks an unused slot. A laboratory window gives {2, 4, 5, 0, 0, 0};
    // an x-ray one opened for a STAT request gives {2, 4, 5, 3, 6, 0}.
    ui::ExemptSlots s{Col::DESCRIPTION, Col::AMOUNT, Col::SECTION, 0, 0, 0};
    if (!quantityEditable)
        s[3] = Col::QTY;
    if (core::StatRequest)
        s[4] = Col::STAT;
    m_grid->setExemptSlots(s);
}

// Department must be set before this, as the lock depends on it: laboratory rows start with an
// open quantity, the others with a closed one until codeEntry() finds a maximum above 1.
void frmRequest::Form_Load()
{
    setLocked(Department == QLatin1String("LB"));
    m_grid->reset();
    mshflexProfileList.reset();
    m_unitPrice.clear();
}

void frmRequest::Form_Activate() { setLocked(Department == QLatin1String("LB")); }

// A spontaneous show comes from the window system, as when a minimised window is restored, and
// must not undo the lock of the current exam.
void frmRequest::showEvent(QShowEvent* e)
{
    // Activation sets the locked columns once, when the window comes up: the
    // dialogs it opens later leave the rule of the exam just taken in place.
    if (!e->spontaneous())
        Form_Activate();
    QDialog::showEvent(e);
    m_view->placeEditor();
}

bool frmRequest::Check_Code(const QString& code) const { return m_grid->Check_Code(code); }

// Department and code must both match, so the same code in another department is no repeat.
// Without an order list nothing counts as ordered.
bool frmRequest::Check_Code_Exist(const QString& code) const
{
    const chart::OrderList* o = orders();
    if (!o)
        return false;
    const QString dept = trimBlanks(txtDept->text());
    const QString c = trimBlanks(code);
    for (int r = 1; r < o->Rows(); ++r)
        if (trimBlanks(o->TextMatrix(r, OrderCol::DEPT)) == dept && trimBlanks(o->TextMatrix(r, OrderCol::CODE)) == c)
            return true;
    return false;
}

bool frmRequest::QualifiedRow(int row) const { return m_grid->QualifiedRow(row); }

bool frmRequest::hasProfile(const QString& code) const
{
    if (mshflexProfileList.isEmpty())
        return false;
    // Row 0 is the heading. A profile may fill several rows, one for each member, and the first
    // match settles the question.
    for (int r = 1; r < mshflexProfileList.Rows(); ++r)
        if (trimBlanks(mshflexProfileList.TextMatrix(r, chart::ProfileList::Col::ProfileID)) == trimBlanks(code))
            return true;
    return false;
}

void frmRequest::pruneProfiles()
{
    if (m_pruning || mshflexProfileList.isEmpty())
        return;
    // Keeps a change signal raised during the removal from starting a second pass inside the
    // first.
    m_pruning = true;
    QStringList standing;
    for (int r = 1; r < m_grid->Rows(); ++r)
        standing << trimBlanks(m_grid->TextMatrix(r, Col::CODE));
    // Collected first and removed afterwards, so that no row moves while the list is being walked.
    // With list rows P1, P1, P2 and just P2 left on the grid, gone holds P1 once and both its rows
    // go.
    QStringList gone;
    for (int r = 1; r < mshflexProfileList.Rows(); ++r) {
        const QString p = trimBlanks(mshflexProfileList.TextMatrix(r, chart::ProfileList::Col::ProfileID));
        if (!standing.contains(p) && !gone.contains(p))
            gone << p;
    }
    for (const QString& p : gone)
        chart::Remove_ProfileRows(p, mshflexProfileList);
    m_pruning = false;
}

// Runs when a code is entered. The order is: find the exam, fill the row, check it, settle
// profiles, ask for the details, store them. Stop means the entry ends here, mostly with the row
// refused; Continue means the exam was taken.
EnterResult frmRequest::codeEntry(EntryGrid& g, const QString& text)
{
    const QString search = trimBlanks(text);
    const QString dept = trimBlanks(txtDept->text());
    components::clsCodeSearch& cs = *components::CodeSearch;
    QString code, description, section;
    // Points into a record of the shared CodeSearch, so it is to be used before anything searches
    // again; the details dialog does so for the reader.
    const components::clsRates* rates = nullptr;
    if (dept == QLatin1String("XR")) {
        if (!cs.SearchListing(search, 29))
            return EnterResult::Stop;
        code = cs.XrayExamRecord.ResultCode;
        description = cs.XrayExamRecord.XrayExam;
        rates = &cs.XrayExamRecord;
    } else if (dept == QLatin1String("LB")) {
        if (!cs.SearchListing(search, 18))
            return EnterResult::Stop;
        code = cs.LabExamRecord.ResultCode;
        description = cs.LabExamRecord.LabExam;
        section = cs.LabExamRecord.LabSectionID;
        rates = &cs.LabExamRecord;
    } else if (dept == QLatin1String("US")) {
        if (!cs.SearchListing(search, 27))
            return EnterResult::Stop;
        code = cs.UltrasoundRecord.ResultCode;
        description = cs.UltrasoundRecord.UltraExam;
        rates = &cs.UltrasoundRecord;
    } else {
        // For the remaining departments the department code itself is the section searched.
        cs.OtherSectionID = dept;
        if (!cs.SearchListing(search, 21))
            return EnterResult::Stop;
        code = cs.OtherRevenueRecord.ResultCode;
        description = cs.OtherRevenueRecord.OtherRevenue;
        rates = &cs.OtherRevenueRecord;
    }

    const int row = g.Row();
    // The nurse may have typed the first letters of a name; the checks below read the editor and
    // need the code that was found.
    g.setEditorText(code);
    g.setTextMatrix(row, Col::DESCRIPTION, description);
    // Writing the code sets off pruneProfiles(). A profile typed over loses its members at once,
    // and a new one already stands on the grid when its members are added below; added earlier,
    // they could be pruned again.
    g.setTextMatrix(row, Col::CODE, code);
    // The rate follows the patient's room class. The price of one is also kept by code, for
    // quantityEntry() to multiply.
    if (const std::optional<double> price = rates->rateFor(trimBlanks(m_chart ? chart::chartRoomClass(*m_chart) : QString()))) {
        g.setTextMatrix(row, Col::AMOUNT, core::fmt::numberText(*price));
        m_unitPrice[trimBlanks(code)] = *price;
    }
    if (dept == QLatin1String("LB"))
        g.setTextMatrix(row, Col::SECTION, section);
    // One piece, which matches the amount just written. STAT below is provisional: the answer from
    // the details dialog replaces it.
    g.setTextMatrix(row, Col::QTY, QStringLiteral("1"));
    g.setTextMatrix(row, Col::STAT, core::StatRequest ? QStringLiteral("Y") : QStringLiteral("N"));

    // ---- Checks; a refusal empties the row's columns 1 to 11 ----
    const QString editorCode = g.editorText();
    if (Check_Code(editorCode)) {
        msg::warn(QStringLiteral("Can't Request the Same Examination!"));
        g.setEditorText(QString());
        g.refuseRow();
        return EnterResult::Stop;
    }
    if (Check_Code_Exist(editorCode)) {
        msg::warn(QStringLiteral("Examination is already in the Orders List!"));
        g.setEditorText(QString());
        g.refuseRow();
        return EnterResult::Stop;
    }
    const QString id = m_chart ? m_chart->txtId->text() : QString();
    const QString rowCode = trimBlanks(g.TextMatrix(row, Col::CODE));
    // The second question is asked only when the first says no. This window adds no message of its
    // own to the refusal.
    if (chart::Check_ExamRequested(id, rowCode, dept) || chart::Check_ExamProcessedToday(id, rowCode, dept)) {
        g.refuseRow();
        return EnterResult::Stop;
    }
    if (dept == QLatin1String("LB")) {
        const QString profile = trimBlanks(g.editorText());
        chart::ProfileList members;
        // True means the code is a profile with members. A single exam goes to the else branch,
        // where it is tested against the profiles instead.
        if (chart::Load_ProfileList(profile, members)) {
            // Entered again (Enter pressed a second time on its row), the
            // profile keeps the members it has: added twice, they would be
            // copied twice into the chart's profile list.
            if (!hasProfile(profile))
                mshflexProfileList.addMembersOf(members);
            // Gives the profile functions, which also work on the chart's order list, access to
            // this grid's rows.
            chart::EntryGridLines lines(g);
            if (chart::Check_OrderInProfile(mshflexProfileList, lines, Col::CODE)) {
                // The profile replaces its members entered one by one. Removing them can shift the
                // rows, so the profile's row is then searched for by its code. The entry ends
                // before the details are asked; they are asked when Enter is pressed on that row
                // again.
                chart::Remove_ProfileExamsFromOrder(mshflexProfileList, lines, Col::CODE);
                // The editor stays on the profile's row.
                for (int r = 1; r < g.Rows(); ++r)
                    if (trimBlanks(g.TextMatrix(r, Col::CODE)) == profile && r != g.Row())
                        g.setCurrentCell(r, Col::CODE);
                return EnterResult::Stop;
            }
            // A member already in the chart's order list leaves it now, Exit
            // or Accept.
            if (chart::OrderList* o = orders(); o && chart::Check_OrderInProfile(mshflexProfileList, *o, OrderCol::CODE)) {
                chart::Remove_ProfileExamsFromOrder(mshflexProfileList, *o, OrderCol::CODE);
                return EnterResult::Stop;
            }
        } else {
            // A single exam is refused when a profile on this grid or one already in the chart
            // contains it. The chart's list may be null and is then passed over.
            const chart::ProfileList* ordered = chartProfiles();
            if (chart::Check_ExamInProfile(rowCode, mshflexProfileList)
                || (ordered && chart::Check_ExamInProfile(rowCode, *ordered))) {
                g.refuseRow();
                return EnterResult::Stop;
            }
        }
    }

    // ---- The request details ----
    chart::RemarksOpening details;
    // A laboratory exam hands over code and department before the dialog loads, because the load
    // fetches its specimen. X-ray and ultrasound give the department after the load, in time for
    // the portable box and the rule on the reason. Other departments give none.
    if (dept == QLatin1String("LB")) {
        details.setExamID = true;
        details.ExamID = rowCode;
        details.setDeptID = true;
        details.DeptID = dept;
    } else {
        details.disableSpecimen = true;
        if (dept == QLatin1String("XR") || dept == QLatin1String("US")) {
            details.setDeptID = true;
            details.deptIDAfterLoad = true;
            details.DeptID = dept;
        }
    }
    // The opener is a hook that may be unset; then nothing is asked and the row goes on with the
    // shared details as they are.
    if (chart::orderWindows().requestDetails && !chart::orderWindows().requestDetails(details)) {
        // Left without its details (a failed write told): the row is not
        // taken, nor the profile it brought.
        g.setEditorText(QString());
        g.refuseRow();
        // The members were added before the dialog opened, so they have to go with the refused
        // row.
        pruneProfiles();
        return EnterResult::Stop;
    }
    // Copied into the row now, because the next request overwrites these shared values.
    const core::RequestDetailValues& r = core::RequestDetails;
    QString remarks = r.RequestRemarks;
    // Keeps the remarks on one line. Both characters are replaced, so a return followed by a line
    // feed gives two blanks.
    remarks.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    g.setTextMatrix(row, Col::STAT, r.RequestStat);
    g.setTextMatrix(row, Col::REMARKS, remarks);
    g.setTextMatrix(row, Col::SPECIMEN, r.SpecimenCode);
    g.setTextMatrix(row, Col::TRANSPLANT, core::TransplantID);
    g.setTextMatrix(row, Col::DIALYSIS, core::DialysisID);
    g.setTextMatrix(row, Col::AMPICKUP, r.AMPickUp ? QStringLiteral("1") : QStringLiteral("0"));
    g.setTextMatrix(row, Col::PORTABLE, r.UsePortableMachine ? QStringLiteral("1") : QStringLiteral("0"));
    g.setTextMatrix(row, Col::REASON, r.ProcedureReason);

    // With a maximum of 1 the quantity is closed and stays at the 1 written above. Other
    // departments keep the lock they have.
    if (isExamDepartment(dept))
        setLocked(maxQuantity(dept, trimBlanks(g.TextMatrix(row, Col::CODE))) > 1);
    return EnterResult::Continue;
}

EnterResult frmRequest::quantityEntry(EntryGrid& g, const QString& text)
{
    const QString dept = trimBlanks(Department);
    if (!isExamDepartment(dept))
        return EnterResult::Continue;
    const int row = g.Row();
    const QString code = trimBlanks(g.TextMatrix(row, Col::CODE));
    // Asked anew for the code on this row. With a maximum of 3, the entries 1 to 3 pass, while 0,
    // 4 and a text without a number are refused.
    const double max = maxQuantity(dept, code);
    const double value = core::fmt::Val(text);
    if (value <= 0 || value > max) {
        msg::plain(QStringLiteral("Quantity should be > 0 and <= ") + core::fmt::Str(max) + QStringLiteral("!"));
        g.EnterCell();
        return EnterResult::Stop;
    }
    g.setTextMatrix(row, Col::QTY, text);
    // Multiplies the price of one and not the amount in the cell, which may already be a product.
    // At 250 each, a quantity of 2 gives 500 and a change to 3 gives 750, where the cell would
    // have given 1500.
    const auto price = m_unitPrice.find(code);
    if (price != m_unitPrice.end())
        g.setTextMatrix(row, Col::AMOUNT, core::fmt::numberText(value * price->second));
    return EnterResult::Continue;
}

// Adds the rows to the chart's order list, then the profile members to the chart's profile list,
// where codeEntry() finds them the next time. Without a chart page there is nowhere to copy to,
// and the window just closes.
void frmRequest::accept_()
{
    chart::OrderList* o = orders();
    if (o) {
        const QString dept = trimBlanks(txtDept->text());
        const EntryGrid& g = *m_grid;
        for (int r = 1; r < g.Rows(); ++r) {
            // A row without a code, such as the blank one waiting for the next entry, is no order.
            if (g.TextMatrix(r, Col::CODE).isEmpty())
                continue;
            // Copied name by name, as OrderCol numbers its columns apart from Col. The department
            // is the window's own and the same for all lines.
            chart::OrderLine line;
            line[OrderCol::DEPT] = dept;
            line[OrderCol::CODE] = g.TextMatrix(r, Col::CODE);
            line[OrderCol::DESCRIPTION] = g.TextMatrix(r, Col::DESCRIPTION);
            line[OrderCol::QTY] = g.TextMatrix(r, Col::QTY);
            line[OrderCol::AMOUNT] = g.TextMatrix(r, Col::AMOUNT);
            line[OrderCol::SECTION] = g.TextMatrix(r, Col::SECTION);
            line[OrderCol::STAT] = g.TextMatrix(r, Col::STAT);
            line[OrderCol::REMARKS] = g.TextMatrix(r, Col::REMARKS);
            line[OrderCol::SPECIMEN] = g.TextMatrix(r, Col::SPECIMEN);
            line[OrderCol::TRANSPLANT] = g.TextMatrix(r, Col::TRANSPLANT);
            line[OrderCol::DIALYSIS] = g.TextMatrix(r, Col::DIALYSIS);
            line[OrderCol::AMPICKUP] = g.TextMatrix(r, Col::AMPICKUP);
            line[OrderCol::PORTABLE] = g.TextMatrix(r, Col::PORTABLE);
            line[OrderCol::REASON] = g.TextMatrix(r, Col::REASON);
            line[OrderCol::READER] = g.TextMatrix(r, Col::READER);
            o->add(line);
        }
    }
    // Copy_ProfileList
    if (chart::ProfileList* p = chartProfiles(); p && !mshflexProfileList.isEmpty())
        p->addMembersOf(mshflexProfileList);
    accept();
}

void frmRequest::cmdOption_Click(int index)
{
    switch (index) {
    case 0:
        accept_();
        break;
    case 1:
        // Exit copies nothing into the chart's orders: the lines typed here
        // were never accepted, and would otherwise be sent with the next save.
        reject();
        break;
    case 2:
        // The callback takes the code from the row to find the profile's members, so it must run
        // while the row still holds it.
        m_grid->DeleteButton([this](int row) {
            chart::Remove_ProfileRows(trimBlanks(m_grid->TextMatrix(row, Col::CODE)), mshflexProfileList);
        });
        break;
    default:
        break;
    }
}

void openRequestEntry(chart::frmFinal& chart, const QString& caption, const QString& department)
{
    frmRequest w(chart, &chart);
    w.setWindowTitle(caption);
    // The department is kept twice: codeEntry() and accept_() read the box, setLocked()'s callers
    // and quantityEntry() read Department. Both must be equal and set before Form_Load().
    w.txtDept->setText(department);
    w.Department = department;
    w.Form_Load();
    // The result is not needed: Accept has already put the lines into the chart's list when this
    // returns.
    w.exec();
}

} // namespace requests
