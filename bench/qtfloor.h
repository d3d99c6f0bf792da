#pragma once
// The Qt floor of a path the nurse sees: the least widget work a plain Qt
// program does to show the same result.  What a window of the program shows
// is read off its widgets (the texts of its labels, boxes, buttons and tabs,
// the cells of its lists, each at its place and in its font); a plain window
// of stock widgets is made of it, a list drawn cell by cell with
// QPainter::drawText, and timed as the program's path is: opened and shown,
// or brought from what it showed before to what it shows after, each until
// the event loop is idle.

#include "benchkit.h"
#include "shown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace benchkit {

// One thing a window shows: its kind, its place in the window, its texts.
struct ShownPart {
    enum Kind { Label, Edit, Password, Text, Button, Check, Radio, Combo, Group, Frame, Tabs, List };
    Kind kind = Label;
    const QWidget* source = nullptr; // the program's widget it is read from
    QRect place;                      // in the window's coordinates
    QString text;                     // Tabs: the tabs' texts joined by '\n'
    bool checked = false;             // Check, Radio; Tabs: unused
    int current = 0;                  // Tabs: the current tab
    int selectionStart = -1, selectionLength = 0; // Edit: the text selected in it
    QFont font;
    QPixmap picture; // a Label that shows a picture
    struct Cell {
        QRect rect; // in the list's coordinates
        QString text;
        int align = Qt::AlignLeft;
        int check = -1; // a tick box's state (Qt::CheckState), -1: none
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> cells; // List: the cells on screen
};
using ShownWindow = std::vector<ShownPart>;

// What `window` shows now, part by part.
inline ShownWindow whatIsShown(QWidget* window)
{
    ShownWindow out;
    std::set<const QWidget*> whole; // parts read whole: their inner widgets are not read again
    const QFont appFont = QApplication::font();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0)
            continue;
        bool inner = false;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (whole.count(p))
                inner = true;
        if (inner)
            continue;
        ShownPart part;
        part.source = w;
        part.place = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
        part.font = w->font();
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            whole.insert(w);
            part.kind = ShownPart::List;
            const QAbstractItemModel* m = view->model();
            const QWidget* vp = view->viewport();
            const QPoint at = vp->mapTo(view, QPoint(0, 0));
            const QRect screen = vp->rect();
            if (m) {
                const QModelIndex first = view->indexAt(QPoint(0, 0));
                for (int r = first.isValid() ? first.row() : 0; r < m->rowCount(view->rootIndex()); ++r) {
                    bool below = false, any = false;
                    for (int c = 0; c < m->columnCount(view->rootIndex()); ++c) {
                        const QModelIndex i = m->index(r, c, view->rootIndex());
                        const QRect cell = view->visualRect(i);
                        if (cell.top() > screen.bottom())
                            below = true;
                        if (cell.isEmpty() || !cell.intersects(screen))
                            continue;
                        any = true;
                        const QVariant align = i.data(Qt::TextAlignmentRole);
                        const QVariant check = i.data(Qt::CheckStateRole);
                        part.cells.push_back({cell.translated(at), i.data(Qt::DisplayRole).toString(),
                                              align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter),
                                              check.isValid() ? check.toInt() : -1});
                    }
                    if (below && !any)
                        break;
                }
            }
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            part.kind = ShownPart::Label;
            part.text = l->text();
            if (!l->pixmap().isNull())
                part.picture = l->pixmap();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            whole.insert(w);
            part.kind = e->echoMode() == QLineEdit::Normal ? ShownPart::Edit : ShownPart::Password;
            part.text = e->text();
            if (e->hasSelectedText()) {
                part.selectionStart = e->selectionStart();
                part.selectionLength = e->selectionLength();
            }
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            whole.insert(w);
            part.kind = ShownPart::Text;
            part.text = t->toPlainText();
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            whole.insert(w);
            part.kind = ShownPart::Text;
            part.text = t->toPlainText();
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            whole.insert(w);
            part.kind = ShownPart::Edit;
            part.text = s->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            whole.insert(w);
            part.kind = ShownPart::Combo;
            part.text = c->currentText();
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            part.kind = ShownPart::Check;
            part.text = b->text();
            part.checked = b->isChecked();
        } else if (auto* b = qobject_cast<QRadioButton*>(w)) {
            part.kind = ShownPart::Radio;
            part.text = b->text();
            part.checked = b->isChecked();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            whole.insert(w);
            part.kind = ShownPart::Button;
            part.text = b->text();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            part.kind = ShownPart::Group;
            part.text = g->title();
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            whole.insert(w);
            part.kind = ShownPart::Tabs;
            QStringList tabs;
            for (int i = 0; i < bar->count(); ++i)
                tabs << bar->tabText(i);
            part.text = tabs.join(QLatin1Char('\n'));
            part.current = bar->currentIndex();
        } else if (qobject_cast<QTabWidget*>(w)
                   || (qstrcmp(w->metaObject()->className(), "QFrame") == 0
                       && static_cast<QFrame*>(w)->frameShape() != QFrame::NoFrame)) {
            part.kind = ShownPart::Frame;
        } else {
            continue; // a plain container: nothing of its own to draw
        }
        if (part.font == appFont)
            part.font = QFont();
        out.push_back(std::move(part));
    }
    return out;
}

