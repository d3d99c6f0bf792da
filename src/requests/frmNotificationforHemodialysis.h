#pragma once
// Notification for Hemodialysis: tells the hospital's hemodialysis unit that
// the chart's patient needs a treatment (date, time, duration, access,
// dialyzer, doctors, diagnosis, dialysate, drugs, cash or charge), and lists
// and revokes the station's notifications.  Everything is kept by the
// hemodialysis unit's procedures; the window keeps nothing.
//
// The caller sets IDNum and HospNum and shows it modally.

#include <QDialog>
#include <QString>
#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QWidget;

namespace ui {
class FlexGrid;
}

namespace requests {

class frmNotificationforHemodialysis : public QDialog {
    Q_OBJECT
public:
    explicit frmNotificationforHemodialysis(QWidget* parent = nullptr);

    QString IDNum;
    QString HospNum;

    std::array<QLineEdit*, 9> lblData{}; // the patient's header
    std::array<QLabel*, 9> lblInfo{};
    QDateEdit* dtpHemo_0 = nullptr; // hemodialysis date
    QTimeEdit* dtpHemo_1 = nullptr; // hemodialysis time
    QLineEdit* txtDuration = nullptr;
    std::array<QRadioButton*, 6> optAccessType{}; // AVF, AVS, FC, GRAFT, JC, SC
    std::array<QLineEdit*, 2> txtDialyzer{};      // description (search text), code
    QPushButton* cmdDialyzer = nullptr;
    std::array<QLineEdit*, 2> txtConsultant{}; // name, doctor code
    QPushButton* cmdConsultant = nullptr;
    std::array<QLineEdit*, 2> txtResident{};
    QPushButton* cmdResident = nullptr;
    QPlainTextEdit* txtDiagnosis = nullptr;
    std::array<QRadioButton*, 5> optDialysate{}; // Na, K, Glucose, Ca, KCL
    QLineEdit* txtHeparin = nullptr;
    QLineEdit* txtPS = nullptr; // protamine sulfate
    QPlainTextEdit* txtOthers = nullptr;
    std::array<QRadioButton*, 2> optTransaction{}; // Cash, Charge
    QWidget* Picture6 = nullptr;                   // the dialyzer panel
    ui::FlexGrid* mshflexDialyzer = nullptr;
    QPushButton* cmdList = nullptr;
    std::array<QPushButton*, 2> cmdOption{}; // Save && Send, Exit
    QGroupBox* fraList = nullptr;
    ui::FlexGrid* mshflexLsitHemodialysis = nullptr;

    // Run when the window is shown.
    void Form_Load();
    void Load_PatientInfo(const QString& idNum);
    void Load_DialyzerList();
    // True after its message when the admission has a pending notification.
    bool Check_PendingNotice(const QString& idNum);
    void Load_RequestList();
    void cmdDialyzer_Click();
    void mshflexDialyzer_Click();
    void cmdDoctor_Click(std::array<QLineEdit*, 2>& boxes);
    void cmdOption_Click(int index);
    void cmdList_Click();
    void mshflexLsitHemodialysis_DblClick();
    bool expanded() const { return m_expanded; }
    // The window's heights in twips: without and with the request list.
    static constexpr int kCollapsedHeight = 6390;
    static constexpr int kExpandedHeight = 8895;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_expanded = false;
    void setExpanded(bool expanded);
    bool m_loaded = false;
};

// Shows the window modally for an admission (the chart's hidden action).
void showHemodialysisNotification(const QString& idNum, const QString& hospNum);

} // namespace requests
