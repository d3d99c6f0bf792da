/*
 * Offers the pharmacy menu of a chart as a small frameless dialog and starts the window behind
 * each button. The buttons share one handler, which tells them apart by index, and only Exit
 * closes the menu. The charge entry first passes the billing and department checks, while the
 * return of medicines goes through a replaceable callback and depends on a hospital setting read
 * again at each activation.
 */
#include "medicines/frmPharmacyRequest.h"

#include "chart/frmFinal.h"
#include "chart/orders/gates.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "medicines/frmTranscription.h"
#include "medicines/frmWardRequest.h"
#include "medicines/layout.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/readroads.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace medicines {

PharmacyMenuWindows& pharmacyMenuWindows()
{
    // Made at the first call and shared by the whole program, so a callback set through this
    // reference is the one the menu finds later.
    static PharmacyMenuWindows windows;
    return windows;
}

frmPharmacyRequest::frmPharmacyRequest(chart::frmFinal& chart, QWidget* parent)
    // No caption and no control box.
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_chart(chart)
{
    // Escape would otherwise reject the dialog, as in any QDialog.
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9.75));
    setFixedSize(ui::px(2715), ui::px(2100));
    move(ui::px(7065), ui::px(2160));

    auto* Shape1 = new QLabel(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    QPalette band = Shape1->palette();
    band.setColor(QPalette::Window, QColor(0, 0, 255));
    Shape1->setPalette(band);
    place(Shape1, 0, 0, 2715, 375);
    lblPharmacy = new QLabel(QStringLiteral("Pharmacy Request Entry"), this);
    lblPharmacy->setObjectName(QStringLiteral("lblPharmacy"));
    lblPharmacy->setFont(QFont(QStringLiteral("Arial"), 11.25, QFont::Bold));
    lblPharmacy->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0);"));
    lblPharmacy->setAlignment(Qt::AlignCenter);
    place(lblPharmacy, 0, 0, 2715, 375);

    struct Button {
        const char* caption;
        int top;
    };
    // The position in this table is the index cmdRequest_Click switches on, not the order on
    // screen: entry 3 stands above Exit. Entries 0 and 1 share one place, which works because
    // button 0 is hidden below.
    const Button buttons[] = {{"Transcription Request Entry", 480}, {"Charge Request Entry", 480}, {"Exit", 1560},
                              {"Post Returned Medicines", 1020}};
    for (int i = 0; i < 4; ++i) {
        cmdRequest[i] = new QPushButton(QLatin1String(buttons[i].caption), this);
        cmdRequest[i]->setObjectName(QStringLiteral("cmdRequest_%1").arg(i));
        cmdRequest[i]->setFont(QFont(QStringLiteral("Arial"), 9));
        cmdRequest[i]->setAutoDefault(false);
        place(cmdRequest[i], 120, buttons[i].top, 2475, 435);
        connect(cmdRequest[i], &QPushButton::clicked, this, [this, i] { cmdRequest_Click(i); });
    }
    cmdRequest[0]->hide();
    cmdRequest[0]->setEnabled(false);
    Form_Activate();
}

bool frmPharmacyRequest::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

void frmPharmacyRequest::Form_Activate()
{
    // Settings that could not be read offer no return.
    const bool read = msg::readShown(QStringLiteral("Error While Loading the Hospital Settings  "), [] { core::Load_HospitalInfo(); });
    // The read result is tested first, so values left from an earlier load can't enable the button
    // after a failed one.
    cmdRequest[3]->setEnabled(read && core::HospitalSettings.IsAllowPostReturnMedicinesInNursery);
}

void frmPharmacyRequest::cmdRequest_Click(int index)
{
    switch (index) {
    case 0:
        showTranscription(m_chart);
        break;
    case 1:
        msg::readShown(QStringLiteral("Error While Loading Pharmacy Requests  "), [this] { chargeRequestEntry(); });
        break;
    case 2:
        accept();
        break;
    case 3:
        // The callback may be unset, and calling an empty one would fail, so the button then does
        // nothing.
        if (pharmacyMenuWindows().returnedMedicines)
            pharmacyMenuWindows().returnedMedicines(m_chart, m_chart.txtId->text(), 1);
        break;
    default:
        break;
    }
}

void frmPharmacyRequest::chargeRequestEntry()
{
    components::clsPatientSearch& search = *components::PatientSearch;
    // A number ending in B, such as 123B, is treated as an outpatient visit; others are read as
    // admissions.
    const bool visit = core::fmt::trimBlanks(m_chart.txtId->text()).endsWith(QLatin1Char('B'));
    QDateTime billing;
    if (visit) {
        search.PatientClass.clsOutPatient.Refresh();
        billing = search.PatientClass.clsOutPatient.BillingDate;
    } else {
        if (m_chart.selectAdmission())
            search.Admission.Refresh();
        billing = search.Admission.BillingDate;
    }
    // A valid billing date means the account is closed, and this stops the request before the
    // department check or any bypass is considered.
    if (billing.isValid()) {
        msg::box(chart::closedAccountMessage(), msg::Buttons::OK, msg::Icon::Exclamation);
        return;
    }
    // A visit skips the department check. An admission that fails it gets the cash basis warning
    // and goes on only if the stat bypass is granted.
    if (visit || chart::departmentOkey(search.Admission, "OkeyPH")) {
        showPharmacyEntry(m_chart);
        return;
    }
    msg::warn(chart::cashBasisMessage(QStringLiteral("for ( Pharmacy Charges ) by the Billing Officer. "),
                                      chart::CashBasisForm::Billing));
    if (!chart::Ask_StatByPass())
        return;
    showPharmacyEntry(m_chart);
    // Cleared once the entry returns, so that a bypass granted for this request doesn't carry over
    // to the next.
    core::StatRequest = false;
}

void showPharmacyRequestMenu(chart::frmFinal& chart)
{
    // The menu lives on the stack, which is sound because exec() returns only after it has closed.
    frmPharmacyRequest menu(chart, &chart);
    menu.exec();
}

} // namespace medicines
