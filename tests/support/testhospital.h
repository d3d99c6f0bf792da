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

namespace testsupport {
// Copies the demo hospital template into `folder`.
void copyDemoHospital(const QString& folder);
// Puts the component instances and shared state back as at program start.
void resetProgramState();
}
