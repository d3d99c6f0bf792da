#pragma once
// The look-up window of the code search and the ICD search: a search box
// over a list of catalogue entries.  Typing narrows the list; Enter or a
// double-click picks the current entry, Esc or Cancel closes the list.

#include "components/codesearch.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace components {

class frmCodeSearch : public QDialog {
    Q_OBJECT
public:
    frmCodeSearch(const CodeCatalogue& catalogue, CodeList& list, const QString& text, QWidget* parent = nullptr);

    // The entry picked (a row of the list's result), or -1.
    int chosenRow() const { return m_chosen; }

    QLineEdit* txtSearch = nullptr;
    ui::FlexGrid* grdList = nullptr;
    QPushButton* cmdOption_0 = nullptr; // "&Select"
    QPushButton* cmdOption_1 = nullptr; // "&Cancel"

    // Picks the entry on the grid's current row (the first one when none is current).
    void chooseCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fill();
    const CodeCatalogue& m_catalogue;
    CodeList& m_list;
    int m_chosen = -1;
};

} // namespace components
