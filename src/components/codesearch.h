#pragma once
// The code search (codePicker.clsCodeSearch): look-up lists of the hospital's
// catalogues.  SearchListing(text, kind) looks the text up in the kind's
// catalogue and returns true when an entry was found or picked; the kind's
// result record then describes it.
//
// How a text is looked up:
//  - a code typed in full (letter case and blanks around it ignored) is taken
//    at once, without a window; so is a name typed in full that only one
//    entry carries;
//  - otherwise the look-up window lists the entries whose code begins with
//    the text or whose name holds it (every entry for an empty text); the
//    nurse picks one (true) or closes the list (false);
//  - a text that no entry answers gives false without a window.
//
// Adding a kind: its result record below, its member in clsCodeSearch, and
// one row of the kinds table in codesearch.cpp (catalogue statement, columns
// shown, how the record is filled).

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace components {

// Prices of a catalogue entry by rate letter: "A" is RateA, "B" RateB, and
// so on, as far as the catalogue has columns.
struct clsRates {
    double RateA = 0, RateB = 0, RateC = 0, RateD = 0, RateE = 0, RateF = 0, RateG = 0, RateH = 0;
    // The price for a rate letter; none for a letter outside the
    // catalogue's columns or a price not recorded.
    std::optional<double> rateFor(const QString& letter) const;
    // The price for a class letter "A" to "H" (trimmed, exact case), whatever
    // the request entry's columns: the assessments price every exam by all
    // eight classes.  None for another letter or a price not recorded.
    std::optional<double> classRate(const QString& letter) const;

    int columns = 8;        // 5 for the request entry's exam catalogues (RateA to RateE)
    unsigned recorded = 0;  // bit n: the price of letter 'A' + n is recorded
    void setRate(int index, const QVariant& value);
};

struct clsDoctorRecord {
    QString ResultCode, Lastname, FirstName, MiddleName;
};

struct clsDietRecord {
    QString ResultCode, Diet, Remarks;
};

struct clsDosageRecord {
    QString ResultCode, Dosage, Frequency; // Frequency: doses a day, as the catalogue writes it
};

struct clsOtherRevenueRecord : clsRates {
    QString ResultCode, OtherRevenue;
};

// The laboratory, x-ray and ultrasound exams price the request entry by
// RateA to RateE (`columns`), the assessments by all eight (classRate).
struct clsLabExamRecord : clsRates {
    QString ResultCode, LabExam, LabSectionID;
};

struct clsXrayExamRecord : clsRates {
    QString ResultCode, XrayExam;
};

struct clsUltrasoundRecord : clsRates {
    QString ResultCode, UltraExam;
};

// The exams of the CT, heart station, nuclear medicine, physical therapy and
// pulmonary departments, priced by RateA to RateH.
struct clsCTExamRecord : clsRates {
    QString ResultCode, CTExam;
};
struct clsHSExamRecord : clsRates {
    QString ResultCode, HSExam;
};
struct clsNuclearExamRecord : clsRates {
    QString ResultCode, NuclearExam;
};
struct clsPTExamRecord : clsRates {
    QString ResultCode, PTExam;
};
struct clsRTSExamRecord : clsRates {
    QString ResultCode, RTSExam;
};

// One look-up list: its window caption, the statement that reads it (its
// columns Code and Name first; its `?` take `values`, then the department
// when `bySection`) and the columns the window shows.
struct CodeCatalogue {
    struct Column {
        QString header;
        QString field; // a column of the statement
        int widthTwips;
    };
    QString caption;
    QString sql;
    bool bySection = false;
    std::vector<Column> shown;
    QVariantList values = {};
};

// The entries of one catalogue and the ones a search text answers (no
// widgets: the look-up window shows it).
class CodeList {
public:
    explicit CodeList(db::Recordset rows);
    // The entries whose code begins with `text` or whose name holds it,
    // letter case and surrounding blanks ignored; every entry for an empty text.
    void setFilter(const QString& text);
    const std::vector<int>& visible() const { return m_visible; }
    // The entry whose code is `text`, else the only entry named `text`; -1 when none.
    int exactMatch(const QString& text) const;
    const db::Recordset& rows() const { return m_rows; }
    QString code(int row) const;
    QString name(int row) const;

private:
    db::Recordset m_rows;
    std::vector<int> m_visible;
};

// Looks `text` up in `list` as SearchListing does; the chosen row, or none.
// `codeRow`, when given, is the row exactMatch(text) would give, known already.
std::optional<int> lookUp(const CodeCatalogue& catalogue, CodeList& list, const QString& text,
                          std::optional<int> codeRow = std::nullopt);

class clsCodeSearch {
public:
    QString MTS_Server;
    bool SearchMode = false;
    db::Connection* Connection = nullptr; // the shared connection when not set
    QString CompanyName;
    bool classesInitialised = false;
    void Initialize_Classes();

    // The department of the next kind-21 search.
    QString OtherSectionID;

    // Looks `text` up among the entries of `kind`; true when an entry was
    // found or picked (its record is then filled).  A kind this component does
    // not know gives false.
    bool SearchListing(const QString& text, int kind);
    static bool knowsKind(int kind);

    clsDoctorRecord DoctorRecord;             // kind 1
    clsDietRecord DietRecord;                 // kind 6
    clsDosageRecord DosageRecord;             // kind 16, dosages
    clsOtherRevenueRecord OtherRevenueRecord; // kind 21, by OtherSectionID
    clsLabExamRecord LabExamRecord;           // kind 18, laboratory exams
    clsUltrasoundRecord UltrasoundRecord;     // kind 27, ultrasound exams
    clsXrayExamRecord XrayExamRecord;         // kind 29, x-ray exams
    clsCTExamRecord CTExamRecord;             // kind 14, CT exams
    clsHSExamRecord HSExamRecord;             // kind 17, heart station exams
    clsNuclearExamRecord NuclearExamRecord;   // kind 20, nuclear medicine exams
    clsPTExamRecord PTExamRecord;             // kind 23, physical therapy exams
    clsRTSExamRecord RTSExamRecord;           // kind 25, pulmonary exams

private:
    db::Connection& conn() const;
};

} // namespace components
