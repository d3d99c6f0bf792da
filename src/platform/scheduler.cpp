/*
 * Draws a day's appointments as coloured blocks in a grid with a column per room and a line per
 * time increment, and lets the user select one by clicking. ScheduleModel turns room names and
 * times into columns and fractional line numbers; Schedule scales these to scene coordinates and
 * keeps a Block for each visible appointment. Changes to the model only mark the layout stale, and
 * the next paint or left click rebuilds the blocks. An appointment is known by its index in the
 * model, which the block list and the selection share, so clearing the appointments also resets
 * the selection.
 */
#include "platform/scheduler.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace ui {

// ---- ScheduleModel -----------------------------------------------------------

int ScheduleModel::roomColumn(const QString& name) const
{
    const QString n = name.trimmed();
    for (int i = 0; i < m_rooms.size(); ++i)
        if (m_rooms[i].trimmed().compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ScheduleModel::setDayLength(int hours) { m_dayLength = std::clamp(hours, 1, 24); }
void ScheduleModel::setIncrement(int minutes) { m_increment = std::clamp(minutes, 1, 60); }

// Rounds up so that a last, partial line still counts: 10 hours in steps of 45 minutes give (600 +
// 44) / 45 = 14 lines.
int ScheduleModel::lineCount() const { return (m_dayLength * 60 + m_increment - 1) / m_increment; }

QTime ScheduleModel::lineTime(int line) const { return m_dayStart.addSecs(60 * line * m_increment); }

QString ScheduleModel::lineLabel(int line) const
{
    const QTime t = lineTime(line);
    // Hours 0 and 12 both read 12, so 00:05 becomes 12:05 AM and 13:05 becomes 1:05 PM.
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2 %3").arg(h).arg(t.minute(), 2, 10, QLatin1Char('0')).arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

int ScheduleModel::minutesFromStart(const QTime& t) const
{
    // A day that runs past midnight continues into the early hours.
    int m = (t.msecsSinceStartOfDay() - m_dayStart.msecsSinceStartOfDay()) / 60000;
    // For a day of 8 hours from 20:00, 01:00 gives -1140, and adding 1440 makes it 300, which is
    // inside the 480 minutes. For 10 hours from 08:00, 07:30 stays at -30, since 1410 is past the
    // end; placement() then cuts off the part before the start.
    if (m < 0 && m + 24 * 60 < m_dayLength * 60)
        m += 24 * 60;
    return m;
}

int ScheduleModel::addAppointment(Appointment a)
{
    // Has to come before the move below, which may empty a.category.
    noteCategory(a.category);
    m_appointments.push_back(std::move(a));
    return count() - 1;
}

ScheduleModel::Placement ScheduleModel::placement(int index) const
{
    Placement p;
    if (index < 0 || index >= count())
        return p;
    const Appointment& a = m_appointments[static_cast<size_t>(index)];
    p.column = roomColumn(a.room);
    if (p.column < 0)
        return p;
    const double day = m_dayLength * 60.0;
    const double from = minutesFromStart(a.start.time());
    const double to = from + std::max(a.length, 0);
    // Cuts the appointment to the day. With a day from 08:00 and lines of 15 minutes, 07:30 for 60
    // minutes runs from -30 to 30 and is shown from 0 to 30: top 0, 2 lines.
    const double top = std::max(from, 0.0);
    const double bottom = std::min(std::max(to, from + 1), day); // a zero-length appointment still shows a sliver
    if (top >= day || bottom <= 0 || bottom <= top)
        return p;
    p.visible = true;
    p.top = top / m_increment;
    p.lines = (bottom - top) / m_increment;
    return p;
}

int ScheduleModel::appointmentAt(int column, double line) const
{
    // Searched from the end because later blocks are drawn over earlier ones, so a click finds the
    // one on top. The lower edge is excluded: a line where one appointment ends and the next
    // begins belongs to the next.
    for (int i = count() - 1; i >= 0; --i) {
        const Placement p = placement(i);
        if (p.visible && p.column == column && line >= p.top && line < p.top + p.lines)
            return i;
    }
    return -1;
}

namespace {
// Light colours on which black text reads well.
const QColor kPalette[] = {QColor(0xA8, 0xD8, 0xF0), QColor(0xF6, 0xC2, 0x8B), QColor(0xB9, 0xE4, 0xA6),
                           QColor(0xE6, 0xB8, 0xE8), QColor(0xF9, 0xE7, 0x8E), QColor(0xF4, 0xA8, 0xA8),
                           QColor(0x9F, 0xE0, 0xD6), QColor(0xC9, 0xC9, 0xF2)};
constexpr int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);
} // namespace

void ScheduleModel::noteCategory(const QString& category)
{
    // A name noted once keeps its colour: the same name again is passed by.
    for (const QString& recent : m_recentlyNoted)
        if (!recent.isNull() && recent == category)
            return;
    m_recentlyNoted[m_nextRecent] = category;
    m_nextRecent = (m_nextRecent + 1) % m_recentlyNoted.size();
    if (m_noted.contains(category))
        return;
    // m_noted holds names as they are spelled, m_colours holds them trimmed and in lower case, so
    // two spellings that differ only in case share a colour and the second takes none from the
    // palette.
    m_noted.insert(category);
    const QString key = category.trimmed().toLower();
    // After the eighth colour the palette starts over, so the ninth category looks like the first.
    if (!key.isEmpty() && !m_colours.contains(key))
        m_colours.insert(key, kPalette[m_nextColour++ % kPaletteSize]);
}

QColor ScheduleModel::categoryColour(const QString& category) const
{
    const auto c = m_colours.constFind(category.trimmed().toLower());
    return c != m_colours.constEnd() ? *c : QColor(0xE0, 0xE0, 0xE0);
}

// ---- Schedule ------------------------------------------------------------------

// One appointment's block: its category's colour, a darker edge, its start
// time and text; a thick frame while it is selected.
class Schedule::Block : public QGraphicsRectItem {
public:
    // Keeps its own copy of the appointment, so it can still be painted after the model's list has
    // changed.
    Block(const QRectF& r, const Appointment& a, const QColor& colour) : QGraphicsRectItem(r), m_a(a), m_colour(colour) {}
    bool selected = false;

    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF r = rect().adjusted(1, 1, -1, -1);
        p->setPen(QPen(m_colour.darker(160), selected ? 3 : 1));
        p->setBrush(m_colour);
        p->drawRect(r);
        p->fillRect(QRectF(r.left(), r.top(), 5, r.height()), m_colour.darker(140));
        p->setPen(Qt::black);
        const int h = m_a.start.time().hour() % 12 == 0 ? 12 : m_a.start.time().hour() % 12;
        const QString time = QStringLiteral("%1:%2 %3").arg(h).arg(m_a.start.time().minute(), 2, 10, QLatin1Char('0'))
                                 .arg(m_a.start.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
        p->save();
        // Keeps a long text from running out of a short block; the text starts 8 in, clear of the
        // strip 5 wide.
        p->setClipRect(r);
        p->drawText(r.adjusted(8, 2, -3, -2), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, time + QStringLiteral("  ") + m_a.text);
        p->restore();
    }

private:
    Appointment m_a;
    QColor m_colour;
};

Schedule::Schedule(QWidget* parent) : QGraphicsView(parent), m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setInteractive(false);
    setDragMode(QGraphicsView::NoDrag);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate); // the header and the time column stay put
    setRenderHint(QPainter::Antialiasing, false);
    setBackgroundBrush(Qt::white);
}

