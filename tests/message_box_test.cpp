// The message box the user sees: its buttons and the default button that
// has the focus, which Enter and Space press.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/pm.h"

namespace {

// The test runs a table of styles and keys through WinMessageBox, which does not return until the
// box is closed. The checks therefore sit in a zero-delay timer callback that runs inside the
// box's own event loop. There the callback compares the default button and the focus with the row
// and presses the key. The value WinMessageBox then returns shows which button that key pressed.
TEST(MessageBoxTest, AYesNoBoxHasTheDefaultButtonItsStyleNames)
{
    const struct {
        const char* name;
        ULONG style;
        QMessageBox::StandardButton defaultButton;
        Qt::Key key;
        ULONG answer;
    } cases[] = {
        {"Yes by Enter", MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE, QMessageBox::Yes, Qt::Key_Return, MBID_YES},
        {"No by Enter", MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE | MB_DEFBUTTON2, QMessageBox::No, Qt::Key_Return,
         MBID_NO},
        {"Yes by Space", MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE, QMessageBox::Yes, Qt::Key_Space, MBID_YES},
        {"No by Space", MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE | MB_DEFBUTTON2, QMessageBox::No, Qt::Key_Space,
         MBID_NO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        QTimer::singleShot(0, [&c, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no message box is shown";
            seen = true;
            EXPECT_EQ(box->text(), QStringLiteral("   Question? "));
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            QAbstractButton* button = box->button(c.defaultButton);
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), button);
            EXPECT_EQ(box->focusWidget(), button);
            // Space acts on the button that has the focus, so it is sent there; Return goes to the
            // box itself, which passes it on to its default button.
            QWidget* target = c.key == Qt::Key_Space ? box->focusWidget() : static_cast<QWidget*>(box);
            QTest::keyClick(target, c.key);
            // A box still open after the key would wait for a user.
            if (box->isVisible())
                box->reject();
        });
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, NULLHANDLE, "   Question? ", "Program - Notification", 0, c.style),
                  c.answer);
        // A failed ASSERT in the callback leaves only the callback, and one that never ran would
        // check nothing, so the flag is tested here.
        EXPECT_TRUE(seen);
    }
}

}  // namespace
