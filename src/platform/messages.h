#pragma once
// Every message box, Yes/No question and input prompt of the program goes
// through here, with its exact text, title and icon.  Tests script the
// answers and read what was shown.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace err {
class Error;
}

namespace msg {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { OK, Cancel, Yes, No, Retry };

// A box with no title of its own shows the program's title.
QString programTitle();

// Shows a message box and returns the button pressed.  `defaultButton`
// names the button that Enter presses (Answer::OK: the first one); a script
// with no answer left takes it too.
Answer box(const QString& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
           const QString& title = QString(), Answer defaultButton = Answer::OK);
// Shortcuts for the common shapes.
void info(const QString& text, const QString& title = QStringLiteral("Message"));
void warn(const QString& text, const QString& title = QStringLiteral("Message"));
void plain(const QString& text); // OK only, no title or icon of its own
bool yesNo(const QString& text, const QString& title = QStringLiteral("Message"), Icon icon = Icon::Question);

// Input prompt; returns the empty text on Cancel (as the prompts of the
// program do), with `accepted` telling the two apart.  A `secret` answer (a
// password) is not shown as it is typed.
QString input(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
              bool* accepted = nullptr, bool secret = false);

// A command that met an error it handles (a database or report error) and
// goes on shows it through here: its description in a critical box with no
// title of its own, or, after the window's own text ("Error While Saving
// Vital Signs  "), in a plain box.  What a command handles is told in
// platform/db/error.h; anything else is left to the program's error path.
void showError(const err::Error& e);
void showError(const QString& lead, const err::Error& e);
// A read after a save that was committed failed: `saved` tells the nurse
// what went through ("The patient profile was saved."), and the box adds
// that only the screen could not be brought up to date, and why.  Never
// "try again": the save must not be made twice.
void showSavedButNotRefreshed(const QString& saved, const err::Error& e);
// Why something after a committed save failed, in words that never ask to
// try again (a busy database is named as such).
QString afterSaveReason(const err::Error& e);

// What was shown, for tests.
struct Shown {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;
    bool isInput = false;
    Answer defaultButton = Answer::OK; // OK: the first button
};

// Scripting: while a script is active no window is shown; each box takes the
// next scripted answer (OK, or the first button, when none is left) and is
// recorded.  Inputs take the next scripted text.
class Script {
public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    Script& answer(Answer a) { m_answers.push_back(a); return *this; }
    Script& type(const QString& text, bool accept = true) { m_inputs.push_back({text, accept}); return *this; }
    // Called for each box before its answer is taken (to act while it is "open").
    void onShow(std::function<void(const Shown&)> f) { m_onShow = std::move(f); }

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    bool contains(const QString& text) const;
    const Shown& last() const;
    void clear() { m_shown.clear(); }
    int unusedAnswers() const { return static_cast<int>(m_answers.size()); }

private:
    friend Answer box(const QString&, Buttons, Icon, const QString&, Answer);
    friend QString input(const QString&, const QString&, const QString&, bool*, bool);
    std::deque<Answer> m_answers;
    std::deque<std::pair<QString, bool>> m_inputs;
    std::vector<Shown> m_shown;
    std::function<void(const Shown&)> m_onShow;
    Script* m_outer = nullptr;
};

// True while a Script is active.
bool scripted();

} // namespace msg
