/*
 * Shows a rendered report as pages in a print preview, with a tree of its headings and a zoom box.
 * setReportSource() stores the report and turns viewing off; viewReport() renders it, gives its
 * page layout to the viewer's own printer, turns viewing on and then asks the preview to repaint.
 * The preview answers with paintRequested, whose handler draws the report only while viewing is
 * on. A click in the tree jumps to the page stored in the item, and printing goes straight to the
 * report without needing viewReport() first.
 */
#include "platform/report/viewer.h"
#include "platform/messages.h"
#include "platform/report/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTimer>
#include <QHeaderView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {
constexpr int kPageRole = Qt::UserRole + 1;
const int kZooms[] = {50, 75, 100, 125, 150, 200};
} // namespace

Viewer::Viewer(QWidget* parent) : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Toolbar"));
    m_print = new QToolButton(bar);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    m_print->setText(QStringLiteral("Print"));
    m_print->setToolTip(QStringLiteral("Print Report"));
    bar->addWidget(m_print);
    bar->addSeparator();
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("Zoom"));
    for (int z : kZooms) m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z);
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(100));
    bar->addWidget(m_zoomBox);
    layout->addWidget(bar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("GroupTree"));
    m_tree->setHeaderHidden(true);
    m_tree->hide();
    m_preview = new QPrintPreviewWidget(m_printer.get(), split);
    m_preview->setObjectName(QStringLiteral("Preview"));
    split->addWidget(m_tree);
    split->addWidget(m_preview);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 820});
    layout->addWidget(split, 1);

    connect(m_print, &QToolButton::clicked, this, &Viewer::printClicked);
    // activated comes only from the user's choice, so setZoom() can set the box's index without
    // being called back.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { groupClicked(item); });
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (m_report && m_viewing)
            m_report->paint(*printer);
    });
}

Viewer::~Viewer()
{
    // QWidget's destructor would delete its child widgets only after m_printer is gone, so the
    // preview has to go here.
    delete m_preview; // before the printer it draws on
}

void Viewer::setReportSource(std::shared_ptr<Report> report)
{
    m_report = std::move(report);
    m_viewing = false;
}

void Viewer::setDisplayGroupTree(bool on) { m_tree->setVisible(on); }
// isHidden() gives the tree's own setting; isVisible() would be false whenever the viewer itself
// is not on screen.
bool Viewer::displayGroupTree() const { return !m_tree->isHidden(); }
void Viewer::setEnableGroupTree(bool on) { m_tree->setEnabled(on); }
bool Viewer::enableGroupTree() const { return m_tree->isEnabled(); }
void Viewer::setEnablePrintButton(bool on) { m_print->setEnabled(on); }
bool Viewer::enablePrintButton() const { return m_print->isEnabled(); }

void Viewer::viewReport()
{
    if (!m_report)
        throw Error(QStringLiteral("There is no report to show."));
    m_report->document(); // renders; an error leaves the viewer empty
    m_printer->setPageLayout(m_report->pageLayout());
    // Must be set before updatePreview(), whose paint request draws nothing while it is false.
    m_viewing = true;
    buildGroupTree();
    m_preview->updatePreview();
    // The scroll runs from the event loop rather than at once; if the viewer is not yet visible,
    // the flag stays set and showEvent() starts it.
    m_scrollHome = true;
    if (isVisible())
        QTimer::singleShot(0, this, &Viewer::scrollHome);
}

void Viewer::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_scrollHome)
        QTimer::singleShot(0, this, &Viewer::scrollHome);
}

// The first page's top left corner, where a reader starts.
void Viewer::scrollHome()
{
    // Cleared so that hiding and showing the viewer again keeps the reader's place.
    m_scrollHome = false;
    if (auto* view = m_preview->findChild<QGraphicsView*>()) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    }
}

void Viewer::setZoom(int percent)
{
    m_zoom = percent;
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(percent / 100.0);
    const int index = m_zoomBox->findData(percent);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
}

int Viewer::pageCount() const { return m_viewing ? m_preview->pageCount() : 0; }
int Viewer::currentPage() const { return m_preview->currentPage(); }

void Viewer::printReport()
{
    if (!m_report)
        throw Error(QStringLiteral("There is no report to print."));
    print(*m_report, this);
}

void Viewer::printClicked()
{
    // An exception must not leave a slot called by Qt's event loop, so the error is shown here;
    // other callers of printReport() get it thrown.
    try {
        printReport();
    } catch (const db::Error& e) {
        msg::showError(e);
    }
}

// The report's headings, nested by level; each leads to its page.
void Viewer::buildGroupTree()
{
    m_tree->clear();
    QTextDocument& doc = m_report->document();
    const qreal pageHeight = doc.pageSize().height();
    // The chain of headings that are still open, outermost first. A heading closes those of its
    // own level or deeper and becomes a child of the last one left: levels 1, 2, 2, 1 give a top
    // item with two children, then a second top item.
    std::vector<std::pair<int, QTreeWidgetItem*>> open; // level, item
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        const QString title = b.text().trimmed();
        if (level <= 0 || title.isEmpty())
            continue;
        while (!open.empty() && open.back().first >= level) open.pop_back();
        auto* item = open.empty() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(open.back().second);
        item->setText(0, title);
        const qreal top = doc.documentLayout()->blockBoundingRect(b).top();
        // Pages count from 1: with a page height of 1000, a heading at 2500 gives 2 + 1 = page 3.
        // Without a page height it is page 1.
        item->setData(0, kPageRole, pageHeight > 0 ? static_cast<int>(top / pageHeight) + 1 : 1);
        open.emplace_back(level, item);
    }
    m_tree->expandAll();
}

void Viewer::groupClicked(QTreeWidgetItem* item)
{
    if (item)
        m_preview->setCurrentPage(item->data(0, kPageRole).toInt());
}

} // namespace report
