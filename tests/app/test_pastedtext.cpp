// A text pasted into a box meets the box's key rule and maximum length as
// typed text does, and a maximum length counts characters: an emoji at the
// end of a remark is kept whole or left out, never cut in half (which the
// database stores as "?").  The program's own text in a box stays whole.

#include "assessments/frmClinicalAssessmentRemarks.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/frmPSIReading.h"
#include "chart/chartpage.h"
#include "chart/dialogs/frmCheckData.h"
#include "chart/dialogs/frmHtWt.h"
#include "chart/dialogs/frmPostDiet.h"
#include "chart/frmFinal.h"
#include "discharge/frmDCRInstructionMedicationSheet.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "medicines/frmAdministeredMeds.h"
#include "medicines/medicinesfixture.h"
#include "patients/frmPatientIndex.h"
#include "patients/frmSearch.h"
#include "platform/boxrule.h"
#include "receivables/frmSearchRecievable.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequestingDoctor.h"
#include "support/pasting.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace {

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two halves

QString boxText(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        return rich->toPlainText();
    return QStringLiteral("(no box)");
}

void setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setReadOnly(false);
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->setReadOnly(false);
        plain->setPlainText(text);
        plain->moveCursor(QTextCursor::End);
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        rich->setReadOnly(false);
        rich->setPlainText(text);
        rich->moveCursor(QTextCursor::End);
    }
}

// Pasted where the caret stands (the end of what the box holds), or over
// the whole text when `over`, through the box's menu (the windows' own
// keys, which Ctrl+V goes through, play no part).
void paste(QWidget* box, const QString& text, bool over)
{
    box->setEnabled(true);
    box->setFocus();
    if (over)
        QMetaObject::invokeMethod(box, "selectAll");
    if (!testsupport::pasteThroughMenu(box, text))
        ADD_FAILURE() << "no Paste in the menu of " << box->objectName().toStdString();
}

// The chart with one of its tabs shown (a tab's page is made when shown).
QWidget* onTab(chart::frmFinal& chart, chart::Tab tab)
{
    chart.tabSSTab1->setCurrentIndex(int(tab));
    return &chart;
}

using PastedText = MedicinesTest;