// A list drawn cell by cell with QPainter::drawText.
class CellList : public QWidget {
public:
    explicit CellList(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    // The cells to show; only the cells that changed are painted again.
    void setCells(const std::vector<ShownPart::Cell>& cells)
    {
        QRegion changed;
        const size_t n = std::max(cells.size(), m_cells.size());
        for (size_t i = 0; i < n; ++i) {
            const ShownPart::Cell* before = i < m_cells.size() ? &m_cells[i] : nullptr;
            const ShownPart::Cell* after = i < cells.size() ? &cells[i] : nullptr;
            if (before && after && *before == *after)
                continue;
            if (before)
                changed += before->rect;
            if (after)
                changed += after->rect;
        }
        m_cells = cells;
        if (!changed.isEmpty())
            update(changed);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), palette().base());
        for (const ShownPart::Cell& c : m_cells) {
            if (!c.rect.intersects(e->rect()))
                continue;
            QRect text = c.rect.adjusted(2, 0, -2, 0);
            if (c.check >= 0) {
                // A tick box before the text, as a checkable item shows it.
                QStyleOption box;
                box.initFrom(this);
                const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
                box.rect = QRect(text.left(), c.rect.top() + (c.rect.height() - side) / 2, side, side);
                box.state |= c.check == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
                style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &p, this);
                text.setLeft(box.rect.right() + 4);
            }
            p.drawText(text, c.align, c.text);
        }
    }

private:
    std::vector<ShownPart::Cell> m_cells;
};

