// The station's discharge notices and the clearing of a patient for
// discharge.

#include "discharge/leavingfixture.h"
#include "discharge/frmDischargeNotice.h"
#include "support/faultroad.h"

#include <QPlainTextEdit>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QDir>
#include <QIcon>
#include <QTreeView>

namespace {

using discharge::frmClearPatient;
using discharge::frmDischargeNotice;

class Notices : public LeavingTest {};

TEST_F(Notices, TheListShowsTheOpenStaysNoticesWithTheirClearing)
{
    frmDischargeNotice w;
    QStringList admissions;
    const QAbstractItemModel* list = w.lvwRequest->model();
    auto text = [&](int row, int col) { return list->index(row, col).data().toString(); };
    for (int i = 0; i < list->rowCount(); ++i)
        admissions << text(i, 2);
    // Newest first; the revoked order (2611004) is not listed.
    EXPECT_EQ(admissions, (QStringList{"2611007", "2611002", "2611005", "2611009", "2611006"}));
    EXPECT_EQ(list->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Notice Time"));
    auto picture = [&](int row) { return list->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage(); };
    EXPECT_EQ(picture(3), frmDischargeNotice::statusPicture(true).toImage());  // cleared
    EXPECT_EQ(picture(0), frmDischargeNotice::statusPicture(false).toImage()); // not cleared
    EXPECT_EQ(w.imgClear->pixmap().toImage(), frmDischargeNotice::statusPicture(true).toImage());
    EXPECT_EQ(text(0, 3), QStringLiteral("REYES, MARIA LOURDES"));

    if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR")) {
        w.show();
        w.lvwRequest->setFocus();
        QCoreApplication::processEvents();
        w.grab().save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(QStringLiteral("DischargeNotice.png")));
        w.hide();
    }

    // Select without a chosen notice does nothing; with one, it hands it back.
    w.cmdSelect_Click();
    EXPECT_FALSE(w.Valid);
    w.lvwRequest->setCurrentIndex(list->index(1, 0));
    w.cmdSelect_Click();
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.IDNum, QStringLiteral("2611002"));

    // Keyboard only: the list has the keys when the window opens, on the
    // first notice; the arrows go down to the fourth and Alt+S chooses it.
    frmDischargeNotice keys;
    keys.show();
    keys.activateWindow();
    QCoreApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, keys.lvwRequest);
    // A double-click on a notice (its first click included) chooses
    // nothing: only the buttons act.
    const QRect first = keys.lvwRequest->visualRect(keys.lvwRequest->model()->index(0, 2));
    QTest::mouseClick(keys.lvwRequest->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(keys.lvwRequest->viewport(), Qt::LeftButton, {}, first.center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(keys.Valid);
    EXPECT_TRUE(keys.isVisible());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(focused, Qt::Key_Down);
    // (The key goes through the window, as the window system sends it; a
    // button's mnemonic holds it down for a moment before it clicks.)
    QTest::keyClick(keys.windowHandle(), 's', Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.Valid; }, 2000));
    EXPECT_EQ(keys.IDNum, text(3, 2));

    // A discharged stay's notice leaves the list.
    exec(QStringLiteral("Update PATIENT_DATA..tbPatient Set DcrDate = GETDATE() Where IDNum = '2611007'"));
    frmDischargeNotice again;
    EXPECT_EQ(again.lvwRequest->model()->rowCount(), 4);
    again.cmdClose_Click();
    EXPECT_FALSE(again.Valid);
    EXPECT_TRUE(again.IDNum.isEmpty());
}

TEST_F(Notices, AClearedNoticeIsOnlyShown)
{
    frmClearPatient w(QStringLiteral("2611009"));
    EXPECT_EQ(w.txtSname->text(), QStringLiteral("BAUTISTA"));
    EXPECT_EQ(w.txtClearedBy->text(), QStringLiteral("N02"));
    EXPECT_EQ(w.txtClearRemarks->toPlainText(), QStringLiteral("BILL SETTLED, FOR HOME"));
    EXPECT_TRUE(w.txtClearRemarks->isReadOnly());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.cmdIgnore->text(), QStringLiteral("&Close"));
}

