#pragma once
// What every benchmark shares: a signed-in user that only hands out the
// connection, the median of repeated timings, the engine's own handle, the
// statements the engine ran, run again on SQLite alone (the fair floor), and
// the one way a figure is printed against its budget.

#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "components/wardactivity.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/db/connection.h"
#include "platform/fonts.h"
#include "platform/process.h"
#include "../tests/support/wardscreen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sqlite3.h>
#include <string>
#include <utility>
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

// The median of `v` (`none` when it is empty).
inline double median(std::vector<double> v, double none = 0)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? none : v[v.size() / 2];
}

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

// A value bound to a statement, in its own type.
struct Bound {
    int type = SQLITE_NULL; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    sqlite3_int64 i = 0;
    double d = 0;
    std::string bytes;
};

// The values of a caught statement, read back from its expanded text: each
// parameter of `sql` stands as a literal at the same place of `expanded`.
// False when the two cannot be matched.
inline bool boundValues(const std::string& sql, const std::string& expanded, std::vector<Bound>& out)
{
    size_t i = 0, j = 0;
    auto parameterAt = [&](size_t k) {
        const char ch = sql[k];
        return ch == '?' || ((ch == ':' || ch == '@' || ch == '$') && k + 1 < sql.size() && (std::isalpha(static_cast<unsigned char>(sql[k + 1])) || sql[k + 1] == '_'));
    };
    while (i < sql.size()) {
        const char ch = sql[i];
        if (ch == '\'' || ch == '"' || ch == '[' || ch == '`') {
            const char close = ch == '[' ? ']' : ch;
            size_t k = i + 1;
            while (k < sql.size() && sql[k] != close) ++k;
            const size_t n = std::min(sql.size(), k + 1) - i;
            if (expanded.compare(j, n, sql, i, n) != 0)
                return false;
            i += n;
            j += n;
            continue;
        }
        if (!parameterAt(i)) {
            if (j >= expanded.size() || expanded[j] != ch)
                return false;
            ++i;
            ++j;
            continue;
        }
        ++i; // the parameter's name or number
        while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_')) ++i;
        Bound b;
        if (expanded.compare(j, 4, "NULL") == 0) {
            j += 4;
        } else if (expanded[j] == '\'') {
            b.type = SQLITE_TEXT;
            for (++j; j < expanded.size(); ++j) {
                if (expanded[j] == '\'') {
                    if (j + 1 < expanded.size() && expanded[j + 1] == '\'') {
                        b.bytes += '\'';
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
                b.bytes += expanded[j];
            }
        } else if ((expanded[j] == 'x' || expanded[j] == 'X') && j + 1 < expanded.size() && expanded[j + 1] == '\'') {
            b.type = SQLITE_BLOB;
            j += 2;
            for (; j + 1 < expanded.size() && expanded[j] != '\''; j += 2)
                b.bytes += static_cast<char>(std::stoi(expanded.substr(j, 2), nullptr, 16));
            ++j;
        } else {
            size_t k = j;
            bool real = false;
            while (k < expanded.size() && (std::isalnum(static_cast<unsigned char>(expanded[k])) || expanded[k] == '.'
                                           || expanded[k] == '-' || expanded[k] == '+')) {
                if (expanded[k] == '.' || expanded[k] == 'e' || expanded[k] == 'E' || expanded[k] == 'I')
                    real = true;
                if ((expanded[k] == '-' || expanded[k] == '+') && k > j && expanded[k - 1] != 'e' && expanded[k - 1] != 'E')
                    break;
                ++k;
            }
            const std::string literal = expanded.substr(j, k - j);
            if (literal.empty())
                return false;
            if (real) {
                b.type = SQLITE_FLOAT;
                b.d = std::strtod(literal.c_str(), nullptr);
            } else {
                b.type = SQLITE_INTEGER;
                b.i = std::strtoll(literal.c_str(), nullptr, 10);
            }
            j = k;
        }
        out.push_back(std::move(b));
    }
    return j == expanded.size();
}

// A statement the engine ran, with its values in their own types.
struct Caught {
    std::string sql;
    std::vector<Bound> values;
    std::string expanded; // the text with its values written in
    // The rows the program stepped through, and whether it put the statement
    // away before the engine said it had no more (a look-up that stops at the
    // row it wants): the floor then reads as many rows and stops there too.
    int rows = 0;
    bool stoppedEarly = false;
    int rowLimit() const { return stoppedEarly ? rows : -1; }
};

// Catches the statements the engine runs from its making until stop().
class CatchBound {
public:
    explicit CatchBound(sqlite3* h) : m_h(h)
    {
        sqlite3_trace_v2(
            h, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE,
            [](unsigned what, void* ctx, void* p, void* x) -> int {
                auto* self = static_cast<CatchBound*>(ctx);
                auto* stmt = static_cast<sqlite3_stmt*>(p);
                if (what == SQLITE_TRACE_ROW) {
                    if (auto it = self->m_running.find(stmt); it != self->m_running.end())
                        ++self->statements[it->second].rows;
                    return 0;
                }
                if (what == SQLITE_TRACE_PROFILE) {
                    // Called as the statement ends: when the engine has run it
                    // to its end, or when it is put away.  Still running here
                    // means the program stopped before the last row.
                    if (auto it = self->m_running.find(stmt); it != self->m_running.end()) {
                        self->statements[it->second].stoppedEarly = sqlite3_stmt_busy(stmt) != 0;
                        self->m_running.erase(it);
                    }
                    return 0;
                }
                const char* text = static_cast<const char*>(x);
                if (text && text[0] == '-' && text[1] == '-')
                    return 0; // a trigger's line
                Caught c;
                c.sql = sqlite3_sql(stmt);
                if (char* expanded = sqlite3_expanded_sql(stmt)) {
                    c.expanded = expanded;
                    if (!boundValues(c.sql, expanded, c.values))
                        std::fprintf(stderr, "values not read back: %s\n", expanded);
                    sqlite3_free(expanded);
                }
                self->m_running[stmt] = self->statements.size();
                self->statements.push_back(std::move(c));
                return 0;
            },
            this);
    }
    CatchBound(const CatchBound&) = delete;
    CatchBound& operator=(const CatchBound&) = delete;
    ~CatchBound() { stop(); }
    void stop()
    {
        if (m_h)
            sqlite3_trace_v2(m_h, 0, nullptr, nullptr);
        m_h = nullptr;
    }
    std::vector<Caught> statements;

private:
    sqlite3* m_h;
    std::map<sqlite3_stmt*, size_t> m_running; // statement -> its entry being run
};
// The statements the engine ran while `f` ran.
inline std::vector<Caught> caughtBound(sqlite3* h, const std::function<void()>& f)
{
    CatchBound c(h);
    f();
    c.stop();
    return std::move(c.statements);
}

// The statements the engine runs while `f` runs, with their values written in.
inline std::vector<std::string> caught(sqlite3* h, const std::function<void()>& f)
{
    std::vector<std::string> out;
    for (Caught& c : caughtBound(h, f))
        if (!c.expanded.empty())
            out.push_back(std::move(c.expanded));
    return out;
}

// The time the engine spends in the statements the program runs, as the
// program runs them (from a statement's first step until it is reset, its
// rows read into the program's recordset), from its making until ms(): the
// time during which a statement of the connection is running, on the
// process's clock (the engine's own profile counts whole milliseconds).
class StatementClock {
public:
    explicit StatementClock(sqlite3* h) : m_h(h)
    {
        m_clock.start();
        if (m_h)
            sqlite3_trace_v2(
                m_h, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE,
                [](unsigned what, void* ctx, void* p, void* x) -> int {
                    auto* self = static_cast<StatementClock*>(ctx);
                    auto* stmt = static_cast<sqlite3_stmt*>(p);
                    if (what == SQLITE_TRACE_STMT) {
                        const char* text = static_cast<const char*>(x);
                        if ((text && text[0] == '-' && text[1] == '-') || !self->m_running.insert(stmt).second)
                            return 0; // a trigger's line, or a statement already running
                        if (self->m_running.size() == 1)
                            self->m_from = self->m_clock.nsecsElapsed();
                    } else if (self->m_running.erase(stmt) && self->m_running.empty()) {
                        self->m_ns += self->m_clock.nsecsElapsed() - self->m_from;
                    }
                    return 0;
                },
                this);
    }
    StatementClock(const StatementClock&) = delete;
    StatementClock& operator=(const StatementClock&) = delete;
    ~StatementClock() { ms(); }
    double ms()
    {
        if (m_h)
            sqlite3_trace_v2(m_h, 0, nullptr, nullptr);
        m_h = nullptr;
        return m_ns / 1e6;
    }

private:
    sqlite3* m_h;
    QElapsedTimer m_clock;
    std::set<sqlite3_stmt*> m_running;
    qint64 m_from = 0, m_ns = 0;
};

// The median of `runs` runs of `f` of the time its statements took (ms).
inline double statementsMs(sqlite3* h, int runs, const std::function<void()>& f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        StatementClock clock(h);
        f();
        t.push_back(clock.ms());
    }
    return median(t, -1);
}

// The engine alone, as the program runs it: each statement prepared once and
// kept, its values bound in their own types, every row the program read
// stepped through and every column read in its own type.
class Floor {
public:
    explicit Floor(sqlite3* h) : m_h(h) {}
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;
    ~Floor()
    {
        for (auto& [sql, s] : m_prepared)
            sqlite3_finalize(s);
    }
    sqlite3_stmt* prepared(const std::string& sql)
    {
        auto it = m_prepared.find(sql);
        if (it != m_prepared.end())
            return it->second;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(m_h, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            failed(sql, "prepare");
        m_prepared.emplace(sql, s);
        return s;
    }
    // A statement the engine refused: a floor that went on without it would
    // be faster than the work it stands for, so the benchmark stops here.
    [[noreturn]] void failed(const std::string& sql, const char* what)
    {
        std::fprintf(stderr, "the floor stopped: %s failed: %s\n  %s\n", what, sqlite3_errmsg(m_h), sql.c_str());
        std::fflush(stdout);
        std::exit(3);
    }
    // Runs one statement with its values, reading every row or, with a
    // `rowLimit` of 0 or more, that many at most; gives the rows read.
    int run(const std::string& sql, const std::vector<Bound>& values, int rowLimit = -1)
    {
        sqlite3_stmt* s = prepared(sql);
        for (size_t k = 0; k < values.size(); ++k) {
            const Bound& b = values[k];
            const int at = static_cast<int>(k) + 1;
            switch (b.type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(s, at, b.i); break;
            case SQLITE_FLOAT: sqlite3_bind_double(s, at, b.d); break;
            case SQLITE_TEXT: sqlite3_bind_text(s, at, b.bytes.data(), static_cast<int>(b.bytes.size()), SQLITE_STATIC); break;
            case SQLITE_BLOB: sqlite3_bind_blob(s, at, b.bytes.data(), static_cast<int>(b.bytes.size()), SQLITE_STATIC); break;
            default: sqlite3_bind_null(s, at); break;
            }
        }
        int rows = 0;
        const int cols = sqlite3_column_count(s);
        while (rows != rowLimit) {
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                failed(sql, "step");
            ++rows;
            for (int c = 0; c < cols; ++c)
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: (void)sqlite3_column_int64(s, c); break;
                case SQLITE_FLOAT: (void)sqlite3_column_double(s, c); break;
                case SQLITE_TEXT: (void)sqlite3_column_text(s, c); break;
                case SQLITE_BLOB: (void)sqlite3_column_blob(s, c); break;
                default: break;
                }
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rows;
    }
    int run(const std::vector<Caught>& statements)
    {
        int rows = 0;
        for (const Caught& c : statements)
            rows += run(c.sql, c.values, c.rowLimit());
        return rows;
    }
    // A save's statements under fresh keys: every text value that is one of
    // the keys of `fresh` (a slip or request number of the caught save) is
    // bound as its new value, so that each run writes rows of its own.
    int run(const std::vector<Caught>& statements, const std::map<std::string, std::string>& fresh)
    {
        int rows = 0;
        std::vector<Bound> values;
        for (const Caught& c : statements) {
            values = c.values;
            for (Bound& b : values)
                if (b.type == SQLITE_TEXT)
                    if (auto it = fresh.find(b.bytes); it != fresh.end())
                        b.bytes = it->second;
            rows += run(c.sql, values, c.rowLimit());
        }
        return rows;
    }

private:
    sqlite3* m_h;
    std::map<std::string, sqlite3_stmt*> m_prepared;
};

// A save's statements on rows of their own, as the program's act on the
// rows it inserts: after each insert whose text starts with `insert`, the
// integer values of the statements that name a row by `byRow` (e.g.
// "RequestSeq = ?") stand for the row that insert made (the engine's last
// rowid), and a text equal to the caught row's number (a number made of it)
// takes the new row's; any other text value that is a key of `fresh` is
// bound as its new value.  Gives the rows read.
inline int runOnOwnRows(Floor& floor, sqlite3* h, const std::vector<Caught>& statements,
                        const std::map<std::string, std::string>& fresh, const std::string& insert, const std::string& byRow)
{
    int rows = 0;
    sqlite3_int64 inserted = 0;
    sqlite3_int64 caughtRow = 0;
    bool mapped = false;
    std::vector<Bound> values;
    for (const Caught& c : statements) {
        values = c.values;
        const bool onRow = c.sql.find(byRow) != std::string::npos;
        for (Bound& b : values) {
            if (b.type == SQLITE_TEXT) {
                if (auto it = fresh.find(b.bytes); it != fresh.end())
                    b.bytes = it->second;
                else if (mapped && b.bytes == std::to_string(caughtRow))
                    b.bytes = std::to_string(inserted);
            } else if (b.type == SQLITE_INTEGER && onRow && inserted) {
                if (!mapped) {
                    caughtRow = b.i;
                    mapped = true;
                }
                if (b.i == caughtRow)
                    b.i = inserted;
            }
        }
        rows += floor.run(c.sql, values, c.rowLimit());
        if (c.sql.rfind(insert, 0) == 0) {
            inserted = sqlite3_last_insert_rowid(h);
            mapped = false;
        }
    }
    return rows;
}

// Runs SQL on the engine alone, with `params` bound in order in their own
// types, stepping through every row and reading every column.  The statement
// is prepared once in `floor` and kept for the next run of the same SQL.
inline int runRaw(Floor& floor, const QByteArray& sql, const QVariantList& params = {})
{
    std::vector<Bound> values;
    for (const QVariant& v : params) {
        Bound b;
        switch (v.isNull() ? QMetaType::UnknownType : v.metaType().id()) {
        case QMetaType::UnknownType: break;
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Bool:
            b.type = SQLITE_INTEGER;
            b.i = v.toLongLong();
            break;
        case QMetaType::Double:
            b.type = SQLITE_FLOAT;
            b.d = v.toDouble();
            break;
        default:
            b.type = SQLITE_TEXT;
            b.bytes = v.toString().toStdString();
        }
        values.push_back(std::move(b));
    }
    return floor.run(sql.toStdString(), values);
}

// The program's path timed, and its statements as it ran them against the
// same statements on the engine alone (the fair floor): the statements
// caught from one run of `program`, then the median of each.  Only for paths
// that read: a save's floor is written by hand with fresh keys.
struct AgainstEngine {
    size_t statements = 0;
    double program = 0, sql = 0, engine = 0; // medians, ms
};
inline AgainstEngine againstEngine(sqlite3* h, int runs, const std::function<void()>& program)
{
    AgainstEngine r;
    const std::vector<Caught> statements = caughtBound(h, program);
    r.statements = statements.size();
    r.program = medianMs(runs, program);
    r.sql = statementsMs(h, runs, program);
    Floor floor(h);
    r.engine = medianMs(runs, [&] { floor.run(statements); });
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

// A benchmark's command line: [runs] [--admissions N] [--seed N] [--show]
// (--show prints the statements caught).  Every benchmark generates its
// hospital at the size given: 100 000 admissions, the size it is judged at,
// unless another is asked for (10 000 for a quicker run).  The content a
// run works on (which babies, which lists, which codes) is drawn from the
// seed, a new one in every run unless --seed repeats one.
struct Options {
    int runs = 0;
    int admissions = 100000;
    bool show = false;
    unsigned seed = 0;
    // The master file: ten patients per admission up to 100 000, then one.
    int masterPatients() const { return std::max(admissions, std::min(100000, admissions * 10)); }
};
inline Options options(int argc, char** argv, int runs)
{
    Options o;
    o.runs = runs;
    std::string seed;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--admissions" && i + 1 < argc)
            o.admissions = std::max(100, std::atoi(argv[++i]));
        else if (a.rfind("--admissions=", 0) == 0)
            o.admissions = std::max(100, std::atoi(a.c_str() + 13));
        else if (a == "--show")
            o.show = true;
        else if (a == "--seed" && i + 1 < argc)
            seed = argv[++i];
        else if (a.rfind("--seed=", 0) == 0)
            seed = a.substr(7);
        else if (std::atoi(a.c_str()) > 0)
            o.runs = std::atoi(a.c_str());
    }
    o.seed = seed.empty() ? std::random_device{}() : static_cast<unsigned>(std::strtoul(seed.c_str(), nullptr, 10));
    std::printf("Seed %u (--seed %u repeats this run's content)\n", o.seed, o.seed);
    return o;
}

// The content of a run drawn from its seed: the same seed draws the same
// babies, lists and codes in the same order.
class Draw {
public:
    explicit Draw(unsigned seed) : m_engine(seed) {}
    // A number from 0 to n - 1.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(m_engine() % static_cast<unsigned long long>(n)); }
    // `n` different numbers from 0 to `count` - 1 (all of them when fewer).
    std::vector<int> distinct(int n, int count)
    {
        std::vector<int> all(static_cast<size_t>(std::max(0, count)));
        for (int i = 0; i < count; ++i)
            all[static_cast<size_t>(i)] = i;
        for (size_t i = 0; i < all.size(); ++i)
            std::swap(all[i], all[i + static_cast<size_t>(below(static_cast<int>(all.size() - i)))]);
        all.resize(std::min(all.size(), static_cast<size_t>(std::max(0, n))));
        return all;
    }
    template <class T> const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(below(static_cast<int>(v.size())))]; }

private:
    std::mt19937_64 m_engine;
};

