#pragma once
// The chart's "Schedule Operation" tab: the operating rooms' appointments of
// a day of the current month (the chart's month view and the scheduler), and
// the request to schedule an operation for the open admission: date, starting
// hour, procedure, surgeon, anesthesiologist and remarks.  The OR department
// confirms a request outside this program; the list of the station's
// requests is frmScheduleRequestStatus.

#include "chart/chartpage.h"

#include <QDate>
#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class Schedule;
}

namespace chart {

class ScheduleOperationPage : public ChartPage {
    Q_OBJECT
public:
    explicit ScheduleOperationPage(frmFinal& chart);

    QGroupBox* fraMonth = nullptr;     // holds the chart's MonthView1
    QGroupBox* fraSchedule = nullptr;  // "Request for Operation Schedule"
    std::array<QDateEdit*, 1> dtpSchedule{};
    QComboBox* cboStartTime = nullptr;
    // 0 the code the look-up returned (what the request sends), 1 the name.
    std::array<QLineEdit*, 2> txtOperation{};
    std::array<QLineEdit*, 2> txtSurgeon{};
    std::array<QLineEdit*, 2> txtAnesthesiologist{};
    QPushButton* cmdProcedure = nullptr;
    QPushButton* Command1 = nullptr; // surgeon look-up
    QPushButton* Command2 = nullptr; // anesthesiologist look-up
    QPlainTextEdit* txtScheduleRemarks = nullptr;
    // 0 "Save", 1 "Exit", 2 the details panel's "Exit", 3 "List of Requests Entered"
    std::array<QPushButton*, 4> cmdSaveSchedule{};
    QGroupBox* Frame12 = nullptr;
    ui::Schedule* Schedule1 = nullptr;
    // The details panel "Scheduled Details" and its boxes: room; 5 date,
    // 2 starting time, 3 length, 4 details.
    QGroupBox* pictSchedule = nullptr;
    std::array<QLineEdit*, 3> txtScheduleRoom{};
    std::array<QWidget*, 6> txtDuration{};

    // The tab's first showing for a chart: rooms, the day, a fresh request.
    void load() override;
    void admissionChanged() override;

    void Load_ORRooms();
    void Load_ORSchedule();
    void Reset_OperationRequest();
    void MonthView1_DateClick(const QDate& day);
    void Schedule1_AppointmentSelected(int argument);
    void cmdSaveSchedule_Click(int index);
    void cmdProcedure_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void emptyRequest();
    void save();
    // Looks a doctor up for a pair of boxes; true on a pick.
    bool lookUpDoctor(std::array<QLineEdit*, 2>& boxes);
    bool lookUpProcedure();
};

} // namespace chart
