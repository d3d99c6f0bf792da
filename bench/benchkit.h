#pragma once
// What every benchmark shares: a signed-in user that only hands out the
// connection, the median of repeated timings, the engine's own handle, and
// the statements the engine ran, replayed on SQLite alone.

#include "components/patientsearch.h"
#include "components/wardactivity.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/db/connection.h"
#include "platform/process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace benchkit {

// The signed-in user of a benchmark: only the connection and the code matter.
class BenchUser : public core::CurrentUserInfo {
public:
    explicit BenchUser(db::Connection& c, QString code = QStringLiteral("N01")) : m_c(c), m_code(std::move(code)) {}
    db::Connection& SQLConnection() override { return m_c; }
    QString EmployeeCode() const override { return m_code; }
    QString EmployeeName() const override { return QStringLiteral("BENCH"); }
    QString Initial() const override { return QStringLiteral("B"); }
    QString ServerName() const override { return QStringLiteral("(local)"); }
    QString Database() const override { return QStringLiteral("STATION"); }
    QString Station() const override { return QStringLiteral("NIC"); }
    QString PasswordDeptCode() const override { return QStringLiteral("NICU"); }
    bool checkusersettings() override { return true; }

private:
    db::Connection& m_c;
    QString m_code;
};

// Median of `runs` timings of `f`, in milliseconds (one warm-up run first).
inline double medianMs(int runs, const std::function<void()>& f)
{
    f();
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        f();
        t.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

inline sqlite3* handleOf(db::Connection& c)
{
    QVariant h = c.database().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

// Runs SQL on the engine alone, with `params` bound in order as text,
// stepping through every row and column.
inline int runRaw(sqlite3* h, const QByteArray& sql, const QVariantList& params = {})
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), sql.size(), &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n%s\n", sqlite3_errmsg(h), sql.constData());
        return -1;
    }
    std::vector<QByteArray> keep;
    keep.reserve(params.size());
    for (int i = 0; i < params.size(); ++i) {
        keep.push_back(params[i].toString().toUtf8());
        sqlite3_bind_text(s, i + 1, keep.back().constData(), keep.back().size(), SQLITE_STATIC);
    }
    int rows = 0;
    const int cols = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < cols; ++c)
            (void)sqlite3_column_text(s, c);
    }
    sqlite3_finalize(s);
    return rows;
}

// The statements the engine runs while `f` runs, with their values.
inline std::vector<std::string> caught(sqlite3* h, const std::function<void()>& f)
{
    std::vector<std::string> out;
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* p, void* x) -> int {
            const char* text = static_cast<const char*>(x);
            if (text && text[0] == '-' && text[1] == '-')
                return 0; // a trigger's line
            if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p))) {
                static_cast<std::vector<std::string>*>(ctx)->push_back(sql);
                sqlite3_free(sql);
            }
            return 0;
        },
        &out);
    f();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return out;
}

// Runs each statement on the engine alone: prepare, step through every row
// reading every column, finalize.  Returns the rows read.
inline int replay(sqlite3* h, const std::vector<std::string>& statements)
{
    int rows = 0;
    for (const std::string& sql : statements) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "prepare failed: %s\n  %s\n", sqlite3_errmsg(h), sql.c_str());
            continue;
        }
        const int cols = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < cols; ++c)
                (void)sqlite3_column_text(s, c);
        }
        sqlite3_finalize(s);
    }
    return rows;
}

// The program's path timed against the same statements on SQLite alone: the
// statements caught from one run of `program`, then the median of each side.
struct AgainstEngine {
    size_t statements = 0;
    double program = 0, engine = 0; // medians, ms
    double ratio() const { return engine > 0 ? program / engine : 0; }
};
inline AgainstEngine againstEngine(sqlite3* h, int runs, const std::function<void()>& program)
{
    AgainstEngine r;
    const std::vector<std::string> statements = caught(h, program);
    r.statements = statements.size();
    r.program = medianMs(runs, program);
    r.engine = medianMs(runs, [&] { replay(h, statements); });
    return r;
}

// The engine's plan of `sql`, line by line.
inline std::vector<std::string> planOf(sqlite3* h, const std::string& sql)
{
    std::vector<std::string> out;
    const std::string explain = "EXPLAIN QUERY PLAN " + sql;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, explain.c_str(), static_cast<int>(explain.size()), &s, nullptr) != SQLITE_OK)
        return {std::string("(no plan: ") + sqlite3_errmsg(h) + ")"};
    while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    sqlite3_finalize(s);
    return out;
}

// The machine's load averages, printed beside the figures.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Before the application object: no screen needed, and the process set up
// as the program starts (src/main.cpp).
inline void startLikeTheProgram()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::prepareProcess();
}

// What the sign-in leaves behind at the neonatal station: `user` signed in,
// the station, the server's date, the hospital's information, and the patient
// search and ward-activity components on `conn`.  Gives the engine's own
// handle, or nullptr (said on stderr) when it cannot be reached.
inline sqlite3* signInAtStation(db::Connection& conn, core::CurrentUserInfo& user)
{
    core::setCurrentUser(&user);
    core::StationID = QStringLiteral("NIC");
    core::StationName = QStringLiteral("NEONATAL ICU");
    core::Get_ServerDate();
    core::Load_HospitalInfo();
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    components::PatientSearch->InitConnection(&conn, QString());
    components::ActRequest = std::make_unique<components::clsRequest>(QStringLiteral("ActRequest"), QString());
    sqlite3* raw = handleOf(conn);
    if (!raw)
        std::fprintf(stderr, "the engine's handle is not reachable\n");
    return raw;
}

} // namespace benchkit