// `n` different admissions of the station of a generated hospital (its last
// `atStation` admissions are the station's), drawn from `draw`.
inline std::vector<QString> stationAdmissions(Draw& draw, const Options& o, int n, int atStation)
{
    std::vector<QString> admissions;
    for (int at : draw.distinct(n, atStation))
        admissions.push_back(QStringLiteral("9%1").arg(o.admissions - 1 - at, 6, 10, QLatin1Char('0')));
    return admissions;
}

// The budgets a nurse would notice, measured shown (the event loop run until
// idle) on this machine: a key's work within a frame (16 ms), a window or a
// save within a response that feels instant (100 ms), the launch to the
// painted sign-in within 250 ms.
enum class Budget { Key, Window, Save, Launch };
inline double budgetMs(Budget b)
{
    switch (b) {
    case Budget::Key: return 16;
    case Budget::Window: return 100;
    case Budget::Save: return 100;
    case Budget::Launch: return 250;
    }
    return 0;
}
inline const char* budgetName(Budget b)
{
    switch (b) {
    case Budget::Key: return "key";
    case Budget::Window: return "window";
    case Budget::Save: return "save";
    case Budget::Launch: return "launch";
    }
    return "";
}

// The head of the table every benchmark prints: the machine's load beside
// the hospital's size and the seed.
inline void printHead(const Options& o)
{
    std::printf("\nMedians of %d runs, %d admissions, seed %u, load average %s.\n", o.runs, o.admissions, o.seed,
                loadAverage().toUtf8().constData());
    std::printf("%-48s %9s %9s %7s  %9s %9s %6s  %s\n", "path", "shown ms", "budget ms", "", "stmts ms", "floor ms", "ratio",
                "verdict");
}