// A plain window of stock widgets that shows what a window of the program
// showed.
class QtFloorWindow : public QWidget {
public:
    QtFloorWindow(const ShownWindow& shown, QSize size)
    {
        resize(size);
        show(shown);
    }
    // Brings the window to `shown`: each part made the first time it is
    // shown, its texts set where they changed, the parts no longer shown
    // hidden.
    void show(const ShownWindow& shown)
    {
        std::set<const QWidget*> seen;
        for (const ShownPart& p : shown) {
            seen.insert(p.source);
            auto it = m_parts.find(p.source);
            if (it == m_parts.end())
                it = m_parts.emplace(p.source, make(p)).first;
            bring(it->second, p);
        }
        for (auto& [source, w] : m_parts)
            if (!seen.count(source) && w->isVisible())
                w->hide();
    }
    using QWidget::show;

private:
    QWidget* make(const ShownPart& p)
    {
        QWidget* w = nullptr;
        switch (p.kind) {
        case ShownPart::Label: w = new QLabel(this); break;
        case ShownPart::Edit: w = new QLineEdit(this); break;
        case ShownPart::Password: {
            auto* e = new QLineEdit(this);
            e->setEchoMode(QLineEdit::Password);
            w = e;
            break;
        }
        case ShownPart::Text: w = new QPlainTextEdit(this); break;
        case ShownPart::Button: w = new QPushButton(this); break;
        case ShownPart::Check: w = new QCheckBox(this); break;
        case ShownPart::Radio: {
            auto* r = new QRadioButton(this);
            r->setAutoExclusive(false);
            w = r;
            break;
        }
        case ShownPart::Combo: w = new QComboBox(this); break;
        case ShownPart::Group: w = new QGroupBox(this); break;
        case ShownPart::Frame: {
            auto* f = new QFrame(this);
            f->setFrameShape(QFrame::StyledPanel);
            w = f;
            break;
        }
        case ShownPart::Tabs: w = new QTabBar(this); break;
        case ShownPart::List: w = new CellList(this); break;
        }
        if (p.font != QFont())
            w->setFont(p.font);
        w->setGeometry(p.place);
        w->show();
        return w;
    }
    static void bring(QWidget* w, const ShownPart& p)
    {
        if (w->geometry() != p.place)
            w->setGeometry(p.place);
        if (!w->isVisible())
            w->show();
        switch (p.kind) {
        case ShownPart::Label: {
            auto* l = static_cast<QLabel*>(w);
            if (!p.picture.isNull()) {
                if (l->pixmap().cacheKey() != p.picture.cacheKey())
                    l->setPixmap(p.picture);
            } else if (l->text() != p.text) {
                l->setText(p.text);
            }
            break;
        }
        case ShownPart::Edit:
        case ShownPart::Password: {
            auto* e = static_cast<QLineEdit*>(w);
            if (e->text() != p.text)
                e->setText(p.text);
            // A selected text is drawn highlighted, focused or not.
            if (p.selectionStart >= 0) {
                if (e->selectionStart() != p.selectionStart || e->selectionLength() != p.selectionLength)
                    e->setSelection(p.selectionStart, p.selectionLength);
            } else if (e->hasSelectedText()) {
                e->deselect();
            }
            break;
        }
        case ShownPart::Text: {
            auto* t = static_cast<QPlainTextEdit*>(w);
            if (t->toPlainText() != p.text)
                t->setPlainText(p.text);
            break;
        }
        case ShownPart::Button:
        case ShownPart::Check:
        case ShownPart::Radio: {
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->text() != p.text)
                b->setText(p.text);
            if (p.kind != ShownPart::Button && b->isChecked() != p.checked) {
                b->setCheckable(true);
                b->setChecked(p.checked);
            }
            break;
        }
        case ShownPart::Combo: {
            auto* c = static_cast<QComboBox*>(w);
            if (c->currentText() != p.text) {
                if (c->count() == 0)
                    c->addItem(p.text);
                else
                    c->setItemText(0, p.text);
            }
            break;
        }
        case ShownPart::Group: {
            auto* g = static_cast<QGroupBox*>(w);
            if (g->title() != p.text)
                g->setTitle(p.text);
            break;
        }
        case ShownPart::Frame: break;
        case ShownPart::Tabs: {
            auto* bar = static_cast<QTabBar*>(w);
            const QStringList tabs = p.text.split(QLatin1Char('\n'));
            for (int i = 0; i < tabs.size(); ++i) {
                if (i >= bar->count())
                    bar->addTab(tabs[i]);
                else if (bar->tabText(i) != tabs[i])
                    bar->setTabText(i, tabs[i]);
            }
            while (bar->count() > tabs.size())
                bar->removeTab(bar->count() - 1);
            if (bar->currentIndex() != p.current)
                bar->setCurrentIndex(p.current);
            break;
        }
        case ShownPart::List: static_cast<CellList*>(w)->setCells(p.cells); break;
        }
    }

    std::map<const QWidget*, QWidget*> m_parts;
};

