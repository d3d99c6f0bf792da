#pragma once
// The report engine: a report template is an HTML file with Mustache tags,
// preceded by a header that declares its parameter fields (in order), its own
// queries, its subreports and its page (the format is described in
// Reports/README.md).  A report is opened from a template, handed parameter
// values by position, logged on to a database connection, and rendered into
// a QTextDocument for the viewer, the printer or a PDF file.

#include "platform/db/connection.h"

#include <QHash>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

namespace report {

// An engine failure (template missing or malformed, unknown subreport, a
// query the database refuses, a printer error).  It is a db::Error, so that
// callers that report database errors by their description report these the
// same way.
class Error : public db::Error {
public:
    using db::Error::Error;
};

// Finds a file by its path; when no file has exactly that name, a file whose
// path differs only in letter case is taken.  Backslashes count as folder
// separators.  Returns the empty text when there is no such file.
QString findFile(const QString& path);

// The name under which a main report shows the hospital's name handed to it.
inline const char* const kHospitalNameField = "HospitalName";

class Report : public std::enable_shared_from_this<Report> {
public:
    // Opens the template at `path` (found as findFile() finds it).
    static std::shared_ptr<Report> open(const QString& path);
    ~Report();

    QString path() const { return m_path; }
    // The template's file name without its extension.
    QString name() const;
    bool isSubreport() const { return m_isSubreport; }

    // ---- Parameter fields ----------------------------------------------------
    // The template's parameter fields, in the order the template lists them.
    QStringList parameterFields() const { return m_parameters; }
    // Gives the value at position i to the i-th field: values beyond the last
    // field are ignored, fields beyond the last value get none.
    void setParameterValues(const QVariantList& values);
    // The value of field i, or nothing when it received none.
    std::optional<QVariant> parameterValue(int field) const;
    std::optional<QVariant> parameterValue(const QString& field) const;
    // The values the fields received, in field order.
    QVariantList parameterValues() const;

    // ---- Text property: the hospital's name (main reports show it) -----------
    void setHospitalName(const QString& name);
    QString hospitalName() const { return m_hospitalName; }

    // ---- Tables and log-on ---------------------------------------------------
    // True when the template reads rows of its own (declares queries).
    bool hasTables() const { return !m_queries.empty(); }
    // The connection the report's queries run on.  A subreport that was not
    // logged on itself uses its main report's connection.
    void logOn(db::Connection& connection);
    bool isLoggedOn() const { return m_connection != nullptr; }

    // ---- Subreports ----------------------------------------------------------
    QStringList subreportNames() const;
    // The subreport of that name (its template is opened the first time);
    // throws Error for a name the template does not declare.
    std::shared_ptr<Report> subreport(const QString& name);

    // ---- Options -------------------------------------------------------------
    // Whether printing first asks for the printer (on by default; a direct
    // print switches it off).
    bool promptForPrinter() const { return m_promptForPrinter; }
    void setPromptForPrinter(bool on) { m_promptForPrinter = on; }

    // ---- Output --------------------------------------------------------------
    // The rendered HTML; runs the queries (of the subreports too) the first
    // time and after any change of values or log-on.  Throws Error.
    QString html();
    // The rendered document, laid out in pages.  Throws Error.
    QTextDocument& document();
    // The rendered report as plain text.
    QString text();
    QPageLayout pageLayout() const { return m_pageLayout; }
    // Draws the report's pages on a printer or PDF writer (set to the
    // report's page layout beforehand).
    void paint(QPagedPaintDevice& device);
    // Writes the report as a PDF file.  Throws Error when it cannot.
    void exportPdf(const QString& file);

private:
    struct Query {
        QString name;
        QStringList binds;
        QString sql;
    };
    struct Group {
        QString name, query, column;
    };
    // A total over a query's rows: the sum of `column`, or the number of
    // rows when `column` is empty; shown for all rows and within each group.
    struct Total {
        QString name, query, column;
    };
    struct Subreport {
        QString name, file;
        std::shared_ptr<Report> report;
    };

    Report() = default;
    void parse(const QString& content);
    // Takes what `from` parsed from its template.
    void takeParsed(const Report& from);
    void parseHeader(const QString& header, int firstLine);
    void invalidate();
    QString renderBody();
    QString key(const QString& name) const;
    QVariant formatted(const QString& column, const QVariant& v) const;
    QVariant totalOf(const Total& t, const db::Recordset& rs, const std::vector<const QVariantList*>& rows) const;
    db::Connection* connection() const;

    QString m_path;
    std::weak_ptr<Report> m_parent;
    bool m_isSubreport = false;
    QStringList m_parameters;
    std::vector<std::optional<QVariant>> m_values;
    std::vector<Query> m_queries;
    std::vector<Group> m_groups;
    std::vector<Total> m_totals;
    std::vector<Subreport> m_subreports;
    QHash<QString, QString> m_formats;  // lower-case column -> pattern
    QHash<QString, QString> m_spelling; // lower-case tag name -> as the body spells it
    QString m_body;
    QPageLayout m_pageLayout;
    QString m_hospitalName;
    bool m_hasHospitalName = false;
    db::Connection* m_connection = nullptr;
    bool m_promptForPrinter = true;
    std::optional<QString> m_html;
    std::unique_ptr<QTextDocument> m_document;
};

} // namespace report
