#pragma once
// A sorted check list: a list box with a tick box on every line, kept in
// the order of its lines' texts (without regard to case), in a fixed-pitch
// font so that data standing at fixed character positions of the lines
// line up.  The exam lists of the chart and the department pick windows
// are check lists.
//
// How a window uses it
// --------------------
//   auto* lst = new ui::CheckList(frame);
//   lst->setObjectName("lstListLaboratory");
//   lst->AddItem(line);                   // sorted in; returns its index
//   ui::CheckLines all;                   // or a whole catalogue at once:
//   all.add(line); ...                    //   lines written one after another
//   lst->setLines(std::move(all));        //   replace the list, sorted, in one go
//   connect(lst, &ui::CheckList::Click, this, &frmFinal::lstListLaboratory_Click);
//
// `Click` is the list's click handling.  It runs
//   - after a click (or Space) on a line has changed that line's tick: the
//     handler reads the line at ListIndex() and sees its new tick in
//     Selected(ListIndex()), ticked or unticked;
//   - when the current line moves (arrow keys and the like) without a tick
//     changing.
// Nothing the program does to the list runs it: AddItem, RemoveItem, Clear,
// setSelected and untick are silent.
//
// Unticking from the program (a refused tick, an order line taken off): the
// line is removed and its text added again, which puts it back at its
// sorted place without a tick and without a Click; `untick(index)` does
// exactly that for a ticked line and leaves an unticked one alone.  The
// same two calls, RemoveItem(index) then AddItem(text), do it for a line
// known by its position and text.

#include <QListView>
#include <QString>
#include <QStringView>

#include <vector>

namespace ui {

class CheckListModel;

// Lines for filling a check list at once, written one after another into one
// text: a long catalogue becomes one string rather than a string per line.
class CheckLines {
public:
    void add(QStringView line)
    {
        m_text += line;
        m_ends.push_back(m_text.size());
    }
    qsizetype count() const { return qsizetype(m_ends.size()); }
    QStringView line(qsizetype i) const
    {
        const qsizetype from = i > 0 ? m_ends[size_t(i - 1)] : 0;
        return QStringView(m_text).sliced(from, m_ends[size_t(i)] - from);
    }

private:
    friend class CheckList;
    QString m_text;
    std::vector<qsizetype> m_ends;
};

class CheckList : public QListView {
    Q_OBJECT
public:
    explicit CheckList(QWidget* parent = nullptr);

    // Adds a line, unticked, at its sorted place (after the lines that
    // compare equal to it); returns its index.
    int AddItem(const QString& line);
    // Adds many lines, unticked, each at the place AddItem would give it
    // (in the order given among equal lines); one pass, for filling a list.
    void AddItems(const QStringList& lines);
    // The list's lines replaced by `lines`, unticked, each at its sorted place
    // (in the order given among equal lines), no line current: as Clear()
    // then AddItems() with the same lines, in one pass.
    void setLines(CheckLines lines);
    // Removes the line at `index`; throws std::out_of_range when there is none.
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    int count() const;
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int index);
    QString List(int index) const; // throws std::out_of_range
    // The tick of a line.
    bool Selected(int index) const; // throws std::out_of_range
    void setSelected(int index, bool ticked);
    // The current line, -1 when there is none.
    int ListIndex() const { return currentRow(); }
    // When the line at `index` is ticked: removed and added again, so it
    // stands unticked at its sorted place (and is the current line).
    void untick(int index);
    void Refresh() { viewport()->update(); }

    // A click on a line, as the nurse's mouse gives it: the line becomes
    // current, its tick changes, Click runs.
    void clickLine(int index);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The line at `index`; throws std::out_of_range when there is none.
    void check(int index) const;
    void setCurrentQuietly(int index);
    CheckListModel* m_model;
    bool m_quiet = false;
};

} // namespace ui
