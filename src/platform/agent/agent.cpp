#include "platform/agent/agent.h"

#include <QBitmap>
#include <QDir>
#include <QImage>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <stdexcept>

namespace ui {

AgentCharacter::AgentCharacter(const QString& name, const QString& file, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint), m_name(name)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAutoFillBackground(false);
    QSettings acs(file, QSettings::IniFormat);
    m_title = acs.value(QStringLiteral("Character/Name"), name).toString();
    m_colour = QColor(acs.value(QStringLiteral("Character/Colour"), QStringLiteral("#4060c0")).toString());
    const QString picture = acs.value(QStringLiteral("Character/Picture")).toString();
    if (!picture.isEmpty())
        m_picture.load(QFileInfo(file).dir().filePath(picture));
    resize(260, 220);
    updateShape();
    m_step = new QTimer(this);
    m_step->setSingleShot(true);
    connect(m_step, &QTimer::timeout, this, &AgentCharacter::runNext);
}

void AgentCharacter::Show() { m_actions << QStringLiteral("show"); show(); }
void AgentCharacter::Hide()
{
    m_actions << QStringLiteral("hide");
    m_queue.clear();
    m_step->stop();
    hide();
}
void AgentCharacter::Stop()
{
    m_actions << QStringLiteral("stop");
    m_queue.clear();
    m_step->stop();
    m_animation.clear();
    m_balloon.clear();
    redraw();
}
void AgentCharacter::MoveTo(int x, int y)
{
    m_actions << QStringLiteral("move %1,%2").arg(x).arg(y);
    move(x, y);
}
void AgentCharacter::Play(const QString& animation)
{
    m_actions << QStringLiteral("play ") + animation;
    enqueue({Request::Play, animation});
}
void AgentCharacter::Speak(const QString& text)
{
    m_actions << QStringLiteral("speak ") + text;
    m_lastSpoken = text;
    enqueue({Request::Speak, text});
}
void AgentCharacter::setLanguageID(int id)
{
    m_actions << QStringLiteral("language %1").arg(id);
    m_languageID = id;
}
void AgentCharacter::setBalloonStyle(int style)
{
    m_actions << QStringLiteral("balloon style %1").arg(style);
    m_balloonStyle = style;
}
void AgentCharacter::setBalloonVisible(bool visible)
{
    m_actions << (visible ? QStringLiteral("balloon show") : QStringLiteral("balloon hide"));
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

void AgentCharacter::draw(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRect figure(width() / 2 - 40, height() - 110, 80, 105);
    if (!m_picture.isNull()) {
        p.drawPixmap(figure, m_picture);
    } else {
        // A robed figure with a pointed hat.
        p.setBrush(m_colour);
        p.setPen(Qt::NoPen);
        QPainterPath robe;
        robe.moveTo(figure.center().x(), figure.top() + 30);
        robe.lineTo(figure.right(), figure.bottom());
        robe.lineTo(figure.left(), figure.bottom());
        robe.closeSubpath();
        p.drawPath(robe);
        p.setBrush(QColor(0xF1, 0xC2, 0x7D));
        p.drawEllipse(QPoint(figure.center().x(), figure.top() + 30), 14, 14);
        p.setBrush(m_colour.darker(140));
        QPainterPath hat;
        hat.moveTo(figure.center().x(), figure.top() - 10);
        hat.lineTo(figure.center().x() + 18, figure.top() + 20);
        hat.lineTo(figure.center().x() - 18, figure.top() + 20);
        hat.closeSubpath();
        p.drawPath(hat);
    }
    if (!m_balloon.isEmpty()) {
        const QRect balloon(4, 4, width() - 8, height() - 124);
        p.setPen(Qt::black);
        p.setBrush(QColor(0xFF, 0xFF, 0xE1));
        p.drawRoundedRect(balloon, 8, 8);
        p.drawText(balloon.adjusted(8, 6, -8, -6), Qt::TextWordWrap | Qt::AlignCenter, m_balloon);
    }
}

// The window takes the shape of what is drawn, so that where no desktop
// compositor blends see-through windows the character and its balloon still
// stand alone instead of in a dark box over the windows below.
void AgentCharacter::updateShape()
{
    QImage shape(size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        draw(p);
    }
    setMask(QBitmap::fromImage(shape.createAlphaMask()));
}

void AgentCharacter::redraw()
{
    updateShape();
    update();
}

void AgentCharacter::mouseDoubleClickEvent(QMouseEvent*) { emit dblClick(m_name); }

AgentControl::~AgentControl()
{
    for (auto& c : m_chars)
        delete c.data();
}

void AgentControl::Load(const QString& name, const QString& file)
{
    QFileInfo fi(file);
    if (!fi.isFile() || !fi.isReadable())
        throw std::runtime_error(QStringLiteral("Cannot load the character file %1").arg(file).toStdString());
    Unload(name);
    auto* c = new AgentCharacter(name, file);
    connect(c, &AgentCharacter::dblClick, this, &AgentControl::DblClick);
    m_chars.insert(name.toLower(), c);
}

void AgentControl::Unload(const QString& name)
{
    auto it = m_chars.find(name.toLower());
    if (it == m_chars.end())
        return;
    delete it.value().data();
    m_chars.erase(it);
}

bool AgentControl::isLoaded(const QString& name) const { return m_chars.contains(name.toLower()); }

AgentCharacter* AgentControl::Characters(const QString& name) const
{
    auto it = m_chars.find(name.toLower());
    return it == m_chars.end() ? nullptr : it.value().data();
}

QStringList AgentControl::loadedNames() const
{
    QStringList out;
    for (auto it = m_chars.begin(); it != m_chars.end(); ++it) out << it.value()->name();
    return out;
}

} // namespace ui
