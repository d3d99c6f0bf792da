/*
 * Runs the ICD query afresh on each call and leaves the matching to lookUp, whose answer is a row
 * of that same list.
 */
#include "components/icdsearch.h"
#include "components/codesearch.h"
#include "core/globals.h"

namespace components {

bool ICDCodeSearch::ValidateICDCode(const QString& text)
{
    static const CodeCatalogue catalogue{
        QStringLiteral("ICD Codes"),
        QStringLiteral("Select ICDCode As Code, Description As Name From BUILD_FILE..tbCoICD Order By ICDCode"),
        false,
        {{QStringLiteral("ICD Code"), QStringLiteral("Code"), 1200}, {QStringLiteral("Description"), QStringLiteral("Name"), 5400}}};
    db::Connection& c = ActiveConnection ? *ActiveConnection : core::db();
    CodeList list(c.query(catalogue.sql));
    const std::optional<int> row = lookUp(catalogue, list, text);
    // A look-up without a result leaves ICDCode and Description as they were.
    if (!row)
        return false;
    ICDCode = list.code(*row);
    Description = list.name(*row);
    return true;
}

} // namespace components
