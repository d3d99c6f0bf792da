/*
 * Shows one admission's posted medicines in a modal dialog, totals them and re-prints the slip of
 * a returned line. Setting the admission number puts it in the hidden search box and runs the find
 * step, which loads the patient through a shared object, fills the boxes, queries the list and
 * binds it to the grid. The same result stays in m_list, from which the totals are computed. After
 * that the search box is the source of the admission number for the senior query and the reports.
 * A click on a row decides whether the re-print button is enabled.
 */
#include "medicines/frmListPosted.h"

#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/reports.h"
#include "medicines/creditmemo.h"
#include "medicines/layout.h"
#include "platform/db/leadingnumber.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/valuetext.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <cmath>
#include <iterator>

namespace medicines {

using core::fmt::trimBlanks;

namespace {

// Adds one line to the totals by the rule above.
void addLine(PostedTotals& t, const QString& kindText, const QString& amountText)
{
    // Outer blanks and letter case don't count, so " issued " is read as ISSUED. A line of an
    // empty or unknown kind is not dropped: it falls to the last branch and adds to the returned
    // total.
    const QString kind = trimBlanks(kindText).toUpper();
    // The commas must go before Val reads the number, because it stops at the first character that
    // can't belong to one: "1,250.50" gives 1250.5, where the untouched text would give 1.
    const double amount = core::fmt::Val(QString(amountText).remove(QLatin1Char(',')));
    if (kind == QLatin1String("ISSUED"))
        t.posted += amount;
    else if (kind == QLatin1String("ADJUSTED"))
        t.adjusted += amount;
    else
        t.returned += amount;
}

bool isAscii(QByteArrayView bytes)
{
    // Where char is signed, a byte such as 0xC3 would compare as negative and pass for ASCII; the
    // cast prevents that.
    for (char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}

} // namespace

PostedTotals computePostedTotals(const std::vector<std::pair<QString, QString>>& lines)
{
    // The members start at zero, so an empty list gives zero totals and a zero net.
    PostedTotals t;
    for (const auto& [kindText, amountText] : lines)
        addLine(t, kindText, amountText);
    return t;
}

// Sorts and adds like addLine, but reads plain rows straight from their raw bytes without building
// strings. The three kinds are therefore tested in two places, and a change to them in addLine has
// to be repeated here or the two overloads will disagree.
PostedTotals computePostedTotals(const db::Recordset& rs, int kind, int amount)
{
    using Kind = db::Recordset::Raw::Kind;
    PostedTotals t;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const db::Recordset::Raw k = rs.raw(r, kind);
        const db::Recordset::Raw a = rs.raw(r, amount);
        // An ASCII text is read where it stands: its letters' case is the
        // only one toUpper() knows, and its digits are the ones Val() reads.
        // Anything else goes through the texts the list shows.
        char16_t digits[64];
        qsizetype n = 0;
        // The size test also protects the copy below: it writes at most one character for each
        // byte, so an amount of up to 64 bytes can't run past the buffer. A longer one, say 65
        // bytes, takes the slower way through addLine.
        const bool plain = (k.kind == Kind::Null || (k.kind == Kind::Text && isAscii(k.bytes)))
                           && ((a.kind == Kind::Text && a.bytes.size() <= qsizetype(std::size(digits)) && isAscii(a.bytes))
                               || a.kind == Kind::Null);
        if (!plain) {
            addLine(t, ui::valueText(rs, r, kind), ui::valueText(rs, r, amount));
            continue;
        }
        // Dropping the commas while copying does what remove() does in addLine: the 8 bytes of
        // "1,250.50" leave 7 characters, and n holds that length.
        for (char ch : a.bytes)
            if (ch != ',')
                digits[n++] = static_cast<char16_t>(ch);
        const double value = db::leadingNumber(QStringView(digits, n));
        // Only the ends of this view move; the bytes in the recordset stay untouched. The
        // emptiness test comes first in both loops because front() and back() may not be called on
        // an empty view, which a kind made only of blanks ends up as.
        QByteArrayView word = k.bytes;
        while (!word.isEmpty() && word.front() == ' ')
            word = word.sliced(1);
        while (!word.isEmpty() && word.back() == ' ')
            word.chop(1);
        // Comparing without regard to case stands in for the toUpper() of addLine and needs no
        // copy of the word.
        auto is = [&](QLatin1StringView upper) {
            return QLatin1StringView(word.data(), word.size()).compare(upper, Qt::CaseInsensitive) == 0;
        };
        if (is(QLatin1StringView("ISSUED")))
            t.posted += value;
        else if (is(QLatin1StringView("ADJUSTED")))
            t.adjusted += value;
        else
            t.returned += value;
    }
    return t;
}

namespace {
const QString kTotalFormat = QStringLiteral("###,###,##0.00");
}

frmListPosted::frmListPosted(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmListPosted"));
    setWindowTitle(QStringLiteral("List of Posted Medicines ( IN-PATIENT )"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(ui::px(10905), ui::px(6405));
    const QFont frameFont(QStringLiteral("Arial"), 9, QFont::Bold);
    const QString highlight = QStringLiteral("QGroupBox { color: palette(highlight); }");

    fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), this);
    fraPatInfo->setObjectName(QStringLiteral("fraPatInfo"));
    fraPatInfo->setFont(frameFont);
    fraPatInfo->setStyleSheet(highlight);
    place(fraPatInfo, 60, 60, 10755, 1455);
    struct Box {
        int index, left, top, width;
        const char* caption;
        int captionLeft, captionWidth;
    };
    // The room, station and age boxes are wider than the designed ones (and
    // the captions after them moved right) so that a room's full name and an
    // age in months show whole.
    const Box boxes[] = {
        {7, 1440, 300, 1875, "&Admission No.", 120, 1275}, {0, 1440, 660, 1875, "Hospital No.", 120, 1275},
        {4, 1440, 1020, 3495, "Room No.", 120, 1275},       {1, 4380, 300, 6255, "Name", 3480, 855},
        {2, 4380, 660, 6255, "Doctor", 3480, 855},          {3, 5820, 1020, 2295, "Station", 5040, 735},
        {5, 8600, 1020, 1215, "Age", 8200, 375},            {6, 10230, 1020, 405, "Sex", 9870, 330},
    };
    QLabel* admissionCaption = nullptr;
    for (const Box& b : boxes) {
        auto* caption = new QLabel(QLatin1String(b.caption), fraPatInfo);
        if (b.index == 7)
            admissionCaption = caption;
        caption->setFont(QFont(QStringLiteral("Arial"), 9));
        place(caption, b.captionLeft, b.top + 30, b.captionWidth, 255);
        auto* box = new QLabel(QStringLiteral(" "), fraPatInfo);
        box->setObjectName(QStringLiteral("lblPatInfo_%1").arg(b.index));
        box->setFrameShape(QFrame::Box);
        box->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
        place(box, b.left, b.top, b.width, 315);
        // The index is the box's place in lblPatInfo, not its order in the table: 0 hospital
        // number, 1 name, 2 doctor, 3 station, 4 room, 5 age, 6 sex, 7 admission number. The find
        // step and the reports address the boxes by these numbers.
        lblPatInfo[static_cast<size_t>(b.index)] = box;
    }
    lblPatInfo[3]->clear();

    fraList = new QGroupBox(QStringLiteral("&List of Posted Medicines"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setFont(frameFont);
    fraList->setStyleSheet(highlight);
    place(fraList, 60, 1560, 10755, 3915);
    flexMSHList = new ui::FlexGrid(fraList);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setFont(QFont(QStringLiteral("Arial"), 9));
    place(flexMSHList, 120, 300, 10515, 3495);
    // Without tracking, mouse moves are reported only while a button is held, and the tooltip set
    // in eventFilter would not follow the pointer.
    flexMSHList->setMouseTracking(true);
    // Gives the caption's Alt+A to the list. The grid is made after the captions, which is why the
    // loop above keeps a pointer to this one.
    admissionCaption->setBuddy(flexMSHList);
    // Two filters are needed: mouse moves arrive at the viewport, focus changes at the grid
    // itself.
    flexMSHList->viewport()->installEventFilter(this);
    flexMSHList->installEventFilter(this);

    // Makes a caption and its value box, placing the caption from the box's left edge: for a box
    // at 1500 it starts at 120 and, being 1335 wide, ends 45 twips before the box. Both are
    // returned because the discount's caption has to be hidden along with its box.
    auto total = [this](const char* name, const char* caption, int left, int top, bool bold) {
        auto* c = new QLabel(QLatin1String(caption), this);
        place(c, left - 1380, top + 15, 1335, 255);
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Box);
        l->setFont(QFont(QStringLiteral("Arial"), bold ? 9.75 : 9, QFont::Bold));
        place(l, left, top, 1305, 285);
        return std::make_pair(c, l);
    };
    lblTotalPosted = total("lblTotalPosted", "Total Posted:", 1500, 5580, false).second;
    lblTotalReturn = total("lblTotalReturn", "Total Returned:", 1500, 5940, false).second;
    lblAdjusted = total("lblAdjusted", "Total Adjusted:", 4260, 5580, true).second;
    lblTotal = total("lblTotal", "Total:", 4260, 5940, true).second;
    auto discount = total("lblDiscount", "Total Discount:", 6780, 6060, false);
    lblDiscount = discount.second;
    discount.first->hide();
    lblDiscount->hide();

    auto button = [this](const char* name, const char* caption, const char* tip, int left, int width) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QLatin1String(tip));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        b->setAutoDefault(false);
        place(b, left, 5640, width, 375);
        return b;
    };
    cmdPrint = button("cmdPrint", "&Reprint", "Print Charge Slip/Credit Memo", 6240, 915);
    cmdDrugProfile = button("cmdDrugProfile", "Print &Drug Profile", "Print Posted Drugs", 7260, 1455);
    cdmPrintPosted = button("cdmPrintPosted", "&Print List", "Print Posted Drugs", 8820, 915);
    cmdClose = button("cmdClose", "E&xit", "Close this Window", 9840, 915);
    cmdPrint->setEnabled(false);
    for (QPushButton* hidden : {cmdDrugProfile, cdmPrintPosted}) {
        hidden->hide();
        hidden->setEnabled(false);
    }
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setFont(QFont(QStringLiteral("Arial"), 9.75, QFont::Bold));
    place(txtFind, 8100, 6060, 1395, 390);
    cmdFind = new QPushButton(this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    place(cmdFind, 9540, 6060, 435, 375);
    chkSenior = new QCheckBox(QStringLiteral("&Senior Citizen"), this);
    chkSenior->setObjectName(QStringLiteral("chkSenior"));
    place(chkSenior, 5700, 6060, 1995, 315);
    for (QWidget* hidden : std::initializer_list<QWidget*>{txtFind, cmdFind, chkSenior})
        hidden->hide();
    txtFind->setEnabled(false);
    cmdFind->setEnabled(false);

    connect(flexMSHList, &ui::FlexGrid::clicked_, this, [this] {
        // This asks for the row the user chose, not the current one, which the find step sets by
        // itself. Row 0 is the heading, so a valid choice starts at 1.
        const int r = flexMSHList->chosenRow();
        cmdPrint->setEnabled(r >= 1 && trimBlanks(flexMSHList->TextMatrix(r, 5)) == QLatin1String("Returned"));
    });
    connect(flexMSHList, &ui::FlexGrid::currentCellChanged, this, [this](int row, int col, int previousRow, int previousCol) {
        // The previous cell is -1 when there was none, and it may lie outside a grid that has
        // since been given fewer rows or columns, so both ends are checked before its colour is
        // put back.
        if (previousRow >= 0 && previousCol >= 0 && previousRow < flexMSHList->Rows() && previousCol < flexMSHList->Cols()) {
            flexMSHList->setCellBackColor(previousRow, previousCol, palette().color(QPalette::Window));
        }
        if (row >= 0 && col >= 0)
            Emphasize(true);
    });
    connect(cmdPrint, &QPushButton::clicked, this, &frmListPosted::cmdPrint_Click);
    connect(cdmPrintPosted, &QPushButton::clicked, this, &frmListPosted::printPosted);
    connect(cmdDrugProfile, &QPushButton::clicked, this, &frmListPosted::printDrugProfile);
    connect(cmdFind, &QPushButton::clicked, this, &frmListPosted::cmdFind_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    ClearGridList();
}

void frmListPosted::ClearGridList()
{
    ui::FlexGrid& g = *flexMSHList;
    g.clearContents();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setFormatString(QStringLiteral("<Trans. Date |<Ref. # |<Issued by |<Drug Name |<Drug Code |<Transaction |<Quantity |<Encoder"));
    // The format string names eight headings, so the full fourteen columns are set after it. Two
    // rows mean the fixed heading and one empty line.
    g.setCols(14);
    g.setRows(2);
    const std::vector<int> widths = listWidths();
    for (int c = 0; c < 14; ++c)
        g.setColWidth(c, widths[static_cast<size_t>(c)]);
    // No fifteenth column: the list has fourteen, and a width set for a
    // column it lacks would fail the window's load.
}

std::vector<int> frmListPosted::listWidths()
{
    // One share is 10515 / 11 = 955.9, rounded to 956 twips, so the first column gets 1156 and the
    // name columns 2768. The vector must keep fourteen entries, as ClearGridList reads it by
    // column. The last two columns have no width; the text of column 13 is shown as the row's
    // tooltip instead.
    const int w = static_cast<int>(std::lround(10515 / 11.0));
    return {w + 200, w + 100, 3 * w - 100, 3 * w - 100, w, w + 100, w, w, w, 3 * w - 100, 3 * w - 100, w, 0, 0};
}

void frmListPosted::ClearAll()
{
    // This empties the search box too, so a caller that still needs the admission number must take
    // it beforehand or write it back.
    txtFind->clear();
    for (QLabel* box : lblPatInfo)
        box->clear();
    ClearGridList();
}

void frmListPosted::setIDNum(const QString& id)
{
    m_idNum = id;
    ClearGridList();
    if (!trimBlanks(m_idNum).isEmpty()) {
        txtFind->setText(trimBlanks(m_idNum));
        txtFind->setEnabled(false);
        // Called directly, so the load doesn't depend on the hidden, disabled Find button. A blank
        // number skips it and leaves the cleared grid.
        cmdFind_Click();
    }
    // Has to follow the load, which enables the box when it finds medicines; here the check mark
    // only shows the patient's flag.
    chkSenior->setEnabled(false);
}

void frmListPosted::cmdFind_Click()
{
    try {
        findPosted();
    } catch (const db::Error& e) {
        // The list stays as far as it was read; the window goes on.
        msg::showError(QStringLiteral("Error While Loading Posted Medicines  "), e);
    }
}

void frmListPosted::findPosted()
{
    if (txtFind->text().isEmpty())
        return;
    components::Patient& info = *components::PatientInfo;
    // An unknown number leaves before ClearAll, so the patient boxes keep what they showed.
    if (!info.LoadInfo(trimBlanks(txtFind->text()))) {
        msg::box(QStringLiteral("Patient number not found!"), msg::Buttons::OK, msg::Icon::Information);
        return;
    }
    // (The patient's boxes are all written below.)
    ClearAll();
    // ClearAll has just emptied this box, so the number is written back from the loaded patient.
    // The leading blank is for display, and the number is trimmed again before it goes to a query
    // or a report.
    txtFind->setText(QLatin1Char(' ') + info.AdmissionNumber);
    lblPatInfo[7]->setText(QLatin1Char(' ') + info.AdmissionNumber);
    lblPatInfo[0]->setText(QLatin1Char(' ') + info.HospitalNumber);
    lblPatInfo[4]->setText(QLatin1Char(' ') + info.RoomNumber + QStringLiteral(" - ") + info.Room);
    lblPatInfo[1]->setText(QLatin1Char(' ') + info.Patientname);
    lblPatInfo[2]->setText(QLatin1Char(' ') + info.Doctor);
    lblPatInfo[3]->setText(QLatin1Char(' ') + info.StationID + QStringLiteral(" - ") + info.Station);
    lblPatInfo[5]->setText(QLatin1Char(' ') + info.Age);
    lblPatInfo[6]->setText(QLatin1Char(' ') + info.Sex.left(1));
    cmdFind->setEnabled(false);
    const QString id = trimBlanks(txtFind->text());
    // Kept in a member because ComputeTotals reads the rows from it, not from the grid's cells.
    m_list = components::DrugCore->Drug.ListPostedDrugs(id, 2);
    if (m_list.recordCount() < 1) {
        ClearGridList();
        chkSenior->setEnabled(false);
    } else {
        ui::FlexGrid& g = *flexMSHList;
        g.bind(m_list);
        // A date or name its column would cut widens the column.
        g.widenToTexts();
        chkSenior->setEnabled(true);
        ComputeTotals();
    }
    const db::Recordset senior = core::db().query(
        QStringLiteral("Select PharmaSeniorDiscounted from Patient_Data..tbPatient Where IdNum = ?"), {id});
    // The emptiness test comes first so that the flag is not read from a result without rows; such
    // a patient shows as not discounted.
    chkSenior->setChecked(!senior.isEmpty() && senior.flag(QStringLiteral("PharmaSeniorDiscounted")));
    flexMSHList->setCurrentCell(1, 0);
    // Row 1 is shown current, not chosen: the re-print waits for a click.
    flexMSHList->forgetChosenRow();
    // The current-cell signal comes only when the cell changes, so the highlight is also set here
    // in case row 1 was current already.
    Emphasize(true);
}

void frmListPosted::ComputeTotals()
{
    // The grid shows the list as bound, line for line and column for column.
    const PostedTotals t = computePostedTotals(m_list, 5, 7);
    lblTotalPosted->setText(picture(t.posted, kTotalFormat));
    lblTotalReturn->setText(picture(t.returned, kTotalFormat));
    lblAdjusted->setText(picture(t.adjusted, kTotalFormat));
    lblTotal->setText(picture(t.net(), kTotalFormat));
}

void frmListPosted::Emphasize(bool on)
{
    ui::FlexGrid& g = *flexMSHList;
    // A grid without rows or without a current cell has nothing to colour, and its row or column
    // would be -1.
    if (g.Rows() < 1 || g.Row() < 0 || g.Col() < 0)
        return;
    g.setCellBackColor(g.Row(), g.Col(), on ? QToolTip::palette().color(QPalette::ToolTipBase) : palette().color(QPalette::Window));
    g.setCellForeColor(g.Row(), g.Col(), palette().color(QPalette::WindowText));
}

void frmListPosted::cmdPrint_Click()
{
    // Disabled while the slip is prepared, so a second click can't start another.
    cmdPrint->setEnabled(false);
    const int r = flexMSHList->chosenRow();
    // The row is tested again because this method is public and can be called without the button.
    // Column 1 is the reference number the slip is looked up by.
    if (r >= 1 && trimBlanks(flexMSHList->TextMatrix(r, 5)) == QLatin1String("Returned"))
        GetCreditMemo(trimBlanks(txtFind->text()), trimBlanks(flexMSHList->TextMatrix(r, 1)), 1);
    cmdPrint->setEnabled(true);
}

void frmListPosted::GetCreditMemo(const QString& idNum, const QString& refNum, int option)
{
    try {
        // The slip's data must be staged before the report is shown; when staging returns false,
        // no report opens.
        if (!stageCreditMemoReprint(idNum, refNum, option))
            return;
        core::ShowReport(false, option == 1 ? QStringLiteral("Re-Print Credit Memo Slip") : QStringLiteral("Re-Print Adjustment Slip"),
                         false, true);
    } catch (const db::Busy&) {
        // Busy is caught ahead of the general error so that it gets its own message instead of the
        // re-print failure text.
        msg::info(db::Busy::saveText());
    } catch (const db::Error& e) {
        msg::showError(option == 1 ? QStringLiteral("Error While Re-printing Credit Memo  ")
                                   : QStringLiteral("Error While Re-printing Adjustment Slip  "),
                       e);
    }
}

// The hospital number printed is the listed patient's (as the window shows
// it): the patient list's, which moves on while this window stays open,
// would put another baby's number on this baby's list.
void frmListPosted::printPosted()
{
    // The totals are read back from their labels, where they carry thousands separators; without
    // removing these, "1,250.00" would be passed as 1.
    auto number = [](QLabel* l) { return core::fmt::Val(l->text().remove(QLatin1Char(','))); };
    core::OpenReport(core::reportPath(QStringLiteral("PostedByIndividual.rpt")),
                     {trimBlanks(txtFind->text()), number(lblTotalPosted), number(lblTotalReturn), number(lblDiscount),
                      number(lblAdjusted), trimBlanks(lblPatInfo[0]->text()), core::HospitalSettings.Address1});
    core::ShowReport(false, QStringLiteral("List of Posted Medicines"), false);
}

void frmListPosted::printDrugProfile()
{
    // The values carry no names, so their order matters; the admission number is passed twice,
    // first and fourth.
    core::OpenReport(core::reportPath(QStringLiteral("DrugProfile.rpt")),
                     {trimBlanks(txtFind->text()), trimBlanks(lblPatInfo[1]->text()), trimBlanks(lblPatInfo[2]->text()),
                      trimBlanks(txtFind->text()), trimBlanks(lblPatInfo[4]->text()), trimBlanks(lblPatInfo[0]->text()),
                      trimBlanks(lblPatInfo[3]->text())});
    core::ShowReport(false, QStringLiteral("Drug Profile"), false);
}

bool frmListPosted::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == flexMSHList->viewport() && e->type() == QEvent::MouseMove) {
        // indexAt expects viewport coordinates, which the event's position has because it was sent
        // to the viewport. Over an empty area the index is invalid and the last tooltip stays.
        const QModelIndex at = flexMSHList->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (at.isValid())
            flexMSHList->setToolTip(flexMSHList->TextMatrix(at.row(), 13));
    }
    if (watched == flexMSHList && e->type() == QEvent::FocusIn)
        Emphasize(true);
    // Both events are only observed and still go on to the grid, so its own mouse and focus
    // handling keeps working.
    return QDialog::eventFilter(watched, e);
}

} // namespace medicines