// One figure against its budget, and its statements (as the program ran
// them, ms) against their fair floor (the same statements on the engine
// alone, ms): at most 1.5x where they take 1 ms or more (below that the
// connection's per-call cost is most of it, and no ratio is judged).
// `statements` < 0: none measured; `floor` <= 0: no statement.  Gives
// whether both are met.
inline bool printFigure(const char* path, Budget budget, double shown, double statements = -1, double floor = -1)
{
    const bool inBudget = shown >= 0 && shown <= budgetMs(budget);
    const bool sqlKnown = statements >= 0 && floor > 0;
    const bool fair = !sqlKnown || statements < 1.0 || statements <= 1.5 * floor;
    char sql[16] = "-", floorText[16] = "-", ratio[16] = "-";
    if (statements >= 0)
        std::snprintf(sql, sizeof sql, "%.3f", statements);
    if (floor > 0)
        std::snprintf(floorText, sizeof floorText, "%.3f", floor);
    if (sqlKnown)
        std::snprintf(ratio, sizeof ratio, "%.2f", statements / floor);
    std::printf("%-48s %9.3f %9.0f %7s  %9s %9s %6s  %s\n", path, shown, budgetMs(budget), budgetName(budget), sql, floorText,
                ratio, inBudget && fair ? "met" : !inBudget ? "OVER BUDGET" : "STATEMENTS > 1.5x FLOOR");
    std::fflush(stdout);
    return inBudget && fair;
}

