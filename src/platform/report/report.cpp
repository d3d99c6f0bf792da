/*
 * Turns a template file, a header of directives followed by an HTML body with mustache tags, into
 * a paged document. Opening a report finds the file, then parses it or copies an earlier parse;
 * the caller next gives parameter values and a database connection. Rendering runs the queries and
 * builds the rows, groups, totals and subreports for the tags. The HTML and the laid-out document
 * are kept until something changes, so text, painting and PDF export show the same data. Parsed
 * templates are shared behind a mutex, while an opened report has its own values.
 */
#include "platform/report/report.h"
#include "platform/db/dialect.h"
#include "platform/db/leadingnumber.h"
#include "platform/valuetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMutex>
#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTextDocument>
#include <QTextOption>
#include <kainjow/mustache.hpp>

namespace report {

namespace mustache = kainjow::mustache;

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

QString lower(const QString& s) { return s.toLower(); }

// One folder level, found by name ignoring letter case.
QString entryIgnoringCase(const QDir& dir, const QString& name)
{
    // The exact name goes first: where the file system holds two entries that differ only in case,
    // the one asked for wins over the first in the listing.
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

// Letters, digits and underscores.
bool isName(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// The number of `?` placeholders in SQL text, outside quoted texts and
// bracketed names.
int placeholders(const QString& sql)
{
    int n = 0;
    // Holds the character that ends the current quoted stretch, null outside one. A doubled quote
    // inside a text closes and reopens it at once, so the count stays right: "a = ? AND b =
    // 'it''s?' AND [c?] = 1" gives 1.
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
        else if (c == QLatin1Char('[')) quote = QLatin1Char(']');
        else if (c == QLatin1Char('?')) ++n;
    }
    return n;
}

// The part of a rendered subreport that goes into its main report.
QString fragment(const QString& html)
{
    // The match is greedy, up to the last closing body tag. A subreport written without a body
    // element goes in whole.
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = body.match(html);
    return m.hasMatch() ? m.captured(1) : html;
}

bool isNumberPattern(const QString& pattern)
{
    // Tells number patterns from date patterns: only #, 0 and commas, ending in a digit sign, then
    // optionally a point with more of them. "#,##0.00" passes; "yyyy-MM-dd" does not and is left
    // for the date branch of formatted().
    static const QRegularExpression re(QStringLiteral("^[#0,]*[0#](\\.[0#]*)?$"));
    return re.match(pattern).hasMatch();
}

QString formatNumber(double v, const QString& pattern)
{
    // Only the places after the point and the presence of a comma count; # and 0 are treated
    // alike. "#,##0.00" has its point at 5 of 8 characters, so 8 - 5 - 1 = 2 decimals, and 1234.5
    // becomes "1,234.50".
    const int dot = pattern.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : static_cast<int>(pattern.size() - dot - 1);
    if (pattern.contains(QLatin1Char(',')))
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', decimals);
    return QString::number(v, 'f', decimals);
}

QPageSize pageSizeByName(const QString& name)
{
    static const QHash<QString, QPageSize::PageSizeId> sizes{
        {QStringLiteral("letter"), QPageSize::Letter}, {QStringLiteral("legal"), QPageSize::Legal},
        {QStringLiteral("a4"), QPageSize::A4},         {QStringLiteral("a5"), QPageSize::A5},
        {QStringLiteral("folio"), QPageSize::Folio},   {QStringLiteral("executive"), QPageSize::Executive},
    };
    const auto it = sizes.find(lower(name));
    // An unknown name gives an invalid page size, which parseHeader() turns into an error.
    return it == sizes.end() ? QPageSize() : QPageSize(*it);
}

// Screen units per point: the unit in which a document is laid out.
// Room at the foot of each page for its number.
constexpr qreal kFooterPoints = 14;

qreal unitsPerPoint()
{
    // Without a screen 96 dots per inch are assumed, which makes 96 / 72 = 1.33 units to a point.
    // Both document() and paint() use this factor, and the footer only lands in its place while
    // they agree.
    const QScreen* s = QGuiApplication::primaryScreen();
    return (s ? s->logicalDotsPerInchY() : 96.0) / 72.0;
}

} // namespace

QString findFile(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty())
        return QString();
    if (QFileInfo::exists(p))
        return p;
    // Walk the path from its first folder, each level by name ignoring case.
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The walk starts at the root or the current folder and narrows one level at a time, so
    // "Reports/Slip.html" also finds "reports/SLIP.HTML".
    QString at = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i];
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            // The parent folder is joined on and not searched for, because the folder listing
            // leaves out the dot entries.
            at = QDir(at).filePath(part);
            continue;
        }
        at = entryIgnoringCase(QDir(at), part);
        if (at.isEmpty())
            return QString();
    }
    // Takes off the "./" the walk began with, so that a relative path comes back in the form it
    // was given.
    if (!absolute && at.startsWith(QLatin1String("./")))
        at = at.mid(2);
    return QFileInfo(at).isFile() ? at : QString();
}

