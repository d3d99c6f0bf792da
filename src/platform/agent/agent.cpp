#include "platform/agent/agent.h"

#include <QRegion>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextEdit>
#include <QWindow>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace ui {

namespace {
// The character's window and figure at their full size; smaller sizes scale
// both alike, the figure standing at the window's foot, in the middle.
constexpr int kSide = 260;
QSize sideAt(double scale) { return QSize(qRound(kSide * scale), qRound(kSide * scale)); }
QRect figureAt(double scale)
{
    return QRect(qRound((kSide / 2 - 55) * scale), qRound((kSide - 140) * scale), qRound(110 * scale), qRound(136 * scale));
}
// Where the figure's feet are in its window.
QPoint feetAt(double scale) { return QPoint(qRound(kSide / 2 * scale), qRound((kSide - 4) * scale)); }
} // namespace

AgentCharacter::AgentCharacter(const QString& name, const QString& file, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_name(name)
{
    setObjectName(name);
    // Clicking or showing the character leaves the nurse's window active and
    // her typing where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAutoFillBackground(false);
    QSettings acs(file, QSettings::IniFormat);
    m_title = acs.value(QStringLiteral("Character/Name"), name).toString();
    m_colour = QColor(acs.value(QStringLiteral("Character/Colour"), QStringLiteral("#4060c0")).toString());
    const QString picture = acs.value(QStringLiteral("Character/Picture")).toString();
    if (!picture.isEmpty())
        m_picture.load(QFileInfo(file).dir().filePath(picture));
    m_genie = name.compare(QLatin1String("genie"), Qt::CaseInsensitive) == 0;
    resize(sideAt(1));
    updateShape();
    qApp->installEventFilter(this);
    m_step = new QTimer(this);
    m_step->setSingleShot(true);
    connect(m_step, &QTimer::timeout, this, &AgentCharacter::runNext);
    m_placeSoon = new QTimer(this);
    m_placeSoon->setObjectName(QStringLiteral("placeSoon"));
    m_placeSoon->setSingleShot(true);
    m_placeSoon->setInterval(0);
    connect(m_placeSoon, &QTimer::timeout, this, &AgentCharacter::place);
}

void AgentCharacter::ask(Asked::Kind kind, int x, int y, const QString& text) { m_asked.push_back({kind, x, y, text}); }

const QStringList& AgentCharacter::actions() const
{
    for (const Asked& a : m_asked) {
        switch (a.kind) {
        case Asked::Show: m_actions << QStringLiteral("show"); break;
        case Asked::Hide: m_actions << QStringLiteral("hide"); break;
        case Asked::Stop: m_actions << QStringLiteral("stop"); break;
        case Asked::Move: m_actions << QStringLiteral("move %1,%2").arg(a.x).arg(a.y); break;
        case Asked::Language: m_actions << QStringLiteral("language %1").arg(a.x); break;
        case Asked::BalloonStyle: m_actions << QStringLiteral("balloon style %1").arg(a.x); break;
        case Asked::BalloonHide: m_actions << QStringLiteral("balloon hide"); break;
        case Asked::BalloonShow: m_actions << QStringLiteral("balloon show"); break;
        case Asked::Play: m_actions << QStringLiteral("play ") + a.text; break;
        case Asked::Speak: m_actions << QStringLiteral("speak ") + a.text; break;
        }
    }
    m_asked.clear();
    return m_actions;
}

void AgentCharacter::clearActions()
{
    m_asked.clear();
    m_actions.clear();
}

void AgentCharacter::Show()
{
    ask(Asked::Show);
    show();
    place();
}
void AgentCharacter::Hide()
{
    ask(Asked::Hide);
    m_queue.clear();
    m_step->stop();
    hide();
}
void AgentCharacter::Stop()
{
    ask(Asked::Stop);
    m_queue.clear();
    m_step->stop();
    m_animation.clear();
    m_balloon.clear();
    redraw();
}
void AgentCharacter::MoveTo(int x, int y)
{
    ask(Asked::Move, x, y);
    // A place the nurse chose holds: a poll asking again does not take the
    // character back from where she put it.
    if (!m_placedByNurse)
        m_wanted = QPoint(x, y);
    place();
}
void AgentCharacter::Play(const QString& animation)
{
    ask(Asked::Play, 0, 0, animation);
    enqueue({Request::Play, animation});
}
void AgentCharacter::Speak(const QString& text)
{
    ask(Asked::Speak, 0, 0, text);
    m_lastSpoken = text;
    enqueue({Request::Speak, text});
}
void AgentCharacter::setLanguageID(int id)
{
    ask(Asked::Language, id);
    m_languageID = id;
}
void AgentCharacter::setBalloonStyle(int style)
{
    ask(Asked::BalloonStyle, style);
    m_balloonStyle = style;
}
void AgentCharacter::setBalloonVisible(bool visible)
{
    ask(visible ? Asked::BalloonShow : Asked::BalloonHide);
    m_balloonVisible = visible;
    enqueue({Request::Balloon, QString(), visible});
}

void AgentCharacter::enqueue(Request r)
{
    m_queue.append(std::move(r));
    if (!m_step->isActive())
        runNext();
}

void AgentCharacter::runNext()
{
    while (!m_queue.isEmpty()) {
        const Request r = m_queue.takeFirst();
        switch (r.kind) {
        case Request::Play:
            m_animation = r.text;
            redraw();
            m_step->start(800);
            return;
        case Request::Speak:
            m_balloon = (m_balloonStyle & 1) ? r.text : QString();
            redraw();
            // Time to read it: a second and a half, more for longer texts.
            m_step->start(qMax(1500, 70 * static_cast<int>(r.text.size())));
            return;
        case Request::Balloon:
            if (!r.on) {
                m_balloon.clear();
                redraw();
            }
            break; // at once; go on with the next request
        }
    }
}

void AgentCharacter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    draw(p);
}


