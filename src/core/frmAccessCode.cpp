#include "core/frmAccessCode.h"
#include "core/dialogparts.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/programsettings.h"
#include "core/rights.h"
#include "platform/forms.h"
#include "platform/twips.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSysInfo>

namespace core {

namespace {
Q_LOGGING_CATEGORY(lcAccess, "hospital.access")
constexpr int kWidth = 4500;
constexpr int kHeight = 1920;
// Wrong codes the box takes before it closes: a box that took codes without
// end would let anyone at the workstation try codes until one opened user
// rights maintenance.
constexpr int kTries = 3;

// Compares every character, so the time taken tells nothing of the code.
bool sameCode(const QString& typed, const QString& code)
{
    if (code.isEmpty() || typed.size() != code.size())
        return false;
    char16_t diff = 0;
    for (qsizetype i = 0; i < code.size(); ++i)
        diff |= typed[i].unicode() ^ code[i].unicode();
    return diff == 0;
}
} // namespace

frmAccessCode::frmAccessCode(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAccessCode"));
    setWindowTitle(QStringLiteral("Access Code Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    lblHeading[0] = headingBand(this, QStringLiteral("Access Code Entry"), kWidth, 375);
    lblHeading[1] = new QLabel(QStringLiteral("Please sign in to access the system"), this);
    lblHeading[1]->setGeometry(ui::px(120), ui::px(480), ui::px(kWidth - 240), ui::px(300));
    lblHeading[1]->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 2; ++i)
        lblHeading[i]->setObjectName(QStringLiteral("lblHeading_%1").arg(i));

    txtAccessCode = signInBox(this, true);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setAlignment(Qt::AlignCenter);
    txtAccessCode->setGeometry(ui::px(480), ui::px(900), ui::px(kWidth - 960), ui::px(450));

    installKeyPreview(this);
    ui::registerForm(this);
}

void frmAccessCode::txtAccessCode_Enter()
{
    const QString code = programSettings().accessCode.trimmed().toUpper();
    if (!sameCode(txtAccessCode->text().trimmed().toUpper(), code)) {
        if (++m_wrongCodes < kTries)
            return;
        // Closed as Escape closes it, and told to the IT staff: who was
        // signed in, where and when, never what was typed.
        qCWarning(lcAccess).noquote() << QStringLiteral("Access-code box closed after %1 wrong codes: user %2 on %3 at %4.")
                                             .arg(kTries)
                                             .arg(currentUser() ? currentUser()->EmployeeCode().trimmed() : QStringLiteral("(none)"),
                                                  QSysInfo::machineHostName(),
                                                  QDateTime::currentDateTime().toString(Qt::ISODate));
        done(QDialog::Rejected);
        return;
    }
    if (!currentUser() || currentUser()->PasswordDeptCode() != QLatin1String("00"))
        return;
    showUserRights();
    done(QDialog::Accepted);
}

bool frmAccessCode::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (isApostrophe(k))
            return true;
        if (k->key() == Qt::Key_Escape) {
            done(QDialog::Rejected);
            return true;
        }
        if (watched == txtAccessCode && isEnter(k)) {
            txtAccessCode_Enter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace core