// ---- Opening -------------------------------------------------------------------

Report::~Report()
{
    // A report still held when the program ends outlives the application
    // object; its document is left to the end of the process then.
    if (!QCoreApplication::instance())
        (void)m_document.release();
}

std::shared_ptr<Report> Report::open(const QString& path)
{
    const QString file = findFile(path);
    if (file.isEmpty())
        throw Error(QStringLiteral("The report template %1 was not found.").arg(QDir::toNativeSeparators(path)));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The report template %1 cannot be read: %2").arg(QDir::toNativeSeparators(file), f.errorString()));
    const QByteArray content = f.readAll();
    // A template is read on every opening (it may have changed since), and
    // parsed only when its bytes are not those it was last parsed from: a
    // slip re-printed over and over finds its parsed template kept.
    struct Parsed {
        // The whole content is compared, not a time stamp or a hash, so a changed template is
        // noticed however it was changed.
        QByteArray content;
        // Const and never handed out: callers get a report of their own filled from it, so no
        // values or connection can reach the kept copy.
        std::shared_ptr<const Report> report;
    };
    static QMutex lock;
    static QHash<QString, Parsed> parsed;
    std::shared_ptr<const Report> made;
    {
        QMutexLocker guard(&lock);
        const auto it = parsed.constFind(file);
        if (it != parsed.cend() && it->content == content)
            made = it->report;
    }
    // Parsing runs outside the lock, so a slow template does not hold up other openings. Two
    // threads may then parse the same file at once, and the later insert simply replaces the
    // earlier. A template with an error throws here and is not kept.
    if (!made) {
        std::shared_ptr<Report> fresh(new Report());
        fresh->m_path = file;
        // The default paper must be set before parse(), because a page directive changes only the
        // orientation or the size it names and leaves the rest as it finds it.
        fresh->m_pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                          QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
        fresh->parse(QString::fromUtf8(content));
        made = fresh;
        QMutexLocker guard(&lock);
        parsed.insert(file, {content, made});
    }
    std::shared_ptr<Report> r(new Report());
    r->m_path = file;
    r->takeParsed(*made);
    return r;
}

void Report::takeParsed(const Report& from)
{
    // Everything parse() sets, and nothing else.
    m_parameters = from.m_parameters;
    m_queries = from.m_queries;
    m_groups = from.m_groups;
    m_totals = from.m_totals;
    // Subreports are copied by name and file only, with no opened report, so each copy opens its
    // own and two prints never share a subreport's values. A new field that parse() fills has to
    // be copied in this method too, or it is lost on each opening.
    m_subreports.clear();
    for (const Subreport& s : from.m_subreports)
        m_subreports.push_back({s.name, s.file, nullptr});
    m_formats = from.m_formats;
    m_spelling = from.m_spelling;
    m_body = from.m_body;
    m_pageLayout = from.m_pageLayout;
}

QString Report::name() const { return QFileInfo(m_path).completeBaseName(); }

