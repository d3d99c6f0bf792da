#pragma once
// The date-range dialog of the station reports (and of the chart's report
// list): the nurse picks a From and a To date, neither after the server's
// date.  On return ReportDateFrom and ReportDateTo hold the two dates as
// short-date texts, or are both empty when the nurse cancelled.

#include <QDate>
#include <QDialog>

class QDateEdit;
class QGroupBox;
class QPushButton;

namespace app {

class frmReport : public QDialog {
    Q_OBJECT
public:
    explicit frmReport(QWidget* parent = nullptr);

    QGroupBox* fraFrom;
    QGroupBox* fraTo;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QPushButton* cmdOption_0; // "&OK"
    QPushButton* cmdOption_1; // "&CANCEL"

    // The buttons: 0 OK, 1 CANCEL.
    void cmdOption_Click(int index);

protected:
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    // What happens each time the dialog is shown: both texts emptied, both
    // pickers set to the server's date, which is also their latest date.
    void Form_Load();
    void centre();
    bool m_centring = false;
};

// Shows the dialog with `caption`; true when dates were chosen (false when
// both texts are empty afterwards).
bool askReportDates(const QString& caption, QWidget* parent = nullptr);

} // namespace app
