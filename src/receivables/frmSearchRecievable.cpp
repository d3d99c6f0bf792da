/*
 * Looks up receivable patients by last name, hospital number or admission number, lists them
 * coloured by billing state, and hands the chosen one to the dialog's owner. A search runs from
 * the button or Enter through SearchReceivablePatients to searchPatients; a double-click or Enter
 * on the list runs through pick to pickRow. The outer method of each pair catches db::Error and
 * resets what the inner one left half done. A disabled list refuses picks until the next search
 * enables it. A pick rewrites the shared selection in core and the shared PatientSearch before
 * PatientPicked is called, and then the dialog is only hidden.
 */
#include "receivables/frmSearchRecievable.h"
#include "components/accountcompany.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "platform/boxrule.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/twips.h"
#include "platform/valuetext.h"
#include "receivables/receivablecolumns.h"
#include "receivables/receivablestate.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>

namespace receivables {

namespace {

// Width of the list in twips. listWidths() derives the column widths from it, so a change here
// moves both the list's edge and its columns.
const int kListWidth = 7215;
const char* kFormat = "  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     |<Discharged Date    |<Billing Date       ";
// The result's columns shown, in the list's order from its column 1 on.
const char* kColumns[ReceivableSearchCol::Count - 1]
    = {"Hospital #", "Admission #", "Patient Name", "Admission Date", "Discharged Date", "Billing Date"};

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = 255)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
    return l;
}

// The window's background picture: a small woven tile in the hospital's
// pale blue, made once per program.
QPixmap backgroundTile()
{
    return ui::keptPixmap(QStringLiteral("frmSearchRecievable-Image4"), [] {
        QPixmap tile(48, 48);
        tile.fill(QColor(0xdd, 0xe8, 0xf4));
        QPainter p(&tile);
        p.setPen(QColor(0xc8, 0xd8, 0xea));
        // The step of 6 divides the tile's 48 pixels evenly, so the weave runs on without a seam
        // where paintEvent sets the tiles side by side.
        for (int i = 0; i < 48; i += 6) {
            p.drawLine(i, 0, i, 47);
            p.drawLine(0, i, 47, i);
        }
        p.setPen(QColor(0xee, 0xf3, 0xfa));
        for (int i = 3; i < 48; i += 6)
            p.drawLine(0, i, 47, i);
        return tile;
    });
}

// The heading's icon: a magnifying glass over a patient's card.
QPixmap searchingIcon()
{
    return ui::keptPixmap(QStringLiteral("frmSearchRecievable-Frame1"), [] {
        QPixmap icon(20, 20);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 12, 14));
        p.setBrush(QColor(0x3a, 0x6e, 0xa5));
        p.drawEllipse(QRectF(5, 5, 4, 4));
        p.drawRoundedRect(QRectF(4, 10, 6, 4), 2, 2);
        // The handle is drawn before the lens, so the lens covers its inner end; the lens brush is
        // partly transparent and lets the card show through.
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15.5, 15.5), QPointF(18.5, 18.5));
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
        p.setBrush(QColor(0xd8, 0xea, 0xfb, 0xc0));
        p.drawEllipse(QRectF(9, 9, 7.5, 7.5));
        return icon;
    });
}

// The search panel's icon: a card index of three tabbed cards.
QPixmap categoryIcon()
{
    return ui::keptPixmap(QStringLiteral("frmSearchRecievable-Picture1"), [] {
        QPixmap icon(20, 20);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        const QColor cards[3] = {QColor(0xf4, 0xd0, 0x6a), QColor(0x8c, 0xc6, 0x8c), QColor(0x8c, 0xb4, 0xe6)};
        // Each card is a small tab with a wide body below it. Both move down 5 pixels per card and
        // the tab also 3 to the right, so a later card's tab is painted over the lower part of the
        // body before it.
        for (int i = 0; i < 3; ++i) {
            const double y = 2.5 + 5 * i;
            p.setBrush(cards[i]);
            p.drawRect(QRectF(1.5 + 3 * i, y, 5, 3));
            p.drawRect(QRectF(1.5, y + 3, 16, 5));
        }
        return icon;
    });
}

// A small circle filled with `colour`, for the legend.
QPixmap filledCircle(const QColor& colour)
{
    QPixmap dot(9, 9);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
    return dot;
}

