/*
 * Builds a block of patient boxes and fills it from one typed hospital number or name. Enter, or
 * the focus leaving the number box, reaches eventFilter, which calls runLookUp; that runs the
 * replaceable lookUp function, by default fillFromSearch, which asks the patient-search component
 * and copies the patient it found into the boxes. The m_running flag spans one run, so that focus
 * changes during it do not start another.
 */
#include "patients/lookupframe.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "patients/patients.h"
#include "platform/boxrule.h"
#include "platform/linetext.h"
#include "platform/messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace patients {

PatientLookupFrame::PatientLookupFrame(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    auto box = [this](const char* objectName, bool locked) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(objectName));
        e->setReadOnly(locked);
        return e;
    };
    auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    txtHospNum = box("txtHospNum", false);
    // Typed or pasted, the hospital number is in capitals.
    ui::keepRule(txtHospNum, {.key = &ui::upperKey});
    txtHospNum->installEventFilter(this);
    Command1 = new QPushButton(QStringLiteral("..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->hide();
    lblFileNumber = caption("File No.");
    txtFileNumber = box("txtFileNumber", false);
    ui::keepRule(txtFileNumber, {.maxLength = 10});
    txtFileNumber->setEnabled(false);
    lblFileNumber->hide();
    txtFileNumber->hide();
    txtPatientName = box("txtPatientName", true);
    txtBirthDate = box("txtBirthDate", true);
    txtAge = box("txtAge", true);
    txtSex = box("txtSex", true);
    // Of the boxes a look-up fills with patient details, this one alone can be edited; the next
    // successful look-up overwrites what was typed.
    txtBloodType = box("txtBloodType", false);
    for (int i = 0; i < 3; ++i)
        txtAddress[i] = box(QStringLiteral("txtAddress_%1").arg(i).toLatin1().constData(), true);

    g->addWidget(caption("Hospital No."), 0, 0);
    g->addWidget(txtHospNum, 0, 1);
    g->addWidget(Command1, 0, 2);
    g->addWidget(caption("Patient Name"), 0, 3);
    g->addWidget(txtPatientName, 0, 4, 1, 5);
    g->addWidget(caption("Birth Date"), 1, 0);
    g->addWidget(txtBirthDate, 1, 1);
    g->addWidget(caption("Age"), 1, 3);
    g->addWidget(txtAge, 1, 4);
    g->addWidget(caption("Sex"), 1, 5);
    g->addWidget(txtSex, 1, 6);
    g->addWidget(caption("B.T."), 1, 7);
    g->addWidget(txtBloodType, 1, 8);
    g->addWidget(caption("House/Stree#"), 2, 0);
    g->addWidget(txtAddress[0], 2, 1, 1, 2);
    g->addWidget(caption("Barangay"), 2, 3);
    g->addWidget(txtAddress[1], 2, 4);
    g->addWidget(caption("Town/Province"), 2, 5);
    g->addWidget(txtAddress[2], 2, 6, 1, 3);
    g->addWidget(lblFileNumber, 3, 0);
    g->addWidget(txtFileNumber, 3, 1);

    lookUp = [this] { return fillFromSearch(); };
}

bool PatientLookupFrame::fillFromSearch()
{
    const QString typed = txtHospNum->text();
    if (typed.isEmpty() || !components::PatientSearch)
        return false;
    const NameParts parts = Split_PatientName(typed);
    components::clsPatientSearch& search = *components::PatientSearch;
    if (!search.ValidatePatient(parts.first, parts.second, parts.third))
        return false;
    const components::clsPatientMaster& m = search.PatientMaster;
    txtHospNum->setText(m.HospitalNumber);
    // Last and first name always show, a middle name only when there is one: "Cruz, Ana, Lim" or
    // "Cruz, Ana".
    QString name = m.Lastname.trimmed() + QStringLiteral(", ") + m.FirstName.trimmed();
    if (!m.MiddleName.isEmpty())
        name += QStringLiteral(", ") + m.MiddleName;
    ui::showFromStart(txtPatientName, name);
    ui::showFromStart(txtAddress[0], m.Address.HouseStreet);
    ui::showFromStart(txtAddress[1], m.Address.Barangay);
    ui::showFromStart(txtAddress[2], m.Address.Town + QStringLiteral(", ") + m.Address.Province);
    // Without a valid birth date both boxes are emptied, so the previous patient's date and age do
    // not stay beside the new name.
    if (!m.BirthDate.isValid()) {
        txtBirthDate->clear();
        txtAge->clear();
    } else {
        txtBirthDate->setText(core::fmt::mmddyyyy(m.BirthDate.date()));
        // Calendar years: the server date's year less the birth year.
        txtAge->setText(QString::number(core::serverDate().date().year() - m.BirthDate.date().year()));
    }
    txtBloodType->setText(m.BloodType);
    txtSex->setText(m.Sex == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F"));
    return true;
}

bool PatientLookupFrame::runLookUp()
{
    if (m_running)
        return false;
    // The destructor lowers the flag on each way out, even for an exception not caught below.
    // Declared outside the try, it keeps the flag up while the error message is shown.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{m_running};
    m_running = true;
    // A look-up that fails is told, and the box keeps the focus as for a
    // patient not found.
    try {
        // An unset lookUp counts as a failed look-up; calling it would throw.
        return lookUp && lookUp();
    } catch (const db::Error& e) {
        msg::showError(e);
        return false;
    }
}

bool PatientLookupFrame::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != txtHospNum)
        return QFrame::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter is swallowed whatever the result, so it does not go on to press a dialog's default
        // button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            runLookUp();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        emit lookUpBoxEntered();
        break;
    case QEvent::FocusOut: {
        emit lookUpBoxLeft();
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // When another window or a pop-up takes the focus, the box has not really been left, so
        // nothing is looked up.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_running)
            break;
        // Qt has already moved the focus when FocusOut arrives, so this is the widget being
        // entered. With none, the look-up still runs.
        QWidget* next = QApplication::focusWidget();
        if (next && m_exempt.contains(next))
            break;
        // The focus change is still under way here, so taking the focus back waits for the event
        // loop. The box as context object cancels the call if it is destroyed first. With
        // fillFromSearch an empty box fails too and gets the focus back.
        if (!runLookUp())
            QTimer::singleShot(0, txtHospNum, [box = txtHospNum] { box->setFocus(Qt::OtherFocusReason); });
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, e);
}

} // namespace patients
