/*
 * Takes a tank number and two readings and turns them into a consumed quantity for one row of the
 * caller's grid. Each showing starts with empty boxes and locked readings; Enter on the tank
 * number looks up its latest record and unlocks what has to be typed. Enter on a reading checks it
 * and moves on, and Save repeats both checks, the initial reading first. The quantity travels
 * through lblConsumed, which CheckLastReading fills and Save reads, so that check has to pass
 * before the result is taken.
 */
#include "charges/frmPSIReading.h"
#include "charges/chargecolumns.h"
#include "charges/chargestate.h"
#include "core/dialogparts.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "platform/boxrule.h"
#include "platform/clicklabel.h"
#include "platform/entrygrid.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

namespace charges {

namespace {

const int kWidth = 5400;
const int kHeight = 3600;

QLabel* caption(QWidget* parent, const char* text, int left, int top)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(ui::px(left), ui::px(top), ui::px(1500), ui::px(300));
    return l;
}

// All boxes share one left edge and size; only the top differs.
QLineEdit* box(QWidget* parent, const char* name, int top)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(ui::px(1800), ui::px(top), ui::px(1800), ui::px(330));
    return t;
}

} // namespace

// The reading boxes are not locked here but in showEvent, which prepares them afresh for each
// showing.
frmPSIReading::frmPSIReading(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmPSIReading"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    setStyleSheet(QStringLiteral("frmPSIReading { border: 2px solid #404040; }"));

    lblHeading = core::headingBand(this, QStringLiteral("PSI READING"), kWidth, 500);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    imgLegend = core::exitPicture(this, QStringLiteral("imgLegend"), kWidth - 450, 60, 390);
    // Closes directly instead of through Exit, which would write to the grid row. Both end as
    // Rejected, so a caller that must tell them apart has to look at the row's PsiFlag, which only
    // Exit sets to "0".
    connect(imgLegend, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });

    lblCode = new QLabel(this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setGeometry(ui::px(120), ui::px(600), ui::px(1300), ui::px(300));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setGeometry(ui::px(1440), ui::px(600), ui::px(kWidth - 1560), ui::px(300));
    for (QLabel* l : {lblCode, lblDescription})
        l->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));

    caption(this, "Tank #", 240, 1050);
    txtTank = box(this, "txtTank", 1020);
    caption(this, "Initial Reading", 240, 1470);
    txtInitialReading = box(this, "txtInitialReading", 1440);
    caption(this, "Last Reading", 240, 1890);
    txtLastReading = box(this, "txtLastReading", 1860);
    // Digits, ".", "/" and backspace, typed or pasted.  A reading is a
    // number box: a paste is left whole there, for the reading's check to
    // refuse rather than take a filtered number for the one meant.
    ui::keepRule(txtTank, {.key = &ui::numericKey});
    for (QLineEdit* reading : {txtInitialReading, txtLastReading})
        ui::keepRule(reading, {.key = &ui::numericKey, .pasteWhole = true});
    caption(this, "Qty. Consumed", 240, 2310);
    lblConsumed = new QLabel(this);
    lblConsumed->setObjectName(QStringLiteral("lblConsumed"));
    lblConsumed->setGeometry(ui::px(1800), ui::px(2280), ui::px(1800), ui::px(330));
    lblConsumed->setFrameShape(QFrame::Panel);
    lblConsumed->setFrameShadow(QFrame::Sunken);

    const char* captions[2] = {"Exit", "Save"};
    // Each button is two widgets at the same place. The picture is made first and the ClickLabel
    // after it, because later siblings lie on top in Qt: the label takes the mouse and the picture
    // behind it only shows the colour.
    for (int i = 0; i < 2; ++i) {
        const int left = i == 0 ? kWidth - 1500 : kWidth - 2900;
        imgOption[i] = new QLabel(this);
        imgOption[i]->setObjectName(QStringLiteral("imgOption_%1").arg(i));
        imgOption[i]->setGeometry(ui::px(left), ui::px(2880), ui::px(1200), ui::px(480));
        lblExit[i] = new ClickLabel(QString::fromLatin1(captions[i]), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        lblExit[i]->setGeometry(ui::px(left), ui::px(2880), ui::px(1200), ui::px(480));
        lblExit[i]->setAlignment(Qt::AlignCenter);
        lblExit[i]->setStyleSheet(QStringLiteral("font-weight: bold;"));
        QLabel* picture = imgOption[i];
        picture->setStyleSheet(QStringLiteral("background-color: #C0C0C0; border: 1px outset #808080;"));
        // The pointer is captured by value because the local goes away with each turn of the loop.
        // With the picture as context, the connection ends when the picture is destroyed.
        connect(lblExit[i], &ClickLabel::hovered, picture, [picture](bool over) {
            picture->setStyleSheet(over ? QStringLiteral("background-color: #FFFFC0; border: 1px inset #808080;")
                                        : QStringLiteral("background-color: #C0C0C0; border: 1px outset #808080;"));
        });
    }
    connect(lblExit[0], &ClickLabel::clicked, this, &frmPSIReading::Exit);
    connect(lblExit[1], &ClickLabel::clicked, this, &frmPSIReading::Save);

    core::installKeyPreview(this);
}