// The position is in twips like the rest of the layout, but the size is the pixmap's own in
// pixels, so that the icon is neither cut nor padded.
QLabel* iconLabel(QWidget* parent, const QPixmap& icon, int left, int top)
{
    auto* l = new QLabel(parent);
    l->setPixmap(icon);
    l->setGeometry(ui::px(left), ui::px(top), icon.width(), icon.height());
    return l;
}

void setTextColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

} // namespace

// The title bar has no close button and Escape does nothing, so the user leaves by Close or by a
// successful pick. Both only hide the dialog, which keeps its boxes and its list for the next
// showing.
frmSearchRecievable::frmSearchRecievable(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmSearchRecievable"));
    setWindowTitle(QStringLiteral("Search Patient"));
    setModal(true);
    setFixedSize(ui::px(10680), ui::px(6390));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    QFont bold(arial);
    bold.setPointSizeF(9.75);
    bold.setBold(true);

    auto* frame1 = new QFrame(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(ui::px(60), ui::px(60), ui::px(3255), ui::px(495));
    iconLabel(frame1, searchingIcon(), 60, 30)->setObjectName(QStringLiteral("Frame1Icon"));
    label(frame1, QStringLiteral("Patient Searching"), 450, 60, 2700)->setFont(bold);
    auto* frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(ui::px(60), ui::px(420), ui::px(3255), ui::px(495));
    label(frame2, QStringLiteral("Patient Type"), 120, 90, 1100);
    optPatientType[0] = new QRadioButton(QStringLiteral("In Patient"), frame2);
    optPatientType[1] = new QRadioButton(QStringLiteral("Out Patient"), frame2);
    for (int i = 0; i < 2; ++i) {
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType_%1").arg(i));
        optPatientType[i]->setGeometry(ui::px(1260 + 1000 * i), ui::px(60), ui::px(1000), ui::px(300));
        // Connected to clicked, which setChecked() does not emit. With toggled, checking the first
        // button below would call ResetReceivableList before mshflexList is created.
        connect(optPatientType[i], &QRadioButton::clicked, this, &frmSearchRecievable::ResetReceivableList);
    }
    optPatientType[0]->setChecked(true);
    // Only "In Patient" can be chosen; searchPatients sets the type code "I" itself and does not
    // ask these buttons. A click on the visible one just empties and disables the list.
    optPatientType[1]->hide();
    optPatientType[1]->setEnabled(false);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setGeometry(ui::px(60), ui::px(900), ui::px(3255), ui::px(5115));
    // paintEvent covers the whole dialog with the background tile, so the panel has to fill itself
    // to appear white. The two frames above it do not, and the tile shows through them.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setFrameShape(QFrame::Panel);
    iconLabel(panel, categoryIcon(), 90, 90)->setObjectName(QStringLiteral("Picture1Icon"));
    label(panel, QStringLiteral("Search Category"), 450, 120, 2700)->setFont(bold);
    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(ui::px(60), ui::px(420), ui::px(3135), ui::px(30));
    const char* captions[3] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        label(panel, QString::fromLatin1(captions[i]), 120, 540 + 780 * i, 3000);
        txtSearch[i] = new QLineEdit(panel);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        txtSearch[i]->setGeometry(ui::px(120), ui::px(810 + 780 * i), ui::px(3000), ui::px(330));
        // The last name, typed or pasted, is in capitals and without digits.
        if (i == 0)
            ui::keepRule(txtSearch[0], {.key = [](QChar c) { return c.isDigit() || c == QLatin1Char('\'') ? QChar() : c.toUpper(); }});
        // The state follows the box changed last. Entering another box clears the others through
        // eventFilter, and their change to empty text disables Search until something is typed in
        // the box just entered. Command1 is created after this loop, which works because no text
        // changes before then.
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this](const QString& t) { Command1->setEnabled(!t.isEmpty()); });
    }
    Command1 = new QPushButton(QStringLiteral("&Search"), panel);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::px(120), ui::px(3300), ui::px(1440), ui::px(420));
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &frmSearchRecievable::SearchReceivablePatients);
    Command2 = new QPushButton(QStringLiteral("&Close"), panel);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(ui::px(1680), ui::px(3300), ui::px(1440), ui::px(420));
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
    // The legend: a small filled circle before each bold caption, both in the
    // colour the list gives such a row.
    const struct {
        const char* caption;
        int top;
        QColor colour;
    } legend[2] = {{"Billed Patient", 4080, QColor(0, 0, 255)}, {"Cash Basis Patient", 4440, QColor(255, 0, 0)}};
    for (const auto& l : legend) {
        // The offset of 90 twips centres the dot on its caption: at 15 twips to the pixel the
        // caption is 20 pixels high, and a 9-pixel dot placed 6 down has its middle near 10.
        iconLabel(panel, filledCircle(l.colour), 150, l.top + 90);
        QLabel* caption = label(panel, QString::fromLatin1(l.caption), 360, l.top, 2760, 300);
        caption->setFont(bold);
        setTextColour(caption, l.colour);
    }

    mshflexList = new ui::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setGeometry(ui::px(3420), ui::px(120), ui::px(kListWidth), ui::px(5895));
    mshflexList->setRows(2);
    // The first columns' captions until the first search.
    mshflexList->setCols(ReceivableSearchCol::DischargeDate);
    mshflexList->setFixedRows(1);
    mshflexList->setFixedCols(1);
    const char* initial[4] = {"Hospital #", "ADM. Num.", "Patient Name", "Admission Date"};
    for (int c = ReceivableSearchCol::HospNum; c < ReceivableSearchCol::DischargeDate; ++c)
        mshflexList->setTextMatrix(0, c, QString::fromLatin1(initial[c - 1]));
    connect(mshflexList, &ui::FlexGrid::dblClicked, this, &frmSearchRecievable::pick);
    connect(mshflexList, &ui::FlexGrid::enterPressed, this, &frmSearchRecievable::pick);

    // Never shown itself: the label only holds the picture that paintEvent repeats over the
    // dialog.
    Image4 = new QLabel(this);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(backgroundTile());
    Image4->hide();
    lblMessage = label(this, QStringLiteral("Loading..."), 60, 6060, 975);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFont(bold);
    lblMessage->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(ui::px(1140), ui::px(6060), ui::px(3435), ui::px(315));
    ProgressBar1->hide();

    core::installKeyPreview(this);
}

