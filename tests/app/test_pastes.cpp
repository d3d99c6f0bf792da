// A paste in every box of every window a nurse opens.  A paste with nothing
// to paste (the clipboard of a workstation where nothing was copied since it
// started) leaves a many-line box as it was, whichever way it comes, and the
// program goes on: Qt's own paste fails on such a clipboard and ends the
// program, so each of those pastes runs in a child process of its own, where
// an end fails the test rather than the run.  A one-line box holds a paste
// on one line.

#include "support/windowwalk.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <cstdlib>

namespace {

enum class Way { CtrlV, ShiftInsert, Menu };

QString boxText(QAbstractScrollArea& box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&box))
        return plain->toPlainText();
    return static_cast<QTextEdit&>(box).toPlainText();
}

void emptyTheClipboard() { QApplication::clipboard()->setMimeData(new QMimeData); }

class Pastes : public WindowWalkTest {
protected:
    void SetUp() override
    {
        WindowWalkTest::SetUp();
        main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main->show();
    }
    void workAreaWindow(QMdiSubWindow& sub) override { pasteIn(*sub.widget(), sub.widget()->objectName()); }
    void ownWindow(QWidget& window) override { pasteIn(window, window.objectName()); }

    // The window, and each of its pages.
    void pasteIn(QWidget& window, const QString& what)
    {
        pasteInShown(window, what);
        testsupport::eachOtherTabPage(window, [this] { settle(); }, [&](const QString& tab) {
            pasteInShown(window, what + QStringLiteral(" / ") + tab);
        });
    }

    void pasteInShown(QWidget& window, const QString& where)
    {
        if (manyLine) {
            for (QAbstractScrollArea* box : window.findChildren<QAbstractScrollArea*>())
                if ((qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QTextEdit*>(box)) && box->isVisible()
                    && seen(where, box))
                    pasteNothing(*box, where + QLatin1Char(' ') + box->objectName());
        } else {
            for (QLineEdit* box : window.findChildren<QLineEdit*>())
                if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && seen(where, box))
                    pasteLines(*box, where + QLatin1Char(' ') + box->objectName());
        }
    }

    bool seen(const QString& where, QWidget* box)
    {
        const QString name = where + QLatin1Char(' ') + box->objectName();
        if (looked.contains(name))
            return false;
        looked << name;
        return true;
    }

    // Each way of pasting, with nothing to paste, in a child process: the
    // box keeps its text and the child goes on to its end.  Then a text
    // pasted as the nurse does, in the test itself, is pasted as before.
    void pasteNothing(QAbstractScrollArea& box, const QString& what)
    {
        box.setEnabled(true);
        const QString kept = QStringLiteral("Kept as the nurse typed it");
        if (auto* plain = qobject_cast<QPlainTextEdit*>(&box))
            plain->setPlainText(kept);
        else
            static_cast<QTextEdit&>(box).setPlainText(kept);
        boxes << box.objectName();
        // A read-only box's menu has no Paste.
        const bool readOnly = box.property("readOnly").toBool();
        for (Way way : {Way::CtrlV, Way::ShiftInsert, Way::Menu}) {
            if (readOnly && way == Way::Menu)
                continue;
            SCOPED_TRACE(what.toStdString() + (way == Way::CtrlV ? ", Ctrl+V" : way == Way::ShiftInsert ? ", Shift+Insert" : ", menu"));
            EXPECT_EXIT(
                {
                    emptyTheClipboard();
                    box.setFocus();
                    if (way == Way::CtrlV) {
                        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
                    } else if (way == Way::ShiftInsert) {
                        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
                    } else {
                        // The menu opened on a clipboard holding a text, which
                        // is emptied before Paste is chosen.
                        QApplication::clipboard()->setText(QStringLiteral("Copied"));
                        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(4, 4), box.mapToGlobal(QPoint(4, 4)));
                        QApplication::sendEvent(&box, &open);
                        QAction* paste = nullptr;
                        for (QMenu* menu : box.findChildren<QMenu*>())
                            for (QAction* a : menu->actions())
                                if (menu->isVisible() && a->objectName() == QLatin1String("edit-paste"))
                                    paste = a;
                        if (!paste)
                            std::_Exit(3);
                        emptyTheClipboard();
                        paste->trigger();
                    }
                    std::_Exit(boxText(box) == kept ? 0 : 2);
                },
                ::testing::ExitedWithCode(0), "");
        }
        if (readOnly || !box.isEnabled())
            return;
        QApplication::clipboard()->setText(QStringLiteral("Pasted"));
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(boxText(box).contains(QStringLiteral("pasted"), Qt::CaseInsensitive))
            << what.toStdString() << ": " << boxText(box).toStdString();
        ++pastedInto;
    }

    // A paste of three lines, a tab within the first, as the box's menu
    // pastes: no line break and no tab is kept, each is a blank.
    void pasteLines(QLineEdit& box, const QString& what)
    {
        static const QRegularExpression breakOrTab(QStringLiteral("[\\t\\n\\r\\x{2028}\\x{2029}]"));
        QApplication::clipboard()->setText(QStringLiteral("ab\tcd\r\nef\n"));
        // In the active window, as the nurse's box is (the test platform
        // activates nothing by itself).
        QWidget* top = box.window();
        if (QApplication::activeWindow() != top) {
            top->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }, 1000)) << what.toStdString();
        }
        box.setFocus();
        box.selectAll();
        QMetaObject::invokeMethod(&box, "paste");
        const QString t = box.text();
        EXPECT_FALSE(t.contains(breakOrTab)) << what.toStdString() << ": \"" << t.toStdString() << '"';
        if (t.contains(QLatin1String("ef"), Qt::CaseInsensitive)) {
            EXPECT_TRUE(t.contains(QLatin1String("ab cd ef"), Qt::CaseInsensitive)) << what.toStdString() << ": \"" << t.toStdString() << '"';
        }
        boxes << box.objectName();
    }

    bool manyLine = true;
    QStringList boxes;
    int pastedInto = 0;
};

TEST_F(Pastes, NothingToPasteLeavesEveryManyLineBoxAsItWasHoweverItIsPasted)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    ASSERT_NO_FATAL_FAILURE(walkEveryWindow());
    // The boxes the ward uses most are among them.
    for (const char* name : {"txtNotesEntry", "txtADMDiagnosis", "txtScheduleRemarks", "rtbClinical", "txtOrders",
                             "txtDCRInstructions", "txtRemarks"})
        EXPECT_TRUE(boxes.contains(QLatin1String(name))) << name;
    EXPECT_GT(pastedInto, 0);
}

TEST_F(Pastes, EveryOneLineBoxHoldsAPasteOnOneLine)
{
    manyLine = false;
    ASSERT_NO_FATAL_FAILURE(walkEveryWindow());
    // The discharge sheet's follow-up, an entry grid's editor and a search box
    // are among them.
    for (const char* name : {"txtCheckUp", "txtEntry", "txtSearch_0"})
        EXPECT_TRUE(boxes.contains(QLatin1String(name))) << name;
}

} // namespace