QRect AgentCharacter::figureRect() const { return figureAt(m_scale); }

QRect AgentCharacter::balloonRect() const { return QRect(4, 4, width() - 8, height() - 152); }

void AgentCharacter::draw(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRect figure = figureRect();
    p.save();
    p.translate(figure.topLeft());
    p.scale(m_scale, m_scale);
    const QRect drawn(0, 0, 110, 136);
    if (!m_picture.isNull())
        p.drawPixmap(drawn, m_picture);
    else if (m_genie)
        drawGenie(p, drawn);
    else
        drawWizard(p, drawn);
    p.restore();
    if (balloonShown()) {
        const QRect balloon = balloonRect();
        QPainterPath shape;
        shape.addRoundedRect(balloon, 10, 10);
        // The balloon's tail points at the character's head.
        QPolygonF tail;
        tail << QPointF(width() / 2 - 14, balloon.bottom() - 1) << QPointF(width() / 2 + 6, balloon.bottom() - 1)
             << QPointF(width() / 2 - 2, figure.top() + 4);
        shape.addPolygon(tail);
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.2));
        p.setBrush(QColor(0xFF, 0xFF, 0xE1));
        p.drawPath(shape.simplified());
        p.setPen(Qt::black);
        QFont f = p.font();
        f.setPointSizeF(9);
        p.setFont(f);
        p.drawText(balloon.adjusted(10, 6, -10, -6), Qt::TextWordWrap | Qt::AlignCenter, m_balloon);
    }
}

namespace {
const QColor kSkin(0xF6, 0xCF, 0xA6);
const QColor kInk(0x2B, 0x1D, 0x16);

void star(QPainter& p, QPointF c, double r, const QColor& colour)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        poly << QPointF(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(poly);
}

void face(QPainter& p, QPointF c, const QColor& skin, bool smile)
{
    p.setPen(QPen(skin.darker(130), 1));
    p.setBrush(skin);
    p.drawEllipse(c, 15, 17);
    // Eyes with their shine, brows, nose and mouth.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x() - 6, c.y() - 3), 4, 4.5);
    p.drawEllipse(QPointF(c.x() + 6, c.y() - 3), 4, 4.5);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(c.x() - 5.5, c.y() - 2.5), 2.2, 2.6);
    p.drawEllipse(QPointF(c.x() + 6.5, c.y() - 2.5), 2.2, 2.6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x() - 4.8, c.y() - 3.4), 0.8, 0.8);
    p.drawEllipse(QPointF(c.x() + 7.2, c.y() - 3.4), 0.8, 0.8);
    p.setBrush(skin.darker(115));
    p.drawEllipse(QPointF(c.x() + 0.5, c.y() + 3), 2.6, 3.2);
    p.setPen(QPen(QColor(0xB0, 0x40, 0x40), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (smile)
        p.drawArc(QRectF(c.x() - 6, c.y() + 2, 12, 8), 200 * 16, 140 * 16);
    // Rosy cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0x90, 0x90, 110));
    p.drawEllipse(QPointF(c.x() - 10, c.y() + 5), 3.5, 2.5);
    p.drawEllipse(QPointF(c.x() + 10, c.y() + 5), 3.5, 2.5);
}
} // namespace

