#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "core/globals.h"
#include "hospitaldb/hospitaldb.h"
#include "patients/frmSearch.h"
#include "patients/patients.h"
#include "support/testhospital.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QTest>

namespace {

class CensusAtStartUp : public StartingHospital {};

TEST_F(CensusAtStartUp, ThePatientListOpensMaximisedInTheMainWindow)
{
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    w.Timer1_Timer();
    patients::frmSearch* list = patients::patientList();
    ASSERT_TRUE(list);
    QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->widget(), list);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(list->mshflexList->Rows(), 13);
    // The first letters the nurse types go to the first box, also once the
    // first chart has been made ready behind the census.
    EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), list->txtSearch[0]->objectName());
    QTest::qWait(300);
    EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), list->txtSearch[0]->objectName());
    // Opening it again brings the same list forward.
    app::showPatientList(w);
    EXPECT_EQ(patients::patientList(), list);
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
}

} // namespace
