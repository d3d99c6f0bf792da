#pragma once
// The drug list's window: the items a location carries, by name, narrowed to
// the names that begin with the letters in the search box.  Enter or a
// double-click chooses the current item; Esc closes the list without one.

#include "platform/flexgrid.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace components {

class clsListDrugs;

class frmListDrugs : public QDialog {
    Q_OBJECT
public:
    frmListDrugs(const clsListDrugs& list, QString location, QWidget* parent = nullptr);

    // Fills the list for the names beginning with `letters`.
    void start(const QString& letters);
    // The code chosen, or the empty text.
    QString chosenCode() const { return m_chosen; }

    QLabel* lblLocation = nullptr;
    QLineEdit* txtSearch = nullptr;
    ui::FlexGrid* mshflexList = nullptr;

    void Search();
    void chooseCurrentRow();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    const clsListDrugs& m_list;
    QString m_location;
    QString m_chosen;
    QString m_searched; // the letters of the names listed
};

} // namespace components
