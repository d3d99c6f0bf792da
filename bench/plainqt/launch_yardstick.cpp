// The launch yardstick: a plain Qt program, linked to Qt alone, that shows
// one label and one line edit in the program's font (MS Sans Serif 8.25
// points, drawn with Liberation Sans) and ends as soon as its window has been
// painted.  bench_launch times it from the process's start, in turn with the
// program started to its sign-in window.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class EndWhenPainted : public QObject {
public:
    explicit EndWhenPainted(QWidget* window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window)
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                std::_Exit(0);
            });
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication a(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
    QDialog d;
    d.setWindowTitle(QStringLiteral("Sign In - Nursery Room"));
    auto* row = new QHBoxLayout(&d);
    row->addWidget(new QLabel(QStringLiteral("User ID"), &d));
    row->addWidget(new QLineEdit(&d));
    EndWhenPainted end(&d);
    a.installEventFilter(&end);
    return d.exec();
}
