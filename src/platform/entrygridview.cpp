#include "platform/entrygridview.h"
#include "platform/keyrules.h"
#include "platform/boxrule.h"

#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>

namespace ui {

namespace {
bool g_selectThroughSelectAll = false;
} // namespace

void EntryGridView::selectThroughSelectAll(bool on) { g_selectThroughSelectAll = on; }

EntryGridView::EntryGridView(EntryGrid& model, FlexGrid* grid, QLineEdit* editor, QLabel* hint, QWidget* window)
    : QObject(grid), m_model(&model), m_grid(grid), m_editor(editor), m_hint(hint), m_window(window)
{
    const EntryGridDescription& d = model.description();
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(d.formatString);
    grid->setCols(d.cols);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    applyWidths();
    syncAll();

    editor->setFrame(false);
    editor->setFont(d.editorFont);
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, d.editorBack);
    if (d.editorFore.isValid())
        pal.setColor(QPalette::Text, d.editorFore);
    editor->setPalette(pal);
    editor->setAutoFillBackground(true);
    editor->installEventFilter(this);
    // The column's key rule and maximum length hold for a paste as for a key.
    keepRule(editor, [this] {
        BoxRule rule;
        if (!m_model)
            return rule;
        rule.key = [model = m_model](QChar c) { return model ? model->keyPress(c) : c; };
        rule.maxLength = m_model->editorMaxLength();
        rule.pasteWhole = m_model->editorLimitsTypingOnly();
        return rule;
    });
    connect(editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model && !m_syncing)
            m_model->editorTyped(text);
    });

    connect(&model, &EntryGrid::cellChanged, this, [this](int row, int col) {
        if (m_grid && row < m_grid->Rows() && col < m_grid->Cols())
            m_grid->setTextMatrix(row, col, m_model->TextMatrix(row, col));
    });
    connect(&model, &EntryGrid::rowsChanged, this, [this] {
        syncAll();
        showCurrent();
    });
    connect(&model, &EntryGrid::currentChanged, this, [this] { showCurrent(); });
    connect(&model, &EntryGrid::editorChanged, this, [this] { syncEditor(); });
    connect(&model, &EntryGrid::editorFocusRequested, this, [this] {
        if (m_editor)
            m_editor->setFocus(Qt::OtherFocusReason);
    });
    connect(&model, &EntryGrid::hintChanged, this, [this](const QString& text) {
        if (m_hint)
            m_hint->setText(text);
    });
    connect(&model, &EntryGrid::widthsChanged, this, [this] {
        applyWidths();
        placeEditor();
    });
    connect(&model, &EntryGrid::failed, this, [](const QString& message) { msg::plain(message); });

    connect(grid, &FlexGrid::currentCellChanged, this, [this](int row, int col, int, int) {
        if (m_syncing || !m_model)
            return;
        if (row < 1 || col < 1 || row >= m_model->Rows() || col >= m_model->Cols()) {
            showCurrent(); // the fixed cells are never current
            return;
        }
        m_model->setCurrentCell(row, col);
    });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditor(); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditor(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditor(); });
    // A grid laid out afresh (a window resized) takes the editor with it.
    grid->installEventFilter(this);

    if (hint) {
        // The hints are the description's; when none of them reads as markup,
        // the label takes them as the plain texts they are, without looking
        // for markup at every change (it shows them the same).
        const bool plain = hint->textFormat() == Qt::AutoText
                           && std::none_of(d.hints.begin(), d.hints.end(),
                                           [](const auto& h) { return Qt::mightBeRichText(h.second); });
        if (plain)
            hint->setTextFormat(Qt::PlainText);
        hint->setText(model.hint());
        keepRoomForHints();
    }
    if (window)
        qApp->installEventFilter(this);
    showCurrent();
    syncEditor();
}

void EntryGridView::keepRoomForHints()
{
    if (!m_hint || !m_hint->wordWrap())
        return;
    // The narrowest the label is laid out: its least width, else its width;
    // each hint measured as the label lays it out.
    const int width = m_hint->minimumWidth() > 0 ? m_hint->minimumWidth() : m_hint->width();
    const QString shown = m_hint->text();
    int height = m_hint->minimumHeight();
    for (const auto& [col, text] : m_model->description().hints) {
        m_hint->setText(text);
        height = std::max(height, m_hint->heightForWidth(width));
    }
    m_hint->setText(shown);
    m_hint->setMinimumHeight(height);
}

EntryGridView::~EntryGridView()
{
    if (m_window)
        qApp->removeEventFilter(this);
}

int EntryGridView::headingWidth(int col) const
{
    if (!m_grid || !m_model || col < 0 || col >= m_model->Cols())
        return 0;
    const QFontMetrics fm(m_grid->font());
    // The text and a margin on each side, as the grid sizes a header.
    return twips(fm.horizontalAdvance(m_model->TextMatrix(0, col)) + 2 * fm.averageCharWidth());
}

