/*
 * Switches an hourly charged line on or off for one admission. Form_Load runs at each showing and
 * looks for an open line: without one only ON can be chosen and the start is the server's present
 * time; with one only OFF can be chosen, and the hours so far are priced. Save then sends the
 * start time and the chosen option as Form_Load and the user left them. The amount shown is for
 * the eye only and is not sent.
 */
#include "charges/frmPipe.h"
#include "platform/clicklabel.h"
#include "core/dialogparts.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/shared.h"
#include "platform/db/dialect.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>

namespace charges {

namespace {
const int kWidth = 5400;
const int kHeight = 3900;

// Drops minutes and seconds: 08:59:30 becomes 08:00.
QDateTime startOfHour(const QDateTime& d) { return QDateTime(d.date(), QTime(d.time().hour(), 0)); }
} // namespace

// Counts the clock hours begun, not the time elapsed: 08:59 to 09:01 is 1, and 08:00 to 08:59 is
// 0. An invalid time gives 0, and a "to" in an earlier hour than "from" gives a negative count.
qint64 hoursBetween(const QDateTime& from, const QDateTime& to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return startOfHour(from).secsTo(startOfHour(to)) / 3600;
}

// Builds the widgets only; what depends on the patient or the item is filled in by Form_Load.
frmPipe::frmPipe(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmPipe"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    lblHeading = core::headingBand(this, QStringLiteral("PIPE IN"), kWidth, 500);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    imgLegend = core::exitPicture(this, QStringLiteral("imgLegend"), kWidth - 450, 60, 390);
    connect(imgLegend, &QToolButton::clicked, this, &QDialog::reject);

    lblCode = new QLabel(this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setGeometry(ui::px(120), ui::px(600), ui::px(1300), ui::px(300));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setGeometry(ui::px(1440), ui::px(600), ui::px(kWidth - 1560), ui::px(300));

    // Holds the address of each member pointer, so the loop can create the box and store it in its
    // member. The boxes are disabled and read-only because only Form_Load writes them.
    struct Row { const char* caption; QLineEdit** box; const char* name; };
    const Row rows[] = {{"Rate/hr", &txtTank, "txtTank"}, {"Starting Time", &txtStart, "txtStart"},
                        {"Time Stopped", &txtEnd, "txtEnd"}};
    int top = 1020;
    for (const Row& r : rows) {
        auto* l = new QLabel(QString::fromLatin1(r.caption), this);
        l->setGeometry(ui::px(240), ui::px(top + 30), ui::px(1500), ui::px(300));
        *r.box = new QLineEdit(this);
        (*r.box)->setObjectName(QString::fromLatin1(r.name));
        (*r.box)->setGeometry(ui::px(1800), ui::px(top), ui::px(3000), ui::px(330));
        (*r.box)->setEnabled(false);
        (*r.box)->setReadOnly(true);
        top += 420;
    }
    // The loop has moved top on by three rows, 1020 + 3 * 420 = 2280, so the total lands just
    // below the boxes.
    auto* total = new QLabel(QStringLiteral("Total Amount"), this);
    total->setGeometry(ui::px(240), ui::px(top + 30), ui::px(1500), ui::px(300));
    lblConsumed = new QLabel(this);
    lblConsumed->setObjectName(QStringLiteral("lblConsumed"));
    lblConsumed->setGeometry(ui::px(1800), ui::px(top), ui::px(3000), ui::px(330));
    lblConsumed->setFrameShape(QFrame::Panel);
    lblConsumed->setFrameShadow(QFrame::Sunken);

    const char* options[2] = {"ON", "OFF"};
    // The index carries meaning: 0 is ON and 1 is OFF, and both Form_Load and Save rely on it.
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(options[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(ui::px(1800 + i * 1200), ui::px(2820), ui::px(1000), ui::px(330));
    }
    lblSave = new ClickLabel(QStringLiteral("Save"), this);
    lblSave->setObjectName(QStringLiteral("lblSave"));
    lblSave->setGeometry(ui::px(kWidth - 2900), ui::px(3300), ui::px(1200), ui::px(420));
    lblExit = new ClickLabel(QStringLiteral("Exit"), this);
    lblExit->setObjectName(QStringLiteral("lblExit_0"));
    lblExit->setGeometry(ui::px(kWidth - 1500), ui::px(3300), ui::px(1200), ui::px(420));
    for (ClickLabel* l : {lblSave, lblExit}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("font-weight: bold; background-color: #C0C0C0; border: 1px outset #808080;"));
    }
    connect(lblSave, &ClickLabel::clicked, this, &frmPipe::Save);
    // Leaves without sending anything, as the corner picture does.
    connect(lblExit, &ClickLabel::clicked, this, &QDialog::reject);

    core::installKeyPreview(this);
}

void frmPipe::showEvent(QShowEvent* e)
{
    // A line whose state cannot be read is never switched: the window
    // closes, nothing sent.
    if (!e->spontaneous())
        msg::readShownOrClose(*this, QString(), [this] { Form_Load(); });
    QDialog::showEvent(e);
}

// Has to clear what an earlier showing left, since the window can be shown again for another line.
void frmPipe::Form_Load()
{
    for (QRadioButton* o : Option1) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so the rule
        // is lifted for a moment; otherwise the earlier choice would stay.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
        o->setEnabled(true);
    }
    txtEnd->clear();
    lblConsumed->clear();

    // Comes before the rest because core::ServerDate is used below as the start of a new line or
    // the end of an open one.
    core::Get_ServerDate();
    db::Recordset item = core::db().query(QStringLiteral("Select rateA from Build_file..tbCoOtherRevenue where OtherSectionID = 'OX'"
                                                         " and IsOpenCLose = '1' and otherrevenueid = ?"),
                                          {Code});
    // Without a matching item the rate is 0, and so is the amount of an open line.
    const double rate = item.eof() ? 0 : item.number(QStringLiteral("rateA"));
    if (!item.eof()) {
        lblCode->setText(QLatin1Char(' ') + Code);
        lblDescription->setText(QLatin1Char(' ') + Description);
        txtTank->setText(core::fmt::numberText(rate));
    }

    // The open line is read for the admission of the caller's own header,
    // and that header is not rewritten from it: the chart may meanwhile
    // show another patient, whose admission number would then stand under
    // this patient's name, and the window's charges would go to that bill.
    db::Recordset open = core::db().query(QStringLiteral("select IDNUM,STATUS,openingtime,closingtime from station..tbopenclosetank"
                                                         " where Status = 1 and  IDNum = ?"),
                                          {IDNum.trimmed()});
    // Nothing is running, so there is nothing to switch off; the stop time and the amount stay
    // empty.
    if (open.eof()) {
        Option1[1]->setEnabled(false);
        txtStart->setText(core::fmt::generalDate(core::ServerDate));
        return;
    }
    const QDateTime opened = open.dateTime(QStringLiteral("openingtime"));
    txtStart->setText(core::fmt::generalDate(opened));
    txtEnd->setText(core::fmt::generalDate(core::ServerDate));
    // At a rate of 50, a line opened at 08:50 and looked at at 11:10 counts 3 hours and shows 150.
    lblConsumed->setText(core::fmt::numberText(rate * static_cast<double>(hoursBetween(opened, core::ServerDate))));
    Option1[0]->setEnabled(false);
    Option1[1]->setEnabled(true);
}

// Sends "0" when ON is checked and "1" otherwise. The start time is the text Form_Load wrote: the
// present time for a new line, the opening time for a running one.
void frmPipe::Save()
{
    // Neither option chosen sends the switch that closes the line.  A
    // switch that fails is told, and the window stays for Save or Exit.
    try {
        core::db().call(QStringLiteral("Station..sp_OpenCloseTank"),
                        {core::StationID, HospNum, IDNum, Code, txtStart->text(), core::currentUser()->EmployeeCode(),
                         Option1[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1")});
    } catch (const db::Error& e) {
        msg::showError(e);
        return;
    }
    // Reached only when the call went through, so Accepted tells the caller that the switch was
    // made.
    done(QDialog::Accepted);
}

} // namespace charges
