#pragma once
// The discharge papers' window over a chart opened as the patient list opens
// it, with the look-up components started.

#include "chart/chartfixture.h"
#include "core/reports.h"
#include "discharge/frmDCRInstructionMedicationSheet.h"
#include "support/dialogdriver.h"
#include "support/lookupdriver.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <memory>

class DischargePapers : public ChartTest {
protected:
    using Window = discharge::frmDCRInstructionMedicationSheet;

    void SetUp() override
    {
        ChartTest::SetUp();
        testsupport::startLookupComponents();
    }

    // The window opened over the chart of `idNum` (empty: no chart open).
    std::unique_ptr<Window> openOn(const QString& idNum, const QString& hospNum)
    {
        if (!idNum.isEmpty())
            open(idNum, hospNum);
        return std::make_unique<Window>();
    }

    // Validation as `user`, then the viewer closed, its report's values kept.
    void saveAs(const QString& user, const QString& password)
    {
        driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(user, password));
    }
    void expectViewer()
    {
        driver.on(QStringLiteral("frmReportMedicationsheet"), [this](QWidget& w) {
            viewerCaption = w.windowTitle();
            if (core::CurrentReport)
                reportValues = core::CurrentReport->parameterValues();
            static_cast<QDialog&>(w).reject();
        });
    }

    db::Recordset row(const QString& sql, const QVariantList& values = {}) { return conn().native(sql, values); }
    QStringList rowsOf(const char* table) { return testsupport::tableRows(conn(), table); }

    testsupport::DialogDriver driver;
    QString viewerCaption;
    QVariantList reportValues;
};
