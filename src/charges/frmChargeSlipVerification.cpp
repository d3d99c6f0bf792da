/*
 * Shows one charge-slip number in an edit box and stores the number the user leaves there. When
 * the program shows the dialog, Form_Activate reads the number from the database and the station's
 * code and name from the core globals. From then on the edit box holds the state: the reservation
 * takes its text and writes the resulting number back into it. Two ways lead to the reservation, a
 * click on Save and certain keys typed in the box, but of these only the click also closes the
 * dialog.
 */
#include "charges/frmChargeSlipVerification.h"
#include "platform/boxrule.h"
#include "platform/clicklabel.h"
#include "charges/slipnumbers.h"
#include "core/dialogparts.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

namespace charges {

namespace {
const int kWidth = 6225;
const int kHeight = 2175;
// The two faces of ImageList1 behind the button captions: 4 plain, 5 lit.
const char* kFace[2] = {"background-color: #D4D0C8; border: 1px outset #808080;",
                        "background-color: #FFFFC0; border: 1px outset #808080;"};
} // namespace

frmChargeSlipVerification::frmChargeSlipVerification(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // QDialog by itself answers Escape with reject(), which would drop a number being typed.
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmChargeSlipVerification"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    // Without tracking, move events arrive only while a mouse button is held, and mouseMoveEvent
    // could not put out a lit button.
    setMouseTracking(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ui::px(kWidth), ui::px(480));
    Image1->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    lblheading = new QLabel(QStringLiteral("Charge Slip Sequence Number"), this);
    lblheading->setObjectName(QStringLiteral("lblheading"));
    lblheading->setGeometry(ui::px(120), ui::px(90), ui::px(4500), ui::px(300));
    lblheading->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    imgLegend_1 = core::exitPicture(this, QStringLiteral("imgLegend_1"), kWidth - 450, 45, 390);
    connect(imgLegend_1, &QToolButton::clicked, this, &QDialog::reject);

    const char* captions[2] = {"Charge Slip #", "Nurse Station"};
    for (int i = 0; i < 2; ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblInfo[i]->setGeometry(ui::px(240), ui::px(660 + i * 450), ui::px(1500), ui::px(300));
    }
    txtChargeSlip = new QLineEdit(this);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    // Digits, ".", "/" and backspace, at most eight characters, typed or
    // pasted (any other key typed asks for a slip number: see eventFilter).
    ui::keepRule(txtChargeSlip, {.key = &ui::numericKey, .maxLength = 8});
    txtChargeSlip->setGeometry(ui::px(1800), ui::px(630), ui::px(1800), ui::px(330));
    txtChargeSlip->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        lblStation[i] = new QLabel(this);
        lblStation[i]->setObjectName(QStringLiteral("lblStation_%1").arg(i));
        lblStation[i]->setGeometry(ui::px(1800 + i * 900), ui::px(1080), ui::px(i ? 3300 : 800), ui::px(330));
        lblStation[i]->setFrameShape(QFrame::Panel);
        lblStation[i]->setFrameShadow(QFrame::Sunken);
    }

    const char* buttons[2] = {"Exit", "Save"};
    for (int i = 0; i < 2; ++i) {
        // Exit, index 0, stands at the right: its face runs from 4825 to 6025, that of Save from
        // 3525 to 4725, which leaves 100 twips between them.
        const int left = i == 1 ? kWidth - 2700 : kWidth - 1400;
        imgOption[i] = new QLabel(this);
        imgOption[i]->setObjectName(QStringLiteral("imgOption_%1").arg(i));
        imgOption[i]->setGeometry(ui::px(left), ui::px(1620), ui::px(1200), ui::px(420));
        // Made after the face and with the same geometry, so the caption lies above it and
        // receives the mouse.
        lblExit[i] = new ClickLabel(QString::fromLatin1(buttons[i]), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        lblExit[i]->setGeometry(imgOption[i]->geometry());
        lblExit[i]->setAlignment(Qt::AlignCenter);
        lblExit[i]->setStyleSheet(QStringLiteral("font-weight: bold;"));
        connect(lblExit[i], &ClickLabel::hovered, this, [this, i](bool over) { lightOption(over ? i : -1); });
    }
    lightOption(-1);
    connect(lblExit[1], &ClickLabel::clicked, this, [this] {
        ReserveChargeSlipNumber();
        accept();
    });
    connect(lblExit[0], &ClickLabel::clicked, this, &QDialog::reject);
}

void frmChargeSlipVerification::lightOption(int index)
{
    // An index of -1 matches neither button and leaves both plain; 1 lights Save and sets Exit
    // back to plain.
    for (int i = 0; i < 2; ++i)
        imgOption[i]->setStyleSheet(QString::fromLatin1(kFace[i == index ? 1 : 0]));
}

void frmChargeSlipVerification::mouseMoveEvent(QMouseEvent* e)
{
    lightOption(-1);
    QDialog::mouseMoveEvent(e);
}

void frmChargeSlipVerification::showEvent(QShowEvent* e)
{
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window; reading again then would overwrite a number half typed.
    if (!e->spontaneous())
        msg::readShownOrClose(*this, QString(), [this] { Form_Activate(); });
    QDialog::showEvent(e);
}

void frmChargeSlipVerification::Form_Activate()
{
    const db::Recordset r = core::db().query(QStringLiteral("Select * from STATION..tbNURChargeSlip "));
    if (!r.eof()) {
        txtChargeSlip->clear();
        txtChargeSlip->setText(r.text(QStringLiteral("ChargeSlip")).trimmed());
    }
    for (QLabel* l : lblStation)
        l->clear();
    lblStation[0]->setText(core::StationID);
    lblStation[1]->setText(core::StationName);
}

bool frmChargeSlipVerification::eventFilter(QObject* watched, QEvent* e)
{
    // True swallows the key, false passes it on to the edit box: a 7 is typed as usual, while
    // Enter or a letter starts the reservation and never reaches the text.
    if (watched == txtChargeSlip && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.isEmpty())
            return false; // movement keys
        if (t == QLatin1String("'"))
            return true;
        const QChar ch = t.at(0);
        // Backspace carries a control character as its text, so it has to be told by its key code,
        // or it would start a reservation.
        if (ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char('/') || k->key() == Qt::Key_Backspace)
            return false;
        ReserveChargeSlipNumber();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmChargeSlipVerification::ReserveChargeSlipNumber()
{
    try {
        // The qualifier is needed: inside the class the bare name finds this member, which takes
        // no argument, and not the free function that does the work.
        const Reservation r = charges::ReserveChargeSlipNumber(txtChargeSlip->text());
        if (r.counterMissing) {
            msg::box(NoChargeSlipCounter().description(), msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
            return;
        }
        // Written back because the number reserved can differ from the one typed, having been
        // moved past used ones; the message then reads it from the box.
        txtChargeSlip->setText(r.boxText);
        msg::info(QStringLiteral("Available Charge Slip Number : ") + txtChargeSlip->text().trimmed());
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
    } catch (const db::Error& e) {
        // Rolled back: the counter and the box keep their numbers.
        msg::showError(e);
    }
}

void showChargeSlipSetting(QWidget* parent)
{
    frmChargeSlipVerification w(parent);
    w.exec();
}

} // namespace charges
