#include "requests/frmRequestingDoctor.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "components/keyfilter.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace requests {

namespace {
const QString kNotFound = QStringLiteral("Doctor Code Not Exist!!");
}

frmRequestingDoctor::frmRequestingDoctor(QWidget* parent) : QDialog(parent)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmRequestingDoctor"));
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));
    // Fixed border, no control box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::px(6390), ui::px(870));
    setModal(true);

    lblRequestingDoctor = new QLabel(QStringLiteral("Requesting Doctor :"), this);
    lblRequestingDoctor->setObjectName(QStringLiteral("lblRequestingDoctor"));
    lblRequestingDoctor->setGeometry(ui::px(60), ui::px(90), ui::px(1500), ui::px(285));
    txtRequestingDoctor_1 = new QLineEdit(this);
    txtRequestingDoctor_1->setObjectName(QStringLiteral("txtRequestingDoctor_1"));
    txtRequestingDoctor_1->setGeometry(ui::px(1560), ui::px(60), ui::px(555), ui::px(315));
    auto* dash = new QLabel(QStringLiteral("-"), this);
    dash->setGeometry(ui::px(2140), ui::px(90), ui::px(100), ui::px(285));
    txtRequestingDoctor_0 = new QLineEdit(this);
    txtRequestingDoctor_0->setObjectName(QStringLiteral("txtRequestingDoctor_0"));
    txtRequestingDoctor_0->setGeometry(ui::px(2250), ui::px(60), ui::px(3600), ui::px(315));
    txtRequestingDoctor_0->setEnabled(false);
    cmdReqDoc = new QToolButton(this);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    cmdReqDoc->setGeometry(ui::px(5880), ui::px(60), ui::px(400), ui::px(315));
    cmdReqDoc->setFocusPolicy(Qt::NoFocus); // clicking it leaves the boxes unchecked
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setAutoDefault(false);
    cmdOption->setGeometry(ui::px(5160), ui::px(420), ui::px(1125), ui::px(375));

    core::installKeyPreview(this);
    components::typeUpperCase(txtRequestingDoctor_1);
    components::typeUpperCase(txtRequestingDoctor_0);
    connect(cmdOption, &QPushButton::clicked, this, &frmRequestingDoctor::cmdOption_Click);
    connect(cmdReqDoc, &QToolButton::clicked, this, &frmRequestingDoctor::cmdReqDoc_Click);
    // A code typed over a doctor's code is no longer that doctor: OK takes it
    // only once it is checked, so that no request records one doctor's code
    // with another doctor's name.
    connect(txtRequestingDoctor_1, &QLineEdit::textEdited, this, [this] {
        if (txtRequestingDoctor_1->text().trimmed() != m_confirmed && m_confirmed != QLatin1String("0"))
            m_confirmed.clear();
    });
}

void frmRequestingDoctor::Form_Load()
{
    m_loading = true;
    txtRequestingDoctor_1->setText(core::AttendingDoctorCode);
    txtRequestingDoctor_0->clear();
    txtRequestingDoctor_0->setEnabled(false);
    m_confirmed.clear();
    core::RequestingDoctorCode.clear();
    core::RequestingDoctorName.clear();
    const QString code = txtRequestingDoctor_1->text().trimmed();
    if (code == QLatin1String("0")) {
        // A name is asked for when the nurse first leaves a box, not before
        // the prompt is on the screen.
        txtRequestingDoctor_0->setEnabled(true);
        m_confirmed = QStringLiteral("0");
    } else if (!code.isEmpty()) {
        CheckCode();
    }
    m_loading = false;
}

bool frmRequestingDoctor::lookUp(bool holdFocus)
{
    const QString code = txtRequestingDoctor_1->text().trimmed();
    bool found = false;
    try {
        found = components::CodeSearch->SearchListing(code, 1);
    } catch (const db::Error& e) {
        // The doctor list could not be read: the code stays unconfirmed and
        // the prompt open, so the orders wait for a known doctor.
        msg::showError(e);
        if (holdFocus && !m_loading)
            txtRequestingDoctor_1->setFocus();
        return false;
    }
    if (found) {
        const components::clsDoctorRecord& d = components::CodeSearch->DoctorRecord;
        txtRequestingDoctor_1->setText(d.ResultCode);
        txtRequestingDoctor_0->setText(d.Lastname.trimmed() + QStringLiteral(" ,") + d.FirstName.trimmed());
        m_confirmed = d.ResultCode.trimmed();
        return true;
    }
    msg::plain(kNotFound);
    if (holdFocus && !m_loading)
        txtRequestingDoctor_1->setFocus();
    return false;
}

