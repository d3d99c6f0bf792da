#include "platform/checklist.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ui {

CheckList::CheckList(QWidget* parent) : QListWidget(parent)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(9.75);
    setFont(f);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_quiet)
            emit Click();
    });
}

QListWidgetItem* CheckList::itemAt(int index) const
{
    QListWidgetItem* it = index >= 0 && index < count() ? item(index) : nullptr;
    if (!it)
        throw std::out_of_range("Invalid list index");
    return it;
}

void CheckList::setCurrentQuietly(int index)
{
    const bool was = m_quiet;
    m_quiet = true;
    setCurrentRow(index);
    m_quiet = was;
}

int CheckList::AddItem(const QString& line)
{
    // The first line that sorts after the new one.
    int lo = 0;
    int hi = count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (QString::compare(item(mid)->text(), line, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    auto* it = new QListWidgetItem(line);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    const bool was = m_quiet;
    m_quiet = true;
    insertItem(lo, it);
    m_quiet = was;
    return lo;
}

void CheckList::AddItems(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    struct Line {
        QString text;
        Qt::CheckState tick;
    };
    std::vector<Line> all;
    all.reserve(static_cast<size_t>(count() + lines.size()));
    for (int i = 0; i < count(); ++i)
        all.push_back({item(i)->text(), item(i)->checkState()});
    const QString current = currentRow() >= 0 ? item(currentRow())->text() : QString();
    const int currentAt = currentRow();
    for (const QString& l : lines)
        all.push_back({l, Qt::Unchecked});
    // Stable: lines already there stay ahead of equal new ones, new ones keep
    // their order, as one AddItem after another would have it.
    std::stable_sort(all.begin(), all.end(), [](const Line& a, const Line& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    const bool was = m_quiet;
    m_quiet = true;
    setUpdatesEnabled(false);
    clear();
    int newCurrent = -1;
    for (const Line& l : all) {
        auto* it = new QListWidgetItem(l.text);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(l.tick);
        addItem(it);
        if (currentAt >= 0 && newCurrent < 0 && l.text == current)
            newCurrent = count() - 1;
    }
    if (newCurrent >= 0)
        setCurrentRow(newCurrent);
    setUpdatesEnabled(true);
    m_quiet = was;
}

void CheckList::RemoveItem(int index)
{
    QListWidgetItem* it = itemAt(index);
    const bool was = m_quiet;
    m_quiet = true;
    delete takeItem(row(it));
    m_quiet = was;
}

void CheckList::Clear()
{
    const bool was = m_quiet;
    m_quiet = true;
    clear();
    m_quiet = was;
}

QString CheckList::List(int index) const { return itemAt(index)->text(); }

bool CheckList::Selected(int index) const { return itemAt(index)->checkState() == Qt::Checked; }

void CheckList::setSelected(int index, bool ticked) { itemAt(index)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked); }

void CheckList::untick(int index)
{
    if (!Selected(index))
        return;
    const QString line = List(index);
    RemoveItem(index);
    setCurrentQuietly(AddItem(line));
    Refresh();
}

void CheckList::clickLine(int index)
{
    QListWidgetItem* it = itemAt(index);
    setCurrentQuietly(index);
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    emit Click();
}

void CheckList::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() != Qt::LeftButton || !i.isValid()) {
        QListWidget::mousePressEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    clickLine(i.row());
}

void CheckList::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second click of a double click is a click of its own.
    mousePressEvent(e);
}

void CheckList::mouseReleaseEvent(QMouseEvent* e)
{
    // The press has done the click; the release must not tick again.
    if (e->button() == Qt::LeftButton) {
        e->accept();
        return;
    }
    QListWidget::mouseReleaseEvent(e);
}

void CheckList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && currentRow() >= 0) {
        clickLine(currentRow());
        return;
    }
    QListWidget::keyPressEvent(e);
}

} // namespace ui
