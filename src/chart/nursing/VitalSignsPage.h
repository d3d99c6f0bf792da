#pragma once
// The chart's "Vita&L Signs" tab: one set of readings at a time (blood
// pressure, temperature, respiratory and pulse rate), the admission's list of
// readings and its report.  Values are tested as they are typed and
// questioned, not refused; the signed-in nurse is recorded with each reading.

#include "chart/chartpage.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

class VitalSignsPage : public ChartPage {
    Q_OBJECT
public:
    explicit VitalSignsPage(frmFinal& chart);

    std::array<QLabel*, 5> imgVitalSigns{}; // title and the captions of the four readings
    QGroupBox* fraVitalSigns = nullptr;     // "Vital Signs Data Entry:"
    std::array<QLineEdit*, 2> txtBloodPressure{}; // systolic, diastolic
    QLineEdit* txtTemperature = nullptr;
    QLineEdit* txtRespiratoryrate = nullptr;
    QLineEdit* txtPulserate = nullptr;
    QPushButton* cmdPrintVitalSigns = nullptr;
    std::array<QPushButton*, 2> cmdVitalExit{}; // 0 "&Exit", 1 "&Refresh"
    QPushButton* cmdSaveVitalSign = nullptr;
    // The list of readings: the chart's mshflexProcessed(3).
    ui::FlexGrid* list() const;

    void load() override { Get_VitalSigns(); }
    void admissionChanged() override;

    // Rebuilds the list of the admission's readings and empties the boxes.
    void Get_VitalSigns();
    void cmdSaveVitalSign_Click();
    void cmdPrintVitalSigns_Click();
    void cmdVitalExit_Click(int index);
    // Enter pressed in one of the five boxes.
    void Enter(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void emptyBoxes();
    // The list read and the boxes emptied; a database error goes to the caller.
    void readVitalSigns();
};

} // namespace chart