Schedule::~Schedule() = default;

void Schedule::changed()
{
    // Filling the schedule with many appointments thus costs one rebuild at the next paint, not
    // one for each call.
    m_dirty = true;
    viewport()->update();
}

void Schedule::clearRooms()
{
    m_model.clearRooms();
    changed();
}

void Schedule::addRoom(const QString& name)
{
    m_model.addRoom(name);
    changed();
}

void Schedule::setDayStart(const QDateTime& start)
{
    m_model.setDayStart(start.time());
    changed();
}

void Schedule::setDayLength(int hours)
{
    m_model.setDayLength(hours);
    changed();
}

void Schedule::setScheduleIncrement(int minutes)
{
    m_model.setIncrement(minutes);
    changed();
}

void Schedule::clearAppointments()
{
    m_model.clearAppointments();
    m_selected = -1;
    changed();
}

int Schedule::addAppointment(const QString& key, const QDate& date, const QString& room, const QDateTime& start, int length,
                             const QString& text, const QString& category, int tag)
{
    // The index is what selectAppointment() takes and AppointmentSelected reports; it holds until
    // the appointments are cleared.
    const int i = m_model.addAppointment({key, date, room, start, length, text, category, tag});
    changed();
    return i;
}

const Appointment* Schedule::selectedAppointment() const
{
    // Points into the model's list, so adding or clearing appointments can invalidate the pointer;
    // use it at once.
    return m_selected >= 0 && m_selected < m_model.count() ? &m_model.appointments()[static_cast<size_t>(m_selected)] : nullptr;
}

