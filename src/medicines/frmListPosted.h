#pragma once
// The list of posted medicines frmListPosted: an admission's medicines
// issued, returned and adjusted, with their totals, and the re-print of a
// returned line's credit-memo slip.

#include "platform/db/recordset.h"
#include "platform/flexgrid.h"

#include <QDialog>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace medicines {

// The totals of a list of (kind, amount text) lines: "ISSUED" posted,
// "ADJUSTED" adjusted (either in any letter case), anything else returned;
// an amount's commas are dropped before its leading number is read.
struct PostedTotals {
    double posted = 0, returned = 0, adjusted = 0;
    double net() const { return posted - adjusted - returned; }
};
PostedTotals computePostedTotals(const std::vector<std::pair<QString, QString>>& lines);
// The same totals of a result's lines, the kind in column `kind` and the
// amount in column `amount`, each read as the text the list shows for it.
PostedTotals computePostedTotals(const db::Recordset& rs, int kind, int amount);

class frmListPosted : public QDialog {
    Q_OBJECT
public:
    explicit frmListPosted(QWidget* parent = nullptr);

    QString IDNum() const { return m_idNum; }
    // Sets the admission and loads it (the window's opening).
    void setIDNum(const QString& id);

    void ClearGridList();
    void ClearAll();
    void ComputeTotals();
    void cmdFind_Click();
    void cmdPrint_Click();
    // Re-prints the slip of a credit memo (option 1) or an adjustment slip.
    void GetCreditMemo(const QString& idNum, const QString& refNum, int option);

    QGroupBox* fraPatInfo = nullptr;
    QGroupBox* fraList = nullptr;
    std::array<QLabel*, 8> lblPatInfo{};
    ui::FlexGrid* flexMSHList = nullptr;
    QLabel* lblTotalPosted = nullptr;
    QLabel* lblTotalReturn = nullptr;
    QLabel* lblAdjusted = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblDiscount = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdDrugProfile = nullptr;
    QPushButton* cdmPrintPosted = nullptr;
    QPushButton* cmdClose = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdFind = nullptr;
    QCheckBox* chkSenior = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // What Find does: the patient and his posted medicines read.
    void findPosted();
    void Emphasize(bool on);
    void printPosted();
    void printDrugProfile();
    QString m_idNum;
    db::Recordset m_list;
    // The list's widths as laid out, in twips, column by column.
    static std::vector<int> listWidths();
};

} // namespace medicines