// A wizard in a starry robe and pointed hat, with a white beard and a staff.
void AgentCharacter::drawWizard(QPainter& p, const QRect& f) const
{
    const double cx = f.center().x();
    const QColor robe = m_colour;
    const QPointF head(cx, f.top() + 52);
    // Staff, behind the robe.
    p.setPen(QPen(QColor(0x8B, 0x5A, 0x2B), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx + 38, f.top() + 48), QPointF(cx + 44, f.bottom() - 2));
    QRadialGradient orb(QPointF(cx + 37, f.top() + 42), 9);
    orb.setColorAt(0, QColor(0xE8, 0xFF, 0xFF));
    orb.setColorAt(1, QColor(0x40, 0xB0, 0xE0));
    p.setPen(Qt::NoPen);
    p.setBrush(orb);
    p.drawEllipse(QPointF(cx + 37, f.top() + 42), 8, 8);
    // Robe with its folds and sleeves.
    QPainterPath body;
    body.moveTo(cx - 16, f.top() + 66);
    body.cubicTo(cx - 30, f.top() + 90, cx - 42, f.bottom() - 20, cx - 44, f.bottom());
    body.quadTo(cx, f.bottom() + 4, cx + 44, f.bottom());
    body.cubicTo(cx + 42, f.bottom() - 20, cx + 30, f.top() + 90, cx + 16, f.top() + 66);
    body.closeSubpath();
    QLinearGradient shade(QPointF(cx - 44, 0), QPointF(cx + 44, 0));
    shade.setColorAt(0, robe.darker(130));
    shade.setColorAt(0.45, robe.lighter(120));
    shade.setColorAt(1, robe.darker(150));
    p.setPen(QPen(robe.darker(200), 1.2));
    p.setBrush(shade);
    p.drawPath(body);
    p.setPen(QPen(robe.darker(170), 1));
    p.drawLine(QPointF(cx - 8, f.top() + 100), QPointF(cx - 14, f.bottom() - 2));
    p.drawLine(QPointF(cx + 10, f.top() + 100), QPointF(cx + 16, f.bottom() - 2));
    // Sleeve and hand on the staff.
    QPainterPath sleeve;
    sleeve.moveTo(cx + 10, f.top() + 72);
    sleeve.quadTo(cx + 34, f.top() + 74, cx + 40, f.top() + 86);
    sleeve.lineTo(cx + 30, f.top() + 92);
    sleeve.quadTo(cx + 22, f.top() + 84, cx + 8, f.top() + 86);
    sleeve.closeSubpath();
    p.setBrush(robe.darker(115));
    p.drawPath(sleeve);
    p.setPen(QPen(kSkin.darker(130), 1));
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(cx + 40, f.top() + 86), 5, 5);
    // Stars on the robe.
    star(p, QPointF(cx - 22, f.top() + 104), 5, QColor(0xFF, 0xD7, 0x40));
    star(p, QPointF(cx + 20, f.bottom() - 14), 4, QColor(0xFF, 0xD7, 0x40));
    star(p, QPointF(cx - 4, f.bottom() - 24), 3.5, QColor(0xFF, 0xF0, 0xA0));
    // Face, then the beard and eyebrows over it.
    face(p, head, kSkin, false);
    QPainterPath beard;
    beard.moveTo(cx - 14, head.y() + 4);
    beard.cubicTo(cx - 16, head.y() + 26, cx - 6, head.y() + 44, cx, head.y() + 50);
    beard.cubicTo(cx + 6, head.y() + 44, cx + 16, head.y() + 26, cx + 14, head.y() + 4);
    beard.quadTo(cx + 8, head.y() + 12, cx, head.y() + 11);
    beard.quadTo(cx - 8, head.y() + 12, cx - 14, head.y() + 4);
    p.setPen(QPen(QColor(0xC8, 0xC8, 0xD0), 1));
    p.setBrush(QColor(0xF4, 0xF4, 0xF8));
    p.drawPath(beard);
    p.setPen(QPen(QColor(0xB0, 0x40, 0x40), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(cx - 5, head.y() + 8, 10, 6), 200 * 16, 140 * 16);
    p.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 11, head.y() - 9), QPointF(cx - 3, head.y() - 8));
    p.drawLine(QPointF(cx + 3, head.y() - 8), QPointF(cx + 11, head.y() - 9));
    // The hat: a bent cone with a brim, a moon and stars.
    QPainterPath hat;
    hat.moveTo(cx - 22, head.y() - 12);
    hat.cubicTo(cx - 12, head.y() - 30, cx - 4, f.top() + 6, cx + 18, f.top());
    hat.cubicTo(cx + 6, f.top() + 14, cx + 10, head.y() - 30, cx + 22, head.y() - 12);
    hat.closeSubpath();
    p.setPen(QPen(robe.darker(200), 1.2));
    p.setBrush(robe.darker(120));
    p.drawPath(hat);
    p.setBrush(robe.darker(150));
    p.drawEllipse(QPointF(cx, head.y() - 12), 27, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0x70));
    QPainterPath moon;
    moon.addEllipse(QPointF(cx - 4, head.y() - 26), 5, 5);
    QPainterPath bite;
    bite.addEllipse(QPointF(cx - 1.5, head.y() - 27.5), 4.5, 4.5);
    p.drawPath(moon.subtracted(bite));
    star(p, QPointF(cx + 6, f.top() + 16), 3.5, QColor(0xFF, 0xE0, 0x70));
}