// A save and its floor timed in turn, run after run, so that both write
// into tables of the same size; one untimed warm-up run of each first.
// `program` and `floor` each write rows of their own (fresh keys);
// `before`, untimed, sets the program's run up (the rows typed in);
// `painted`, when given, paints what the program's run left on screen: its
// time is counted from the program's start in `shown`; `after`, when given,
// runs untimed after each side (its rows taken out again, TakeOut).
// `sql`: the program's statements as it ran them.
struct InTurn {
    double program = 0, floor = 0, shown = -1, sql = -1; // medians, ms
};
// The engine of the signed-in user's connection, or nullptr.
inline sqlite3* engineOfSession()
{
    return core::currentUser() ? handleOf(core::db()) : nullptr;
}
inline InTurn inTurn(int runs, const std::function<void()>& program, const std::function<void()>& floor,
                     const std::function<void()>& before = {}, const std::function<void()>& painted = {},
                     const std::function<void()>& after = {})
{
    auto done = [&] {
        if (after)
            after();
    };
    if (before)
        before();
    program();
    if (painted)
        painted();
    done();
    floor();
    done();
    std::vector<double> p, f, s, q;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before();
        QElapsedTimer clock;
        clock.start();
        StatementClock statements(engineOfSession());
        program();
        p.push_back(clock.nsecsElapsed() / 1e6);
        if (painted) {
            painted();
            s.push_back(clock.nsecsElapsed() / 1e6);
        }
        q.push_back(statements.ms());
        done();
        clock.restart();
        floor();
        f.push_back(clock.nsecsElapsed() / 1e6);
        done();
    }
    InTurn t;
    t.program = median(p, -1);
    t.floor = median(f, -1);
    t.shown = median(s, -1);
    t.sql = median(q, -1);
    return t;
}