// Unloaded runs in the destructor's body, while the dialog's members and child widgets still
// exist; they are destroyed only after it returns.
frmSearchRecievable::~frmSearchRecievable()
{
    if (Unloaded)
        Unloaded();
}

// Twips for each column, the narrow fixed one first. With kListWidth 7215, w is 7215 / 13 + 350 =
// 905, which gives 300, 905, 905, 3620 and three times 1955. The sum of 11595 is wider than the
// list, so the date columns are reached by scrolling.
std::vector<int> frmSearchRecievable::listWidths()
{
    const int w = static_cast<int>(std::lround(kListWidth / 13.0 + 350));
    return {300, w, w, 4 * w, w + 1050, w + 1050, w + 1050};
}

// Brings the list back to its headings and one blank row. The widths are set after the format
// string and the column count, and widening comes last, so listWidths() gives starting widths that
// a longer heading can still exceed.
void frmSearchRecievable::layOutList()
{
    ui::FlexGrid& g = *mshflexList;
    g.clearContents();
    g.setRows(2);
    g.setFormatString(QString::fromLatin1(kFormat));
    g.setCols(ReceivableSearchCol::Count);
    const std::vector<int> widths = listWidths();
    for (int c = 0; c < ReceivableSearchCol::Count; ++c)
        g.setColWidth(c, widths[static_cast<size_t>(c)]);
    // A heading its column would cut ("ADM. Num.") widens the column.
    g.widenToTexts();
}

void frmSearchRecievable::ResetReceivableList()
{
    layOutList();
    mshflexList->setEnabled(false);
}

// Entry point for the button and for Enter in a box. It stops db::Error here because Qt does not
// support exceptions passing out of a slot or an event handler. The failure may come after the bar
// was shown, hence the clean-up before the message.
void frmSearchRecievable::SearchReceivablePatients()
{
    try {
        searchPatients();
    } catch (const db::Error& e) {
        // A list that could not be read is left empty, painted, and offers
        // nothing to pick.
        layOutList();
        mshflexList->setEnabled(false);
        ProgressBar1->hide();
        lblMessage->hide();
        msg::showError(QStringLiteral("Error While Searching Patients  "), e);
    }
}

