#pragma once
// A fresh embedded hospital for each test: the demo data set copied from a
// template made once per test program, a nurse signed in without the sign-in
// window, shared state reset and message boxes scripted.

#include "components/currentuser.h"
#include "platform/messages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TestHospital : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shared connection of the signed-in nurse.
    db::Connection& conn();
    // Signs a different nurse in.
    void signInAs(const QString& employee);
    // A folder holding a copy of the demo hospital (for tests that open their
    // own connections, such as the start-up).
    QString freshHospitalFolder();

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<components::clsCurrentuser> user;
    std::unique_ptr<msg::Script> messages;
};

// The same, for tests that start the main window: a second copy of the demo
// hospital that the main window's sign-in opens (as `signInUser`), its own
// single-instance lock and a short splash.
class StartingHospital : public TestHospital {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder;
    QString signInUser = QStringLiteral("N01");
    QString signInPassword = QStringLiteral("nicu2026");
};

namespace testsupport {
// Copies the demo hospital template into `folder`.
void copyDemoHospital(const QString& folder);
// Puts the component instances and shared state back as at program start.
void resetProgramState();
// Every row of `table` (named as native SQL names it) as text, its values
// joined by "|", in rowid order.
QStringList tableRows(db::Connection& c, const char* table);
}
