#pragma once
// A read-only day scheduler: rooms side by side, the day's time running down
// in lines of a fixed number of minutes, and appointments drawn as blocks in
// the colour of their category.  The nurse can only look and pick an
// appointment; nothing is added, moved or edited here.
//
// The rules (which line and room an appointment covers, what lies under a
// point) live in ScheduleModel, without widgets; Schedule is the view.
//
// Units: the day length is in hours, the increment (one line) and an
// appointment's length in minutes.

#include <QColor>
#include <QDateTime>
#include <QGraphicsView>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <vector>

class QGraphicsScene;

namespace ui {

struct Appointment {
    QString key;      // the caller's own key (may be empty)
    QDate date;       // the day it is shown on
    QString room;     // room name, as in the room list
    QDateTime start;  // its time of day is what places it
    int length = 0;   // minutes
    QString text;
    QString category;
    int tag = 0;
};

class ScheduleModel {
public:
    // ---- rooms -------------------------------------------------------------
    void clearRooms() { m_rooms.clear(); }
    void addRoom(const QString& name) { m_rooms << name; }
    const QStringList& rooms() const { return m_rooms; }
    // The column of a room (letter case and blanks around it ignored); -1
    // when the room is not in the list.
    int roomColumn(const QString& name) const;

    // ---- the day -----------------------------------------------------------
    // The time of day at which the first line begins (the date is not used).
    QTime dayStart() const { return m_dayStart; }
    void setDayStart(const QTime& t) { m_dayStart = t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0); }
    int dayLength() const { return m_dayLength; }       // hours, 1..24
    void setDayLength(int hours);
    int increment() const { return m_increment; }       // minutes, 1..60
    void setIncrement(int minutes);
    // Lines of the day (the last one may be cut short by the day's end).
    int lineCount() const;
    // The time a line begins at, as the scheduler labels it ("7:30 AM").
    QTime lineTime(int line) const;
    QString lineLabel(int line) const;

    // ---- appointments ------------------------------------------------------
    void clearAppointments() { m_appointments.clear(); }
    // Returns the new appointment's index.
    int addAppointment(Appointment a);
    const std::vector<Appointment>& appointments() const { return m_appointments; }
    int count() const { return static_cast<int>(m_appointments.size()); }

    // Where appointment `index` lies: its room's column, and its first line
    // and number of lines as fractions (a 45-minute appointment in 30-minute
    // lines spans 1.5 lines), cut to the day.  Not visible when its room is
    // not listed, or it ends before the day begins or starts after it ends.
    struct Placement {
        bool visible = false;
        int column = -1;
        double top = 0;
        double lines = 0;
    };
    Placement placement(int index) const;
    // The appointment drawn at (column, line), the one added last when
    // several overlap; -1 for an empty place.
    int appointmentAt(int column, double line) const;

    // ---- categories --------------------------------------------------------
    // Each category keeps one colour for the scheduler's life (letter case
    // and blanks around the name ignored): the one set for it, else the next
    // of a fixed palette when it is first met.  No category: grey.
    QColor categoryColour(const QString& category) const;
    void setCategoryColour(const QString& category, const QColor& c) { m_colours.insert(category.trimmed().toLower(), c); }

private:
    // Minutes from the day's start to a time of day.
    int minutesFromStart(const QTime& t) const;
    void noteCategory(const QString& category);
    QStringList m_rooms;
    QTime m_dayStart{0, 0};
    int m_dayLength = 24;
    int m_increment = 6;
    std::vector<Appointment> m_appointments;
    QHash<QString, QColor> m_colours;
    QSet<QString> m_noted; // the names noteCategory() has seen, as given
    // The last few of them, looked at first: a day's rows take turns
    // among a few names.
    std::array<QString, 8> m_recentlyNoted;
    size_t m_nextRecent = 0;
    int m_nextColour = 0;
};

class Schedule : public QGraphicsView {
    Q_OBJECT
public:
    explicit Schedule(QWidget* parent = nullptr);
    ~Schedule() override;

    ScheduleModel& model() { return m_model; }
    const ScheduleModel& model() const { return m_model; }

    // The control's interface, as the windows use it.
    void clearRooms();
    void addRoom(const QString& name);
    void setDayStart(const QDateTime& start);
    void setDayLength(int hours);
    void setScheduleIncrement(int minutes);
    void clearAppointments();
    int addAppointment(const QString& key, const QDate& date, const QString& room, const QDateTime& start, int length,
                       const QString& text, const QString& category, int tag);

    // The selected appointment, or nullptr; its index, or -1.
    const Appointment* selectedAppointment() const;
    int selectedIndex() const { return m_selected; }
    // Selects an appointment (-1: none) and raises AppointmentSelected, as a
    // click does.
    void selectAppointment(int index);
    // Takes back the argument of AppointmentSelected when its handler does
    // not use the selection: the selection is dropped.
    void CancelSelection(int argument);

    // Height of one line in pixels, width of the time column and of a room.
    static constexpr int kLineHeight = 22;
    static constexpr int kTimeWidth = 70;
    static constexpr int kHeaderHeight = 24;
    static constexpr int kMinRoomWidth = 120;

    // Lays the scene out now (it is otherwise laid out when next drawn).
    void layoutNow();

signals:
    // An appointment was picked; the argument is its index.
    void AppointmentSelected(int argument);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The lines and their times, and the room names, which stay in sight
    // while the day scrolls.
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    class Block;
    void changed();
    void rebuild();
    int roomWidth() const;
    // The appointment under a point of the viewport; -1 for none.
    int appointmentAtPoint(const QPoint& p) const;

    ScheduleModel m_model;
    QGraphicsScene* m_scene;
    std::vector<Block*> m_blocks; // one per appointment (null when not shown)
    int m_selected = -1;
    bool m_dirty = true;
};

} // namespace ui
