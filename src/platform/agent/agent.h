#pragma once
// Assistant characters: a small frameless window showing a character with a
// speech balloon.  A character is loaded from its file (*.acs, an INI text of
// our own: display name, picture, colours) in the program folder.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

class QLabel;
class QPainter;

namespace ui {

class AgentCharacter : public QWidget {
    Q_OBJECT
public:
    AgentCharacter(const QString& name, const QString& file, QWidget* parent = nullptr);

    const QString& name() const { return m_name; }
    void Show();
    void Hide();
    void Stop();
    void MoveTo(int x, int y);
    void Play(const QString& animation);
    void Speak(const QString& text);
    // The language the character speaks (a Windows language identifier).
    void setLanguageID(int id);
    int LanguageID() const { return m_languageID; }
    // Word balloon: style bit 1 switches the balloon on for speech; hiding it
    // takes the text away once what was asked before has been said.
    void setBalloonStyle(int style);
    int BalloonStyle() const { return m_balloonStyle; }
    void setBalloonVisible(bool visible);
    bool BalloonVisible() const { return m_balloonVisible; }
    // The text in the balloon now (empty when none shows).
    QString balloonText() const { return m_balloon; }

    // What the character was asked to do, in order, for tests: "show",
    // "hide", "stop", "move x,y", "play announce", "speak <text>",
    // "language 1033", "balloon style 1", "balloon hide", "balloon show".
    const QStringList& actions() const;
    void clearActions();
    QString lastSpoken() const { return m_lastSpoken; }
    QString animation() const { return m_animation; }

    // Where the figure stands in the window, and whether a point of the
    // window (its own coordinates) takes a click: only the figure's own
    // pixels and a balloon that shows do.
    QRect figureRect() const;
    bool takesClick(const QPoint& at) const;
    // Whether the balloon shows now: it gives way where it would cover a
    // control of a window shown, or a modal dialog.
    bool balloonShown() const { return !m_balloon.isEmpty() && !m_balloonYields; }

signals:
    void dblClick(const QString& characterName);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    // The nurse drags the character by its figure; it stays where she left
    // it until it is moved again.
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Animations, speech and balloon changes happen one after the other, each
    // taking its time, as they were asked for.
    struct Request {
        enum Kind { Play, Speak, Balloon } kind;
        QString text;
        bool on = false;
    };
    void enqueue(Request r);
    void runNext();
    void draw(QPainter& p) const;
    void drawWizard(QPainter& p, const QRect& f) const;
    void drawGenie(QPainter& p, const QRect& f) const;
    QRect balloonRect() const;
    // The balloon with its tail, down to the figure's head.
    QRect balloonArea() const;
    // The character stands as near where it was asked, or dragged, to stand
    // as it can while it is whole on the screen and its figure and balloon
    // cover no control of any window shown.  Runs
    // whenever a window opens, closes, moves or changes.
    void place();
    // Places the character once the events now waiting have been handled.
    void placeSoon();
    // A modal dialog takes the character as its own while it shows, so that
    // the nurse can still drag it aside.
    void followModalDialog();
    static QPoint onScreen(const QPoint& at, const QSize& side, const QRect& work);
    void updateShape();
    void redraw(); // after the balloon or the animation changed

    QString m_name;
    int m_languageID = 0x0409;
    int m_balloonStyle = 1;
    bool m_balloonVisible = true;
    QList<Request> m_queue;
    QTimer* m_step = nullptr;
    QString m_title;
    QColor m_colour;
    QPixmap m_picture;
    QString m_balloon;
    QString m_animation;
    QString m_lastSpoken;
    // What the character was asked, kept as it was asked and written out
    // as text only when read (a poller asks every few seconds all shift).
    struct Asked {
        enum Kind : quint8 { Show, Hide, Stop, Move, Language, BalloonStyle, BalloonHide, BalloonShow, Play, Speak } kind;
        int x = 0, y = 0;
        QString text;
    };
    void ask(Asked::Kind kind, int x = 0, int y = 0, const QString& text = QString());
    mutable std::vector<Asked> m_asked; // not yet written out
    mutable QStringList m_actions;      // written out
    bool m_genie = false;
    bool m_balloonYields = false;
    QImage m_shape;             // what is drawn; its opaque pixels take clicks
    QPoint m_dragFrom;          // where the figure was taken, in the window
    bool m_dragging = false;
    QPoint m_wanted;            // where it was asked, or dragged, to stand
    bool m_placedByNurse = false; // then a later MoveTo leaves it there
    bool m_heldWhereDropped = false; // until a window opens or closes
    double m_scale = 1;         // less than 1 where the windows leave no room
    QTimer* m_placeSoon = nullptr;
};

// The character control of a window (Agent1): holds the loaded characters.
class AgentControl : public QObject {
    Q_OBJECT
public:
    explicit AgentControl(QObject* parent = nullptr) : QObject(parent) {}
    ~AgentControl() override;
    // Loads a character from a file; throws std::runtime_error when the file
    // cannot be read.  The character's window is made when it is first asked
    // for (Characters), so that loading one costs the start-up nothing.
    void Load(const QString& name, const QString& file);
    void Unload(const QString& name);
    bool isLoaded(const QString& name) const;
    // The loaded character (letter case ignored), or nullptr.
    AgentCharacter* Characters(const QString& name);
    QStringList loadedNames() const;

signals:
    void DblClick(const QString& characterName);

private:
    struct Loaded {
        QString name;
        QString file;
        QPointer<AgentCharacter> character; // made when first asked for
    };
    QHash<QString, Loaded> m_chars; // key: lower-case name
};

} // namespace ui
