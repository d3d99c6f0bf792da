/*
 * Shows messages, questions and prompts, either in a modal Qt dialog or, while a Script is active,
 * by recording them in that script and answering from its queues. The shortcuts and error helpers
 * all end in box, so box and input are the only places that choose between the two. They choose by
 * g_script, the one piece of shared state, which Script's constructor sets and its destructor puts
 * back.
 */
#include "platform/messages.h"
#include "platform/db/error.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace msg {

namespace {
// The innermost active script, not owned; null means real windows are shown.
Script* g_script = nullptr;

Answer firstButton(Buttons b)
{
    switch (b) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    default: return Answer::OK;
    }
}
} // namespace

QString programTitle() { return QStringLiteral("NurseStation"); }

// Scripts nest: a new one takes over and remembers the one before. They must be destroyed in the
// reverse order of their making, or g_script would be left pointing at a script already gone.
Script::Script() : m_outer(g_script) { g_script = this; }
Script::~Script() { g_script = m_outer; }
bool scripted() { return g_script != nullptr; }

QStringList Script::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown) out << s.text;
    return out;
}

// Matches a whole text exactly; a part of a shown text is not found.
bool Script::contains(const QString& text) const
{
    for (const Shown& s : m_shown)
        if (s.text == text) return true;
    return false;
}

const Shown& Script::last() const
{
    // Static, so that the reference returned for an empty record outlives the call. A reference to
    // a real entry holds only until the next box is recorded or clear() is called.
    static const Shown none;
    return m_shown.empty() ? none : m_shown.back();
}

Answer box(const QString& text, Buttons buttons, Icon icon, const QString& title, Answer defaultButton)
{
    const QString shownTitle = title.isEmpty() ? programTitle() : title;
    if (g_script) {
        // Records the title as it was passed: a box without one is recorded with an empty title,
        // not with the program's.
        Shown s{text, title, icon, buttons, false, defaultButton};
        g_script->m_shown.push_back(s);
        // The callback gets the local copy, since a box it opens itself may grow m_shown and move
        // its entries. It runs before the queue is read, so it can still add the answer for this
        // box, and a box opened inside it takes its answer first.
        if (g_script->m_onShow) g_script->m_onShow(s);
        // With the queue empty, a yesNo question passes defaultButton OK, so firstButton gives Yes
        // and the call returns true.
        if (g_script->m_answers.empty()) return defaultButton == Answer::OK ? firstButton(buttons) : defaultButton;
        Answer a = g_script->m_answers.front();
        g_script->m_answers.pop_front();
        return a;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shownTitle);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    switch (buttons) {
    case Buttons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    switch (defaultButton) {
    case Answer::Yes: box.setDefaultButton(QMessageBox::Yes); break;
    case Answer::No: box.setDefaultButton(QMessageBox::No); break;
    case Answer::Cancel: box.setDefaultButton(QMessageBox::Cancel); break;
    case Answer::Retry: box.setDefaultButton(QMessageBox::Retry); break;
    // Sets no default button and leaves the choice to Qt.
    case Answer::OK: break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Retry: return Answer::Retry;
    default: return buttons == Buttons::OK ? Answer::OK : (buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
    }
}

void info(const QString& text, const QString& title) { box(text, Buttons::OK, Icon::Information, title); }
void warn(const QString& text, const QString& title) { box(text, Buttons::OK, Icon::Exclamation, title); }
void plain(const QString& text) { box(text, Buttons::OK, Icon::None, QString()); }
bool yesNo(const QString& text, const QString& title, Icon icon) { return box(text, Buttons::YesNo, icon, title) == Answer::Yes; }

QString input(const QString& prompt, const QString& title, const QString& defaultText, bool* accepted, bool secret)
{
    if (g_script) {
        Shown s{prompt, title, Icon::None, Buttons::OKCancel, true};
        g_script->m_shown.push_back(s);
        if (g_script->m_onShow) g_script->m_onShow(s);
        // An empty queue counts as Cancel, unlike in box, which falls back on a default;
        // defaultText is not used here either.
        if (g_script->m_inputs.empty()) {
            if (accepted) *accepted = false;
            return QString();
        }
        auto [text, ok] = g_script->m_inputs.front();
        g_script->m_inputs.pop_front();
        if (accepted) *accepted = ok;
        // After type("abc", false) the caller gets an empty text and `accepted` false, just as
        // when a real prompt is cancelled.
        return ok ? text : QString();
    }
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), title.isEmpty() ? programTitle() : title, prompt,
                                         secret ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
    if (accepted) *accepted = ok;
    return ok ? text : QString();
}

void showError(const err::Error& e) { box(e.description(), Buttons::OK, Icon::Critical); }

// The two texts are joined as they are, so `lead` must bring its own closing space or line break.
void showError(const QString& lead, const err::Error& e) { plain(lead + e.description()); }

QString afterSaveReason(const err::Error& e)
{
    // The busy text of the database asks to try again, which here would
    // save a second time.
    return dynamic_cast<const db::Busy*>(&e) ? QStringLiteral("the hospital database was busy with another workstation's work.")
                                             : e.description();
}

void showSavedButNotRefreshed(const QString& saved, const err::Error& e)
{
    // For db::Busy after "The patient profile was saved.", the second line ends "brought up to
    // date: the hospital database was busy with another workstation's work."
    plain(saved + QStringLiteral("\nOnly the screen could not be brought up to date: ") + afterSaveReason(e)
          + QStringLiteral("\nPress Refresh (or F5) to see it; do not save it again."));
}

} // namespace msg