// A genie rising from a swirl of smoke, in a turban with a jewel, arms folded.
void AgentCharacter::drawGenie(QPainter& p, const QRect& f) const
{
    const double cx = f.center().x();
    const QColor skin = m_colour.lighter(150);
    const QPointF head(cx, f.top() + 40);
    // The smoke tail.
    QPainterPath tail;
    tail.moveTo(cx - 24, f.top() + 92);
    tail.cubicTo(cx - 30, f.top() + 112, cx + 20, f.top() + 108, cx + 12, f.bottom() - 14);
    tail.cubicTo(cx + 6, f.bottom() - 4, cx - 10, f.bottom() - 6, cx - 4, f.bottom());
    tail.cubicTo(cx + 22, f.bottom() - 4, cx + 34, f.top() + 112, cx + 24, f.top() + 92);
    tail.closeSubpath();
    QLinearGradient smoke(QPointF(0, f.top() + 90), QPointF(0, f.bottom()));
    smoke.setColorAt(0, skin);
    smoke.setColorAt(1, skin.lighter(140));
    p.setPen(QPen(m_colour.darker(130), 1));
    p.setBrush(smoke);
    p.drawPath(tail);
    // Torso with a gold-trimmed vest.
    QPainterPath torso;
    torso.moveTo(cx - 14, f.top() + 56);
    torso.cubicTo(cx - 36, f.top() + 58, cx - 34, f.top() + 84, cx - 24, f.top() + 96);
    torso.lineTo(cx + 24, f.top() + 96);
    torso.cubicTo(cx + 34, f.top() + 84, cx + 36, f.top() + 58, cx + 14, f.top() + 56);
    torso.closeSubpath();
    p.setPen(QPen(m_colour.darker(150), 1.2));
    p.setBrush(skin);
    p.drawPath(torso);
    QPainterPath vest;
    vest.moveTo(cx - 14, f.top() + 56);
    vest.cubicTo(cx - 36, f.top() + 58, cx - 34, f.top() + 84, cx - 24, f.top() + 96);
    vest.lineTo(cx - 8, f.top() + 96);
    vest.lineTo(cx - 6, f.top() + 60);
    vest.closeSubpath();
    QTransform mirror;
    mirror.translate(2 * cx, 0);
    mirror.scale(-1, 1);
    p.setPen(QPen(QColor(0xE0, 0xB0, 0x30), 1.6));
    p.setBrush(QColor(0x8E, 0x24, 0x3A));
    p.drawPath(vest);
    p.drawPath(mirror.map(vest));
    // Folded arms with gold bands.
    QPainterPath arms;
    arms.addRoundedRect(QRectF(cx - 30, f.top() + 72, 60, 14), 7, 7);
    p.setPen(QPen(m_colour.darker(150), 1.2));
    p.setBrush(skin.darker(108));
    p.drawPath(arms);
    p.setPen(QPen(QColor(0xF2, 0xC2, 0x3A), 3));
    p.drawLine(QPointF(cx - 18, f.top() + 73), QPointF(cx - 18, f.top() + 85));
    p.drawLine(QPointF(cx + 18, f.top() + 73), QPointF(cx + 18, f.top() + 85));
    // Sash.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xC2, 0x3A));
    p.drawRect(QRectF(cx - 24, f.top() + 92, 48, 5));
    // Ears, face and a small beard.
    p.setPen(QPen(skin.darker(130), 1));
    p.setBrush(skin);
    p.drawEllipse(QPointF(cx - 15, head.y() + 1), 4, 5);
    p.drawEllipse(QPointF(cx + 15, head.y() + 1), 4, 5);
    p.setBrush(QColor(0xF2, 0xC2, 0x3A));
    p.drawEllipse(QPointF(cx - 15, head.y() + 7), 1.8, 1.8);
    p.drawEllipse(QPointF(cx + 15, head.y() + 7), 1.8, 1.8);
    face(p, head, skin, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    QPainterPath goatee;
    goatee.moveTo(cx - 3, head.y() + 14);
    goatee.lineTo(cx + 3, head.y() + 14);
    goatee.lineTo(cx, head.y() + 24);
    goatee.closeSubpath();
    p.drawPath(goatee);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 10, head.y() - 9), QPointF(cx - 3, head.y() - 7));
    p.drawLine(QPointF(cx + 3, head.y() - 7), QPointF(cx + 10, head.y() - 9));
    // Turban with a jewel and a plume.
    QPainterPath turban;
    turban.moveTo(cx - 18, head.y() - 6);
    turban.cubicTo(cx - 24, head.y() - 30, cx + 24, head.y() - 30, cx + 18, head.y() - 6);
    turban.quadTo(cx, head.y() - 14, cx - 18, head.y() - 6);
    p.setPen(QPen(QColor(0xB8, 0xB0, 0xA0), 1.2));
    p.setBrush(QColor(0xFA, 0xF6, 0xEC));
    p.drawPath(turban);
    p.setPen(QPen(QColor(0xD8, 0xCF, 0xBE), 1.2));
    p.drawArc(QRectF(cx - 16, head.y() - 24, 32, 16), 200 * 16, 140 * 16);
    p.setPen(QPen(QColor(0xE0, 0xB0, 0x30), 1));
    p.setBrush(QColor(0xD0, 0x20, 0x40));
    p.drawEllipse(QPointF(cx, head.y() - 15), 4, 5);
    p.setPen(QPen(QColor(0x40, 0xA0, 0x60), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx + 1, head.y() - 19), QPointF(cx + 8, head.y() - 32));
}

