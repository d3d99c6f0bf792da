/*
 * Shows the part of the caller's CodeList that passes its filter and reports the pick as a row
 * number of the list's rows(). A change in the search box sets the list's filter and refills the
 * grid; Select, the grid and Enter in the box all end in chooseCurrent. The catalogue and the list
 * are held by reference, so both must outlive the window, and the list keeps the last filter after
 * it closes.
 */
#include "components/frmCodeSearch.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

namespace components {

namespace {
constexpr int kMargin = 120;
} // namespace

frmCodeSearch::frmCodeSearch(const CodeCatalogue& catalogue, CodeList& list, const QString& text, QWidget* parent)
    : QDialog(parent), m_catalogue(catalogue), m_list(list)
{
    setObjectName(QStringLiteral("frmCodeSearch"));
    setWindowTitle(catalogue.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // Each column as wide as its design, or as its heading where that is
    // wider ("Section"); the window as wide as the columns.
    grdList = new ui::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    QStringList headers;
    for (const auto& c : catalogue.shown)
        headers << '<' + c.header;
    grdList->setFormatString(headers.join('|'));
    // With the ICD catalogue's columns of 1200 and 5400, and no wider heading, the grid is 420 +
    // 1200 + 5400 = 7020 and the window 7260 twips wide.
    int gridWidth = 420; // the scroll bar
    for (int i = 0; i < static_cast<int>(catalogue.shown.size()); ++i) {
        const int w = std::max(catalogue.shown[static_cast<size_t>(i)].widthTwips, grdList->textsWidth(i));
        grdList->setColWidth(i, w);
        gridWidth += w;
    }
    const int width = gridWidth + 2 * kMargin;

    auto* lblSearch = new QLabel(QStringLiteral("Search"), this);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    lblSearch->setGeometry(ui::px(kMargin), ui::px(150), ui::px(900), ui::px(300));
    // The text goes in before textChanged is connected, so it does not set the filter here; the
    // first fill shows the list as the caller filtered it.
    txtSearch = new QLineEdit(text, this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(ui::px(kMargin + 900), ui::px(120), ui::px(width - 2 * kMargin - 900), ui::px(330));

    grdList->setGeometry(ui::px(kMargin), ui::px(570), ui::px(gridWidth), ui::px(4200));
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);

    cmdOption_0 = new QPushButton(QStringLiteral("&Select"), this);
    cmdOption_0->setObjectName(QStringLiteral("cmdOption_0"));
    // An auto-default button would answer Enter as well; with it off, Enter stays with the box and
    // the grid.
    cmdOption_0->setAutoDefault(false);
    cmdOption_0->setGeometry(ui::px(width - kMargin - 2 * 1215 - 60), ui::px(4890), ui::px(1215), ui::px(420));
    cmdOption_1 = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOption_1->setObjectName(QStringLiteral("cmdOption_1"));
    cmdOption_1->setAutoDefault(false);
    cmdOption_1->setGeometry(ui::px(width - kMargin - 1215), ui::px(4890), ui::px(1215), ui::px(420));
    setFixedSize(ui::px(width), ui::px(5430));

    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_list.setFilter(t);
        fill();
    });
    connect(grdList, &ui::FlexGrid::dblClicked, this, &frmCodeSearch::chooseCurrent);
    connect(grdList, &ui::FlexGrid::enterPressed, this, &frmCodeSearch::chooseCurrent);
    connect(cmdOption_0, &QPushButton::clicked, this, &frmCodeSearch::chooseCurrent);
    connect(cmdOption_1, &QPushButton::clicked, this, &QDialog::reject);
    txtSearch->installEventFilter(this);

    fill();
    txtSearch->setFocus();
}

void frmCodeSearch::fill()
{
    std::vector<ui::FlexGrid::DataRow> rows;
    db::Recordset r = m_list.rows();
    // visible() holds row numbers of rows(), so its entry n is the n-th grid row below the header,
    // which chooseCurrent relies on.
    for (int row : m_list.visible()) {
        r.setPosition(row);
        QStringList texts;
        for (const auto& c : m_catalogue.shown)
            texts << r.text(c.field).trimmed();
        rows.push_back({texts, QColor(), QColor()});
    }
    if (rows.empty())
        rows.push_back({QStringList(), QColor(), QColor()}); // the grid keeps one row below its header
    grdList->setDataRows(0, rows);
    grdList->setCurrentCell(1, 0);
    // The placeholder row stands for no entry, so Select goes off with an empty list.
    cmdOption_0->setEnabled(!m_list.visible().empty());
}

void frmCodeSearch::chooseCurrent()
{
    const std::vector<int>& visible = m_list.visible();
    if (visible.empty())
        return;
    // With one header row and visible() holding 4, 9 and 12, grid row 2 gives index 1 and so row
    // 9. A row outside the list falls back to the first entry.
    int row = grdList->Row() - grdList->FixedRows();
    if (row < 0 || row >= static_cast<int>(visible.size()))
        row = 0;
    m_chosen = visible[static_cast<size_t>(row)];
    accept();
}

bool frmCodeSearch::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtSearch && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
        // Down hands the keyboard to the grid and keeps its current row, setting the first one
        // only when the current row lies in the header.
        if (k->key() == Qt::Key_Down) {
            grdList->setFocus();
            if (grdList->Row() < grdList->FixedRows())
                grdList->setCurrentCell(1, 0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace components
