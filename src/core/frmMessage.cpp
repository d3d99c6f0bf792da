/*
 * Asks a YES/NO question and leaves the answer in the shared SendRequestsAnswer. Both buttons run
 * cmdOption_Click(), which writes the answer and marks it as given before the box closes; closing
 * it without a button goes through reject(), which answers false. showEvent() clears that mark,
 * fits the font to the current text and centres the box, so a changed message must be set before
 * the showing.
 */
#include "core/frmMessage.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/escapekey.h"
#include "platform/pictures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace core {

namespace {
// Geometry in twips, as the box was laid out.
constexpr int kWidth = 7575, kHeight = 1620;
} // namespace

QString frmMessage::designMessage()
{
    return QStringLiteral("  The request entered were not yet sent to the departments!") + QString(22, ' ') +
           QStringLiteral("Press Yes Button to send the request now") + QString(34, ' ') +
           QStringLiteral("Press No Button to cancel the request.");
}

frmMessage::frmMessage(QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("IMPORTANT MESSAGE"));
    setModal(true);
    setFixedSize(fmt::px(kWidth), fmt::px(kHeight));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fmt::bgr(0x0080FFFF));
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ui::standardPixmap(QStyle::SP_MessageBoxWarning, 32));
    Image1->setGeometry(fmt::px(120), fmt::px(120), 32, 32);

    lblMessage = new QLabel(designMessage(), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    // Rich text would fold the runs of blanks that divide the design message into lines.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setGeometry(fmt::px(720), fmt::px(60), fmt::px(kWidth - 720 - 60), fmt::px(kHeight - 60 - 540));
    QFont message(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    message.setStyleHint(QFont::SansSerif);
    lblMessage->setFont(message);

    QFont buttons(QStringLiteral("Arial"), 12, QFont::Bold);
    buttons.setStyleHint(QFont::SansSerif);
    auto button = [&](int index, const char* caption, int leftTwips) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QStringLiteral("cmdOption_%1").arg(index));
        b->setFont(buttons);
        // No button becomes the default one, so a stray Enter does not answer YES.
        b->setAutoDefault(false);
        b->setGeometry(fmt::px(leftTwips), fmt::px(kHeight - 480), fmt::px(1215), fmt::px(420));
        // The index is captured by value because the connection outlives this call of button().
        connect(b, &QPushButton::clicked, this, [this, index] { cmdOption_Click(index); });
        return b;
    };
    // YES starts at 7575 - 2430 - 120 = 5025 twips and ends at 6240; NO starts at 6300, which
    // leaves 60 between them and 60 at the right edge.
    cmdOption_0 = button(0, "YES", kWidth - 2 * 1215 - 2 * 60);
    cmdOption_1 = button(1, "NO", kWidth - 1215 - 60);
}

void frmMessage::cmdOption_Click(int index)
{
    SendRequestsAnswer = index == 0;
    m_answered = true;
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void frmMessage::reject()
{
    // An answer already given by a button is kept.
    if (!m_answered)
        SendRequestsAnswer = false;
    QDialog::reject();
}

void frmMessage::showEvent(QShowEvent* e)
{
    // The same box may be shown again; without this reset, closing it would leave the answer of
    // the earlier showing in place.
    m_answered = false;
    fitMessageFont();
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

// The workstation's fonts may be wider than the ones the box was drawn with:
// the text is made smaller until it fits its label rather than cut off.
void frmMessage::fitMessageFont()
{
    QFont f = lblMessage->font();
    // Stops at 8 points even if the text is still too tall. The size found stays on the label, so
    // a later showing of the same box starts from it.
    while (f.pointSize() > 8) {
        // The height of 10000 is only ample room: the label's width sets the wrapping, and the
        // height that results is what gets compared.
        const QRect need = QFontMetrics(f).boundingRect(QRect(0, 0, lblMessage->width(), 10000), Qt::TextWordWrap,
                                                       lblMessage->text());
        if (need.height() <= lblMessage->height())
            break;
        f.setPointSize(f.pointSize() - 1);
    }
    lblMessage->setFont(f);
}

} // namespace core