// The Qt floor of opening a window: the plain window made of what it shows,
// shown, until the event loop is idle (median of `runs`, in ms; the
// states taken in turn).
inline double qtFloorOfOpening(const std::vector<ShownWindow>& states, QSize size, int runs)
{
    std::vector<double> t;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        auto w = std::make_unique<QtFloorWindow>(states[static_cast<size_t>(i) % states.size()], size);
        w->show();
        runUntilIdle();
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        const double ms = clock.nsecsElapsed() / 1e6;
        w.reset();
        runUntilIdle();
        if (i > 0)
            t.push_back(ms);
    }
    CALLGRIND_DUMP_STATS_AT("qt floor");
    return median(t);
}

// The Qt floor of a window kept hidden between its openings, as the program
// keeps one: the plain window, made once, is shown again with what the
// program's window showed at an opening (another one than the last, in
// turn), until the event loop is idle, and hidden again untimed (median of
// `runs`, in ms).
inline double qtFloorOfReopening(const std::vector<ShownWindow>& states, QSize size, int runs)
{
    QtFloorWindow w(states.front(), size);
    w.show();
    runUntilIdle();
    w.hide();
    runUntilIdle();
    std::vector<double> t;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        w.show(states[static_cast<size_t>(i + 1) % states.size()]);
        w.show();
        runUntilIdle();
        const double ms = clock.nsecsElapsed() / 1e6;
        w.hide();
        runUntilIdle();
        if (i > 0)
            t.push_back(ms);
    }
    return median(t);
}

// A change on screen: what the window showed before and after it.
struct ShownChange {
    ShownWindow before, after;
};

// The Qt floor of changes in an open window: the plain window, shown, is
// brought to what the program's window showed before each change (untimed),
// then to what it showed after it, until the event loop is idle (median of
// `runs`, in ms; the changes taken in turn).
inline double qtFloorOfChanges(const std::vector<ShownChange>& changes, QSize size, int runs)
{
    QtFloorWindow w(changes.front().before, size);
    w.show();
    runUntilIdle();
    std::vector<double> t;
    for (int i = 0; i <= runs; ++i) {
        const ShownChange& c = changes[static_cast<size_t>(i) % changes.size()];
        w.show(c.before);
        runUntilIdle();
        QElapsedTimer clock;
        clock.start();
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        w.show(c.after);
        runUntilIdle();
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        if (i > 0)
            t.push_back(clock.nsecsElapsed() / 1e6);
    }
    CALLGRIND_DUMP_STATS_AT("qt floor");
    return median(t);
}

// The changes `path` makes in `window`, taken `n` times in turn: what the
// window showed before each run of `before` and `path` and what it showed
// after it, each once the event loop was idle.  `before`, when given,
// readies a run (the code typed) and is shown in the "before" state.
inline std::vector<ShownChange> changesOf(QWidget* window, int n, const std::function<void()>& path,
                                          const std::function<void()>& before = {})
{
    std::vector<ShownChange> out;
    for (int i = 0; i < n; ++i) {
        ShownChange c;
        if (before)
            before();
        runUntilIdle();
        c.before = whatIsShown(window);
        path();
        runUntilIdle();
        c.after = whatIsShown(window);
        out.push_back(std::move(c));
    }
    return out;
}

// --in-turn: `runs` rounds (and a first one not counted), each the
// program's run after `before` (`program` gives its time in ms), then the
// plain window's of the run after (`plain` likewise), then that run's
// statements on `floor` (the runs after taken among `variants`); the line
// printed under the path's row: the medians of the shown time and of the two
// floors' sum, taken round by round.
inline void noteInTurn(int runs, Floor& floor, const std::vector<std::vector<Caught>>& statements, size_t variants,
                       const std::function<void()>& before, const std::function<double()>& program,
                       const std::function<double(size_t)>& plain)
{
    std::vector<double> shown, qt, sql, together;
    for (int i = 0; i <= runs; ++i) {
        if (before)
            before();
        runUntilIdle();
        const double s = program();
        const size_t k = static_cast<size_t>(i + 1) % std::min(variants, statements.size());
        const double q = plain(k);
        QElapsedTimer clock;
        clock.start();
        floor.run(statements[k]);
        const double l = clock.nsecsElapsed() / 1e6;
        if (i > 0) {
            shown.push_back(s);
            qt.push_back(q);
            sql.push_back(l);
            together.push_back(q + l);
        }
    }
    const double sh = median(shown), t = median(together);
    char line[220];
    std::snprintf(line, sizeof line, "  in turn with its floors: shown %.3f ms, floors %.3f ms (statements %.3f, Qt %.3f): %.2fx", sh, t,
                  median(sql), median(qt), t > 0 ? sh / t : 0.0);
    lineUnderNextPath() += (lineUnderNextPath().empty() ? "" : "\n") + std::string(line);
}

