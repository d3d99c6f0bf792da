// The windows made anew at each opening, and the charge window, drawn again
// at every return to it, copy their group boxes, boxes, labels and buttons
// from what was drawn before: each looks as the style draws it, at its first
// opening and at the next, painted a first time and again, and a control
// drawn under a style sheet is left to the sheet.

#include "charges/chargestate.h"
#include "charges/frmCharge.h"
#include "components/inhouse.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "discharge/frmSearchHCP.h"
#include "medicines/frmListPosted.h"
#include "medicines/medicinesfixture.h"
#include "platform/drawingstyle.h"
#include "platform/samepixels.h"
#include "support/lookupdriver.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

class KeptFrames : public MedicinesTest {
protected:
    void SetUp() override
    {
        MedicinesTest::SetUp();
        charges::resetChargeState();
        testsupport::startLookupComponents();
        components::PatientInfo = std::make_unique<components::Patient>();
        chart::chartWindows().postCharges = charges::Open_PostCharges;
    }
    void TearDown() override
    {
        delete charges::frmCharge::existing();
        MedicinesTest::TearDown();
    }
};

bool underStyleSheet(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (!w->styleSheet().isEmpty())
            return true;
    return false;
}

TEST_F(KeptFrames, WindowsMadeAtEachOpeningLookAsTheStyleDrawsThem)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        bool sheets; // some of its controls are drawn under a style sheet
    };
    const Case cases[] = {
        {"home care templates", [] { return std::make_unique<discharge::frmSearchHCP>(); }, false},
        {"discharge order",
         [this] {
             c->selectAdmission();
             return std::make_unique<discharge::frmHBPS>(*c);
         },
         true},
        {"discharge notices", [] { return std::make_unique<discharge::frmDischargeNotice>(); }, true},
        {"charge window",
         [this] {
             c->cmdNextPatient_Click(5);
             return std::unique_ptr<QWidget>(charges::frmCharge::existing());
         },
         false},
        {"posted medicines",
         [this] {
             auto w = std::make_unique<medicines::frmListPosted>(c);
             w->setIDNum(kAdm);
             return w;
         },
         true},
    };
    for (const Case& k : cases) {
        for (const char* opening : {"first opening", "next opening"}) {
            SCOPED_TRACE(std::string(k.name) + ", " + opening);
            std::unique_ptr<QWidget> w = k.open();
            w->show();
            QCoreApplication::processEvents();
            QTest::qWait(20);
            QCoreApplication::processEvents();
            int kept = 0, sheeted = 0;
            for (QWidget* control : w->findChildren<QWidget*>()) {
                if (!qobject_cast<QGroupBox*>(control) && !qobject_cast<QLineEdit*>(control)
                    && !qobject_cast<QLabel*>(control) && !qobject_cast<QPushButton*>(control))
                    continue;
                if (underStyleSheet(control)) {
                    ++sheeted;
                    // (A style given over a sheet is taken under a sheet of its own.)
                    EXPECT_FALSE(control->testAttribute(Qt::WA_SetStyle))
                        << control->metaObject()->className() << " " << control->objectName().toStdString();
                } else {
                    kept += control->style() == ui::drawingStyle();
                }
            }
            EXPECT_GT(kept, 0);
            EXPECT_EQ(sheeted > 0, k.sheets);
            expectPaintedAsAfresh(*w, ui::drawStyleAfresh, k.name);
            if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR"))
                w->grab().save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR"))
                                   .filePath(QStringLiteral("kept %1.png").arg(QLatin1String(k.name))));
        }
    }
}

} // namespace
