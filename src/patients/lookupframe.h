#pragma once
// The patient look-up at the top of the patient index and the chart cover: a
// hospital number, or "Lastname, FirstName, MiddleName", typed into
// txtHospNum and looked up in the patient-search component on Enter and when
// the focus leaves the box.

#include <QFrame>
#include <QSet>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace patients {

class PatientLookupFrame : public QFrame {
    Q_OBJECT
public:
    PatientLookupFrame(const QString& name, QWidget* parent);

    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QLineEdit* txtBirthDate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtBloodType = nullptr;
    QLineEdit* txtAddress[3] = {};
    QLabel* lblFileNumber = nullptr;
    QLineEdit* txtFileNumber = nullptr; // hidden
    QPushButton* Command1 = nullptr;    // "...", hidden

    // The component's look-up: an empty box or a patient not found gives
    // false and leaves the boxes as they were; a patient found fills them.
    bool fillFromSearch();

    // What the window runs as its look-up (Enter, and the focus leaving the
    // box); false keeps the focus in the box.  fillFromSearch by default.
    std::function<bool()> lookUp;
    // Moving the focus to `w` runs no look-up.
    void exemptFromLookUp(QWidget* w) { m_exempt.insert(w); }
    // Runs the look-up as Enter does.
    bool runLookUp();

signals:
    void lookUpBoxEntered();
    void lookUpBoxLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QSet<QWidget*> m_exempt;
    bool m_running = false;
};

} // namespace patients
