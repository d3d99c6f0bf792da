#pragma once
// The chart's "Patient Pro&File" tab: the patient's allergies, the past,
// family and personal-and-social history, the brief history and the physical
// examination of the admission, and for in-patients the admission's history.
//
// The profile is read and written for the admission the tab last loaded;
// when the chart's admission changes the tab goes back to viewing, so that
// nothing typed for one baby can be saved under another.

#include "chart/chartpage.h"
#include "chart/records/profilecodes.h"
#include "platform/db/connection.h"

#include <QDateTime>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace chart::records {

// The nine examination regions, in the order the save sends them.
constexpr int kRegions = 9;

// What the tab shows of the stored profile.
struct StoredProfile {
    QStringList allergies;     // the five slots
    QString allergyOthers;
    QStringList pastHistory, familyHistory, personalSocial; // slots
    QString briefHistory;
    std::array<QString, kRegions> regions;
    QString otherExamination, familyOthers;
};
// Reads the patient's allergies and the admission's nursing profile; for an
// in-patient the admission's history replaces the brief history and the
// other examination data.
StoredProfile readProfile(db::Connection& c, const QString& hospNum, const QString& idNum);

// One save of the tab.
struct ProfileSave {
    QString hospNum, idNum;
    QStringList allergies, pastHistory, personalSocial, familyHistory; // slots
    QString allergyOthers, briefHistory, otherExamination, familyOthers;
    std::array<QString, kRegions> regions;
    QString admittingDiagnosis, chiefComplaints;
    QDateTime serverDate;
    QString savedBy; // the validated nurse
};
// Writes the allergies, the nursing profile and, for an in-patient, the
// admission's history, all or nothing.  Throws db::Error.
void writeProfile(db::Connection& c, const ProfileSave& s);

class PatientProfilePage : public ChartPage {
    Q_OBJECT
public:
    explicit PatientProfilePage(frmFinal& chart);

    QTabWidget* tabPatientProfile = nullptr;
    std::array<QCheckBox*, 12> chkAllergy{};
    std::array<QCheckBox*, 8> chkFH{};
    std::array<QCheckBox*, 3> chkPSH{};
    std::array<QCheckBox*, 18> chkPH{};
    // Codes on record that no box shows, under each list.
    QLabel* lblAllergyOnRecord = nullptr;
    QLabel* lblFHOnRecord = nullptr;
    QLabel* lblPSHOnRecord = nullptr;
    QLabel* lblPHOnRecord = nullptr;
    QPlainTextEdit* txtAllergyOthers = nullptr;
    QPlainTextEdit* txtFMOthers = nullptr;
    QPlainTextEdit* txtBriefHistory = nullptr;
    QPlainTextEdit *txtSkin = nullptr, *txtHeadNeck = nullptr, *txtThorax = nullptr, *txtAbdomen = nullptr,
                   *txtExtremeties = nullptr, *txtLympNodes = nullptr, *txtGenitalia = nullptr, *txtRectal = nullptr,
                   *txtNeurological = nullptr;
    QPlainTextEdit* txtOtherPE = nullptr;
    QPushButton *cmdViewSummary = nullptr, *cmdProfileRefresh = nullptr, *cmdUpdate = nullptr, *cmdSaveprofile = nullptr,
                *cmdEXitProfile = nullptr;

    void load() override { Load_PatientProfile(); }
    void admissionChanged() override;

    void Load_PatientProfile();
    void cmdUpdate_Click();
    void cmdSaveprofile_Click();
    void cmdEXitProfile_Click();
    void cmdViewSummary_Click();

    const CodeList& allergies() const { return m_allergies; }
    const CodeList& pastHistory() const { return m_pastHistory; }
    const CodeList& familyHistory() const { return m_familyHistory; }
    const CodeList& personalSocial() const { return m_personalSocial; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxClicked(CodeList& list, QCheckBox* const* boxes, int box);
    void showTicks();
    void lockEditing(bool locked);
    std::array<QPlainTextEdit*, kRegions> regions() const;

    CodeList m_allergies = allergyList();
    CodeList m_pastHistory = pastHistoryList();
    CodeList m_familyHistory = familyHistoryList();
    CodeList m_personalSocial = personalSocialList();
    // The admission whose profile is on the tab.
    QString m_hospNum, m_idNum;
};

} // namespace chart::records