bool frmRequestingDoctor::CheckCode()
{
    const QString code = txtRequestingDoctor_1->text().trimmed();
    if (code != QLatin1String("0")) {
        txtRequestingDoctor_0->setEnabled(false);
        return lookUp(true);
    }
    // Code "0": the name is typed.  A looked-up doctor's name does not stay:
    // code "0" would go out paired with the name of the doctor it replaced.
    if (m_confirmed != QLatin1String("0"))
        txtRequestingDoctor_0->clear();
    m_confirmed = QStringLiteral("0");
    txtRequestingDoctor_0->setEnabled(true);
    txtRequestingDoctor_0->setFocus();
    if (!txtRequestingDoctor_0->text().isEmpty())
        return true;
    msg::box(QStringLiteral("Please Enter the Name of the requesting Doctor!"), msg::Buttons::OK, msg::Icon::Exclamation,
             QStringLiteral("Message"));
    txtRequestingDoctor_0->setFocus();
    return false;
}

bool frmRequestingDoctor::takeIfComplete()
{
    const QString code = txtRequestingDoctor_1->text();
    const QString name = txtRequestingDoctor_0->text();
    // A code of blanks is an empty code: typed over a confirmed doctor it
    // left no code confirmed, and would go out with his name.
    if (code.trimmed().isEmpty() || name.isEmpty() || code.trimmed() != m_confirmed)
        return false;
    core::RequestingDoctorCode = code;
    core::RequestingDoctorName = name;
    accept();
    return true;
}

void frmRequestingDoctor::cmdOption_Click()
{
    // A code not yet confirmed is checked first, as leaving its box would.
    if (!txtRequestingDoctor_1->text().isEmpty() && txtRequestingDoctor_1->text().trimmed() != m_confirmed && !CheckCode())
        return;
    takeIfComplete();
}

void frmRequestingDoctor::cmdReqDoc_Click()
{
    // A name typed for code "0" is not replaced by a look-up of "0".
    if (txtRequestingDoctor_1->text().trimmed() == QLatin1String("0") && m_confirmed == QLatin1String("0"))
        return;
    lookUp(false);
}

bool frmRequestingDoctor::eventFilter(QObject* watched, QEvent* e)
{
    const bool box = watched == txtRequestingDoctor_1 || watched == txtRequestingDoctor_0;
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (core::isApostrophe(k))
            return true;
        if (core::isEnter(k)) {
            if (takeIfComplete())
                return true;
            if (watched == txtRequestingDoctor_1) {
                txtRequestingDoctor_0->clear();
                CheckCode();
            } else if (watched == txtRequestingDoctor_0) {
                focusNextChild();
            }
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && box) {
        auto* f = static_cast<QFocusEvent*>(e);
        QWidget* next = QApplication::focusWidget();
        // Leaving by Tab checks the code, towards OK too; a click on OK
        // checks in OK itself.  Leaving for the look-up button or for another
        // window (a message box) checks nothing.
        const bool tabbed = f->reason() == Qt::TabFocusReason || f->reason() == Qt::BacktabFocusReason;
        const bool validates = (tabbed || f->reason() == Qt::MouseFocusReason) && next && next != cmdReqDoc
                               && next->window() == this && (next != cmdOption || tabbed);
        if (validates && !CheckCode()) {
            QPointer<QWidget> back(static_cast<QWidget*>(watched));
            if (txtRequestingDoctor_1->text().trimmed() != QLatin1String("0"))
                QTimer::singleShot(0, this, [back] {
                    if (back)
                        back->setFocus();
                });
        }
    }
    return QDialog::eventFilter(watched, e);
}

void askRequestingDoctor(QWidget* parent)
{
    frmRequestingDoctor w(parent);
    w.Form_Load();
    w.exec();
}

} // namespace requests
