#pragma once
// Drives the look-up window of the code search and the ICD search
// (frmCodeSearch) from tests, with a DialogDriver:
//   driver.on("frmCodeSearch", pickCode("D002"));
//   driver.on("frmCodeSearch", cancelLookup());

#include "components/inhouse.h"
#include "core/globals.h"
#include "platform/flexgrid.h"
#include "support/dialogdriver.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace testsupport {

// Creates the components the look-ups and the patient windows use, on the
// signed-in nurse's connection, as start-up does.
inline void startLookupComponents()
{
    using namespace components;
    db::Connection& c = core::db();
    if (!CodeSearch) {
        CodeSearch = std::make_unique<clsCodeSearch>();
        CodeSearch->Connection = &c;
    }
    if (!ICDSearch) {
        ICDSearch = std::make_unique<ICDCodeSearch>();
        ICDSearch->ActiveConnection = &c;
    }
    if (!KeyFilter)
        KeyFilter = std::make_unique<KeyPress>();
    if (!KeyFilter2)
        KeyFilter2 = std::make_unique<KeyPress>();
    if (!PatientSearch) {
        PatientSearch = std::make_unique<clsPatientSearch>();
        PatientSearch->InitConnection(&c, QString());
    }
}

// The codes the look-up window lists, top to bottom.
inline QStringList listedCodes(QWidget& w)
{
    auto* grid = w.findChild<ui::FlexGrid*>(QStringLiteral("grdList"));
    QStringList codes;
    for (int r = 1; r < grid->Rows(); ++r)
        if (!grid->TextMatrix(r, 0).isEmpty())
            codes << grid->TextMatrix(r, 0);
    return codes;
}

// Picks the entry with `code` (Enter on its row).  `seen`, when given,
// receives the codes listed when the window opened.
inline DialogDriver::Action pickCode(const QString& code, QStringList* seen = nullptr)
{
    return [=](QWidget& w) {
        if (seen)
            *seen = listedCodes(w);
        auto* grid = w.findChild<ui::FlexGrid*>(QStringLiteral("grdList"));
        for (int r = 1; r < grid->Rows(); ++r) {
            if (grid->TextMatrix(r, 0) == code) {
                grid->setFocus();
                grid->setCurrentCell(r, 0);
                QTest::keyClick(grid, Qt::Key_Return);
                return;
            }
        }
        ADD_FAILURE() << "the look-up does not list " << code.toStdString();
        static_cast<QDialog&>(w).reject();
    };
}

// Closes the look-up window with Esc.
inline DialogDriver::Action cancelLookup(QStringList* seen = nullptr)
{
    return [=](QWidget& w) {
        if (seen)
            *seen = listedCodes(w);
        QTest::keyClick(w.findChild<QLineEdit*>(QStringLiteral("txtSearch")), Qt::Key_Escape);
    };
}

} // namespace testsupport