// A path the nurse sees in an open window, timed run after run: `before`
// readies each run (the next code typed, another list shown; untimed, and
// shown), `path` is the nurse's key or click.  program: `path` until it hands
// back to the event loop; shown: until the event loop is idle after it; floor:
// its statements on the engine alone, those of `variants` runs taken in turn
// (by default as many as the timed runs, so that the floor meets as much
// other content as the program: a few runs taken again and again would find
// their rows warm where the program's did not);
// Qt floor: the same changes shown by a plain Qt window.  With --after-pause
// the path is timed again after a pause like the nurse's, against the
// statements and the plain window's change timed together after the same
// pause, and that line is printed under the path's row; with --in-turn the
// path is timed again run by run in turn with its two floors, and that line
// too.
struct ShownFigures {
    double program = 0, shown = 0, floor = 0, qt = 0;
    size_t statements = 0;
    int painted = 0; // widgets painted in the last shown run
};
inline ShownFigures measureShown(sqlite3* h, QWidget* window, int runs, const std::function<void()>& path,
                                 const std::function<void()>& before = {}, int variants = 0)
{
    if (variants <= 0)
        variants = runs;
    ShownFigures f;
    std::vector<double> program, shown;
    drawEveryCharacter();
    for (int i = 0; i <= runs; ++i) {
        if (before)
            before();
        runUntilIdle();
        PaintsOf painted(window);
        QElapsedTimer clock;
        clock.start();
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        path();
        const double p = clock.nsecsElapsed() / 1e6;
        runUntilIdle();
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        const double s = clock.nsecsElapsed() / 1e6;
        f.painted = painted.paints();
        if (i > 0) {
            program.push_back(p);
            shown.push_back(s);
        }
    }
    CALLGRIND_DUMP_STATS_AT("program shown");
    std::vector<std::vector<Caught>> sql;
    for (int i = 0; i < variants; ++i) {
        if (before)
            before();
        runUntilIdle();
        sql.push_back(caughtBound(h, [&] {
            path();
            runUntilIdle();
        }));
    }
    f.statements = sql.front().size();
    Floor floor(h);
    size_t turn = 0;
    f.floor = medianMs(runs, [&] {
        floor.run(sql[turn]);
        turn = (turn + 1) % sql.size();
    });
    const std::vector<ShownChange> changes = changesOf(window, variants, path, before);
    f.qt = qtFloorOfChanges(changes, window->size(), runs);
    if (afterPauseAsked()) {
        // The path after a pause like the nurse's, against its statements
        // and the plain window's change timed together after the same pause.
        std::vector<double> paused, together;
        for (int i = 0; i <= runs; ++i) {
            if (before)
                before();
            runUntilIdle();
            nurseTyping();
            QElapsedTimer clock;
            clock.start();
            path();
            runUntilIdle();
            if (i > 0)
                paused.push_back(clock.nsecsElapsed() / 1e6);
        }
        QtFloorWindow plain(changes.front().before, window->size());
        plain.show();
        runUntilIdle();
        for (int i = 0; i <= runs; ++i) {
            const size_t k = static_cast<size_t>(i) % std::min(changes.size(), sql.size());
            plain.show(changes[k].before);
            runUntilIdle();
            nurseTyping();
            QElapsedTimer clock;
            clock.start();
            floor.run(sql[k]);
            plain.show(changes[k].after);
            runUntilIdle();
            if (i > 0)
                together.push_back(clock.nsecsElapsed() / 1e6);
        }
        const double p = median(paused), t = median(together);
        char line[200];
        std::snprintf(line, sizeof line, "  after a pause like the nurse's (12 ms): shown %.3f ms, both floors together %.3f ms: %.2fx", p,
                      t, t > 0 ? p / t : 0.0);
        lineUnderNextPath() = line;
    }
    if (inTurnAsked()) {
        // Run by run: the program's run, the plain window's change, then the
        // statements of the run after, each after other work than its own.
        QtFloorWindow plain(changes.front().before, window->size());
        plain.show();
        runUntilIdle();
        noteInTurn(
            runs, floor, sql, changes.size(), before,
            [&] {
                QElapsedTimer clock;
                clock.start();
                path();
                runUntilIdle();
                return clock.nsecsElapsed() / 1e6;
            },
            [&](size_t k) {
                plain.show(changes[k].before);
                runUntilIdle();
                QElapsedTimer clock;
                clock.start();
                plain.show(changes[k].after);
                runUntilIdle();
                return clock.nsecsElapsed() / 1e6;
            });
    }
    f.program = median(program);
    f.shown = median(shown);
    return f;
}

