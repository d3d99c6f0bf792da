// The pharmacy request menu: its gates in front of the pharmacy request
// entry, the STAT by-pass of a pharmacy cash-basis hold, and the returns
// button following the hospital's setting.

#include "medicinesfixture.h"

#include "chart/orders/launchers.h"
#include "medicines/frmPharmacyRequest.h"
#include "medicines/frmWardRequest.h"
#include "support/faultroad.h"

#include <QPushButton>

namespace {

using medicines::frmPharmacyRequest;
using testsupport::signAs;

class PharmacyMenu : public MedicinesTest {
protected:
    void SetUp() override
    {
        MedicinesTest::SetUp();
        chart::launcherWindows().pharmacyEntry = nullptr;
    }
    void TearDown() override
    {
        medicines::pharmacyMenuWindows() = {};
        MedicinesTest::TearDown();
    }
    // The next pharmacy entry window shown: its by-pass state recorded, then closed.
    void watchEntry()
    {
        driver.on(QStringLiteral("frmPHEntry"), [this](QWidget& w) {
            entries << (core::StatRequest ? QStringLiteral("STAT ") + core::SupervisorID : QStringLiteral("routine"));
            static_cast<QDialog&>(w).reject();
        });
    }
    void hold() { exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0 WHERE IDNum = ?"), {kAdm}); }
    QStringList entries;
};

TEST_F(PharmacyMenu, AnOpenAccountOpensTheEntryAndAClosedOneIsRefusedFirst)
{
    frmPharmacyRequest menu(*c);
    EXPECT_FALSE(menu.cmdRequest[0]->isVisibleTo(&menu));
    EXPECT_FALSE(menu.cmdRequest[0]->isEnabled());
    watchEntry();
    menu.cmdRequest[1]->click();
    EXPECT_EQ(entries, QStringList{QStringLiteral("routine")});

    // Closed and on hold: the closed account is all the nurse hears.
    hold();
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-14 08:00:00' WHERE IDNum = ?"), {kAdm});
    menu.cmdRequest[1]->click();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("The patient's account has already been closed . ")));
    EXPECT_EQ(entries.size(), 1);
}

TEST_F(PharmacyMenu, AHoldEndsAfterItsMessageUnlessTheHospitalAllowsTheByPass)
{
    setting("IsAllowByPassClinicalDepartmentCashBasis", 0);
    hold();
    frmPharmacyRequest menu(*c);
    menu.cmdRequest[1]->click();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains(QStringLiteral("for ( Pharmacy Charges ) by the Billing Officer. ")));
    EXPECT_TRUE(entries.isEmpty());

    // With the by-pass: the question, a supervisor, the entry under STAT;
    // STAT ends with the window, the supervisor stays as the dialog set him
    // (later saves write their notes), and the next request asks again.
    setting("IsAllowByPassClinicalDepartmentCashBasis", 1);
    messages->clear();
    messages->answer(msg::Answer::OK).answer(msg::Answer::Yes);
    driver.on(QStringLiteral("frmSupervisorAccessCode"), signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
    watchEntry();
    menu.cmdRequest[1]->click();
    EXPECT_EQ(entries, QStringList{QStringLiteral("STAT S01")});
    EXPECT_FALSE(core::StatRequest);
    EXPECT_EQ(core::SupervisorID, QStringLiteral("S01"));
    EXPECT_EQ(core::ValidationRemarks, QStringLiteral("Allowed "));
    messages->clear();
    messages->answer(msg::Answer::OK).answer(msg::Answer::No);
    menu.cmdRequest[1]->click();
    EXPECT_EQ(messages->texts().size(), 2);
    EXPECT_EQ(entries.size(), 1);
}

TEST_F(PharmacyMenu, AVisitIsNeverHeldOnCashBasis)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0"));
    c->txtId->setText(QStringLiteral("2611020B"));
    frmPharmacyRequest menu(*c);
    watchEntry();
    menu.cmdRequest[1]->click();
    EXPECT_EQ(entries, QStringList{QStringLiteral("routine")});
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(PharmacyMenu, ReturnsFollowTheSettingAtEachActivation)
{
    QStringList returns;
    medicines::pharmacyMenuWindows().returnedMedicines = [&returns](chart::frmFinal&, const QString& id, int mode) {
        returns << id + QLatin1Char('/') + QString::number(mode);
    };
    setting("IsAllowPostReturnMedicinesInNursery", 0);
    frmPharmacyRequest menu(*c);
    EXPECT_FALSE(menu.cmdRequest[3]->isEnabled());
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowPostReturnMedicinesInNursery = 1"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&menu, &activate);
    ASSERT_TRUE(menu.cmdRequest[3]->isEnabled());
    menu.cmdRequest[3]->click();
    EXPECT_EQ(returns, QStringList{kAdm + QStringLiteral("/1")});
}

// A failure at any statement of the menu's opening and activation, of the
// way to the pharmacy entry and of the entry windows' opening is told and
// the program goes on; settings that could not be read offer no return.
TEST_F(PharmacyMenu, AFailureAtAnyStatementOfTheMenuIsToldAndTheMenuGoesOn)
{
    setting("IsAllowPostReturnMedicinesInNursery", 1);
    std::unique_ptr<frmPharmacyRequest> menu;
    auto reject = [](QWidget& w) { static_cast<QDialog&>(w).reject(); };
    struct Road {
        const char* name;
        std::function<void()> prepare, road;
        QStringList leads;
    };
    const QString settingsLead = QStringLiteral("Error While Loading the Hospital Settings  ");
    const Road roads[] = {
        {"opening", nullptr, [&] { menu = std::make_unique<frmPharmacyRequest>(*c); }, {settingsLead}},
        {"activation", [&] { menu = std::make_unique<frmPharmacyRequest>(*c); },
         [&] {
             QEvent e(QEvent::WindowActivate);
             QApplication::sendEvent(menu.get(), &e);
         },
         {settingsLead}},
        {"charge request entry", [&] { menu = std::make_unique<frmPharmacyRequest>(*c); },
         [&] {
             testsupport::DialogDriver d;
             d.on(QStringLiteral("frmPHEntry"), reject);
             menu->cmdRequest[1]->click();
         },
         {QStringLiteral("Error While Loading Pharmacy Requests  ")}},
        {"central supply entry", nullptr,
         [&] {
             testsupport::DialogDriver d;
             d.on(QStringLiteral("frmCSREntry"), reject);
             medicines::showCentralSupplyEntry(*c);
         },
         {QStringLiteral("Error While Loading Central Supply Requests  ")}},
    };
    for (const Road& r : roads)
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages, r.prepare, r.road,
                [&](const testsupport::FaultRun& run) {
                    testsupport::expectToldRight(run, r.leads, QString(), false);
                    if (run.failedAt > 0 && menu && r.leads.front() == settingsLead) {
                        EXPECT_FALSE(menu->cmdRequest[3]->isEnabled());
                    }
                },
                busy);
            EXPECT_FALSE(road.failed.empty());
        }
}

} // namespace
