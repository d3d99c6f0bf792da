#pragma once
// What befell one control's enabled state, in order: "off" and "on" as it
// changes, among the marks a test puts in ("validation") as its road passes.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <string>

namespace testsupport {

class EnabledLog : public QObject {
public:
    explicit EnabledLog(QWidget* control) : m_control(control) { control->installEventFilter(this); }
    ~EnabledLog() override
    {
        if (m_control)
            m_control->removeEventFilter(this);
    }
    void mark(const QString& what) { m_seen << what; }
    std::string seen() const { return m_seen.join(QStringLiteral(", ")).toStdString(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_control && e->type() == QEvent::EnabledChange)
            m_seen << QLatin1String(m_control->isEnabled() ? "on" : "off");
        return false;
    }

private:
    QPointer<QWidget> m_control;
    QStringList m_seen;
};

} // namespace testsupport
