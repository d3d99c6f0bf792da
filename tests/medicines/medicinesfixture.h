#pragma once
// The demo hospital with the chart open on a baby and the medicine
// components started: the drug core and lists, the code search.

#include "chart/chartfixture.h"
#include "components/codesearch.h"
#include "components/drugs.h"
#include "components/keyfilter.h"
#include "platform/db/dialect.h"
#include "support/dialogdriver.h"

inline const QString kAdm = QStringLiteral("2611001");
inline const QString kHosp = QStringLiteral("100231");
inline const QString kValidation = QStringLiteral("frmTransaction_UserValidation");

class MedicinesTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        db::ServerClock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)));
        core::PatientTypeCode = QStringLiteral("I");
        startComponents();
        c = open(kAdm, kHosp);
    }

    // The drug lists as start-up makes them (by generic name when the
    // hospital says so).
    void startComponents()
    {
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::DrugPicker = std::make_unique<components::clsListDrugs>(QStringLiteral("DrugPicker"),
                                                                          core::HospitalSettings.Bygeneric);
        components::DrugPicker2 = std::make_unique<components::clsListDrugs>(QStringLiteral("DrugPicker2"));
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    }

    void setting(const char* column, const QVariant& value)
    {
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET %1 = ?").arg(QLatin1String(column)), {value});
        core::Load_HospitalInfo();
        if (qstrcmp(column, "Bygeneric") == 0)
            startComponents();
    }

    int count(const QString& sql, const QVariantList& values = {})
    {
        return static_cast<int>(conn().query(sql, values).field(0).toLongLong());
    }
    QStringList rows(const char* table) { return testsupport::tableRows(conn(), table); }

    chart::frmFinal* c = nullptr;
    testsupport::DialogDriver driver;
};
