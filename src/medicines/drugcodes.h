#pragma once
// What the medicine entry grids (the transcription and the ward's pharmacy
// request) do alike with a code typed into their first column.

#include "components/drugs.h"
#include "platform/entrygrid.h"
#include "platform/messages.h"

#include <QString>

namespace medicines {

// A generic found in place of an item: its code, its name with its
// classification, no price, one unit.
inline void putGeneric(ui::EntryGrid& g, int row, const QString& code, const components::clsDrugRecord& d)
{
    g.setTextMatrix(row, 1, code);
    g.setTextMatrix(row, 2, d.Generic.GenericName + QLatin1Char('(') + d.Generic.ClassificationName + QLatin1Char(')'));
    g.setTextMatrix(row, 5, QStringLiteral("0"));
    g.setTextMatrix(row, 8, QStringLiteral("0"));
    g.setTextMatrix(row, 7, QStringLiteral("1"));
}

// An item code: refused, and the nurse told why, when no item has it, when
// the item is inactive or when the grid holds it already; else `text`
// becomes the item's own code, in the editor too.
inline bool itemCodeTaken(ui::EntryGrid& g, components::clsDrugRecord& d, QString& text)
{
    if (!d.SearchDrug(text)) {
        msg::box(QStringLiteral("Code Not Exists!"));
        return false;
    }
    if (d.Status) {
        msg::warn(QStringLiteral("Record is inactive...please reenter..."));
        return false;
    }
    text = d.DrugCode;
    g.setEditorText(text);
    if (g.Check_Code(text)) {
        msg::box(QStringLiteral("Can't Request the Same Medicine!"));
        g.setEditorText(QString());
        return false;
    }
    return true;
}

} // namespace medicines
