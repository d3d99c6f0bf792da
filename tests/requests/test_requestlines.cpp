// Every window that turns an exam into a line of the chart's order list takes
// the STAT flag and the specimen from the request details the nurse has just
// answered, whatever the department, under the STAT by-pass too.

#include "chart/ordersfixture.h"

#include "platform/entrygrid.h"
#include "requests/frmRequest.h"
#include "requests/picklists.h"
#include "support/lookupdriver.h"

#include <functional>

namespace {

using chart::OrderCol;

class RequestLines : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        testsupport::startLookupComponents();
        openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    }
    void TearDown() override
    {
        core::StatRequest = false;
        OrdersTest::TearDown();
    }
    // Ticks `code` in the pick window of `dept`, opened from the chart's list
    // of other departments, with the by-pass flag set while it is open.
    void pick(const QString& dept, const QString& listName, const QString& code)
    {
        requests::DepartmentPickList* w = requests::pickWindow(dept);
        ASSERT_TRUE(w);
        driver.on(w->objectName(), [&, w](QWidget&) {
            core::StatRequest = true;
            click(requests::pickList(listName), code);
            core::StatRequest = false;
            w->exitButton()->click();
        });
        click(page()->lstListOthers, dept);
        EXPECT_EQ(driver.pending(), 0);
    }
    // Enters `code` in a request entry window of `dept` opened under the by-pass.
    void enter(const QString& dept, const QString& code)
    {
        core::StatRequest = true;
        requests::frmRequest w(*c);
        w.txtDept->setText(dept);
        w.Department = dept;
        w.Form_Load();
        w.Form_Activate();
        w.grid().type(code);
        w.grid().keyDown(ui::EntryKey::Enter);
        w.cmdOption_0->click();
        core::StatRequest = false;
    }
};

TEST_F(RequestLines, TheDetailsStatAndSpecimenGoIntoTheLineOfEveryWindow)
{
    struct Case {
        const char* window;
        std::function<void()> order;
    };
    const std::vector<Case> cases{
        {"the chart's x-ray list", [this] {
             core::StatRequest = true;
             click(page()->lstListXray, QStringLiteral("CXR"));
             core::StatRequest = false;
         }},
        {"the request entry, x-ray", [this] { enter(QStringLiteral("XR"), QStringLiteral("CXR")); }},
        {"the request entry, MRI", [this] { enter(QStringLiteral("MI"), QStringLiteral("MRIB")); }},
        {"the neurology pick list", [this] {
             pick(QStringLiteral("NE"), QStringLiteral("lstListNeuro"), QStringLiteral("EEG"));
         }},
        {"the CT pick list", [this] {
             pick(QStringLiteral("CT"), QStringLiteral("lstListCT"), QStringLiteral("CTCP"));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        orders().reset();
        answerStat = QStringLiteral("N");                          // the nurse chose Routine
        core::RequestDetails.SpecimenCode = QStringLiteral("SER"); // left by a laboratory exam
        k.order();
        ASSERT_EQ(orders().dataRows(), 1);
        ASSERT_FALSE(orders().isEmpty());
        EXPECT_EQ(orders().TextMatrix(1, OrderCol::STAT), QStringLiteral("N"));
        EXPECT_EQ(orders().TextMatrix(1, OrderCol::SPECIMEN), QStringLiteral("SER"));
    }
}

} // namespace
