#pragma once
// Assistant characters: a small frameless window showing a character with a
// speech balloon.  A character is loaded from its file (*.acs, an INI text of
// our own: display name, picture, colours) in the program folder.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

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
    int LanguageID = 0x0409;
    int BalloonStyle = 0;
    bool BalloonVisible = true;

    // What the character did, for tests: "show", "hide", "stop", "move x,y",
    // "play announce", "speak <text>".
    const QStringList& actions() const { return m_actions; }
    void clearActions() { m_actions.clear(); }
    QString lastSpoken() const { return m_lastSpoken; }
    QString animation() const { return m_animation; }

signals:
    void dblClick(const QString& characterName);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    QString m_name;
    QString m_title;
    QColor m_colour;
    QPixmap m_picture;
    QString m_balloon;
    QString m_animation;
    QString m_lastSpoken;
    QStringList m_actions;
};

// The character control of a window (Agent1): holds the loaded characters.
class AgentControl : public QObject {
    Q_OBJECT
public:
    explicit AgentControl(QObject* parent = nullptr) : QObject(parent) {}
    ~AgentControl() override;
    // Loads a character from a file; throws std::runtime_error when the file
    // cannot be read.
    void Load(const QString& name, const QString& file);
    void Unload(const QString& name);
    bool isLoaded(const QString& name) const;
    // The loaded character (letter case ignored), or nullptr.
    AgentCharacter* Characters(const QString& name) const;
    QStringList loadedNames() const;

signals:
    void DblClick(const QString& characterName);

private:
    QHash<QString, QPointer<AgentCharacter>> m_chars; // key: lower-case name
};

} // namespace ui
