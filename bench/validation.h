#pragma once
// The user validation a save asks for, answered as the nurse answers it: her
// user ID and access code typed, a moment of typing (what was asked to be
// painted before her OK is painted), then OK.  The clock of a timed save
// starts at her OK.  As a desktop's window manager does, the window that was
// active when the dialog opened is activated again once it has closed (the
// offscreen platform leaves no window active): whatever that window does
// on its activation is part of what the nurse waits for.

#include "core/frmTransaction_UserValidation.h"
#include "shown.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace benchkit {

class AnswersValidation : public QObject {
public:
    AnswersValidation(QString user, QString accessCode) : m_user(std::move(user)), m_code(std::move(accessCode))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AnswersValidation() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Started at the nurse's OK.
    QElapsedTimer fromOk;
    // Runs just before her OK (a catch of the statements started).
    std::function<void()> atOk;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmTransaction_UserValidation")) {
            m_before = QApplication::activeWindow();
            QTimer::singleShot(0, static_cast<QWidget*>(o), [this, o] { answer(*static_cast<core::frmTransaction_UserValidation*>(o)); });
        }
        return false;
    }

private:
    void answer(core::frmTransaction_UserValidation& v)
    {
        v.txtUserID->setText(m_user);
        v.txtAccessCode->setText(m_code);
        nurseTyping();
        if (atOk)
            atOk();
        fromOk.start();
        v.cmdOK->click();
        // The window system tells of the activation once the dialog's own
        // event loop has ended, as the save goes on.
        if (m_before && !v.isVisible())
            QTimer::singleShot(0, m_before.data(), [w = m_before] {
                if (w && w->isVisible())
                    w->activateWindow();
            });
    }
    QString m_user, m_code;
    QPointer<QWidget> m_before;
};

} // namespace benchkit