// The window takes the shape of what is drawn, so that where no desktop
// compositor blends see-through windows the character and its balloon still
// stand alone instead of in a dark box over the windows below, and so that
// a click beside the figure reaches the window beneath.
void AgentCharacter::updateShape()
{
    m_shape = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_shape.fill(Qt::transparent);
    {
        QPainter p(&m_shape);
        draw(p);
    }
    setMask(QBitmap::fromImage(m_shape.createAlphaMask(Qt::ThresholdAlphaDither)));
}

bool AgentCharacter::takesClick(const QPoint& at) const { return m_shape.valid(at) && qAlpha(m_shape.pixel(at)) > 0; }

namespace {

// What a nurse reads or works in a window: buttons, boxes, lists, tabs,
// pages and captions.  A picture filling most of its window is the window's
// background, not a control.
bool isControl(const QWidget* w)
{
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QGraphicsView*>(w) ||
        qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
        qobject_cast<const QProgressBar*>(w))
        return true;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // A caption empty now may be filled a moment later (a patient's
        // header is read after its window shows).
        if (l->pixmap().isNull())
            return true;
        const QSize whole = l->window()->size();
        return 2LL * l->width() * l->height() < 1LL * whole.width() * whole.height();
    }
    return false;
}

// Where a group box shows its caption ("Family History:"), and its check
// box where it has one, in its own coordinates; empty where it has none.
QRect groupBoxCaption(const QGroupBox* box)
{
    if (box->title().isEmpty() && !box->isCheckable())
        return QRect();
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    QRect caption = box->title().isEmpty()
                        ? QRect()
                        : box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    if (box->isCheckable())
        caption |= box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, box);
    return caption;
}