void frmSearchRecievable::searchPatients()
{
    ui::FlexGrid& g = *mshflexList;
    g.setEnabled(true);
    layOutList();
    // Must be set before any row is coloured: receivableColour passes this shared code to the
    // cash-basis check. It stays "I" after the search.
    core::PatientTypeCode = QStringLiteral("I");
    // The three boxes are passed as they stand. Normally at most one holds text, since eventFilter
    // empties the other two when a box gets the focus.
    const db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Get_Recievable_NUPatient"),
                                             {QStringLiteral("A"), txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()});
    const int n = rs.recordCount();
    if (n > 0) {
        ProgressBar1->setRange(0, n);
        ProgressBar1->show();
        lblMessage->show();
    }
    if (n == 0) {
        // With nothing found, the blank row from layOutList remains; the disabled list keeps
        // pickRow from taking it for a patient.
        g.setEnabled(false);
        ColourReceivablePatients();
    } else {
        // The columns are found by name once, and each text is made from
        // what the engine gave, as valueText() makes it of the value.
        int at[std::size(kColumns)];
        for (size_t i = 0; i < std::size(kColumns); ++i)
            at[i] = rs.columnIndex(QLatin1String(kColumns[i]));
        std::vector<ui::FlexGrid::DataRow> rows;
        rows.reserve(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) {
            // The texts leave out the list's fixed column 0, so list column c is found at texts[c
            // - 1]: the billing date, sixth in kColumns, is column 6 of the list and texts[5]
            // here.
            ui::FlexGrid::DataRow d;
            d.texts.reserve(static_cast<qsizetype>(std::size(kColumns)));
            for (int column : at)
                d.texts << ui::valueText(rs, r, column);
            // Coloured as they are listed (ColourReceivablePatients' rule).
            d.fore = receivableColour(d.texts[ReceivableSearchCol::IdNum - 1], d.texts[ReceivableSearchCol::BillingDate - 1]);
            rows.push_back(std::move(d));
        }
        g.setDataRows(1, rows);
        g.widenToTexts();
        // With the focus on the list, Enter now picks a row, while Enter in a search box starts a
        // new search.
        g.setFocus();
    }
    ProgressBar1->hide();
    lblMessage->hide();
    // The bar ends at the count read.  Given once hidden: a value given to a
    // shown bar repaints the window there and then, list and all, for a bar
    // hidden again before the window is painted.
    if (n > 0)
        ProgressBar1->setValue(n);
}

// The billing date is tested first, so a billed patient is blue even when on cash basis, and costs
// no query. Each row without a billing date costs one database call: 40 rows with 25 billed make
// 15 calls. Red means the check returned at least one record. The two colours are repeated in the
// constructor's legend and have to change together with it.
QColor frmSearchRecievable::receivableColour(const QString& idNumText, const QString& billingDate) const
{
    const QString idNum = core::fmt::trimBlanks(idNumText);
    if (!core::fmt::trimBlanks(billingDate).isEmpty())
        return QColor(0, 0, 255);
    if (!core::db()
             .call(QStringLiteral("Station..sp_Nurse_Check_Patient_If_CashBasis"), {idNum, core::fmt::trimBlanks(core::PatientTypeCode)})
             .eof())
        return QColor(255, 0, 0);
    return palette().color(QPalette::WindowText);
}

// Colours the rows already in the grid, leaving the fixed column alone. searchPatients uses it for
// an empty result; found rows get their colour while they are built, by the same receivableColour.
void frmSearchRecievable::ColourReceivablePatients()
{
    ui::FlexGrid& g = *mshflexList;
    for (int r = 1; r < g.Rows(); ++r) {
        const QColor colour
            = receivableColour(g.TextMatrix(r, ReceivableSearchCol::IdNum), g.TextMatrix(r, ReceivableSearchCol::BillingDate));
        for (int c = ReceivableSearchCol::HospNum; c < ReceivableSearchCol::Count; ++c)
            g.setCellForeColor(r, c, colour);
    }
}