TEST_F(PastedText, EveryBoxHoldsAPasteToItsKeyRuleAndLength)
{
    struct Case {
        const char* what;
        std::function<QWidget*()> open; // the window holding the box
        const char* box;
        QString before; // the box's text, as the program wrote it
        QString pasted;
        QString expected;
        bool over = false; // pasted over the whole text
    };
    const QString a98 = QString(98, QLatin1Char('a'));
    const QString x99 = QString(99, QLatin1Char('x'));
    const QString r29 = QString(29, QLatin1Char('r'));
    chart::frmFinal& chart = *c;
    const Case cases[] = {
        // The oxygen tank: digits, ".", "/" only, pasted as typed.
        {"tank number", [] { return new charges::frmPSIReading; }, "txtTank", {}, "12a/b.3 x", "12/.3"},
        // A reading is a number box: its check refuses a paste that is no
        // reading, rather than take a filtered number.
        {"initial reading", [] { return new charges::frmPSIReading; }, "txtInitialReading", {}, "1,500", "1,500"},
        // A reading box leaves a paste whole for its reading rule to refuse.
        {"height: a paste left whole", [] { return new chart::frmHtWt; }, "txtHeight_0", {}, "12a3456789", "12a3456789"},
        {"request remarks: capitals, 100 characters", [] { return new requests::frmRemarks; }, "txtRemarks", {},
         a98 + kSmile + "bc", QString(98, QLatin1Char('A')) + kSmile + "B"},
        {"procedure reason", [] { return new requests::frmRemarks; }, "txtReason", "OK ", "why" + kSmile, "OK WHY" + kSmile},
        {"reader", [] { return new requests::frmRemarks; }, "txtRequestingDoctor_2", {}, "dr. cruz", "DR. CRUZ"},
        {"requesting doctor", [] { return new requests::frmRequestingDoctor; }, "txtRequestingDoctor_1", {}, "santos", "SANTOS"},
        {"clinical remarks: 100 characters", [] { return new assessments::frmClinicalAssessmentRemarks; }, "txtRemarks", {},
         x99 + kSmile + "yz", x99 + kSmile},
        {"clinical remarks: no room for the emoji", [] { return new assessments::frmClinicalAssessmentRemarks; }, "txtRemarks",
         x99 + "x", kSmile, x99 + "x"},
        {"clearing remarks: 30 characters", [] { return new discharge::frmClearPatient(QStringLiteral("2611001")); },
         "txtClearRemarks", {}, r29 + kSmile + "s", r29 + kSmile},
        {"clearing remarks: a line break is two", [] { return new discharge::frmClearPatient(QStringLiteral("2611001")); },
         "txtClearRemarks", {}, QString(27, QLatin1Char('r')) + "\nab", QString(27, QLatin1Char('r')) + "\na"},
        {"charge slip: 8 characters", [] { return new charges::frmChargeSlipVerification; }, "txtChargeSlip", {},
         "1234567" + kSmile + "89", "12345678"},
        {"charge slip: numeric", [] { return new charges::frmChargeSlipVerification; }, "txtChargeSlip", {}, "C12-34", "1234"},
        {"new diet", [] { return new chart::frmPostDiet; }, "txtNewDiet", {}, "soft diet", "SOFT DIET"},
        {"diet on the check", [] { return new chart::frmCheckData; }, "txtDiet_0", {}, "npo", "NPO"},
        {"patient search: last name", [] { return new patients::frmSearch; }, "txtSearch_0", {}, "dela cruz 2", "DELA CRUZ "},
        {"receivable search: last name", [] { return new receivables::frmSearchRecievable; }, "txtSearch_0", {}, "reyes3", "REYES"},
        {"instruction search", [] { return new discharge::frmDCRInstructionMedicationSheet; }, "txtSearch", {}, "feeding", "FEEDING"},
        {"new room", [&chart] { return new discharge::frmDischargeMenu(chart); }, "txtNewRoom", {}, "nicu-2", "NICU-2"},
        {"home-care plan", [&chart] { return new discharge::frmHBPS(chart); }, "txtMedDiagnosis", {}, "sepsis", "SEPSIS"},
        // The dose is a number box: its check refuses a paste that is no dose.
        {"dose", [&chart] { return new medicines::frmAdministeredMeds(chart); }, "txtQuantity", {}, "1,5", "1,5"},
        {"temperature: numeric, four characters", [&chart] { return onTab(chart, chart::Tab::VitalSigns); }, "txtTemperature", {}, "37.5x9", "37.5x9"},
        {"pulse: three characters", [&chart] { return onTab(chart, chart::Tab::VitalSigns); }, "txtPulserate", {}, "1" + kSmile + "234", "1" + kSmile + "234"},
        {"chart height: six characters", [&chart] { return &chart; }, "txtHt", {}, "123.456", "123.45"},
        {"surgeon", [&chart] { return onTab(chart, chart::Tab::ScheduleOperation); }, "txtSurgeon_1", {}, "dr. lim", "DR. LIM"},
        {"hospital number look-up", [] { return new patients::frmPatientIndex; }, "txtHospNum", {}, "ab12", "AB12"},
        // A paste one character away from the box's text is a paste all the
        // same: a number box keeps it whole for its check to refuse ("37,5"
        // filtered would be stored as 375), the other boxes key it.
        {"temperature, one character away", [&chart] { return onTab(chart, chart::Tab::VitalSigns); }, "txtTemperature",
         "37.5", "37,5", "37,5", true},
        {"temperature, a line break for the point", [&chart] { return onTab(chart, chart::Tab::VitalSigns); },
         "txtTemperature", "37.5", "37\n5", "37 5", true},
        {"systolic, one character away", [&chart] { return onTab(chart, chart::Tab::VitalSigns); }, "txtBloodPressure_0",
         "120", "12O", "12O", true},
        {"diastolic, one character away", [&chart] { return onTab(chart, chart::Tab::VitalSigns); }, "txtBloodPressure_1",
         "80", "8O", "8O", true},
        {"respiratory rate, one character away", [&chart] { return onTab(chart, chart::Tab::VitalSigns); },
         "txtRespiratoryrate", "40", "4O", "4O", true},
        {"pulse, one character away", [&chart] { return onTab(chart, chart::Tab::VitalSigns); }, "txtPulserate", "140",
         "14O", "14O", true},
        {"height, one character away", [] { return new chart::frmHtWt; }, "txtHeight_0", "45.5", "45,5", "45,5", true},
        {"weight, one character away", [] { return new chart::frmHtWt; }, "txtHeight_1", "3.25", "3,25", "3,25", true},
        {"height, one character more than recorded", [] { return new chart::frmHtWt; }, "txtHeight_0", "1234567", "8",
         "12345678"},
        {"initial reading, one character away", [] { return new charges::frmPSIReading; }, "txtInitialReading", "1.5",
         "1,5", "1,5", true},
        {"last reading, one character away", [] { return new charges::frmPSIReading; }, "txtLastReading", "2.5", "2,5",
         "2,5", true},
        {"dose, one character away", [&chart] { return new medicines::frmAdministeredMeds(chart); }, "txtQuantity", "1.5",
         "1,5", "1,5", true},
        {"tank number, one character away", [] { return new charges::frmPSIReading; }, "txtTank", "12.5", "12,5", "125",
         true},
        {"charge slip, one character away", [] { return new charges::frmChargeSlipVerification; }, "txtChargeSlip",
         "1234", "12a4", "124", true},
        {"new diet, one character away", [] { return new chart::frmPostDiet; }, "txtNewDiet", "SOFT DIET", "SOFT DIEt",
         "SOFT DIET", true},
        {"requesting doctor, one character away", [] { return new requests::frmRequestingDoctor; },
         "txtRequestingDoctor_1", "D003", "d003", "D003", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QWidget* window = k.open();
        ASSERT_TRUE(window);
        std::unique_ptr<QWidget> owned(window == &chart ? nullptr : window);
        QWidget* box = window->findChild<QWidget*>(QLatin1String(k.box));
        if (!box)
            ADD_FAILURE() << "no box " << k.box;
        if (!box)
            continue;
        setBoxText(box, k.before);
        paste(box, k.pasted, k.over);
        EXPECT_EQ(boxText(box), k.expected);
        EXPECT_LE(ui::characterCount(boxText(box)), std::max(ui::characterCount(k.before), 100));
        // No half of a character is left anywhere.
        const QString t = boxText(box);
        for (int i = 0; i < t.size(); ++i)
            if (t[i].isHighSurrogate())
                EXPECT_TRUE(i + 1 < t.size() && t[++i].isLowSurrogate()) << "half a character at " << i;
            else
                EXPECT_FALSE(t[i].isLowSurrogate()) << "half a character at " << i;
    }
}

} // namespace