// A window opened, timed run after run: `before` readies each run (another
// baby in the chart; untimed), `open` makes and shows the window and gives
// it, `close` takes it away again (untimed).  program: `open` until it hands
// back to the event loop; shown: until the event loop is idle after it;
// floor: its statements on the engine alone, those of `variants` runs taken
// in turn (by default as many as the timed runs); Qt floor: a plain Qt window made of what it showed, opened.
// With --in-turn the opening is timed again run by run in turn with its two
// floors, and that line is printed under the path's row.
inline ShownFigures measureOpening(sqlite3* h, int runs, const std::function<void()>& before,
                                   const std::function<QWidget*()>& open, const std::function<void()>& close,
                                   int variants = 0)
{
    if (variants <= 0)
        variants = runs;
    ShownFigures f;
    std::vector<double> program, shown;
    std::vector<ShownWindow> states;
    QSize size;
    drawEveryCharacter();
    for (int i = 0; i <= runs; ++i) {
        if (before)
            before();
        runUntilIdle();
        QElapsedTimer clock;
        clock.start();
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        QWidget* w = open();
        const double p = clock.nsecsElapsed() / 1e6;
        PaintsOf painted(w);
        runUntilIdle();
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        const double s = clock.nsecsElapsed() / 1e6;
        f.painted = painted.paints();
        if (i > 0) {
            program.push_back(p);
            shown.push_back(s);
        }
        if (static_cast<int>(states.size()) < variants) {
            states.push_back(whatIsShown(w));
            size = w->size();
        }
        close();
        runUntilIdle();
    }
    CALLGRIND_DUMP_STATS_AT("program shown");
    std::vector<std::vector<Caught>> sql;
    for (int i = 0; i < variants; ++i) {
        if (before)
            before();
        sql.push_back(caughtBound(h, [&] {
            open();
            runUntilIdle();
        }));
        close();
        runUntilIdle();
    }
    f.statements = sql.front().size();
    Floor floor(h);
    size_t turn = 0;
    f.floor = medianMs(runs, [&] {
        floor.run(sql[turn]);
        turn = (turn + 1) % sql.size();
    });
    f.qt = qtFloorOfOpening(states, size, runs);
    if (inTurnAsked()) {
        // Run by run: the program's opening, the plain window's, then the
        // statements of the run after, each after other work than its own.
        noteInTurn(
            runs, floor, sql, states.size(), before,
            [&] {
                QElapsedTimer clock;
                clock.start();
                open();
                runUntilIdle();
                const double ms = clock.nsecsElapsed() / 1e6;
                close();
                runUntilIdle();
                return ms;
            },
            [&](size_t k) {
                QElapsedTimer clock;
                clock.start();
                auto plain = std::make_unique<QtFloorWindow>(states[k], size);
                plain->show();
                runUntilIdle();
                const double ms = clock.nsecsElapsed() / 1e6;
                plain.reset();
                runUntilIdle();
                return ms;
            });
    }
    f.program = median(program);
    f.shown = median(shown);
    return f;
}

} // namespace benchkit
