#pragma once
// The current-user component: signs the nurse in, owns the one shared
// database connection and tells who is signed in.

#include "core/globals.h"

#include <QDialog>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class QLineEdit;
class QLabel;
class QPushButton;

namespace components {

class clsCurrentuser : public core::CurrentUserInfo {
public:
    clsCurrentuser();
    ~clsCurrentuser() override;

    // Set before ShowMain.
    QString PasswordDeptCodeValue;
    QWidget* hwndParentForm = nullptr;

    // Signs the nurse in (sign-in window) and opens the connection; returns
    // when done or given up.  Connected() tells which.
    void ShowMain();
    bool Connected() const { return m_connected; }

    // Opens the database of the workstation's profile, through the opener
    // the program installs (setDatabaseOpener); errors of a broken set-up
    // pass through.
    void openDatabase();
    // Starts opening that database on a thread of its own, so that the
    // sign-in window is built meanwhile; that thread also reads what the
    // window shows of the hospital (its name, whether it has users).
    // finishOpening() waits for it and takes the connection, or throws what
    // stopped the opening (so does openDatabase()).  Nothing happens when a
    // connection is already there.
    void startOpening();
    void finishOpening();
    static void setDatabaseOpener(std::function<std::unique_ptr<db::Connection>()> opener);
    // The hospital's name as the sign-in window heads it: empty when the
    // settings row cannot be read (the window must open all the same).
    QString hospitalName();
    // True when the hospital has no users at all (a new hospital that is not
    // the demo): the sign-in window says so.
    bool hospitalHasNoUsers();
    // Signs in without the window: true when the user may work for the
    // department with that password.
    bool signIn(const QString& userId, const QString& password);

    db::Connection& SQLConnection() override;
    QString EmployeeCode() const override { return m_employeeCode; }
    QString EmployeeName() const override { return m_employeeName; }
    QString Initial() const override { return m_initial; }
    QString ServerName() const override;
    QString Database() const override { return QStringLiteral("STATION"); }
    QString Station() const override { return m_station; }
    QString PasswordDeptCode() const override { return PasswordDeptCodeValue; }
    // Password check before user-rights maintenance: asks the signed-in
    // nurse's password again.
    bool checkusersettings() override;

    // Tests: ShowMain calls this instead of showing the window.
    static void setSignInHook(std::function<bool(clsCurrentuser&)> hook);
    // Tests: an already opened connection (ownership taken).
    void adoptConnection(std::unique_ptr<db::Connection> c);

private:
    bool signInChecked(const QString& userId, const QString& password, bool setUser);
    // A connection just opened, and what the sign-in window shows, read on
    // the opening thread; each is asked for once, afterwards read afresh.
    struct Opened {
        std::unique_ptr<db::Connection> conn;
        std::optional<QString> hospitalName;
        std::optional<bool> hasNoUsers;
    };
    std::unique_ptr<db::Connection> m_conn;
    std::future<Opened> m_opening;
    std::optional<QString> m_openedHospitalName;
    std::optional<bool> m_openedHasNoUsers;
    bool m_connected = false;
    QString m_employeeCode, m_employeeName, m_initial, m_station;
};

// The sign-in window.
class frmLogIn : public QDialog {
    Q_OBJECT
public:
    explicit frmLogIn(clsCurrentuser& user, QWidget* parent = nullptr);
    QLineEdit* txtUserID;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* lblMessage;
    QLabel* lblStation;  // "Nursery Room"
    QLabel* lblHospital; // the hospital's name

protected:
    void showEvent(QShowEvent* e) override;

private:
    void tryOK();
    clsCurrentuser& m_user;
    int m_tries = 0;
};

} // namespace components
