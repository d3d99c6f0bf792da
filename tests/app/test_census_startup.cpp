#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "core/globals.h"
#include "hospitaldb/hospitaldb.h"
#include "patients/frmSearch.h"
#include "patients/patients.h"
#include "support/testhospital.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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
    // Opening it again brings the same list forward.
    app::showPatientList(w);
    EXPECT_EQ(patients::patientList(), list);
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
}

} // namespace
