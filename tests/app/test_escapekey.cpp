// Esc in every window a nurse meets.  A window whose ways out are its own
// buttons (and its close box, where it has one) stays open on Esc, whatever
// control has the keyboard; a window that Esc is one of the ways out of
// closes on it.  One table: every window of a shift's walk, and the windows
// the walk does not reach, opened here one by one.

#include "assessments/frmClinicalAssessmentRemarks.h"
#include "charges/frmCdfViewing.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmPSIReading.h"
#include "charges/frmPipe.h"
#include "chart/dialogs/frmCheckData.h"
#include "chart/nursing/frmScheduleRequestStatus.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/frmListDrugs.h"
#include "components/frmRoomPicker.h"
#include "core/frmAccessCode.h"
#include "core/frmCMRemarks.h"
#include "core/frmMessage.h"
#include "core/frmUser.h"
#include "core/reportviewers.h"
#include "discharge/frmSearchHCP.h"
#include "medicines/frmListPosted.h"
#include "medicines/frmTranscription.h"
#include "patients/frmChart.h"
#include "platform/entrygrid.h"
#include "receivables/frmSearchRecievable.h"
#include "requests/labreprint.h"
#include "requests/picklists.h"
#include "support/windowwalk.h"

#include <QSet>

namespace {

// The windows that Esc closes.  Every other window stays open on it.
const QSet<QString>& escapeCloses()
{
    static const QSet<QString> names = {
        // Esc is among the ways out their windows give.
        "frmAccessCode", "frmPatientIndex", "frmTransaction_UserValidation", "frmSupervisorAccessCode", "frmCdfViewing",
        "frmReturn", "frmListPosted", "frmAutoPrint", "frmDischargeNotice",
        // The doctors' fee picker with no fee listed: it can always be left.
        "frmDoctorsFee",
        // The report viewer, whose ways out are not named.
        "frmReportViewer",
        // The lists of the components outside the system (sign-in, drug
        // list, code search, room picker): Esc leaves them without a choice.
        "frmLogIn", "frmListDrugs", "frmCodeSearch", "frmRoomPicker"};
    return names;
}

class EscapeKey : public WindowWalkTest {
protected:
    // Esc where the keyboard is in `window`; whether `shown` is still shown
    // right after.  (No event is run after it: a window Esc closes is hidden
    // at once, and the walk closes it as it closes every window.)
    static bool staysOpen(QWidget& window, QWidget& shown)
    {
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_Escape);
        return !shown.isHidden();
    }
    void check(QWidget& window, QWidget& shown)
    {
        const QString name = window.objectName();
        if (name.isEmpty() || checked.contains(name))
            return;
        checked << name;
        EXPECT_EQ(!staysOpen(window, shown), escapeCloses().contains(name))
            << name.toStdString() << (escapeCloses().contains(name) ? ": Esc leaves it open" : ": Esc closes it");
    }
    void workAreaWindow(QMdiSubWindow& sub) override
    {
        if (sub.widget())
            check(*sub.widget(), sub);
    }
    void ownWindow(QWidget& window) override { check(window, window); }

    // A window the walk does not open, shown as its opener shows it.
    void checkShown(QWidget& window)
    {
        window.show();
        untilIdle();
        check(window, window);
        window.hide();
    }

    QStringList checked;
};

TEST_F(EscapeKey, ClosesOnlyTheWindowsItIsAWayOutOf)
{
    walk();
    chart::frmFinal* c = open(QStringLiteral("2611002"), QStringLiteral("100245"));
    ASSERT_TRUE(c);
    ui::EntryGridDescription sixteen;
    sixteen.cols = 16;
    ui::EntryGrid grid(sixteen);
    const std::function<void()> others[] = {
        [&] { app::frmSplash w(main.get()); checkShown(w); },
        [&] { patients::frmChart w(main.get()); checkShown(w); },
        [&] { core::frmUser w; checkShown(w); },
        [&] {
            core::frmCMRemarks& w = core::frmCMRemarks::instance();
            checkShown(w);
            core::frmCMRemarks::release();
        },
        [&] { core::frmMessage w; checkShown(w); },
        [&] { core::frmAccessCode w; checkShown(w); },
        [&] { chart::frmCheckData w(c); checkShown(w); },
        [&] { chart::frmScheduleRequestStatus w(c); checkShown(w); },
        [&] { requests::frmNeuRoExams w; checkShown(w); },
        [&] { requests::frmReprintLabForm w(*c, c); checkShown(w); },
        [&] { requests::frmPrintRequestForm w(*c, c); checkShown(w); },
        [&] {
            charges::frmPSIReading w;
            w.Code = QStringLiteral("93590");
            w.Grid = &grid;
            w.SelectedRow = 1;
            checkShown(w);
        },
        [&] {
            charges::frmPipe w;
            w.Code = QStringLiteral("93595");
            w.IDNum = QStringLiteral("2611003");
            w.HospNum = QStringLiteral("100252");
            checkShown(w);
        },
        [&] {
            charges::frmDoctorsFee& w = charges::frmDoctorsFee::instance();
            w.DoctorCode = QStringLiteral("NOSUCH");
            w.SearchRecord();
            checkShown(w);
            charges::frmDoctorsFee::release();
        },
        [&] { charges::frmCdfViewing w; checkShown(w); },
        [&] { medicines::frmTranscription w(*c, c); checkShown(w); },
        [&] { medicines::frmTranscriptionStatus w(*c, c); checkShown(w); },
        [&] {
            medicines::frmListPosted w(c);
            w.setIDNum(QStringLiteral("2611002"));
            checkShown(w);
        },
        [&] { discharge::frmSearchHCP w; checkShown(w); },
        [&] { assessments::frmClinicalAssessmentRemarks w; checkShown(w); },
        [&] { receivables::frmSearchRecievable w; checkShown(w); },
        [&] { components::frmListDrugs w(*components::DrugPicker, QStringLiteral("93")); checkShown(w); },
        [&] { components::frmRoomPicker w(core::db()); checkShown(w); },
        [&] { core::frmReportViewer w; checkShown(w); },
    };
    for (const auto& open : others)
        open();

    // Every window was reached, and every window of the program has its line.
    for (const QString& w : everyWindow() + QStringList{"frmSplash", "frmChart", "frmUser", "frmCMRemarks", "frmMessage",
                                                        "frmAccessCode", "frmCheckData", "frmScheduleRequestStatus",
                                                        "frmNeuRoExams", "frmReprintLabForm", "frmPrintRequestForm",
                                                        "frmPSIReading", "frmPipe", "frmDoctorsFee", "frmCdfViewing",
                                                        "frmTranscription", "frmTranscriptionStatus", "frmListPosted",
                                                        "frmSearchHCP", "frmClinicalAssessmentRemarks",
                                                        "frmSearchRecievable", "frmListDrugs", "frmRoomPicker",
                                                        "frmReportViewer"})
        EXPECT_TRUE(checked.contains(w)) << w.toStdString() << " not reached: " << checked.join(QLatin1Char(' ')).toStdString();
}

} // namespace