void Schedule::selectAppointment(int index)
{
    // An index out of range clears the selection, which emits no signal.
    m_selected = index >= 0 && index < m_model.count() ? index : -1;
    // A block is null where the appointment is not visible. Appointments added since the last
    // rebuild have no entry yet; rebuild() marks the selected one from m_selected.
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i])
            m_blocks[i]->selected = static_cast<int>(i) == m_selected;
    viewport()->update();
    if (m_selected >= 0)
        emit AppointmentSelected(m_selected);
}

void Schedule::CancelSelection(int argument)
{
    if (argument == m_selected)
        selectAppointment(-1);
}

int Schedule::roomWidth() const
{
    const int rooms = std::max<int>(1, static_cast<int>(m_model.rooms().size()));
    // When the rooms do not fit at the minimum width, the scene becomes wider than the view and
    // scrolls.
    return std::max(kMinRoomWidth, (viewport()->width() - kTimeWidth - 1) / rooms);
}

void Schedule::layoutNow()
{
    if (m_dirty)
        rebuild();
}

void Schedule::rebuild()
{
    // Cleared first, so that a resize during the rebuild can mark the layout stale again.
    m_dirty = false;
    for (Block* b : m_blocks)
        delete b;
    m_blocks.assign(static_cast<size_t>(m_model.count()), nullptr);
    const int w = roomWidth();
    m_scene->setSceneRect(0, 0, kTimeWidth + w * std::max<int>(1, static_cast<int>(m_model.rooms().size())),
                          kHeaderHeight + m_model.lineCount() * kLineHeight);
    for (int i = 0; i < m_model.count(); ++i) {
        const ScheduleModel::Placement p = m_model.placement(i);
        if (!p.visible)
            continue;
        const Appointment& a = m_model.appointments()[static_cast<size_t>(i)];
        auto* b = new Block(QRectF(kTimeWidth + p.column * w, kHeaderHeight + p.top * kLineHeight, w, p.lines * kLineHeight), a,
                            m_model.categoryColour(a.category));
        b->selected = i == m_selected;
        m_scene->addItem(b);
        m_blocks[static_cast<size_t>(i)] = b;
    }
}

void Schedule::paintEvent(QPaintEvent* e)
{
    layoutNow();
    QGraphicsView::paintEvent(e);
}

void Schedule::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    // The room width depends on the viewport, so the blocks have to be placed anew.
    m_dirty = true;
}