// The screen rectangles of the controls shown inside `w`, each cut to what
// its parents let show: its controls, the captions of its group boxes, the
// title bars of the child windows of a work area with their buttons (those
// of a maximised one stand in the menu bar).
void addControls(const QWidget* w, const QRect& clip, QList<QRect>& out)
{
    const auto add = [&out](const QWidget* c, const QRect& within) {
        const QRect r = QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) & within;
        if (!r.isEmpty()) {
            if (isControl(c))
                out << r;
            else
                addControls(c, r, out);
        }
    };
    if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
        // A menu bar's menus and the buttons in its corners; the rest of its
        // row is free.
        for (QAction* a : bar->actions()) {
            const QRect r = bar->actionGeometry(a);
            if (a->isVisible() && !r.isEmpty())
                out << (QRect(bar->mapToGlobal(r.topLeft()), r.size()) & clip);
        }
        for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
            if (const QWidget* c = bar->cornerWidget(corner); c && c->isVisible())
                out << (QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) & clip);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        const QRect caption = groupBoxCaption(box);
        if (!caption.isEmpty())
            out << (QRect(box->mapToGlobal(caption.topLeft()), caption.size()) & clip);
    } else if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w); sub && !sub->isMaximized()) {
        // Its title bar, with its buttons: the strip above its window.
        const int top = sub->widget() ? sub->widget()->geometry().top() : sub->contentsRect().top();
        if (top > 0)
            out << (QRect(sub->mapToGlobal(QPoint(0, 0)), QSize(sub->width(), top)) & clip);
    } else if (const auto* area = qobject_cast<const QMdiArea*>(w)) {
        // The child windows from the front: one filling the area hides
        // those behind it.
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (!(*it)->isVisible())
                continue;
            add(*it, clip);
            if ((*it)->isMaximized())
                break;
        }
        return;
    }
    for (QObject* o : w->children()) {
        const auto* c = qobject_cast<const QWidget*>(o);
        if (c && !c->isWindow() && c->isVisible())
            add(c, clip);
    }
}

bool isCharacter(const QWidget* w) { return qobject_cast<const AgentCharacter*>(w) != nullptr; }

// The windows the nurse can reach: every window shown.  The one active now
// is not the only one: a window behind it, or the one she goes back to as
// another closes, is worked in a moment later, its controls where they are.
QList<QWidget*> windowsInUse()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || isCharacter(w) || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        shown << w;
    }
    return shown;
}

// The screen rectangles of the controls of the windows in use.  A modal
// dialog stands over the other windows: of theirs, only what it leaves
// showing counts.
QList<QRect> controlsInUse()
{
    const QList<QWidget*> windows = windowsInUse();
    QRegion dialogs;
    for (const QWidget* w : windows)
        if (w->isModal())
            dialogs += w->frameGeometry();
    QList<QRect> controls;
    for (QWidget* w : windows) {
        QList<QRect> own;
        // The title bar of its frame, with its buttons: the frame's strip
        // above the window.
        const QRect frame = w->frameGeometry(), inside = w->geometry();
        if (inside.top() > frame.top())
            own << QRect(frame.left(), frame.top(), frame.width(), inside.top() - frame.top());
        addControls(w, QRect(w->mapToGlobal(QPoint(0, 0)), w->size()), own);
        if (w->isModal() || dialogs.isEmpty()) {
            controls << own;
            continue;
        }
        for (const QRect& r : own)
            for (const QRect& showing : QRegion(r).subtracted(dialogs))
                controls << showing;
    }
    return controls;
}

// Which parts of the screen hold a control, in cells of a few pixels, with
// running sums so that any rectangle is asked in four look-ups.
class Coverage {
public:
    Coverage(const QRect& area, const QList<QRect>& controls) : m_area(area)
    {
        m_cols = (area.width() + kCell - 1) / kCell;
        m_rows = (area.height() + kCell - 1) / kCell;
        std::vector<int> cells(static_cast<size_t>(m_cols) * m_rows, 0);
        for (const QRect& c : controls) {
            const QRect r = c & area;
            if (r.isEmpty())
                continue;
            const int x0 = (r.left() - area.left()) / kCell, x1 = (r.right() - area.left()) / kCell;
            const int y0 = (r.top() - area.top()) / kCell, y1 = (r.bottom() - area.top()) / kCell;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    cells[static_cast<size_t>(y) * m_cols + x] = 1;
        }
        m_sums.assign(static_cast<size_t>(m_cols + 1) * (m_rows + 1), 0);
        for (int y = 0; y < m_rows; ++y)
            for (int x = 0; x < m_cols; ++x)
                sum(x + 1, y + 1) = cells[static_cast<size_t>(y) * m_cols + x] + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
    }
    // The cells holding a control that the rectangle touches.
    int covered(const QRect& rect) const
    {
        const QRect r = rect & m_area;
        if (r.isEmpty())
            return 0;
        const int x0 = (r.left() - m_area.left()) / kCell, x1 = (r.right() - m_area.left()) / kCell + 1;
        const int y0 = (r.top() - m_area.top()) / kCell, y1 = (r.bottom() - m_area.top()) / kCell + 1;
        return sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0);
    }
    static constexpr int kCell = 4;