void EntryGridView::applyWidths()
{
    if (!m_grid || !m_model)
        return;
    for (int c = 0; c < m_model->Cols(); ++c) {
        const int w = m_model->colWidth(c);
        if (w < 0)
            m_grid->setColumnHidden(c, false);
        else
            m_grid->setColWidth(c, w);
    }
    // A grid laid out by its window is never narrower than the columns the
    // nurse types into, so that each of them shows whole; the columns past
    // them (no editor reaches them) are scrolled to.
    if (m_grid->parentWidget() && m_grid->parentWidget()->layout()) {
        const QHeaderView* header = m_grid->horizontalHeader();
        const int last = std::min(m_model->lastEditorColumn(), header->count() - 1);
        int width = (last >= 0 ? header->sectionPosition(last) + header->sectionSize(last) : 0) + 2 * m_grid->frameWidth();
        if (m_grid->verticalHeader()->isVisible())
            width += m_grid->verticalHeader()->width();
        m_grid->setMinimumWidth(width);
    }
}

void EntryGridView::syncAll()
{
    if (!m_grid || !m_model)
        return;
    m_syncing = true;
    m_grid->setRows(m_model->Rows());
    for (int r = 0; r < m_model->Rows(); ++r)
        for (int c = 0; c < m_model->Cols(); ++c)
            if (const QString& text = m_model->cellText(r, c); m_grid->cellText(r, c) != text)
                m_grid->setTextMatrix(r, c, text);
    m_syncing = false;
}

void EntryGridView::showCurrent()
{
    if (!m_grid || !m_model)
        return;
    m_syncing = true;
    if (m_grid->Row() != m_model->Row() || m_grid->Col() != m_model->Col())
        m_grid->setCurrentCell(m_model->Row(), m_model->Col());
    m_syncing = false;
    // While the cell moves the editor still lies over the cell left; it is
    // placed over the new one when the move ends.
    if (!m_model->moving())
        placeEditor();
}

void EntryGridView::syncEditor()
{
    if (!m_editor || !m_model)
        return;
    m_syncing = true;
    const QString text = m_model->editorText();
    // The column's maximum length is kept by the editor's rule (see the
    // constructor), which leaves a text the program put there whole.
    if (m_editor->text() != text)
        m_editor->setText(text);
    else
        m_editor->setMaxLength(m_editor->maxLength()); // the text set again: caret at its end, nothing selected, no undo steps
    // An empty editor has nothing to select: its caret already stands at 0.
    // The text was set just above (or set again by the limit), so nothing is
    // selected and the caret stands at its end: selecting it from 0 to its end
    // leaves the editor as selectAll() would, which lays the text out again.
    if (m_model->editorAllSelected() && !text.isEmpty()) {
        if (g_selectThroughSelectAll)
            m_editor->selectAll();
        else
            m_editor->setSelection(0, static_cast<int>(text.size()));
    }
    m_syncing = false;
    placeEditor();
    m_editor->setVisible(m_model->editorVisible());
}

void EntryGridView::placeEditor()
{
    if (!m_grid || !m_editor || !m_model)
        return;
    // Always over the cell's own row, also in a grid of more than nine rows:
    // raised one row over column 1 there, the editor would cover the row
    // above, and the code typed would show on a row it is not saved to.
    const QRect cell = m_grid->cellRect(m_model->editorRow(), m_model->editorCol());
    if (!cell.isValid())
        return;
    QWidget* parent = m_editor->parentWidget();
    const QPoint topLeft = parent ? parent->mapFromGlobal(m_grid->viewport()->mapToGlobal(cell.topLeft()))
                                  : m_grid->viewport()->mapToGlobal(cell.topLeft());
    const QRect place(topLeft.x() + px(25), topLeft.y() + px(25), std::max(0, cell.width() - px(20)), cell.height());
    // Where it already lies, the editor is not moved again.
    if (m_editor->geometry() != place)
        m_editor->setGeometry(place);
    m_editor->raise();
}

bool EntryGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        placeEditor();
        return false;
    }
    if (watched == m_window && event->type() == QEvent::Show) {
        // The window opens with the keys going to the editor over its
        // current cell: the nurse types into the first cell without a click,
        // whatever control the window made or focused before it was shown.
        if (m_model && m_editor && m_model->editorVisible())
            m_editor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !m_model)
        return QObject::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);

    // The window's own keys come first, whichever of its controls has the
    // focus (a window in the main window's work area is no top-level window:
    // its controls are those it holds, not those of the dialogs it opens).
    if (m_window && watched->isWidgetType() && keyMeantFor(watched, m_window)
        && (watched == m_window || m_window->isAncestorOf(static_cast<QWidget*>(watched)))) {
        if (k->key() == Qt::Key_F3) {
            m_model->DeleteRow(m_model->Row());
            return true;
        }
        if (k->text() == QLatin1String("'"))
            return true;
    }
    if (watched != m_editor)
        return QObject::eventFilter(watched, event);

    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_model->keyDown(EntryKey::Enter);
        return true;
    case Qt::Key_Home:
        m_model->keyDown(EntryKey::Home);
        return true;
    case Qt::Key_End:
        m_model->keyDown(EntryKey::End);
        return true;
    case Qt::Key_Up:
        m_model->keyDown(EntryKey::Up);
        return true;
    case Qt::Key_Down:
        m_model->keyDown(EntryKey::Down);
        return true;
    case Qt::Key_Left:
        m_model->keyDown(EntryKey::Left);
        return false; // the caret moves as well
    case Qt::Key_Right:
        m_model->keyDown(EntryKey::Right);
        return false;
    default:
        break;
    }
    // A character typed meets the column's key rule and length in the
    // editor's rule (see the constructor), as a paste does.
    return false;
}

} // namespace ui