void Report::parse(const QString& content)
{
    QString text = content;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The header is the HTML comment the file begins with.
    int start = 0;
    while (start < text.size() && text.at(start).isSpace()) ++start;
    // The header is optional: a file that begins with anything else is all body, with no
    // parameters and no queries.
    if (text.mid(start, 4) == QLatin1String("<!--")) {
        const int end = text.indexOf(QLatin1String("-->"), start + 4);
        if (end < 0)
            throw Error(QStringLiteral("The report template %1 has a header that is not closed with -->.").arg(name()));
        // Header lines are counted from the line that holds the opening mark, so errors name the
        // line of the file: after two blank lines the header's first line is 3.
        const int firstLine = static_cast<int>(text.left(start).count(QLatin1Char('\n'))) + 1;
        parseHeader(text.mid(start + 4, end - start - 4), firstLine);
        m_body = text.mid(end + 3);
    } else {
        m_body = text;
    }

    // How the body spells each name, so that data found under any letter
    // case reaches the tag.
    static const QRegularExpression tag(QStringLiteral("\\{\\{\\{?[#^/&]?\\s*([A-Za-z0-9_.]+)\\s*\\}?\\}\\}"));
    // A dotted tag gives each of its parts, so "Visits.Date" records both names. If the body
    // spells a name in two ways, the later one replaces the earlier, and the data is set under
    // that spelling alone; a template should keep to one.
    for (auto it = tag.globalMatch(m_body); it.hasNext();) {
        for (const QString& part : it.next().captured(1).split(QLatin1Char('.'), Qt::SkipEmptyParts))
            m_spelling.insert(lower(part), part);
    }
    // Checked while opening, so that a broken tag is reported before parameters are asked for or a
    // query is run.
    mustache::mustache check(utf8(m_body));
    if (!check.is_valid())
        throw Error(QStringLiteral("The report template %1 has an error: %2").arg(name(), QString::fromStdString(check.error_message())));
}