void Schedule::drawBackground(QPainter* p, const QRectF& rect)
{
    p->fillRect(rect, Qt::white);
    const int w = roomWidth();
    const int rooms = static_cast<int>(m_model.rooms().size());
    const int lines = m_model.lineCount();
    const double right = kTimeWidth + w * std::max(rooms, 1);
    // Only the lines in the exposed area are drawn. The line numbered lineCount() is included, as
    // it closes the grid at the bottom.
    const int first = std::max(0, static_cast<int>((rect.top() - kHeaderHeight) / kLineHeight));
    const int last = std::min(lines, static_cast<int>((rect.bottom() - kHeaderHeight) / kLineHeight) + 1);
    for (int l = first; l <= last; ++l) {
        const double y = kHeaderHeight + l * kLineHeight;
        const bool hour = m_model.lineTime(l).minute() == 0;
        p->setPen(hour ? QColor(0xB0, 0xB0, 0xB0) : QColor(0xE4, 0xE4, 0xE4));
        p->drawLine(QPointF(kTimeWidth, y), QPointF(right, y));
    }
    p->setPen(QColor(0xB0, 0xB0, 0xB0));
    for (int c = 0; c <= rooms; ++c)
        p->drawLine(QPointF(kTimeWidth + c * w, kHeaderHeight), QPointF(kTimeWidth + c * w, kHeaderHeight + lines * kLineHeight));
}

void Schedule::drawForeground(QPainter* p, const QRectF&)
{
    // The time column at the left edge and the room names at the top of the
    // view, wherever it has scrolled to.
    const QPointF origin = mapToScene(0, 0);
    const QRectF view = mapToScene(viewport()->rect()).boundingRect();
    const int w = roomWidth();
    const int lines = m_model.lineCount();
    const QColor band(0xEC, 0xEC, 0xEC);
    // The column is painted before the header band, so that time labels scrolled up to the top end
    // up beneath it.
    p->fillRect(QRectF(origin.x(), view.top(), kTimeWidth, view.height()), band);
    p->setPen(Qt::black);
    for (int l = 0; l < lines; ++l) {
        const double y = kHeaderHeight + l * kLineHeight;
        if (y + kLineHeight < view.top() || y > view.bottom())
            continue;
        const bool hour = m_model.lineTime(l).minute() == 0;
        QFont f = p->font();
        f.setBold(hour);
        p->setFont(f);
        p->drawText(QRectF(origin.x() + 2, y, kTimeWidth - 6, kLineHeight), Qt::AlignRight | Qt::AlignVCenter, m_model.lineLabel(l));
    }
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->fillRect(QRectF(view.left(), origin.y(), view.width(), kHeaderHeight), band);
    for (int c = 0; c < m_model.rooms().size(); ++c)
        p->drawText(QRectF(kTimeWidth + c * w, origin.y(), w, kHeaderHeight), Qt::AlignCenter, m_model.rooms()[c]);
    p->setPen(QColor(0xB0, 0xB0, 0xB0));
    p->drawLine(QPointF(view.left(), origin.y() + kHeaderHeight), QPointF(view.right(), origin.y() + kHeaderHeight));
    p->drawLine(QPointF(origin.x() + kTimeWidth, view.top()), QPointF(origin.x() + kTimeWidth, view.bottom()));
}

int Schedule::appointmentAtPoint(const QPoint& pt) const
{
    // Tested in view coordinates, as the two bands do not scroll; the rest works in scene
    // coordinates.
    if (pt.x() < kTimeWidth || pt.y() < kHeaderHeight)
        return -1; // the time column and the room names cover the blocks
    const QPointF s = mapToScene(pt);
    const double x = s.x() - kTimeWidth;
    if (x < 0)
        return -1;
    const int column = static_cast<int>(x / roomWidth());
    if (column >= m_model.rooms().size())
        return -1;
    return m_model.appointmentAt(column, (s.y() - kHeaderHeight) / kLineHeight);
}

void Schedule::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    layoutNow();
    const int i = appointmentAtPoint(e->position().toPoint());
    if (i >= 0)
        selectAppointment(i);
}

// Nothing opens or edits an appointment.
void Schedule::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

} // namespace ui