// The rows a save adds, taken out again after it (untimed), so that a save
// and its floor, timed in turn, each write into tables of the same size:
// for every table the caught statements insert into, the rows past the last
// one it held when this was made.
class TakeOut {
public:
    TakeOut(sqlite3* h, const std::vector<Caught>& statements) : m_h(h)
    {
        for (const Caught& c : statements) {
            std::string sql = c.sql;
            for (char& ch : sql)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (sql.rfind("INSERT INTO ", 0) != 0)
                continue;
            size_t b = 12, e = b;
            while (e < c.sql.size() && c.sql[e] != ' ' && c.sql[e] != '(')
                ++e;
            const std::string table = c.sql.substr(b, e - b);
            if (m_last.count(table))
                continue;
            sqlite3_stmt* s = nullptr;
            const std::string last = "SELECT IFNULL(MAX(rowid), 0) FROM " + table;
            if (sqlite3_prepare_v2(h, last.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
                m_last[table] = sqlite3_column_int64(s, 0);
            sqlite3_finalize(s);
        }
    }
    void operator()() const
    {
        for (const auto& [table, last] : m_last) {
            const std::string sql = "DELETE FROM " + table + " WHERE rowid > " + std::to_string(last);
            char* error = nullptr;
            if (sqlite3_exec(m_h, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
                std::fprintf(stderr, "rows not taken out of %s: %s\n", table.c_str(), error ? error : "");
                sqlite3_free(error);
                std::exit(3);
            }
        }
    }
    std::string tables() const
    {
        std::string t;
        for (const auto& [table, last] : m_last)
            t += (t.empty() ? "" : ", ") + table;
        return t;
    }

private:
    sqlite3* m_h;
    std::map<std::string, sqlite3_int64> m_last;
};

// A generated hospital made once for several runs: with BENCH_HOSPITALS set
// to a folder, the hospital `generate` makes in `folder` (with a connection
// of its own, closed before it returns) is kept there under `name` and the
// next run asking for the same name finds it copied into its `folder`
// instead of made again (a hospital of 100 000 admissions takes minutes to
// make).  Without it, `generate` runs every time.
inline void keptHospital(const QString& folder, const QString& name, const std::function<void()>& generate)
{
    const QString keep = qEnvironmentVariable("BENCH_HOSPITALS");
    auto copy = [](const QString& from, const QString& to) {
        QDir().mkpath(to);
        for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
            if (!QFile::copy(f.filePath(), QDir(to).filePath(f.fileName()))) {
                std::fprintf(stderr, "%s not copied to %s\n", qPrintable(f.filePath()), qPrintable(to));
                std::exit(3);
            }
    };
    const QString kept = QDir(keep).filePath(name);
    if (!keep.isEmpty() && QDir(kept).exists()) {
        copy(kept, folder);
        std::printf("Hospital %s taken from %s\n", qPrintable(name), qPrintable(kept));
        return;
    }
    generate();
    if (!keep.isEmpty())
        copy(folder, kept);
}

// The hospital a benchmark runs on, in `folder`: with `demo`, the demo
// hospital first; then the rest at the size asked for, `atStation` of its
// admissions current at the station.
inline std::unique_ptr<db::Connection> generatedHospital(const QString& folder, const Options& o, int atStation,
                                                         const std::optional<hospitaldb::DemoOptions>& demo = {})
{
    auto conn = hospitaldb::open(folder);
    if (demo)
        hospitaldb::loadDemoData(*conn, *demo);
    hospitaldb::generateLargeHospital(*conn, o.admissions, atStation, o.masterPatients(), o.seed);
    return conn;
}

// Before the application object: no screen needed, and the process set up
// as the program starts (src/main.cpp).
inline void startLikeTheProgram()
{
    // Laid out, painted and timed on a ward's screen, as the tests are.
    static const QTemporaryDir screen;
    wardscreen::use(screen);
    ui::prepareProcess();
}

// What a signed-in nurse finds at the neonatal station: the station, the
// server's date, the hospital's information, and the patient search and
// ward-activity components on `conn`.
inline void atStation(db::Connection& conn)
{
    core::StationID = QStringLiteral("NIC");
    core::StationName = QStringLiteral("NEONATAL ICU");
    core::Get_ServerDate();
    core::Load_HospitalInfo();
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    components::PatientSearch->InitConnection(&conn, QString());
    components::ActRequest = std::make_unique<components::clsRequest>(QStringLiteral("ActRequest"), QString());
}

// What the sign-in leaves behind at the neonatal station: `user` signed in
// and atStation(conn).  Gives the engine's own handle, or nullptr (said on
// stderr) when it cannot be reached.
inline sqlite3* signInAtStation(db::Connection& conn, core::CurrentUserInfo& user)
{
    // The windows draw with the program's fonts, as src/main.cpp sets them
    // up before the sign-in.
    ui::installFonts();
    core::setCurrentUser(&user);
    atStation(conn);
    sqlite3* raw = handleOf(conn);
    if (!raw)
        std::fprintf(stderr, "the engine's handle is not reachable\n");
    return raw;
}

} // namespace benchkit
