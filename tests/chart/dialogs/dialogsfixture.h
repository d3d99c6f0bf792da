#pragma once
// The chart's dialogs on the demo hospital: the look-up components started,
// the dialog shown (not modal, so that the test drives it) and the saves'
// failure tables.

#include "support/lookupdriver.h"
#include "support/testhospital.h"

#include <QAbstractButton>
#include <QApplication>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ChartDialogTest : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        testsupport::startLookupComponents();
        db::ServerClock::setFixed(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    }

    // One row of a table or statement as text, for before/after comparisons.
    QString rowsOf(const QString& sql, const QVariantList& params = {})
    {
        db::Recordset r = conn().query(sql, params);
        QStringList out;
        for (; !r.eof(); r.moveNext()) {
            QStringList cells;
            for (int c = 0; c < r.columnCount(); ++c)
            {
                const QVariant v = r.field(c);
                cells << (db::isNull(v) ? QStringLiteral("<null>")
                          : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                               : v.toString());
            }
            out << cells.join('|');
        }
        return out.join('\n');
    }

    static void click(QAbstractButton* b) { b->click(); }

    // Fails the save's statements one at a time, from the first on, until a
    // save goes through.  Each failure must show `errorText` followed by the
    // error's description, leave `snapshot` as it was and no transaction
    // open.  Returns how many statements were failed.
    int failEachStatement(const QString& errorText, const std::function<QString()>& snapshot,
                          const std::function<void()>& save)
    {
        const QString before = snapshot();
        int n = 1;
        for (;; ++n) {
            messages->clear();
            conn().failStatement(n);
            save();
            conn().failStatement(0);
            EXPECT_FALSE(conn().inTransaction()) << "statement " << n;
            const bool failed = !messages->shown().empty() && messages->shown().front().text.startsWith(errorText);
            if (!failed)
                break;
            EXPECT_GT(messages->shown().front().text.size(), errorText.size()) << "the error's description follows";
            EXPECT_TRUE(messages->shown().front().title.isEmpty()) << "no title of its own";
            EXPECT_EQ(snapshot(), before) << "failure at statement " << n;
        }
        EXPECT_NE(snapshot(), before) << "the save went through in the end";
        return n - 1;
    }
};
