#pragma once
// Records what the program sends on a connection while it lives: each
// statement as the program wrote it and each procedure by its full name,
// with the values.

#include "platform/db/connection.h"
#include "platform/db/sentlog.h"

#include <QStringList>
#include <vector>

namespace testsupport {

class SentLog {
public:
    explicit SentLog(db::Connection& c) : m_c(&c) { db::setSentLog(&m_sent); }
    ~SentLog() { db::setSentLog(nullptr); }
    SentLog(const SentLog&) = delete;
    SentLog& operator=(const SentLog&) = delete;

    // Everything sent on the connection, in order.
    std::vector<db::SentStatement> all() const
    {
        std::vector<db::SentStatement> out;
        for (const auto& s : m_sent)
            if (s.connection == m_c)
                out.push_back(s);
        return out;
    }
    void clear() { m_sent.clear(); }

    // What was sent whose text (SQL or procedure name) contains `part`,
    // letter case ignored.
    std::vector<db::SentStatement> containing(const QString& part) const
    {
        std::vector<db::SentStatement> out;
        for (const auto& s : all())
            if (s.text.contains(part, Qt::CaseInsensitive))
                out.push_back(s);
        return out;
    }
    // The texts of those.
    QStringList texts(const QString& part) const
    {
        QStringList out;
        for (const auto& s : containing(part))
            out << s.text;
        return out;
    }

private:
    const db::Connection* m_c;
    std::vector<db::SentStatement> m_sent;
};

} // namespace testsupport