private:
    int& sum(int x, int y) { return m_sums[static_cast<size_t>(y) * (m_cols + 1) + x]; }
    int sum(int x, int y) const { return m_sums[static_cast<size_t>(y) * (m_cols + 1) + x]; }
    QRect m_area;
    int m_cols = 0, m_rows = 0;
    std::vector<int> m_sums;
};

} // namespace

QRect AgentCharacter::balloonArea() const { return QRect(0, 0, kSide, figureAt(1).top() + 4); }

// A window of `side` at `at`, moved as little as needed to lie whole in the
// work area.
QPoint AgentCharacter::onScreen(const QPoint& at, const QSize& side, const QRect& work)
{
    return QPoint(qBound(work.left(), at.x(), qMax(work.left(), work.right() - side.width() + 1)),
                  qBound(work.top(), at.y(), qMax(work.top(), work.bottom() - side.height() + 1)));
}

void AgentCharacter::place()
{
    m_placeSoon->stop();
    followModalDialog();
    // The figure's feet where it was asked to stand, and the work area of
    // the screen there.
    const QPoint feet = m_wanted + feetAt(1);
    const QScreen* s = QGuiApplication::screenAt(feet);
    if (!s)
        s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect work = s->availableGeometry();
    if (m_heldWhereDropped) {
        // Where the nurse dropped it, whole on the screen; the balloon gives
        // way where it would cover a control.
        const QList<QRect> controls = controlsInUse();
        const QPoint at = onScreen(pos(), size(), work);
        if (pos() != at)
            move(at);
        const bool yields = m_scale != 1 || Coverage(work, controls).covered(balloonArea().translated(at)) > 0;
        if (yields != m_balloonYields) {
            m_balloonYields = yields;
            redraw();
        }
        return;
    }
    QList<QRect> controls = controlsInUse();
    // Two characters showing stand apart.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && isCharacter(w) && w->isVisible())
            controls << static_cast<AgentCharacter*>(w)->figureRect().translated(w->pos());
    const Coverage coverage(work, controls);

    // At its full size, the nearest place where neither the figure nor its
    // balloon covers a control; else the nearest where the figure covers
    // none (the balloon gives way).  A place the nurse chose is kept as long
    // as the figure covers nothing there.  Where the windows leave no room
    // for it, the character stands smaller, without its balloon, in a gap
    // between the controls; and where there is none even for the smallest,
    // where it covers least.
    struct Choice {
        double scale = 1;
        QPoint at;
        qint64 cost = std::numeric_limits<qint64>::max();
        qint64 distance = 0;
    } best;
    for (const double scale : {1.0, 0.75, 0.55, 0.4, 0.3}) {
        const QSize side = sideAt(scale);
        const QRect figure = figureAt(scale), balloon = balloonArea();
        Choice here;
        here.scale = scale;
        auto consider = [&](const QPoint& at) {
            const int underFigure = coverage.covered(figure.translated(at));
            const bool balloonCovers = scale == 1 && !m_placedByNurse && coverage.covered(balloon.translated(at)) > 0;
            const qint64 cost = underFigure > 0 ? 2 + underFigure : (balloonCovers ? 1 : 0);
            const QPoint d = at + feetAt(scale) - feet;
            const qint64 distance = 1LL * d.x() * d.x() + 1LL * d.y() * d.y();
            if (cost < here.cost || (cost == here.cost && distance < here.distance))
                here = Choice{scale, at, cost, distance};
        };
        const QPoint start = onScreen(feet - feetAt(scale), side, work);
        consider(start);
        if (here.cost > 0) {
            const int step = Coverage::kCell;
            const int x0 = start.x() - (start.x() - work.left()) / step * step;
            const int y0 = start.y() - (start.y() - work.top()) / step * step;
            for (int y = y0; y + side.height() - 1 <= work.bottom(); y += step)
                for (int x = x0; x + side.width() - 1 <= work.right(); x += step)
                    consider(QPoint(x, y));
        }
        if (here.cost <= 1 || scale < 0.35) {
            best = here;
            break;
        }
    }
    // The balloon gives way where it would cover a control, or a modal
    // dialog lies under it, and to a character made smaller.
    const QRect balloonOnScreen = balloonArea().translated(best.at);
    bool yields = best.scale != 1 || coverage.covered(balloonOnScreen) > 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && !isCharacter(w) && w->isVisible() && w->isModal() && w->frameGeometry().intersects(balloonOnScreen))
            yields = true;
    const bool redrawn = best.scale != m_scale || yields != m_balloonYields;
    if (best.scale != m_scale) {
        m_scale = best.scale;
        resize(sideAt(m_scale));
    }
    if (pos() != best.at)
        move(best.at);
    m_balloonYields = yields;
    if (redrawn)
        redraw();
}

