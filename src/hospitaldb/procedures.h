#pragma once
// Embedded stored procedures, grouped by the database that holds them.  Each
// group registers its bodies with db::Connection::registerProcedure under the
// full name the program calls.

#include "platform/db/connection.h"

namespace hospitaldb {

void registerStationProcedures();
void registerPatientDataProcedures();
void registerPatientProcedures();
void registerRightsProcedures();
void registerReportProcedures(); // census and discharge list of the station reports
void registerPollerProcedures();
void registerChargesProcedures(); // charge posting: departments, posted charges, rates, pipe-in
void registerNursingProcedures();  // vital signs and nurses' notes
void registerScheduleProcedures(); // the operating room's schedule and requests
void registerRecordsProcedures(); // the chart's record tabs: allergies and nursing profile
void registerOrdersProcedures();  // exam requests: prices, pending check, profiles, specimens
// Rows the pollers find: in the demo hospital, and at scale in the large one.
void loadPollerDemoData(db::Connection& c);
void generateLargePollerRows(db::Connection& c);
// The chart's admission look-ups, and what the demo patients show in the chart.
void registerChartProcedures();
void loadChartDemoData(db::Connection& c);
// Allergies, profiles, medicines and radiology results of the demo babies.
void loadRecordsDemoData(db::Connection& c);

// Helpers shared by procedure bodies.
QString arg(const QVariantList& args, int i);        // trimmed text; missing -> ""
QString rawArg(const QVariantList& args, int i);     // text as sent
double numberArg(const QVariantList& args, int i);   // leading number of the text; "" -> 0
// Resolves a station or ward code through tbNurseStationAlias.
QString stationOf(db::Connection& c, const QString& code);

} // namespace hospitaldb