void Report::parseHeader(const QString& header, int firstLine)
{
    // Directives, each "keyword [name][(binds)]: value"; a line that begins
    // with a blank continues the one before it.
    struct Line {
        int number;
        QString text;
    };
    std::vector<Line> directives;
    const QStringList lines = header.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Continuations are joined with a line break, so SQL over several lines keeps its lines.
        // The directive keeps the number of its first line, which is the one errors name. An
        // indented line with no directive before it starts one itself.
        if (line.at(0).isSpace() && !directives.empty())
            directives.back().text += QLatin1Char('\n') + line;
        else
            directives.push_back({firstLine + i, line.trimmed()});
    }

    // Captures the keyword, the name, the list in brackets and the value. The dot also matches
    // line breaks, as a value may run over several lines, and colons after the first separating
    // one belong to the value.
    static const QRegularExpression re(
        QStringLiteral("^([A-Za-z]+)(?:\\s+([A-Za-z0-9_]+))?\\s*(?:\\(([^)]*)\\))?\\s*:(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    // Parameters, queries, subreports, groups and totals share one set of names, because
    // renderBody() puts them side by side in one data object, where a second use would overwrite
    // the first. Letter case is ignored here as it is in key().
    QSet<QString> names; // every name a tag can use, lower-case
    auto claim = [&](const QString& n, int line) {
        if (!isName(n))
            throw Error(QStringLiteral("Report template %1, line %2: \"%3\" is not a valid name.").arg(name()).arg(line).arg(n));
        if (lower(n) == lower(QLatin1String(kHospitalNameField)) || names.contains(lower(n)))
            throw Error(QStringLiteral("Report template %1, line %2: the name %3 is used twice.").arg(name()).arg(line).arg(n));
        names.insert(lower(n));
    };
    auto fail = [&](int line, const QString& why) {
        return Error(QStringLiteral("Report template %1, line %2: %3").arg(name()).arg(line).arg(why));
    };

    // One pass from top to bottom: a query can bind only parameters already read, and a group or
    // total can name only queries already read, so the order of the header's lines matters.
    for (const Line& d : directives) {
        const auto m = re.match(d.text);
        if (!m.hasMatch())
            throw fail(d.number, QStringLiteral("a line must read \"keyword: value\"."));
        const QString keyword = lower(m.captured(1));
        const QString item = m.captured(2);
        const bool hasBinds = m.capturedStart(3) >= 0;
        const QString value = m.captured(4).trimmed();
        if (keyword == QLatin1String("parameters")) {
            for (const QString& p : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                claim(p.trimmed(), d.number);
                m_parameters << p.trimmed();
            }
        } else if (keyword == QLatin1String("query")) {
            if (item.isEmpty() || value.isEmpty())
                throw fail(d.number, QStringLiteral("a query reads \"query Name(parameters): SELECT ...\"."));
            claim(item, d.number);
            Query q{item, {}, value};
            if (hasBinds)
                for (const QString& b : m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    q.binds << b.trimmed();
            // Binds are kept in the order written, which is the order of the question marks. A
            // parameter may be bound twice when the SQL needs it in two places.
            for (const QString& b : q.binds) {
                bool known = false;
                for (const QString& p : m_parameters) known = known || lower(p) == lower(b);
                if (!known)
                    throw fail(d.number, QStringLiteral("query %1 binds %2, which is not a parameter declared above it.").arg(item, b));
            }
            // A wrong count is caught on opening, with the line of the template, and not later as
            // a database error in the middle of a print.
            if (placeholders(q.sql) != q.binds.size())
                throw fail(d.number, QStringLiteral("query %1 has %2 placeholders (?) but binds %3 parameters.")
                                         .arg(item).arg(placeholders(q.sql)).arg(q.binds.size()));
            m_queries.push_back(q);
        } else if (keyword == QLatin1String("subreport")) {
            if (item.isEmpty() || value.isEmpty())
                throw fail(d.number, QStringLiteral("a subreport reads \"subreport Name: file\"."));
            claim(item, d.number);
            m_subreports.push_back({item, value, nullptr});
        } else if (keyword == QLatin1String("group")) {
            const int dot = value.indexOf(QLatin1Char('.'));
            if (item.isEmpty() || dot < 0)
                throw fail(d.number, QStringLiteral("a group reads \"group Name: Query.Column\"."));
            const QString query = value.left(dot).trimmed();
            bool known = false;
            for (const Query& q : m_queries) known = known || lower(q.name) == lower(query);
            if (!known)
                throw fail(d.number, QStringLiteral("group %1 names the query %2, which is not declared above it.").arg(item, query));
            claim(item, d.number);
            m_groups.push_back({item, query, value.mid(dot + 1).trimmed()});
        } else if (keyword == QLatin1String("total")) {
            // The point decides the kind: "total Paid: Bills.Amount" sums a column, "total Lines:
            // Bills" counts rows and leaves the column empty, which is how totalOf() tells them
            // apart. A point with nothing after it is refused.
            const int dot = value.indexOf(QLatin1Char('.'));
            const QString query = (dot < 0 ? value : value.left(dot)).trimmed();
            const QString column = dot < 0 ? QString() : value.mid(dot + 1).trimmed();
            if (item.isEmpty() || query.isEmpty() || (dot >= 0 && column.isEmpty()))
                throw fail(d.number, QStringLiteral("a total reads \"total Name: Query.Column\" (a sum) or \"total Name: Query\" (a count)."));
            bool known = false;
            for (const Query& q : m_queries) known = known || lower(q.name) == lower(query);
            if (!known)
                throw fail(d.number, QStringLiteral("total %1 names the query %2, which is not declared above it.").arg(item, query));
            claim(item, d.number);
            m_totals.push_back({item, query, column});
        } else if (keyword == QLatin1String("format")) {
            if (item.isEmpty() || value.isEmpty())
                throw fail(d.number, QStringLiteral("a format reads \"format Column: pattern\"."));
            // Kept by name alone, with no query, so one format serves that column in all of the
            // report's queries, and a parameter or total of the same name. A second format for a
            // name replaces the first.
            m_formats.insert(lower(item), value);
        } else if (keyword == QLatin1String("page")) {
            for (const QString& word : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (lower(word) == QLatin1String("portrait"))
                    m_pageLayout.setOrientation(QPageLayout::Portrait);
                else if (lower(word) == QLatin1String("landscape"))
                    m_pageLayout.setOrientation(QPageLayout::Landscape);
                else if (const QPageSize size = pageSizeByName(word); size.isValid())
                    m_pageLayout.setPageSize(size);
                else
                    throw fail(d.number, QStringLiteral("unknown page setting %1.").arg(word));
            }
        } else {
            throw fail(d.number, QStringLiteral("unknown keyword %1.").arg(m.captured(1)));
        }
    }
}

// ---- Values, log-on, subreports --------------------------------------------

void Report::setParameterValues(const QVariantList& values)
{
    // Values go to the parameters by position. With three parameters and two values the third
    // stays unset; values beyond the last parameter are dropped. An unset parameter renders as
    // false and is bound to a query as NULL.
    m_values.assign(m_parameters.size(), std::nullopt);
    for (int i = 0; i < m_parameters.size(); ++i) {
        if (i > values.size() - 1)
            break;
        m_values[i] = values[i];
    }
    invalidate();
}

std::optional<QVariant> Report::parameterValue(int field) const
{
    if (field < 0 || field >= static_cast<int>(m_values.size()))
        return std::nullopt;
    return m_values[field];
}

std::optional<QVariant> Report::parameterValue(const QString& field) const
{
    for (int i = 0; i < m_parameters.size(); ++i)
        if (lower(m_parameters[i]) == lower(field))
            return parameterValue(i);
    return std::nullopt;
}

QVariantList Report::parameterValues() const
{
    QVariantList out;
    // Unset parameters are left out. As values fill the parameters from the front, what remains
    // still lines up with the first parameters.
    for (const auto& v : m_values)
        if (v) out << *v;
    return out;
}

void Report::setHospitalName(const QString& name)
{
    m_hospitalName = name;
    // Kept apart from the text, so that a name never given leaves the tag without data, while an
    // empty name that was given is still set.
    m_hasHospitalName = true;
    invalidate();
}

void Report::logOn(db::Connection& connection)
{
    // Only the address is kept, so the connection has to live as long as this report or its
    // subreports may still render.
    m_connection = &connection;
    invalidate();
}

db::Connection* Report::connection() const
{
    // The report's own connection comes first, then the parent's, and so on upwards, so logging on
    // the main report is enough for its subreports. The result is null when none is found, which
    // matters only to a report that has queries.
    if (m_connection)
        return m_connection;
    if (const auto parent = m_parent.lock())
        return parent->connection();
    return nullptr;
}

QStringList Report::subreportNames() const
{
    QStringList out;
    for (const Subreport& s : m_subreports) out << s.name;
    return out;
}

std::shared_ptr<Report> Report::subreport(const QString& subName)
{
    for (Subreport& s : m_subreports) {
        if (lower(s.name) != lower(subName))
            continue;
        if (!s.report) {
            // The file is looked for beside this report's template, not in the current folder.
            const QString file = QDir(QFileInfo(m_path).path()).filePath(s.file);
            s.report = open(file);
            // A weak link: the parent owns the subreport, and a strong link back would keep both
            // alive for good. It also means that a subreport held alone loses the parent's
            // connection once the parent is gone.
            s.report->m_parent = weak_from_this();
            s.report->m_isSubreport = true;
        }
        // The caller may be about to change the report it gets, so the kept rendering is dropped
        // beforehand. When renderBody() opens a subreport this way, its own HTML is not stored
        // yet, so nothing is lost.
        invalidate();
        return s.report;
    }
    throw Error(QStringLiteral("The report %1 has no subreport named %2.").arg(name(), subName));
}

void Report::invalidate()
{
    // Goes upwards because the parent's HTML contains this report's: a new value in a subreport
    // must make the main report render again.
    m_html.reset();
    m_document.reset();
    if (const auto parent = m_parent.lock())
        parent->invalidate();
}

// ---- Rendering -------------------------------------------------------------------

QString Report::key(const QString& n) const { return m_spelling.value(lower(n), n); }

QVariant Report::formatted(const QString& column, const QVariant& v) const
{
    // A null stays null whatever the format, so that toData() can turn it into false and sections
    // on it are skipped.
    if (db::isNull(v))
        return v;
    const QString pattern = m_formats.value(lower(column));
    const auto type = v.metaType().id();
    if (pattern.isEmpty()) {
        if (type == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (type == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return v;
    }
    if (isNumberPattern(pattern)) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A value that is not a number is shown as it came instead of as 0.
        return ok ? QVariant(formatNumber(d, pattern)) : v;
    }
    QDateTime at;
    if (type == QMetaType::QDate) at = v.toDate().startOfDay();
    else if (type == QMetaType::QDateTime) at = v.toDateTime();
    else if (type == QMetaType::QString) at = db::parseDateText(v.toString());
    // Text that does not read as a date, or a value of another type under a date pattern, is shown
    // unchanged.
    if (!at.isValid())
        return v;
    // A fixed locale, so that month names and AM/PM do not follow the workstation's language.
    QString shown = QLocale(QLocale::English, QLocale::UnitedStates).toString(at, pattern);
    // A time keeps its AM/PM: a narrow cell breaks between date and time.
    static const QRegularExpression beforeAmPm(QStringLiteral(" (?=[AaPp][Mm]\\b)"));
    shown.replace(beforeAmPm, QString(QChar(QChar::Nbsp)));
    return shown;
}

QVariant Report::totalOf(const Total& t, const db::Recordset& rs, const std::vector<const QVariantList*>& rows) const
{
    double sum = 0;
    if (t.column.isEmpty()) {
        // A count takes rows as they are, including those whose columns are all NULL.
        sum = static_cast<double>(rows.size());
    } else {
        const int col = rs.columnIndex(t.column);
        if (col < 0)
            throw Error(QStringLiteral("The report %1 totals %2 of %3, a column its rows do not have.").arg(name(), t.column, t.query));
        // A NULL adds nothing; a number sent as text counts by its leading number.
        for (const QVariantList* row : rows) {
            const QVariant v = row->value(col);
            if (db::isNull(v))
                continue;
            sum += v.typeId() == QMetaType::QString ? db::leadingNumber(v.toString()) : v.toDouble();
        }
    }
    // Written by the total's own format, else by its column's, else plainly.
    if (m_formats.contains(lower(t.name)))
        return formatted(t.name, sum);
    if (!t.column.isEmpty() && m_formats.contains(lower(t.column)))
        return formatted(t.column, sum);
    return ui::numberText(sum);
}

namespace {
mustache::data toData(const QVariant& v)
{
    // False makes mustache skip a section on the name and show its inverted section, so a template
    // can test for a missing value.
    if (db::isNull(v))
        return mustache::data(false);
    if (v.metaType().id() == QMetaType::Bool)
        return mustache::data(v.toBool());
    // A number without a format of its own is printed with all its digits
    // (100000, never 1e+05).
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        return mustache::data(utf8(ui::numberText(v.toDouble())));
    return mustache::data(utf8(v.toString()));
}

// Values in HTML: escaped, and a line break stays a line break.
std::string escapeHtml(const std::string& s)
{
    // Escaping comes before the breaks are put in; the other way round would escape the break tags
    // as well and print them as text. Carriage returns are dropped, so a Windows line end gives
    // one break, not two.
    std::string out = mustache::html_escape<std::string>(s);
    std::string withBreaks;
    withBreaks.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\r') continue;
        if (out[i] == '\n') withBreaks += "<br>";
        else withBreaks += out[i];
    }
    return withBreaks;
}
} // namespace

QString Report::renderBody()
{
    // Everything the tags can name is gathered in this one object, under the body's own spelling
    // from key(): parameters, then each query with its totals and groups, then the subreports.
    // Only then is the template filled in.
    mustache::data root(mustache::data::type::object);
    // A subreport leaves the hospital's name to its main report, even if a name was set on it.
    if (m_hasHospitalName && !m_isSubreport)
        root.set(utf8(key(QLatin1String(kHospitalNameField))), mustache::data(utf8(m_hospitalName)));

    for (int i = 0; i < m_parameters.size(); ++i) {
        const auto v = parameterValue(i);
        root.set(utf8(key(m_parameters[i])), v ? toData(formatted(m_parameters[i], *v)) : mustache::data(false));
    }

    for (const Query& q : m_queries) {
        db::Connection* c = connection();
        if (!c)
            throw Error(QStringLiteral("The report %1 is not logged on to the database.").arg(name()));
        QVariantList args;
        for (const QString& b : q.binds) {
            const auto v = parameterValue(b);
            args << (v ? *v : db::Null());
        }
        db::Recordset rs;
        try {
            rs = c->query(q.sql, args);
        } catch (const db::Busy&) {
            // Kept as what it is: a busy database, which the caller tells in
            // its own words (after a save, never as "try again").
            throw;
        } catch (const db::Error& e) {
            throw Error(QStringLiteral("The report %1 could not read %2: %3").arg(name(), q.name, e.description()));
        }
        mustache::data rows(mustache::data::type::list);
        // Points into the recordset's rows, which stay in place because the recordset lives
        // unchanged to the end of this turn of the loop.
        std::vector<const QVariantList*> all;
        for (const QVariantList& row : rs.rows()) {
            mustache::data obj(mustache::data::type::object);
            // Stops at the shorter of the column list and the row, so a short row leaves its last
            // columns without data.
            for (int col = 0; col < rs.columnCount() && col < row.size(); ++col)
                obj.set(utf8(key(rs.columns()[col])), toData(formatted(rs.columns()[col], row[col])));
            rows.push_back(obj);
            all.push_back(&row);
        }
        root.set(utf8(key(q.name)), rows);
        std::vector<const Total*> totals;
        for (const Total& t : m_totals)
            if (lower(t.query) == lower(q.name))
                totals.push_back(&t);
        for (const Total* t : totals)
            root.set(utf8(key(t->name)), toData(totalOf(*t, rs, all)));

        for (const Group& g : m_groups) {
            if (lower(g.query) != lower(q.name))
                continue;
            const int col = rs.columnIndex(g.column);
            if (col < 0)
                throw Error(QStringLiteral("The report %1 groups %2 by %3, a column its rows do not have.").arg(name(), q.name, g.column));
            // A hash has no order, so this list keeps the groups in the order their first rows
            // came. Rows of one group need not stand together.
            QStringList order;
            QHash<QString, std::pair<QVariant, mustache::data>> members;
            QHash<QString, std::vector<const QVariantList*>> memberRows;
            for (const QVariantList& row : rs.rows()) {
                // Rows are grouped by the value as shown, not as stored: with a format of
                // "yyyy-MM-dd", visits at 08:10 and 14:30 of one day fall into one group. Null and
                // empty text share the empty key, and the first of them decides what the heading
                // shows.
                const QVariant shown = formatted(rs.columns()[col], row.value(col));
                const QString groupKey = db::isNull(shown) ? QString() : shown.toString();
                if (!members.contains(groupKey)) {
                    order << groupKey;
                    members.insert(groupKey, {shown, mustache::data(mustache::data::type::list)});
                }
                mustache::data obj(mustache::data::type::object);
                for (int c2 = 0; c2 < rs.columnCount() && c2 < row.size(); ++c2)
                    obj.set(utf8(key(rs.columns()[c2])), toData(formatted(rs.columns()[c2], row[c2])));
                members[groupKey].second.push_back(obj);
                memberRows[groupKey].push_back(&row);
            }
            mustache::data groups(mustache::data::type::list);
            for (const QString& k : order) {
                auto& [shown, list] = members[k];
                mustache::data item(mustache::data::type::object);
                item.set(utf8(key(g.column)), toData(shown));
                // Given as text, because a number has to be a string for a plain tag to print it.
                item.set(utf8(key(QStringLiteral("count"))), mustache::data(std::to_string(list.list_value().size())));
                item.set(utf8(key(QStringLiteral("rows"))), list);
                // The query's totals over this group's rows only; outside the
                // group the same names hold the totals of every row.
                for (const Total* t : totals)
                    item.set(utf8(key(t->name)), toData(totalOf(*t, rs, memberRows[k])));
                groups.push_back(item);
            }
            root.set(utf8(key(g.name)), groups);
        }
    }

    for (Subreport& s : m_subreports) {
        if (!s.report)
            subreport(s.name);
        // The subreport's HTML is a plain string to mustache, so the body must name it with the
        // unescaped form of tag, or its markup would be printed as text. Its html() renders with
        // its own parameters and keeps the result for the next time.
        root.set(utf8(key(s.name)), mustache::data(utf8(fragment(s.report->html()))));
    }

    mustache::mustache tmpl(utf8(m_body));
    tmpl.set_custom_escape(escapeHtml);
    const std::string out = tmpl.render(root);
    // Tested again after rendering, since a template that parsed well can still fail while it is
    // filled in.
    if (!tmpl.is_valid())
        throw Error(QStringLiteral("The report %1 could not be rendered: %2").arg(name(), QString::fromStdString(tmpl.error_message())));
    return QString::fromStdString(out);
}

QString Report::html()
{
    // The queries run here once; later calls reuse the result until invalidate(). A failed
    // rendering stores nothing, so the next call tries again.
    if (!m_html)
        m_html = renderBody();
    return *m_html;
}

QTextDocument& Report::document()
{
    if (!m_document) {
        const QString rendered = html();
        auto doc = std::make_unique<QTextDocument>();
        // The paper's margins are already taken off the page size below, so the document's own
        // default margin would be added to them.
        doc->setDocumentMargin(0);
        // A word is never broken inside: a column narrower than its longest
        // word is widened to it.
        QTextOption words = doc->defaultTextOption();
        words.setWrapMode(QTextOption::WordWrap);
        doc->setDefaultTextOption(words);
        doc->setHtml(rendered);
        // Laid out in pages of the report's paper, in screen units.
        // The foot of each page holds its number.
        const QSizeF page = m_pageLayout.paintRect(QPageLayout::Point).size() - QSizeF(0, kFooterPoints);
        // Letter with the default margins leaves 540 by 720 points; less 14 for the footer that is
        // 540 by 706, and at 96 dots per inch about 720 by 941 units.
        doc->setPageSize(page * unitsPerPoint());
        m_document = std::move(doc);
    }
    return *m_document;
}

QString Report::text() { return document().toPlainText(); }

void Report::paint(QPagedPaintDevice& device)
{
    // Rendered before the painter starts, so a failing query does not open a print job.
    QTextDocument& doc = document();
    QPainter painter(&device);
    if (!painter.isActive())
        throw Error(QStringLiteral("The report %1 could not be printed.").arg(name()));
    const QSizeF page = doc.pageSize();
    // Stretches document units to device dots: 9000 dots across over 720 units gives 12.5. The
    // device must already have this report's page layout, as print() and exportPdf() see to, or
    // the pages would not fit the paper.
    const qreal scale = device.width() / page.width();
    const int pages = doc.pageCount();
    QFont footFont(doc.defaultFont());
    footFont.setPointSizeF(7.5);
    for (int i = 0; i < pages; ++i) {
        // The painter begins on a first page of its own, so a new page is asked for only between
        // pages; one more would come out blank.
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        // The document is one tall strip, and page i is the slice from i times the page height:
        // with 941 units, the second page runs from 941 to 1882. The slice is moved up to the top
        // of the paper and clipped, so that its neighbours do not show.
        const QRectF shown(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        doc.documentLayout()->draw(&painter, context);
        painter.restore();

        // In the device's own units, so that the font keeps its size.
        painter.setFont(footFont);
        // Lies directly under the slice, in the 14 points document() kept free: at 1.33 units to a
        // point and a scale of 12.5 that is about 233 dots high.
        const QRectF foot(0, page.height() * scale, device.width(), kFooterPoints * unitsPerPoint() * scale);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
    }
}

void Report::exportPdf(const QString& file)
{
    document(); // rendered first: a report that fails leaves no file behind
    {
        // Opening the file here gives the reason when the path cannot be written. The block closes
        // it again before the writer opens the same file.
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("The report could not be saved as %1: %2").arg(QDir::toNativeSeparators(file), probe.errorString()));
    }
    {
        // The block ends the writer, and with it the writing of the file, before the size is
        // looked at.
        QPdfWriter writer(file);
        writer.setTitle(name());
        writer.setCreator(QStringLiteral("NurseStation"));
        writer.setPageLayout(m_pageLayout);
        paint(writer);
    }
    // The probe has left an empty file, so a size of zero means that the writer put nothing into
    // it.
    if (QFileInfo(file).size() == 0)
        throw Error(QStringLiteral("The report could not be saved as %1.").arg(QDir::toNativeSeparators(file)));
}

} // namespace report
