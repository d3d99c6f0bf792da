/*
 * Searches the drug list afresh for the letters in the box and keeps the chosen row's code for the
 * caller. The constructor only builds and connects the widgets; start sets the location and loads
 * the first list. After that each edit by the user runs Search, while the event filter lets keys
 * move and choose in the grid with the focus still in the box. Search disables the grid for an
 * empty result, and the arrow keys and chooseCurrentRow test for that.
 */
#include "components/frmListDrugs.h"
#include "components/drugs.h"
#include "core/format.h"
#include "core/keypreview.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace components {

frmListDrugs::frmListDrugs(const clsListDrugs& list, QString location, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_list(list), m_location(std::move(location))
{
    setObjectName(QStringLiteral("frmListDrugs"));
    setWindowTitle(QStringLiteral("List of Medicines and Supplies"));
    setModal(true);
    resize(ui::px(9000), ui::px(6000));

    auto* layout = new QVBoxLayout(this);
    lblLocation = new QLabel(this);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Type the first letters of the name"));
    mshflexList = new ui::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    auto* hint = new QLabel(QStringLiteral("Double click the list or use the arrow keys Up/Down to choose, then press the Enter Key."),
                            this);
    layout->addWidget(lblLocation);
    layout->addWidget(txtSearch);
    layout->addWidget(mshflexList, 1);
    layout->addWidget(hint);

    // A search that fails as the nurse types is told, and the box goes back
    // to the letters of the names listed: the list and the box never part.
    connect(txtSearch, &QLineEdit::textEdited, this, [this] {
        // If AM is listed and the look-up for AMX fails, m_searched still holds AM and the box
        // returns to it. setText does not emit textEdited, so this starts no second search.
        if (!msg::readShown([this] { Search(); }))
            txtSearch->setText(m_searched);
    });
    connect(mshflexList, &ui::FlexGrid::dblClicked, this, &frmListDrugs::chooseCurrentRow);
    connect(mshflexList, &ui::FlexGrid::enterPressed, this, &frmListDrugs::chooseCurrentRow);
    txtSearch->installEventFilter(this);
}

void frmListDrugs::start(const QString& letters)
{
    lblLocation->setText(QStringLiteral("Location: %1").arg(m_location.trimmed()));
    txtSearch->setText(letters.trimmed());
    // Setting the text emits no textEdited, so the first search is called here. It runs outside
    // readShown, and an error it throws goes to the caller.
    Search();
    txtSearch->setFocus();
}

void frmListDrugs::Search()
{
    ui::FlexGrid& g = *mshflexList;
    const QString letters = txtSearch->text();
    const db::Recordset rs = m_list.Search(letters, m_location);
    // Set after the look-up and before the grid is touched: an error thrown by the look-up leaves
    // both the old letters and the old rows.
    m_searched = letters;
    g.clearContents();
    g.setFixedCols(1);
    g.setRows(2);
    g.setFormatString(QStringLiteral(" |<Code|<Description|>On Hand|>Price"));
    // Four texts a row for columns 1 to 4; column 0 is the blank fixed one, so chooseCurrentRow
    // finds the code in column 1.
    std::vector<ui::FlexGrid::DataRow> rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({{core::fmt::valueText(rs, r, 0), core::fmt::valueText(rs, r, 1), core::fmt::valueText(rs, r, 2),
                         core::fmt::valueText(rs, r, 3)},
                        {},
                        {}});
    if (rows.empty())
        g.clearRows();
    else
        g.setDataRows(1, rows);
    const int widths[] = {100, 1100, 5200, 1000, 1000};
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, widths[c]);
    g.setEnabled(!rows.empty());
    if (!rows.empty())
        g.setCurrentCell(1, 1);
}

void frmListDrugs::chooseCurrentRow()
{
    ui::FlexGrid& g = *mshflexList;
    const int row = g.Row();
    if (!g.isEnabled() || row < g.FixedRows() || row >= g.Rows())
        return;
    const QString code = g.TextMatrix(row, 1).trimmed();
    if (code.isEmpty())
        return;
    m_chosen = code;
    accept();
}

bool frmListDrugs::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtSearch && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A typed apostrophe is dropped before the box sees it.
        if (core::isApostrophe(k))
            return true;
        if (core::isEnter(k)) {
            chooseCurrentRow();
            return true;
        }
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
            ui::FlexGrid& g = *mshflexList;
            if (g.isEnabled()) {
                // With three drugs below one header row the range is 1 to 3: Down on row 3 stays
                // at 3 and Up on row 1 stays at 1. The enabled check comes first because
                // std::clamp needs a low bound no higher than the high one.
                const int row = std::clamp(g.Row() + (k->key() == Qt::Key_Down ? 1 : -1), g.FixedRows(), g.Rows() - 1);
                g.setCurrentCell(row, 1);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace components