TEST_F(Notices, ANoticeIsClearedOnceUnderTheSignedInNurse)
{
    frmClearPatient w(QStringLiteral("2611007"));
    EXPECT_EQ(w.txtClearedBy->text(), QStringLiteral("(N01) ") + core::currentUser()->EmployeeName());
    EXPECT_EQ(w.txtClearDate->text(), QStringLiteral("For clearing"));
    EXPECT_TRUE(w.cmdSave->isEnabled());
    w.txtClearRemarks->insertPlainText(QStringLiteral("MOTHER'S BILL SETTLED; FOR HOME TODAY")); // as typed or pasted
    EXPECT_EQ(w.txtClearRemarks->toPlainText().size(), 30);

    // Another workstation clears it first: told so, nothing changed.
    frmClearPatient other(QStringLiteral("2611007"));
    other.cmdSave_Click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Patient has been cleared for discharge.")});
    const QStringList before = snapshot();
    messages->clear();
    w.cmdSave_Click();
    EXPECT_FALSE(messages->contains(QStringLiteral("Patient has been cleared for discharge.")));
    EXPECT_TRUE(messages->last().text.contains(QStringLiteral("already cleared"))) << messages->last().text.toStdString();
    EXPECT_EQ(snapshot(), before);

    // The apostrophe goes out as a back-quote; the nursery's clearance is recorded.
    exec(QStringLiteral("Update STATION..tbNurseDischargeNotice Set ClearDate = Null Where IDNum = '2611007'"));
    messages->clear();
    w.cmdSave_Click();
    EXPECT_EQ(value("Select ClearRemarks From STATION..tbNurseDischargeNotice Where IDNum = '2611007'"),
              QStringLiteral("MOTHER`S BILL SETTLED; FOR HOM"));
    EXPECT_EQ(value("Select Count(*) From STATION..tbNurseClearance Where IDNum = '2611007' And DeptCode = 'NC'"), QStringLiteral("2"));

    // A line break is stored CR LF, and counts two of the 30 characters.
    exec(QStringLiteral("Update STATION..tbNurseDischargeNotice Set ClearDate = Null Where IDNum = '2611007'"));
    w.txtClearRemarks->clear();
    w.txtClearRemarks->insertPlainText(QStringLiteral("BILL SETTLED\nFOR HOME\nWITH MOTHER"));
    EXPECT_EQ(w.txtClearRemarks->toPlainText(), QStringLiteral("BILL SETTLED\nFOR HOME\nWITH M"));
    messages->clear();
    w.cmdSave_Click();
    EXPECT_EQ(value("Select ClearRemarks From STATION..tbNurseDischargeNotice Where IDNum = '2611007'"),
              QStringLiteral("BILL SETTLED\r\nFOR HOME\r\nWITH M"));
    frmClearPatient shown(QStringLiteral("2611007"));
    EXPECT_EQ(shown.txtClearRemarks->toPlainText(), QStringLiteral("BILL SETTLED\nFOR HOME\nWITH M"));
}

TEST_F(Notices, WithoutANoticeThereIsNothingToClear)
{
    frmClearPatient w(QStringLiteral("2611001"));
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.txtAdmNo->text().isEmpty());
}

// A failure at any statement of the list's and the clearing's opening and of
// the clearing itself is told and the window goes on.
TEST_F(Notices, AFailureAtAnyStatementIsToldAndTheWindowGoesOn)
{
    auto cleared = [&] { return value("Select IfNull(ClearDate, 'open') From STATION..tbNurseDischargeNotice Where IDNum = '2611007'"); };
    std::unique_ptr<frmClearPatient> w;
    struct Road {
        const char* name;
        std::function<void()> prepare, road;
        QString lead, saved;
    };
    const Road roads[] = {
        {"the list", nullptr, [] { frmDischargeNotice list; }, QStringLiteral("Error While Loading Discharge Notices  "), QString()},
        {"the notice", nullptr,
         [] {
             frmClearPatient notice(QStringLiteral("2611007"));
             // A notice that could not be read cannot be cleared.
             if (notice.txtAdmNo->text().isEmpty()) {
                 EXPECT_FALSE(notice.cmdSave->isEnabled());
             }
         },
         QStringLiteral("Error While Loading Discharge Notice  "), QString()},
        {"clearing",
         [&] {
             exec(QStringLiteral("Update STATION..tbNurseDischargeNotice Set ClearDate = Null Where IDNum = '2611007'"));
             w = std::make_unique<frmClearPatient>(QStringLiteral("2611007"));
         },
         [&] { w->cmdSave_Click(); }, QStringLiteral("Error While Clearing Patient for Discharge  "), QString()},
    };
    for (const Road& r : roads)
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            QString before;
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages,
                [&] {
                    if (r.prepare)
                        r.prepare();
                    before = cleared();
                },
                r.road,
                [&](const testsupport::FaultRun& run) {
                    EXPECT_FALSE(conn().inTransaction());
                    testsupport::expectToldRight(run, {r.lead}, r.saved, cleared() != before);
                },
                busy);
            EXPECT_FALSE(road.failed.empty());
        }
}

} // namespace