// A patient for whom the procedure returns no record counts as not open to update, just like one
// whose flag is off. A database error is not caught here but reaches pick().
bool Check_ReceivableUpdate(const QString& idNum)
{
    const db::Recordset r =
        core::db().call(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"), {core::fmt::trimBlanks(idNum)});
    return !r.eof() && r.flag(QStringLiteral("IsReceivableUpdate"));
}

// After an error the dialog stays open, because pickRow had not reached its hide(). Only the two
// numbers are cleared; shared selection values already written stay until the receivable window
// puts them back on closing.
void frmSearchRecievable::pick()
{
    try {
        pickRow();
    } catch (const db::Error& e) {
        // No patient is handed on from a pick that could not be read.
        ReceivableHospNum.clear();
        ReceivableIDNum.clear();
        msg::showError(QStringLiteral("Error While Loading the Patient  "), e);
    }
}

void frmSearchRecievable::pickRow()
{
    ui::FlexGrid& g = *mshflexList;
    const int row = g.Row();
    // A disabled list has no patient to offer, and row 0 is the heading.
    if (!g.isEnabled() || row < 1)
        return;
    Receivable.reset();
    ReceivableHospNum = g.TextMatrix(row, ReceivableSearchCol::HospNum);
    ReceivableIDNum = g.TextMatrix(row, ReceivableSearchCol::IdNum);
    core::SelectedGridRow = row;
    core::PatientListRow = row;
    // Asked before the patient and the admission are read, so a refused patient leaves the shared
    // PatientSearch untouched. The dialog stays open for another choice.
    if (!Check_ReceivableUpdate(ReceivableIDNum)) {
        msg::info(QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n"
                                 " Please contact Accounts Receivable Section......"));
        ReceivableHospNum.clear();
        ReceivableIDNum.clear();
        return;
    }
    components::clsPatientSearch& search = *components::PatientSearch;
    if (search.ValidatePatient(core::fmt::trimBlanks(ReceivableHospNum))) {
        const components::clsPatientMaster& p = search.PatientMaster;
        // The name is built as "LAST ,FIRST MIDDLE", with the blank before the comma; without a
        // middle name it ends in a blank.
        core::SelectedPatientName = core::fmt::trimBlanks(p.Lastname) + QStringLiteral(" ,") + core::fmt::trimBlanks(p.FirstName) +
                                    QLatin1Char(' ') + core::fmt::trimBlanks(p.MiddleName);
        core::SelectedAddress = p.Address.CompleteAddress;
    }
    if (!search.ValidateAdmission(ReceivableIDNum)) {
        msg::plain(QStringLiteral("No Records Found!"));
        return;
    }
    const components::clsAdmission& a = search.Admission;
    core::SelectedRoomClassID = a.Room.RoomClassID;
    core::SelectedRoomID = a.Room.RoomID;
    core::SelectedAdmissionDate = core::fmt::valueText(a.AdmissionDate);
    // An admission without a valid discharge date gives an empty text, which also replaces the
    // date of the patient selected before.
    core::SelectedDischargeDate = a.DischargeDate.isValid() ? core::fmt::valueText(a.DischargeDate) : QString();
    // Without an account number, the shared selection takes the hospital number in its place.
    // accountCompanyOf below is given the account as read, possibly empty, and not this
    // substitute.
    const QString account = core::fmt::trimBlanks(a.Account.AccountNumber);
    core::SelectedAccountNumber = account.isEmpty() ? core::fmt::trimBlanks(ReceivableHospNum) : account;
    ReceivableAccountCompany = components::accountCompanyOf(account, core::fmt::trimBlanks(ReceivableHospNum), a.Account.Company);
    // Called after the shared selection and the Receivable fields are complete, so the listener
    // can read them, and before the dialog is hidden.
    if (PatientPicked)
        PatientPicked(ReceivableHospNum, ReceivableIDNum, ReceivableAccountCompany);
    hide();
}

bool frmSearchRecievable::eventFilter(QObject* watched, QEvent* e)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != txtSearch[i])
            continue;
        // Keeps the search to one criterion: entering a box empties the other two, while its own
        // text stays when the user comes back to it.
        if (e->type() == QEvent::FocusIn)
            for (int j = 0; j < 3; ++j)
                if (j != i)
                    txtSearch[j]->clear();
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (core::isApostrophe(k))
                return true;
            if (core::isEnter(k)) {
                SearchReceivablePatients();
                // The key is consumed, since QDialog would otherwise pass Enter on to its default
                // push button as well.
                return true;
            }
        }
    }
    // Covers the other watched widgets. The type is tested first because the cast to QKeyEvent is
    // valid only for a key event.
    if (e->type() == QEvent::KeyPress && core::isApostrophe(static_cast<QKeyEvent*>(e)))
        return true;
    return QDialog::eventFilter(watched, e);
}

void frmSearchRecievable::paintEvent(QPaintEvent*)
{
    const QPixmap picture = Image4->pixmap();
    // An empty picture would make the loops below advance by zero and never end.
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    QPainter p(this);
    for (int x = 0; x < width(); x += picture.width())
        for (int y = 0; y < height(); y += picture.height())
            p.drawPixmap(x, y, picture);
}

} // namespace receivables
