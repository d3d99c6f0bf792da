/*
 * Shows the operating rooms' appointments for the day picked in the chart's calendar, and sends a
 * request to operate on the open admission. load() reads the rooms, then Reset_OperationRequest()
 * sets the date limits and the hour, reads the day and empties the boxes; a calendar click within
 * the month and a successful save go through the same reset. The look-ups fill pairs of boxes,
 * code and name, and save() sends the codes while the names go into a summary. Two things are
 * shared with the rest of the chart: the calendar's selected date and core::ServerDate, which
 * save() renews from the server.
 */
#include "chart/nursing/ScheduleOperationPage.h"
#include "chart/admissionflags.h"
#include "chart/frmFinal.h"
#include "chart/nursing/frmScheduleRequestStatus.h"
#include "chart/nursing/nursingrules.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/boxrule.h"
#include "platform/db/error.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/scheduler.h"
#include "platform/textlines.h"
#include "platform/linebreaks.h"
#include "platform/valuetext.h"
#include "platform/linetext.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <limits>

namespace chart {

namespace {

// The pieces join into one sentence with nothing put between them, so the blank at the end of the
// first and the one at the start of the third keep the words apart.
const char* const kCleared = "Patient is already cleared by (Operating Room Department). "
                             "If you have requests to make, notify the Billing staff"
                             " immediately for further instructions.....";

// The parent owns the button. With auto-default off, Enter pressed in a box of a dialog doesn't
// also press a button, which matters here because Enter in a name box starts a look-up.
QPushButton* button(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* lineBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Qt reports the main Return key and the keypad's Enter as two different keys, and both have to
// start a look-up.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// A column's text down the day's rows, shared with the row before's when
// the engine gave the very same text, or with one of the last few other
// texts the column kept (a column of few names, such as the categories, in
// turn); anything but a text reads as `text` gives it (value(row, column)
// made, or the value's shown form).
class ColumnText {
public:
    using Text = QString (*)(const db::Recordset& rs, int row, int column, const QString& before);
    // The number to keep is capped at the array's size, so m_next can't run past m_kept. With the
    // default of 0 a text is shared with the row before's and no other.
    explicit ColumnText(Text text, int keep = 0) : m_text(text), m_keep(std::min<int>(keep, kKept)) {}

    // The reference returned is to m_shown, which the next call on this object overwrites: use or
    // copy it before asking for another row. One object serves one column of one result.
    const QString& of(const db::Recordset& rs, int row, int column)
    {
        // The raw bytes are compared before anything is decoded, so a run of equal rows costs one
        // conversion from UTF-8. For the texts A, A, B, A with nothing kept, A is decoded at the
        // first and fourth rows and B at the third; with two or more kept, the fourth row finds A
        // again.
        const db::Recordset::Raw raw = rs.raw(row, column);
        if (raw.kind != db::Recordset::Raw::Kind::Text) {
            // From here m_bytes no longer matches m_shown, so the next text must not be taken as
            // unchanged on the strength of its bytes alone.
            m_fromBytes = false;
            m_shown = m_text(rs, row, column, m_shown);
        } else if (!m_fromBytes || raw.bytes != m_bytes) {
            if (!m_fromBytes && QAnyStringView::equal(m_shown, QUtf8StringView(raw.bytes.data(), raw.bytes.size()))) {
                // After a value of another kind, the text may read the same.
            } else if (const Kept* k = kept(raw.bytes)) {
                m_shown = k->text;
            } else {
                // Other bytes than those seen read otherwise.
                m_shown = QString::fromUtf8(raw.bytes);
                // This comes after m_shown is set, because keep() stores m_shown beside the bytes.
                keep(raw.bytes);
            }
            m_fromBytes = true;
            // This is a view and not a copy, so the recordset has to outlive this object; the
            // views in m_kept depend on it in the same way.
            m_bytes = raw.bytes;
        }
        return m_shown;
    }

private:
    // This is the upper limit for any column. kept() searches the array from end to end, which
    // suits a handful of entries.
    static constexpr int kKept = 8;
    struct Kept {
        QByteArrayView bytes;
        QString text;
    };
    const Kept* kept(QByteArrayView bytes) const
    {
        for (int i = 0; i < m_keptCount; ++i)
            if (m_kept[i].bytes == bytes)
                return &m_kept[i];
        return nullptr;
    }
    void keep(QByteArrayView bytes)
    {
        // Besides saving work, this return keeps the remainder below from dividing by zero.
        if (m_keep == 0)
            return;
        // The oldest gives way once the column has kept its number.
        m_kept[m_next] = {bytes, m_shown};
        // The slots are reused in a ring: with 8 to keep, the ninth new text lands in slot 0
        // again, while m_keptCount stays at 8.
        m_next = (m_next + 1) % m_keep;
        m_keptCount = std::min(m_keptCount + 1, m_keep);
    }

    Text m_text;
    int m_keep;
    QString m_shown;
    QByteArrayView m_bytes; // the row before's text, as the result holds it
    // True while m_shown was read from m_bytes; false before the first text and after a value of
    // another kind.
    bool m_fromBytes = false;
    std::array<Kept, kKept> m_kept;
    int m_keptCount = 0, m_next = 0;
};

QString valueOf(const db::Recordset& rs, int row, int column, const QString&) { return rs.value(row, column).toString(); }
QString shownValueOf(const db::Recordset& rs, int row, int column, const QString&) { return ui::valueText(rs, row, column); }

// The day's start times as local date-times, each one made once: the
// rooms' days start at the same hours, and making one costs the system's
// local-time conversion.
class StartTimes {
public:
    // Equal dates and times give one shared QDateTime, found by a number made from both. A value
    // that isn't a date-time is converted the ordinary way and not remembered.
    QDateTime of(const db::Recordset& rs, int row, int column)
    {
        const db::Recordset::Raw raw = rs.raw(row, column);
        if (raw.kind != db::Recordset::Raw::Kind::DateTime)
            return rs.value(row, column).toDateTime();
        // These are never looked up: an invalid time counts as 0 milliseconds and would share
        // midnight's key, and an invalid date has no usable day number.
        if (!raw.date.isValid() || !raw.time.isValid())
            return QDateTime(raw.date, raw.time);
        // Whole days in milliseconds plus the time of day, which stays below 86400000, so two
        // different moments can't meet in one key. 08:00 adds 28800000 to its day's number.
        const qint64 key = raw.date.toJulianDay() * 86400000 + raw.time.msecsSinceStartOfDay();
        const auto made = m_made.constFind(key);
        if (made != m_made.constEnd())
            return *made;
        return *m_made.insert(key, QDateTime(raw.date, raw.time));
    }

private:
    QHash<qint64, QDateTime> m_made;
};

// Takes the integer straight from the result when it fits an int, without making a variant;
// anything else goes through the variant's own conversion.
int integerOf(const db::Recordset& rs, int row, int column)
{
    const db::Recordset::Raw raw = rs.raw(row, column);
    if (raw.kind == db::Recordset::Raw::Kind::Integer && raw.i >= std::numeric_limits<int>::min()
        && raw.i <= std::numeric_limits<int>::max())
        return static_cast<int>(raw.i);
    return rs.value(row, column).toInt();
}

} // namespace

ScheduleOperationPage::ScheduleOperationPage(frmFinal& c) : ChartPage(c)
{
    setObjectName(QStringLiteral("ScheduleOperationPage"));

    fraMonth = new QGroupBox(this);
    fraMonth->setObjectName(QStringLiteral("fraMonth"));
    auto* month = new QVBoxLayout(fraMonth);
    // The calendar is the chart's and is only placed in this frame. Its selected date, not the
    // request's date box, decides which day Load_ORSchedule() shows.
    month->addWidget(chart().monthView());
    connect(chart().MonthView1, &QCalendarWidget::clicked, this, &ScheduleOperationPage::MonthView1_DateClick);

    fraSchedule = new QGroupBox(QStringLiteral("Request for Operation Schedule"), this);
    fraSchedule->setObjectName(QStringLiteral("fraSchedule"));
    auto* form = new QGridLayout(fraSchedule);
    dtpSchedule[0] = new QDateEdit(fraSchedule);
    dtpSchedule[0]->setObjectName(QStringLiteral("dtpSchedule_0"));
    dtpSchedule[0]->setCalendarPopup(true);
    dtpSchedule[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    cboStartTime = new QComboBox(fraSchedule);
    cboStartTime->setObjectName(QStringLiteral("cboStartTime"));
    cboStartTime->setEditable(true);
    // An hour typed by hand stays in the edit field without joining the list. save() reads the
    // field's current text, so it may be any text and is checked there.
    cboStartTime->setInsertPolicy(QComboBox::NoInsert);
    cboStartTime->addItems(nursing::startHours());

    auto pair = [&](std::array<QLineEdit*, 2>& boxes, const char* name) {
        boxes[0] = lineBox(fraSchedule, QStringLiteral("%1_0").arg(QLatin1String(name)));
        boxes[1] = lineBox(fraSchedule, QStringLiteral("%1_1").arg(QLatin1String(name)));
        boxes[1]->installEventFilter(this);
        // A name typed over a looked-up one no longer goes with its code:
        // the code is dropped, so that no request pairs the old code with
        // the new name.
        QLineEdit* code = boxes[0];
        // textEdited is sent for the user's typing and not for setText() or clear(). The look-ups
        // can therefore fill both boxes of a pair without wiping the code they have just set.
        connect(boxes[1], &QLineEdit::textEdited, code, [code] { code->clear(); });
    };
    pair(txtOperation, "txtOperation");
    pair(txtSurgeon, "txtSurgeon");
    pair(txtAnesthesiologist, "txtAnesthesiologist");
    // Likewise a doctor's code typed over a looked-up one no longer goes
    // with its name: the name is dropped, so that no request names one
    // doctor by code and another by name.  A code picked through the look-up
    // brings its name with it.
    for (const std::array<QLineEdit*, 2>& doctor : {txtSurgeon, txtAnesthesiologist}) {
        QLineEdit* name = doctor[1];
        // Clearing the name here doesn't set off the name box's own handler, so the two rules
        // can't chase each other. The arrays are copied into this loop, so pair() must already
        // have filled them.
        connect(doctor[0], &QLineEdit::textEdited, name, [name] { name->clear(); });
    }
    // The doctors' names, typed or pasted, are in capitals (the procedure's
    // name keeps the letter case typed).
    for (QLineEdit* name : {txtSurgeon[1], txtAnesthesiologist[1]})
        ui::keepRule(name, {.key = &ui::upperKey});
    // The procedure's code comes from the look-up alone and stays out of sight, unlike a doctor's
    // code, which can be typed.
    txtOperation[0]->setReadOnly(true);
    txtOperation[0]->hide();
    for (QLineEdit* code : {txtSurgeon[0], txtAnesthesiologist[0]})
        code->setMaximumWidth(80);
    cmdProcedure = button(fraSchedule, "cmdProcedure", "...");
    Command1 = button(fraSchedule, "Command1", "...");
    Command2 = button(fraSchedule, "Command2", "...");
    connect(cmdProcedure, &QPushButton::clicked, this, &ScheduleOperationPage::cmdProcedure_Click);
    connect(Command1, &QPushButton::clicked, this, &ScheduleOperationPage::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ScheduleOperationPage::Command2_Click);
    txtScheduleRemarks = new QPlainTextEdit(fraSchedule);
    txtScheduleRemarks->setObjectName(QStringLiteral("txtScheduleRemarks"));
    txtScheduleRemarks->setTabChangesFocus(true);
    txtScheduleRemarks->setMaximumHeight(70);
    // Two whole lines at the least, so that the page fits the chart.
    ui::showAtLeastLines(txtScheduleRemarks, 2);

    auto label = [&](const char* text) { return new QLabel(QString::fromUtf8(text), fraSchedule); };
    form->addWidget(label("Schedule Date:"), 0, 0);
    form->addWidget(dtpSchedule[0], 0, 1, 1, 2);
    form->addWidget(label("Starting Time :"), 1, 0);
    form->addWidget(cboStartTime, 1, 1, 1, 2);
    form->addWidget(label("Procedure:"), 2, 0);
    form->addWidget(txtOperation[1], 2, 1, 1, 2);
    form->addWidget(cmdProcedure, 2, 3);
    form->addWidget(txtOperation[0], 2, 4);
    form->addWidget(label("Surgeon"), 3, 0);
    form->addWidget(txtSurgeon[0], 3, 1);
    form->addWidget(txtSurgeon[1], 3, 2);
    form->addWidget(Command1, 3, 3);
    form->addWidget(label("Anesthesiologist"), 4, 0);
    form->addWidget(txtAnesthesiologist[0], 4, 1);
    form->addWidget(txtAnesthesiologist[1], 4, 2);
    form->addWidget(Command2, 4, 3);
    form->addWidget(label("Remarks"), 5, 0, Qt::AlignTop);
    form->addWidget(txtScheduleRemarks, 5, 1, 1, 3);

    cmdSaveSchedule[0] = button(this, "cmdSaveSchedule_0", "Save");
    cmdSaveSchedule[1] = button(this, "cmdSaveSchedule_1", "Exit");
    cmdSaveSchedule[3] = button(this, "cmdSaveSchedule_3", "List of Requests Entered");

    Frame12 = new QGroupBox(this);
    Frame12->setObjectName(QStringLiteral("Frame12"));
    Schedule1 = new ui::Schedule(Frame12);
    Schedule1->setObjectName(QStringLiteral("Schedule1"));
    auto* frame12 = new QGridLayout(Frame12);
    frame12->addWidget(Schedule1, 0, 0);
    connect(Schedule1, &ui::Schedule::AppointmentSelected, this, &ScheduleOperationPage::Schedule1_AppointmentSelected);

    // The details panel lies over the scheduler while it is shown.
    pictSchedule = new QGroupBox(QStringLiteral("Scheduled Details"), Frame12);
    pictSchedule->setObjectName(QStringLiteral("pictSchedule"));
    pictSchedule->setAutoFillBackground(true);
    pictSchedule->setMaximumSize(420, 300);
    auto* details = new QFormLayout(pictSchedule);
    txtScheduleRoom[2] = lineBox(pictSchedule, QStringLiteral("txtScheduleRoom_2"));
    txtScheduleRoom[2]->setReadOnly(true);
    // These three are line edits and number 4 is a plain text edit;
    // Schedule1_AppointmentSelected() casts by that rule without checking. Elements 0 and 1 stay
    // null.
    for (int i : {5, 2, 3}) {
        auto* e = lineBox(pictSchedule, QStringLiteral("txtDuration_%1").arg(i));
        e->setReadOnly(true);
        txtDuration[i] = e;
    }
    auto* text = new QPlainTextEdit(pictSchedule);
    text->setObjectName(QStringLiteral("txtDuration_4"));
    text->setReadOnly(true);
    txtDuration[4] = text;
    details->addRow(QStringLiteral("Room"), txtScheduleRoom[2]);
    details->addRow(QStringLiteral("Schedule Date"), txtDuration[5]);
    details->addRow(QStringLiteral("Starting Time"), txtDuration[2]);
    details->addRow(QStringLiteral("Length/Duration"), txtDuration[3]);
    details->addRow(QStringLiteral("Details"), txtDuration[4]);
    cmdSaveSchedule[2] = button(pictSchedule, "cmdSaveSchedule_2", "Exit");
    details->addRow(cmdSaveSchedule[2]);
    // It shares cell 0, 0 with the scheduler, so showing or hiding it moves nothing else in the
    // frame.
    frame12->addWidget(pictSchedule, 0, 0, Qt::AlignCenter);
    pictSchedule->hide();

    // All four buttons must exist by now, including number 2, which is made inside the details
    // panel.
    for (int i = 0; i < 4; ++i)
        connect(cmdSaveSchedule[i], &QPushButton::clicked, this, [this, i] { cmdSaveSchedule_Click(i); });

    auto* left = new QVBoxLayout;
    left->addWidget(cmdSaveSchedule[3]);
    left->addWidget(fraMonth);
    left->addWidget(fraSchedule);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSaveSchedule[0]);
    buttons->addWidget(cmdSaveSchedule[1]);
    left->addLayout(buttons);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(Frame12, 1);
}

// The rooms go first because the appointments read by the reset are placed by room name.
void ScheduleOperationPage::load()
{
    Load_ORRooms();
    Reset_OperationRequest();
}

void ScheduleOperationPage::emptyRequest()
{
    for (auto* boxes : {&txtOperation, &txtSurgeon, &txtAnesthesiologist})
        for (QLineEdit* e : *boxes)
            e->clear();
}

// Nothing typed for one baby is sent for the next one.
void ScheduleOperationPage::admissionChanged()
{
    emptyRequest();
    txtScheduleRemarks->clear();
}

void ScheduleOperationPage::Load_ORRooms()
{
    // The old rooms are cleared after the call has returned, so a call that throws leaves them
    // standing.
    readList(QStringLiteral("Error While Loading Operating Rooms  "), [this] {
        db::Connection& c = core::db();
        const db::Recordset rooms = c.call(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
        Schedule1->clearRooms();
        const int col = rooms.columnIndex(QStringLiteral("Room Name"));
        for (int i = 0; i < rooms.recordCount(); ++i)
            Schedule1->addRoom(core::fmt::valueText(rooms.value(i, col)));
        const db::Recordset day = c.query(QStringLiteral("Select * from SCHEDULE..tbORApplication"));
        // With no settings row the scheduler keeps the day start, length and increment it has.
        if (!day.isEmpty()) {
            Schedule1->setDayStart(day.dateTime(QStringLiteral("StartTime")));
            Schedule1->setDayLength(day.field(QStringLiteral("DayLength")).toInt());
            Schedule1->setScheduleIncrement(day.field(QStringLiteral("ScheduleIncrement")).toInt());
        }
    });
}

void ScheduleOperationPage::Load_ORSchedule()
{
    // Cleared ahead of the read, so a failed read leaves no appointments of another day under the
    // newly picked date.
    Schedule1->clearAppointments();
    const QDate day = chart().MonthView1->selectedDate();
    readList(QStringLiteral("Error While Loading Operating Room Schedule  "), [&] {
        const db::Recordset r =
            core::db().call(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), {core::fmt::mmddyyyy(day) + QLatin1Char(' ')});
        const int room = r.columnIndex(QStringLiteral("RoomName"));
        const int start = r.columnIndex(QStringLiteral("StartTime"));
        const int length = r.columnIndex(QStringLiteral("Length"));
        const int text = r.columnIndex(QStringLiteral("Description"));
        const int category = r.columnIndex(QStringLiteral("CategoryName"));
        // The day's rows come by room: a room's, a description's and a
        // category's text is shared with the row before's when it is the same.
        ColumnText roomText(shownValueOf), categoryText(valueOf, 8), description(valueOf);
        StartTimes starts;
        for (int i = 0; i < r.recordCount(); ++i)
            Schedule1->addAppointment(QString(), day, roomText.of(r, i, room), starts.of(r, i, start), integerOf(r, i, length),
                                      description.of(r, i, text), categoryText.of(r, i, category), 0);
    });
}

void ScheduleOperationPage::Reset_OperationRequest()
{
    // This is the server's clock as last stored, not a new reading.
    const QDateTime server = core::ServerDate;
    // Today and the six days after it can be asked for: from the 10th, that is the 10th to the
    // 16th. The range is set before the date, so that limits left from an earlier day can't hold
    // the new date back.
    dtpSchedule[0]->setDateRange(server.date(), server.date().addDays(6));
    dtpSchedule[0]->setDate(server.date());
    cboStartTime->setEditText(nursing::startHourText(server));
    txtScheduleRemarks->clear();
    Load_ORSchedule();
    emptyRequest();
}

// A day in the server's current month starts the request afresh as well as listing the day, so
// whatever was typed is dropped. For another month the request stays untouched.
void ScheduleOperationPage::MonthView1_DateClick(const QDate& day)
{
    const QDateTime server = core::ServerDate;
    const nursing::MonthOf m = nursing::monthOf(day, server.date());
    if (m != nursing::MonthOf::Same) {
        msg::plain(m == nursing::MonthOf::Earlier ? QStringLiteral("Can't view last month's schedule!")
                                                  : QStringLiteral("Can't view next month's schedule!"));
        // Setting the date in code doesn't send clicked, so this slot isn't entered again.
        chart().MonthView1->setSelectedDate(server.date());
        return;
    }
    Reset_OperationRequest();
}

void ScheduleOperationPage::Schedule1_AppointmentSelected(int argument)
{
    const ui::Appointment* a = Schedule1->selectedAppointment();
    // A selection with no appointment, or one without text, has no details to show and is
    // cancelled with the scheduler's own argument.
    if (!a || a->text.isEmpty()) {
        Schedule1->CancelSelection(argument);
        return;
    }
    ui::showFromStart(txtScheduleRoom[2], a->room);
    static_cast<QLineEdit*>(txtDuration[5])->setText(core::fmt::generalDate(QDateTime(a->date, QTime(0, 0))));
    // The start's time is put on the appointment's date, so this box and the date box name the
    // same day whatever date the start carries.
    static_cast<QLineEdit*>(txtDuration[2])->setText(core::fmt::generalDate(QDateTime(a->date, a->start.time())));
    static_cast<QLineEdit*>(txtDuration[3])->setText(QString::number(a->length));
    static_cast<QPlainTextEdit*>(txtDuration[4])->setPlainText(a->text);
    pictSchedule->show();
    pictSchedule->raise();
}

// ---- Look-ups -----------------------------------------------------------------

bool ScheduleOperationPage::lookUpProcedure()
{
    // The search object is shared, so its section is set before each search here and its result is
    // read straight after the pick. Without a pick both boxes keep what they hold.
    components::clsCodeSearch& search = *components::CodeSearch;
    search.OtherSectionID = QStringLiteral("OR");
    if (!msg::pickShown([&] { return search.SearchListing(txtOperation[1]->text(), 21); }))
        return false;
    ui::showFromStart(txtOperation[0], search.OtherRevenueRecord.ResultCode);
    txtOperation[1]->setText(search.OtherRevenueRecord.OtherRevenue);
    return true;
}

bool ScheduleOperationPage::lookUpDoctor(std::array<QLineEdit*, 2>& boxes)
{
    components::clsCodeSearch& search = *components::CodeSearch;
    // The search starts from the name box; a code typed by hand isn't looked up.
    if (!msg::pickShown([&] { return search.SearchListing(boxes[1]->text(), 1); }))
        return false;
    boxes[0]->setText(search.DoctorRecord.ResultCode);
    boxes[1]->setText(nursing::lookedUpDoctorName(search.DoctorRecord.Lastname, search.DoctorRecord.FirstName));
    return true;
}

void ScheduleOperationPage::cmdProcedure_Click() { lookUpProcedure(); }
void ScheduleOperationPage::Command1_Click() { lookUpDoctor(txtSurgeon); }
void ScheduleOperationPage::Command2_Click() { lookUpDoctor(txtAnesthesiologist); }

bool ScheduleOperationPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ChartPage::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == txtOperation[1]) {
        if (isEnter(k))
            lookUpProcedure();
        // The key press still goes on to the box, and a pick doesn't move the focus, unlike in the
        // doctors' boxes below.
        return false;
    }
    std::array<QLineEdit*, 2>* doctor = watched == txtSurgeon[1]           ? &txtSurgeon
                                        : watched == txtAnesthesiologist[1] ? &txtAnesthesiologist
                                                                             : nullptr;
    if (!doctor)
        return false;
    if (isEnter(k)) {
        if (lookUpDoctor(*doctor)) {
            // After a pick, a made-up Tab moves the nurse to the next field; without one the focus
            // stays on the name. The Tab passes through this filter too, and since it isn't Enter
            // it reaches the box.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent((*doctor)[1], &tab);
        }
        return true;
    }
    return false;
}

