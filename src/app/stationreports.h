#pragma once
// The station reports of the main window: each opens its template with an
// ordered list of values and shows it in the modeless report viewer.

#include <QString>
#include <QVariantList>
#include <functional>

namespace app {

// One report as it is handed to the report services.
struct StationReportCall {
    QString path;       // full path of the template
    QVariantList values; // parameter values, by position
    bool groupTree = false;
    QString caption;    // of the viewer window
};

// OpenReport with the template and values, then ShowReport in the modeless
// viewer (no direct print).
void showStationReport(const StationReportCall& call);

// Tests: sees each station report before it goes to the report services.
void setStationReportObserver(std::function<void(const StationReportCall&)> observer);

} // namespace app