void frmPSIReading::showEvent(QShowEvent* e)
{
    // A spontaneous show event comes from the window system, for instance on restoring the window;
    // clearing then would wipe readings already typed.
    if (!e->spontaneous()) {
        lblCode->setText(QLatin1Char(' ') + Code);
        lblDescription->setText(QLatin1Char(' ') + Description);
        lblConsumed->clear();
        txtTank->clear();
        for (QLineEdit* t : {txtInitialReading, txtLastReading}) {
            t->clear();
            // Locked until LoadTankReading decides which readings may be typed, but left enabled.
            t->setReadOnly(true);
            t->setEnabled(true);
        }
        txtTank->setFocus();
    }
    QDialog::showEvent(e);
}

// Returning true swallows the key. Apostrophes are dropped whichever watched widget has the focus,
// while Enter is handled only in the three boxes.
bool frmPSIReading::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    // The cast is valid only because other event types have already been passed on.
    auto* k = static_cast<QKeyEvent*>(e);
    if (core::isApostrophe(k))
        return true;
    const bool reading = watched == txtTank || watched == txtInitialReading || watched == txtLastReading;
    if (reading && core::isEnter(k)) {
        // A look-up that fails is told; the boxes stay as they were, the
        // tank number still typed for Enter to look it up again.
        if (watched == txtTank)
            msg::readShown([this] { LoadTankReading(); });
        else if (watched == txtInitialReading ? CheckInitialReading() : CheckLastReading())
            focusNextChild();
        // Enter is swallowed even when the check refused, so the dialog does not act on it as well
        // and the focus stays where refuse put it.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Carries a partly used tank on from its last record. With InitialR 2000 and LastR 1500, the
// initial box gets 1500 and is locked, leaving only the last reading to type. With no record, a
// LastR of 0 or less, or an InitialR not above LastR, both boxes are opened. A failed query throws
// before any box is touched.
void frmPSIReading::LoadTankReading()
{
    // ItemID is fixed by the condition, so TransDate alone decides which record comes first.
    db::Recordset rs = core::db().query(QStringLiteral("SELECT top 1 * From INVENTORY..tbCSROxygen Where ItemID = ? and TankNum = ?"
                                                       " ORDER BY ItemID, TransDate DESC"),
                                        {Code.trimmed(), txtTank->text().trimmed()});
    auto openBoth = [this] {
        for (QLineEdit* t : {txtInitialReading, txtLastReading}) {
            t->setEnabled(true);
            t->setReadOnly(false);
        }
        txtInitialReading->setFocus();
    };
    // eof is tested first, so LastR is read only when there is a record.
    if (rs.eof() || rs.number(QStringLiteral("LastR")) <= 0) {
        openBoth();
        return;
    }
    const double initial = rs.number(QStringLiteral("InitialR"));
    const double last = rs.number(QStringLiteral("LastR"));
    if (initial - last > 0) {
        txtInitialReading->setText(core::fmt::numberText(last));
        // Locked because this value continues the last record; the next reading has to start where
        // that one ended.
        txtInitialReading->setReadOnly(true);
        txtInitialReading->setEnabled(false);
        txtTank->setText(rs.text(QStringLiteral("TankNum")));
        txtLastReading->setEnabled(true);
        txtLastReading->setReadOnly(false);
        txtLastReading->setFocus();
        return;
    }
    openBoth();
}

// Selecting the text lets the next key typed replace it. The focus goes back to the box after the
// message, so the user can correct it at once.
void frmPSIReading::refuse(QLineEdit* box, const QString& text, bool selectAll)
{
    msg::box(text, msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
    if (selectAll)
        box->selectAll();
    box->setFocus();
}

namespace {
// The readings are number boxes of the entry grids' one rule: a text that is
// no reading, or one too long to be kept, is refused before it is compared.
// A reading taken is written plainly in its box ("1/2" is 1), as it is saved.
QString readingRefusal(QLineEdit* box)
{
    const QString refusal = ui::numberRefusal(box->text(), {});
    // Written only when it differs, since setText drops the cursor position and selection even for
    // the same text. The checks and the grid both read the box afterwards, so they see the plain
    // number.
    if (refusal.isEmpty() && ui::numberCellText(box->text()) != box->text())
        box->setText(ui::numberCellText(box->text()));
    return refusal;
}
} // namespace

// Compares with whatever the last reading box holds at the moment. Equal readings pass: 500
// against 500 is accepted here and counted by CheckLastReading.
bool frmPSIReading::CheckInitialReading()
{
    if (const QString refusal = readingRefusal(txtInitialReading); !refusal.isEmpty()) {
        refuse(txtInitialReading, refusal, true);
        return false;
    }
    const double initial = core::fmt::Val(txtInitialReading->text());
    // Written as a negation so that a NaN would be refused too; "initial <= 0" would let it
    // through.
    if (!(initial > 0)) {
        refuse(txtInitialReading, QStringLiteral("INVALID Initial Reading! It should be > 0"), false);
        return false;
    }
    if (initial < core::fmt::Val(txtLastReading->text())) {
        refuse(txtInitialReading, QStringLiteral("INVALID Initial Reading! It should be > Last Reading"), true);
        return false;
    }
    return true;
}

// Readings of 1500 and 1200 give 300, while 1500 and 1500 give 1500. The label is written only on
// success, so after a refusal it still shows the earlier quantity.
bool frmPSIReading::CheckLastReading()
{
    if (const QString refusal = readingRefusal(txtLastReading); !refusal.isEmpty()) {
        refuse(txtLastReading, refusal, true);
        return false;
    }
    const double initial = core::fmt::Val(txtInitialReading->text());
    const double last = core::fmt::Val(txtLastReading->text());
    if (last < 0) {
        refuse(txtLastReading, QStringLiteral("INVALID Last Reading! It should be >= 0"), false);
        return false;
    }
    if (last > initial) {
        refuse(txtLastReading, QStringLiteral("INVALID Last Reading! It should be <= Initial Reading"), true);
        return false;
    }
    // Equal readings: the whole tank counts as used.
    const double consumed = last == initial ? last : initial - last;
    lblConsumed->setText(core::fmt::numberText(consumed).trimmed());
    return true;
}

// Checks both boxes again, as either may have been changed since Enter was pressed in it, or never
// checked at all. The grid is written only after both pass, so a refusal leaves the row untouched.
void frmPSIReading::Save()
{
    if (!CheckInitialReading()) {
        // Not every refusal selects the text; doing it here makes it the same for all of them.
        txtInitialReading->selectAll();
        return;
    }
    if (!CheckLastReading()) {
        txtLastReading->selectAll();
        return;
    }
    // Without a grid only PSIConsumed carries the result.
    if (Grid) {
        Grid->setTextMatrix(SelectedRow, LineCol::PsiInitial, txtInitialReading->text());
        Grid->setTextMatrix(SelectedRow, LineCol::PsiLast, txtLastReading->text());
        Grid->setTextMatrix(SelectedRow, LineCol::Tank, txtTank->text());
    }
    // Only the quantity is rounded to a whole number; the readings go into the row as their boxes
    // show them.
    PSIConsumed = core::fmt::roundToInteger(core::fmt::Val(lblConsumed->text()));
    done(QDialog::Accepted);
}

// Unlike the corner picture, this leaves a mark in the row: the flag becomes "0" and the readings
// are emptied.
void frmPSIReading::Exit()
{
    if (Grid) {
        Grid->setTextMatrix(SelectedRow, LineCol::PsiFlag, QStringLiteral("0"));
        // Relies on PsiInitial, PsiLast and Tank being neighbouring columns; one put between them
        // would be emptied too.
        for (int c = LineCol::PsiInitial; c <= LineCol::Tank; ++c)
            Grid->setTextMatrix(SelectedRow, c, QString());
    }
    PSIConsumed = 0;
    done(QDialog::Rejected);
}

} // namespace charges