// ---- Buttons ------------------------------------------------------------------

void ScheduleOperationPage::cmdSaveSchedule_Click(int index)
{
    switch (index) {
    case 0:
        save();
        return;
    case 1:
        chart().cmdExit_Click();
        return;
    case 2:
        pictSchedule->hide();
        return;
    case 3:
        frmScheduleRequestStatus::showModal(window());
        return;
    default:
        return;
    }
}

void ScheduleOperationPage::save()
{
    frmFinal& f = chart();
    if (!f.hasAdmission())
        return;
    try {
        // Only a new request is refused for a patient the operating room has
        // cleared: refusing the tab's exits and the list of requests too
        // would leave the nurse unable to leave the tab or see what she sent.
        if (Check_ClearedDepartment(f.txtId->text(), QStringLiteral("OR"))) {
            msg::info(QString::fromLatin1(kCleared));
            return;
        }
        // The codes are tested, not the names: one of the two is enough, but a procedure name
        // typed without a pick has no code and doesn't count.
        if (txtOperation[0]->text().isEmpty() && txtSurgeon[0]->text().isEmpty()) {
            msg::plain(QStringLiteral("Can't Save Incomplete Data!"));
            return;
        }
        db::Connection& c = core::db();
        // The clock is read again here, so the start is judged against the present and not against
        // the time the tab was filled. The reset after the save uses the same reading.
        const db::Recordset now = c.call(QStringLiteral("SCHEDULE..sp_Get_TransactionDate"));
        core::ServerDate = now.dateTime(QStringLiteral("Tdate"));
        const std::optional<QDateTime> start = nursing::operationStart(dtpSchedule[0]->date(), cboStartTime->currentText());
        // An hour that can't be read gives no start, and a start equal to the server's time is
        // refused as well: at exactly 09:00:00, 09:00 today fails and 10:00 passes.
        if (!start || *start <= core::ServerDate) {
            msg::box(QStringLiteral("Invalid Time of Operation"), msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
            return;
        }
        // The hour is sent as it stands in the box, not rebuilt from the checked start. The values
        // below go by position, and this text fills both the first and the third.
        const QString startText = core::fmt::mmddyyyy(dtpSchedule[0]->date()) + QLatin1Char(' ') + cboStartTime->currentText();
        const QString summary = nursing::requestSummary(f.txtPatient->text(), txtOperation[1]->text(), txtSurgeon[1]->text(),
                                                        txtAnesthesiologist[1]->text());
        // One statement: a failure writes nothing, and the request stays on
        // screen for another try.
        c.call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"),
               {startText, summary, startText, f.txtId->text(), core::currentUser()->EmployeeCode(), txtOperation[0]->text(),
                txtSurgeon[0]->text(), txtAnesthesiologist[0]->text(), f.txtPno->text(), core::StationID,
                ui::boxText(txtScheduleRemarks)});
    } catch (const db::Error& e) {
        // Nothing was written; the request stays on screen for another try.
        msg::showError(QStringLiteral("Error While Saving Schedule Request  "), e);
        return;
    }
    msg::plain(QStringLiteral("Schedule Data Successfully Saved!"));
    // Outside the try block, so trouble in reading the day again is told under the schedule's own
    // message and not as a failed save.
    Reset_OperationRequest();
}

} // namespace chart
