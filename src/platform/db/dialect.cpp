/*
 * Turns T-SQL, or SQL already written for the embedded engine, into a list of SQLite statements by
 * editing tokens. The text is tokenized, split at its semicolons, edited one statement at a time
 * and joined again with its `?` counted. Literals, quoted names and comments are tokens of their
 * own, so a keyword or semicolon inside them is not matched by the rules. Edits mostly change or
 * blank a token's text where it stands, which keeps positions already found good. Separate helpers
 * read and write date texts and normalise procedure names.
 */
#include "platform/db/dialect.h"
#include "platform/db/connection.h"
#include "platform/db/digits.h"

#include <QRegularExpression>

namespace db {

namespace {

// The kind decides which rules can see a token: keywords are looked for in Word, operators in
// Punct, and Param is what gets counted. Space and Comment are kept so that the text can be joined
// again as it was written.
enum class Tok { Space, Word, Number, String, Quoted, Punct, Param, Comment };

struct Token {
    Tok kind;
    QString text;
};

// '@', '#' and '$' count as word characters so that T-SQL variables and temporary tables, such as
// @id or #tmp, stay one token.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '@' || c == '#' || c == '$'; }

// The token texts put end to end give the input again, except for the N dropped from N'text'. Each
// branch moves i on by at least one character, so the loop ends on any input. An unclosed literal,
// quoted name or block comment runs to the end of the text.
QList<Token> tokenize(const QString& s)
{
    QList<Token> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        QChar c = s[i];
        int start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            out.push_back({Tok::Space, s.mid(start, i - start)});
        } else if (c == '\'') {
            ++i;
            while (i < n) {
                if (s[i] == '\'') {
                    // A doubled quote stands for one quote and does not end the literal: 'it''s'
                    // stays one token because both quotes are stepped over together.
                    if (i + 1 < n && s[i + 1] == '\'') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back({Tok::String, s.mid(start, i - start)});
        } else if (c == '[' || c == '"') {
            QChar close = c == '[' ? ']' : '"';
            ++i;
            while (i < n && s[i] != close) ++i;
            if (i < n) ++i;
            out.push_back({Tok::Quoted, s.mid(start, i - start)});
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            // The line break stays outside the comment and begins the next Space token, so it
            // still ends the comment when the text is joined again.
            out.push_back({Tok::Comment, s.mid(start, i - start)});
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            int e = s.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            out.push_back({Tok::Comment, s.mid(start, i - start)});
        } else if (c == '?') {
            ++i;
            out.push_back({Tok::Param, QStringLiteral("?")});
        } else if (c.isDigit()) {
            while (i < n && (s[i].isDigit() || s[i] == '.')) ++i;
            // Digits are tested before word characters, which include them. The 10 of TOP 10 must
            // come out as a Number for the LIMIT rule, while the 2 of tb2 stays inside its Word.
            out.push_back({Tok::Number, s.mid(start, i - start)});
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(s[i])) ++i;
            // N'text' is a Unicode literal in T-SQL.
            if (i - start == 1 && (c == 'N' || c == 'n') && i < n && s[i] == '\'')
                continue; // drop the N, the literal follows
            out.push_back({Tok::Word, s.mid(start, i - start)});
        } else {
            // Two-character operators stay together.
            if (i + 1 < n) {
                QString two = s.mid(i, 2);
                if (two == "<>" || two == "<=" || two == ">=" || two == "!=" || two == "||") {
                    i += 2;
                    out.push_back({Tok::Punct, two});
                    continue;
                }
            }
            ++i;
            out.push_back({Tok::Punct, QString(c)});
        }
    }
    return out;
}

// The whole word is compared, without regard to case; a longer word that merely begins with a
// database's name does not match.
bool isDatabaseName(const QString& w)
{
    for (const QString& d : databaseNames())
        if (d.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Matches unquoted words alone: [CREATE] and 'CREATE' have other kinds and are not taken for the
// keyword.
bool is(const Token& t, const char* word)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool isP(const Token& t, const char* p) { return t.kind == Tok::Punct && t.text == QLatin1String(p); }

// Index of the next non-blank token at or after i, or -1.
int nextSolid(const QList<Token>& t, int i)
{
    // An i at or past the end gives -1 without touching the list, so callers may pass i + 1
    // freely. It must not be negative.
    for (; i < t.size(); ++i)
        if (t[i].kind != Tok::Space && t[i].kind != Tok::Comment)
            return i;
    return -1;
}
int prevSolid(const QList<Token>& t, int i)
{
    // Here a start of -1 is allowed: callers pass i - 1 even for the first token and get -1 back.
    for (; i >= 0; --i)
        if (t[i].kind != Tok::Space && t[i].kind != Tok::Comment)
            return i;
    return -1;
}

// Index of the ')' matching the '(' at i, or -1.
int matchParen(const QList<Token>& t, int open)
{
    // The '(' at open is itself counted, so depth is 1 after it and returns to 0 at its own
    // partner. For f(a(b)) it runs 1, 2, 1, 0.
    int depth = 0;
    for (int i = open; i < t.size(); ++i) {
        if (isP(t[i], "(")) ++depth;
        else if (isP(t[i], ")")) {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}
// The mirror of matchParen(), walking left from a ')' so that the function name in front of a
// finished call can be found.
int matchParenBack(const QList<Token>& t, int close)
{
    int depth = 0;
    for (int i = close; i >= 0; --i) {
        if (isP(t[i], ")")) ++depth;
        else if (isP(t[i], "(")) {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

// A text operand: a literal, or a call/group whose last argument is a
// literal (ISNULL(x,''), CONVERT(varchar(10),d,101) is handled by name).
bool textOperandEndingAt(const QList<Token>& t, int i)
{
    if (i < 0) return false;
    if (t[i].kind == Tok::String) return true;
    if (isP(t[i], ")")) {
        // Covers ISNULL(x,'') and a group such as (a, 'b'): the token just inside the closing
        // parenthesis is a literal.
        int before = prevSolid(t, i - 1);
        if (before >= 0 && t[before].kind == Tok::String) return true;
        // Otherwise the name in front of the matching '(' decides. CONVERT, LEFT and RIGHT are
        // listed under their TSQL_ names alone, since adaptStatement() has renamed those calls
        // before it looks at '+'.
        int open = matchParenBack(t, i);
        int fn = open > 0 ? prevSolid(t, open - 1) : -1;
        if (fn >= 0 && t[fn].kind == Tok::Word) {
            static const char* textFns[] = {"TSQL_CONVERT", "RTRIM", "LTRIM", "UPPER", "LOWER", "TSQL_LEFT",
                                            "TSQL_RIGHT", "SUBSTRING", "REPLACE"};
            for (const char* f : textFns)
                if (is(t[fn], f)) return true;
        }
    }
    return false;
}
// The counterpart for the right side of a '+'. The operand begins at i, so a call is met by its
// name first and its last argument is reached through matchParen(). A plain column gives false, as
// its type cannot be told from the text.
bool textOperandStartingAt(const QList<Token>& t, int i)
{
    if (i < 0) return false;
    if (t[i].kind == Tok::String) return true;
    if (t[i].kind == Tok::Word) {
        int open = nextSolid(t, i + 1);
        if (open >= 0 && isP(t[open], "(")) {
            static const char* textFns[] = {"CONVERT", "TSQL_CONVERT", "RTRIM", "LTRIM", "UPPER", "LOWER", "LEFT",
                                            "RIGHT", "TSQL_LEFT", "TSQL_RIGHT", "SUBSTRING", "REPLACE"};
            for (const char* f : textFns)
                if (is(t[i], f)) return true;
            int close = matchParen(t, open);
            int last = close > 0 ? prevSolid(t, close - 1) : -1;
            return last >= 0 && t[last].kind == Tok::String;
        }
    }
    return false;
}

// Joins the texts from `from` up to but not including `to`.
QString join(const QList<Token>& t, int from, int to)
{
    QString s;
    for (int i = from; i < to; ++i) s += t[i].text;
    return s;
}

// Makes an SQL literal of s, doubling the quotes inside: dw gives 'dw' and it's gives 'it''s'.
QString sqlQuote(const QString& s)
{
    QString q = s;
    q.replace('\'', QStringLiteral("''"));
    return '\'' + q + '\'';
}

// A trigger's body (CREATE TRIGGER ... BEGIN ...; ...; END) is part of its
// one statement, semicolons and all; a CASE ... END inside it nests.
QList<QList<Token>> splitTokens(const QList<Token>& all)
{
    QList<QList<Token>> out;
    QList<Token> cur;
    int depth = 0;
    int words = 0;       // words of the current statement so far (up to 3)
    bool create = false; // it begins with CREATE
    bool trigger = false;
    int block = 0; // open BEGIN and CASE of a trigger
    for (const Token& t : all) {
        if (isP(t, "(")) ++depth;
        if (isP(t, ")")) --depth;
        if (t.kind == Tok::Word) {
            // TRIGGER counts as the second or third word, which lets CREATE TEMP TRIGGER through,
            // while the same word further on in a CREATE statement changes nothing.
            if (words < 3) {
                if (words == 0)
                    create = is(t, "CREATE");
                else if (create && is(t, "TRIGGER"))
                    trigger = true;
                ++words;
            }
            // In "BEGIN UPDATE ...; SELECT CASE ... END; END;" block goes 1, 2, 1, 0, so only the
            // last semicolon splits. Outside a trigger BEGIN is not counted, and the BEGIN of a
            // transaction ends at its own semicolon.
            if (trigger && (is(t, "BEGIN") || is(t, "CASE")))
                ++block;
            else if (trigger && is(t, "END"))
                --block;
        }
        // The semicolon itself goes into neither statement. Testing for zero or less lets a
        // surplus ')' or END pass without holding back the split.
        if (isP(t, ";") && depth <= 0 && block <= 0) {
            out.push_back(cur);
            cur.clear();
            words = 0;
            create = trigger = false;
            block = 0;
            continue;
        }
        cur.push_back(t);
    }
    // What follows the last semicolon is added even when it is empty; finish() drops blank
    // statements.
    out.push_back(cur);
    return out;
}

// The one-file name of a database's object: "DB_name" (quoted names keep
// their quotes around the whole).
QString oneFileName(const QString& database, const Token& name)
{
    const QString db = database.toUpper() + QLatin1Char('_');
    // The prefix has to go inside the quotes: STATION with [tb Bed] gives [STATION_tb Bed], taking
    // the opening mark first and the rest of the name after the prefix.
    if (name.kind == Tok::Quoted)
        return name.text.left(1) + db + name.text.mid(1);
    return db + name.text;
}

// "DB..name", "DB.. name", "DB.dbo.name" and "DB.name" (any letter case)
// become the object's name in the one file.  In CREATE INDEX DB.ix ON table,
// the table (which SQLite wants unqualified there) belongs to the index's
// database.
void mapDatabaseNames(QList<Token>& t)
{
    // Stays empty unless the statement is CREATE [UNIQUE] INDEX and the index name carries a
    // database; the second half of the function then has nothing to do.
    QString indexDatabase;
    bool createIndex = false;
    if (const int first = nextSolid(t, 0); first >= 0 && is(t[first], "CREATE")) {
        int second = nextSolid(t, first + 1);
        if (second >= 0 && is(t[second], "UNIQUE"))
            second = nextSolid(t, second + 1);
        createIndex = second >= 0 && is(t[second], "INDEX");
    }
    for (int i = 0; i < t.size(); ++i) {
        // A database's name counts only as an unquoted word with a dot behind it, so a column or
        // alias of the same name is left alone.
        if (t[i].kind != Tok::Word || !isDatabaseName(t[i].text))
            continue;
        // For STATION..tbBed.id the dots are found at d1 and d2 and the name behind them. That
        // token becomes STATION_tbBed, the three before it are blanked, and ".id" follows
        // unchanged.
        int d1 = nextSolid(t, i + 1);
        if (d1 < 0 || !isP(t[d1], ".")) continue;
        int d2 = nextSolid(t, d1 + 1);
        if (d2 < 0) continue;
        int name = -1;
        if (isP(t[d2], ".")) {
            name = nextSolid(t, d2 + 1);
        } else if (is(t[d2], "dbo")) {
            int d3 = nextSolid(t, d2 + 1);
            // Without a second dot behind dbo, name stays -1 and the text is left as written.
            if (d3 >= 0 && isP(t[d3], ".")) name = nextSolid(t, d3 + 1);
        } else {
            name = d2;
        }
        if (name < 0 || (t[name].kind != Tok::Word && t[name].kind != Tok::Quoted)) continue;
        // EXISTS stands before the name in CREATE INDEX IF NOT EXISTS STATION.ixA. The first name
        // found is kept, so a later one cannot replace it.
        if (createIndex && indexDatabase.isEmpty()) {
            const int before = prevSolid(t, i - 1);
            if (before >= 0 && (is(t[before], "INDEX") || is(t[before], "EXISTS")))
                indexDatabase = t[i].text;
        }
        t[name].text = oneFileName(t[i].text, t[name]);
        for (int k = i; k < name; ++k) t[k].text.clear();
        i = name;
    }
    if (indexDatabase.isEmpty())
        return;
    // Only the first ON is looked at, the one that names the table. After STATION.ixA, "ON tbBed
    // (id)" becomes "ON STATION_tbBed (id)"; a bare name that already begins with STATION_ is not
    // prefixed again.
    for (int i = 0; i < t.size(); ++i) {
        if (!is(t[i], "ON")) continue;
        const int table = nextSolid(t, i + 1);
        if (table < 0 || (t[table].kind != Tok::Word && t[table].kind != Tok::Quoted)) return;
        const int dot = nextSolid(t, table + 1);
        if (dot >= 0 && isP(t[dot], ".")) return; // qualified already
        if (!t[table].text.startsWith(indexDatabase.toUpper() + QLatin1Char('_'), Qt::CaseInsensitive))
            t[table].text = oneFileName(indexDatabase, t[table]);
        return;
    }
}

// Edits one statement in place, pass after pass. The order matters: calls are renamed before '+'
// is judged by those new names, and the parentheses must still be plain tokens while the passes
// count them.
void adaptStatement(QList<Token>& t)
{
    mapDatabaseNames(t);

    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind != Tok::Word) continue;
        int open = nextSolid(t, i + 1);
        // The parenthesis tells a function from a keyword: LEFT(x,2) is renamed, LEFT JOIN is not.
        bool call = open >= 0 && isP(t[open], "(");
        if (call && is(t[i], "ISNULL")) {
            t[i].text = QStringLiteral("IFNULL");
        } else if (call && (is(t[i], "LEFT") || is(t[i], "RIGHT"))) {
            t[i].text = QStringLiteral("TSQL_") + t[i].text.toUpper();
        } else if (call && (is(t[i], "DATEPART") || is(t[i], "DATEADD") || is(t[i], "DATEDIFF") || is(t[i], "DATENAME"))) {
            int part = nextSolid(t, open + 1);
            // SQLite would read a bare dw as a column name, so it is passed as the text 'dw'. A
            // part that is already a literal is not a Word and stays as it is.
            if (part >= 0 && t[part].kind == Tok::Word)
                t[part] = {Tok::String, sqlQuote(t[part].text)};
        } else if (call && is(t[i], "CONVERT")) {
            // First argument (a type, possibly with its length) becomes text.
            int close = matchParen(t, open);
            if (close < 0) continue;
            int depth = 0, comma = -1;
            // Commas inside the type do not count: in CONVERT(decimal(10,2), x) the inner one is
            // met at depth 1, so the type is taken as decimal(10,2) and the call becomes
            // TSQL_CONVERT('decimal(10,2)', x).
            for (int k = open + 1; k < close; ++k) {
                if (isP(t[k], "(")) ++depth;
                else if (isP(t[k], ")")) --depth;
                else if (isP(t[k], ",") && depth == 0) { comma = k; break; }
            }
            if (comma < 0) continue;
            QString type = join(t, open + 1, comma).trimmed();
            t[i].text = QStringLiteral("TSQL_CONVERT");
            for (int k = open + 1; k < comma; ++k) t[k].text.clear();
            t[open + 1] = {Tok::String, sqlQuote(type)};
        }
    }

    // SELECT [DISTINCT] TOP n  ->  ... LIMIT n at the end of that select.
    for (int i = 0; i < t.size(); ++i) {
        if (!is(t[i], "TOP")) continue;
        int prev = prevSolid(t, i - 1);
        // A column called TOP does not stand right behind SELECT or DISTINCT and followed by a
        // number, so it is not taken for the row limit.
        if (prev < 0 || !(is(t[prev], "SELECT") || is(t[prev], "DISTINCT"))) continue;
        int num = nextSolid(t, i + 1);
        if (num < 0 || t[num].kind != Tok::Number) continue;
        QString n = t[num].text;
        // The end of this select: the ')' closing its group, else the end.
        int depth = 0, end = t.size();
        // In "(SELECT TOP 5 a FROM b) x" the first ')' at depth 0 closes the group, and LIMIT 5
        // goes in front of it instead of behind x. A nested TOP is met later by the same loop and
        // gets its own LIMIT.
        for (int k = num + 1; k < t.size(); ++k) {
            if (isP(t[k], "(")) ++depth;
            else if (isP(t[k], ")")) {
                if (depth == 0) { end = k; break; }
                --depth;
            }
        }
        // The blanked tokens remain in the list, so end still points to the right place for the
        // insertion.
        for (int k = i; k <= num; ++k) t[k].text.clear();
        t.insert(end, {Tok::Word, QStringLiteral(" LIMIT ") + n + ' '});
    }

    // '+' between texts.
    for (int i = 0; i < t.size(); ++i) {
        // SQLite's '+' adds numbers even when its operands are texts, so joining needs '||'. A '+'
        // with no text operand recognised on either side stays an addition.
        if (!isP(t[i], "+")) continue;
        if (textOperandEndingAt(t, prevSolid(t, i - 1)) || textOperandStartingAt(t, nextSolid(t, i + 1)))
            t[i].text = QStringLiteral("||");
    }

    // GETDATE() compared with a text: the text is read as a date-time.
    for (int i = 0; i < t.size(); ++i) {
        if (!is(t[i], "GETDATE")) continue;
        int open = nextSolid(t, i + 1);
        if (open < 0 || !isP(t[open], "(")) continue;
        int close = matchParen(t, open);
        if (close < 0) continue;
        auto comparison = [&](int k) {
            return k >= 0 && t[k].kind == Tok::Punct
                   && (t[k].text == QLatin1String("<") || t[k].text == QLatin1String(">") || t[k].text == QLatin1String("=")
                       || t[k].text == QLatin1String("<=") || t[k].text == QLatin1String(">=")
                       || t[k].text == QLatin1String("<>") || t[k].text == QLatin1String("!="));
        };
        // An explicit COLLATE on one operand rules the whole comparison in SQLite, so it does not
        // matter on which side GETDATE() stands. The changed token no longer counts as a ')',
        // which is why this pass comes after those that match parentheses.
        if (comparison(prevSolid(t, i - 1)) || comparison(nextSolid(t, close + 1)))
            t[close].text = QStringLiteral(") COLLATE TSQL_DATETIME");
    }

    // DELETE table WHERE -> DELETE FROM table WHERE.
    int first = nextSolid(t, 0);
    if (first >= 0 && is(t[first], "DELETE")) {
        int next = nextSolid(t, first + 1);
        if (next >= 0 && !is(t[next], "FROM"))
            t[first].text = QStringLiteral("DELETE FROM");
    }
}

// Joins each statement's tokens and counts its parameters. A '?' inside a literal, quoted name or
// comment belongs to that token and is not counted, as it is no place for a bound value.
QList<AdaptedStatement> finish(const QList<QList<Token>>& statements)
{
    QList<AdaptedStatement> out;
    for (const QList<Token>& st : statements) {
        AdaptedStatement a;
        for (const Token& tok : st) {
            a.sql += tok.text;
            if (tok.kind == Tok::Param) ++a.parameters;
        }
        if (!a.sql.trimmed().isEmpty())
            out.push_back(a);
    }
    return out;
}

} // namespace

// Splitting comes before adapting because the rules work within one statement: LIMIT goes to the
// end of its own statement, and DELETE is looked for as its first word.
QList<AdaptedStatement> adaptTsql(const QString& tsql)
{
    QList<QList<Token>> statements = splitTokens(tokenize(tsql));
    for (QList<Token>& st : statements)
        adaptStatement(st);
    return finish(statements);
}

QList<AdaptedStatement> splitStatements(const QString& sql) { return finish(splitTokens(tokenize(sql))); }

QList<AdaptedStatement> mapNative(const QString& sql)
{
    QList<QList<Token>> statements = splitTokens(tokenize(sql));
    for (QList<Token>& st : statements)
        mapDatabaseNames(st);
    return finish(statements);
}

// The name is wrapped as a Word, so the prefix is simply put in front of it; brackets in `table`
// get no special treatment.
QString oneFileTable(const QString& database, const QString& table)
{
    return oneFileName(database, Token{Tok::Word, table});
}

namespace {
// Tries the ISO form, then month/day/year, then year/month/day. Each pattern covers the whole
// text, and the last two cannot be confused, since the first number has at most two digits in one
// and four in the other.
QDateTime readDateText(const QString& input)
{
    QString s = input.trimmed();
    if (s.isEmpty() || s.compare(QStringLiteral("null"), Qt::CaseInsensitive) == 0)
        return {};
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?)?$)"));
    // Month/day/year or year/month/day (four-digit year), then an optional
    // time h[h]:mm[:ss] with an optional AM/PM; blanks around the separators
    // do not count.
    static const QString clock = QStringLiteral(R"((?:\s+(\d{1,2})\s*:\s*(\d{1,2})(?:\s*:\s*(\d{1,2}))?\s*(AM|PM)?)?$)");
    static const QRegularExpression mdy(QStringLiteral(R"(^(\d{1,2})\s*/\s*(\d{1,2})\s*/\s*(\d{4}))") + clock,
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ymd(QStringLiteral(R"(^(\d{4})\s*/\s*(\d{1,2})\s*/\s*(\d{1,2}))") + clock,
                                        QRegularExpression::CaseInsensitiveOption);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    QString ampm;
    // Both slash patterns have three groups for the date, so the clock's groups are 4 to 7 in
    // either. A group that matched nothing reads as 0, which makes a date without a time midnight.
    auto readTime = [&](const QRegularExpressionMatch& m) {
        h = m.captured(4).toInt(); mi = m.captured(5).toInt(); sec = m.captured(6).toInt();
        ampm = m.captured(7).toUpper();
    };
    if (auto m = iso.match(s); m.hasMatch()) {
        y = m.captured(1).toInt(); mo = m.captured(2).toInt(); d = m.captured(3).toInt();
        h = m.captured(4).toInt(); mi = m.captured(5).toInt(); sec = m.captured(6).toInt();
    } else if (auto m2 = mdy.match(s); m2.hasMatch()) {
        mo = m2.captured(1).toInt(); d = m2.captured(2).toInt(); y = m2.captured(3).toInt();
        readTime(m2);
    } else if (auto m3 = ymd.match(s); m3.hasMatch()) {
        y = m3.captured(1).toInt(); mo = m3.captured(2).toInt(); d = m3.captured(3).toInt();
        readTime(m3);
    } else {
        return {};
    }
    // "3/5/2024 2:07 PM" gives hour 14; 12 AM becomes 0 and 12 PM stays 12. Hours of 12 and above
    // are not raised, so 14:07 PM remains 14:07.
    if (ampm == QLatin1String("AM") && h == 12) h = 0;
    else if (ampm == QLatin1String("PM") && h < 12) h += 12;
    QDate date(y, mo, d);
    QTime time(h, mi, sec);
    // The patterns check only the number of digits; a 2/30/2024 or an hour of 25 is turned away
    // here.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}
} // namespace

QDateTime parseDateText(const QString& input)
{
    // A save sends one date with each of its lines: the text read last is
    // answered again without reading it anew.
    thread_local QString lastText;
    thread_local QDateTime lastRead;
    thread_local bool any = false;
    if (any && input == lastText)
        return lastRead;
    // The result is stored before its text, so the remembered text is replaced only once its
    // reading is there. Unreadable texts are remembered too, with their invalid result.
    lastRead = readDateText(input);
    lastText = input;
    any = true;
    return lastRead;
}

QString storedText(const QDateTime& d)
{
    const QDate day = d.date();
    const int year = day.year();
    // putDigits() would write 12024 in four places as 2024, so years outside four digits go to Qt.
    // So does an invalid date-time, for which Qt gives an empty text.
    if (!d.isValid() || year < 1000 || year > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QTime t = d.time();
    // Exactly 19 characters: ten for the date, a blank and eight for the time. There is no closing
    // zero, hence the length given to QString.
    char16_t text[19];
    db::putDigits(text, year, 4);
    text[4] = u'-';
    db::putDigits(text + 5, day.month(), 2);
    text[7] = u'-';
    db::putDigits(text + 8, day.day(), 2);
    text[10] = u' ';
    db::putDigits(text + 11, t.hour(), 2);
    text[13] = u':';
    db::putDigits(text + 14, t.minute(), 2);
    text[16] = u':';
    db::putDigits(text + 17, t.second(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

ProcedureName parseProcedureName(const QString& written)
{
    // Without one closing semicolon (and the blanks before it).
    QString s = written.trimmed();
    if (s.endsWith(';')) {
        s.chop(1);
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
    }
    // "Station.dbo.[sp_x];" gives the database STATION and the name SP_X. The parts in between are
    // ignored, which also covers the empty one of "Station..sp_x".
    QStringList parts;
    for (const QString& p : s.split('.'))
        parts << p.trimmed();
    ProcedureName out;
    if (parts.size() == 1) {
        out.name = parts[0];
    } else {
        out.database = parts.first();
        out.name = parts.last();
    }
    out.database = out.database.toUpper();
    out.name = out.name.toUpper();
    // The brackets come off the name alone, not off the database.
    if (out.name.startsWith('[') && out.name.endsWith(']'))
        out.name = out.name.mid(1, out.name.size() - 2);
    return out;
}

} // namespace db