void AgentCharacter::placeSoon()
{
    if (isVisible() && !m_dragging && !m_placeSoon->isActive())
        m_placeSoon->start();
}

void AgentCharacter::followModalDialog()
{
    QWindow* mine = windowHandle();
    if (!mine)
        return;
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal == mine)
        modal = nullptr;
    if (mine->transientParent() != modal)
        mine->setTransientParent(modal);
}

bool AgentCharacter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ZOrderChange:
        if (watched != this && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (isCharacter(w->window()))
                break;
            // A modal dialog closing lets go of the character at once, before
            // it is gone.
            if (event->type() == QEvent::Hide && w->isWindow() && w->isModal())
                followModalDialog();
            // A window opening or closing: the character stands aside from
            // its controls again, from where the nurse put it.
            if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && w->isWindow()
                && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
                m_heldWhereDropped = false;
            placeSoon();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void AgentCharacter::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !takesClick(e->position().toPoint())) {
        e->ignore();
        return;
    }
    m_dragging = true;
    m_dragFrom = e->position().toPoint();
}

void AgentCharacter::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    const QPoint at = e->globalPosition().toPoint() - m_dragFrom;
    const QScreen* s = QGuiApplication::screenAt(e->globalPosition().toPoint());
    if (!s)
        s = screen();
    move(s ? onScreen(at, size(), s->availableGeometry()) : at);
}

void AgentCharacter::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // Where the nurse left it it stays, whole on the screen, until a window
    // opens or closes: she chose the place, controls under it or not.
    m_wanted = pos() + feetAt(m_scale) - feetAt(1);
    m_placedByNurse = true;
    m_heldWhereDropped = true;
    place();
}

void AgentCharacter::redraw()
{
    updateShape();
    update();
}

void AgentCharacter::mouseDoubleClickEvent(QMouseEvent* e)
{
    // While a modal dialog is open the nurse may drag the character aside,
    // but its list waits until the dialog is done.
    if (!takesClick(e->position().toPoint()) || QGuiApplication::modalWindow()) {
        e->ignore();
        return;
    }
    emit dblClick(m_name);
}

AgentControl::~AgentControl()
{
    for (auto& c : m_chars)
        delete c.character.data();
}

void AgentControl::Load(const QString& name, const QString& file)
{
    QFileInfo fi(file);
    if (!fi.isFile() || !fi.isReadable())
        throw std::runtime_error(QStringLiteral("Cannot load the character file %1").arg(file).toStdString());
    Unload(name);
    m_chars.insert(name.toLower(), {name, file, nullptr});
}

void AgentControl::Unload(const QString& name)
{
    auto it = m_chars.find(name.toLower());
    if (it == m_chars.end())
        return;
    delete it.value().character.data();
    m_chars.erase(it);
}

bool AgentControl::isLoaded(const QString& name) const { return m_chars.contains(name.toLower()); }

AgentCharacter* AgentControl::Characters(const QString& name)
{
    auto it = m_chars.find(name.toLower());
    if (it == m_chars.end())
        return nullptr;
    Loaded& c = it.value();
    if (!c.character) {
        c.character = new AgentCharacter(c.name, c.file);
        connect(c.character, &AgentCharacter::dblClick, this, &AgentControl::DblClick);
    }
    return c.character;
}

QStringList AgentControl::loadedNames() const
{
    QStringList out;
    for (auto it = m_chars.begin(); it != m_chars.end(); ++it) out << it.value().name;
    return out;
}

} // namespace ui
