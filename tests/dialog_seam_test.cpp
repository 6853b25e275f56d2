// The dialog seam: message boxes answered and recorded without being shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/pm.h"
#include "tests/support/pump.h"

namespace {

// Closes any modal window that opens, so that a box shown by mistake fails
// the test instead of waiting for a user.
class ModalWatch {
public:
    // The connection ends with timer_, a member, so the lambda is not called after the watch is
    // gone. An interval of zero fires whenever an event loop is idle, including the loop a modal
    // box runs itself, and so it can close a box that blocks the test.
    ModalWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown_ = true;
                modal->close();
            }
        });
        timer_.start(0);
    }
    bool shown() const { return shown_; }

private:
    QTimer timer_;
    bool shown_ = false;
};

TEST(DialogSeamTest, MessageBoxesAreAnsweredInOrderAndRecorded)
{
    ModalWatch watch;
    DialogSeam seam;
    // Taken from the front, one for each box. The third box below finds none left and gets
    // answerWhenEmpty.
    seam.messageBoxAnswers = {MBID_YES, MBID_CANCEL};
    seam.answerWhenEmpty = MBID_NO;

    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Save changes?", "Tivora", 1,
                            MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE),
              MBID_YES);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, NULLHANDLE, "caf\x82 \xFF", nullptr, 2, MB_OKCANCEL), MBID_CANCEL);
    // The answer is not matched against the buttons: MB_OK offers no No, yet MBID_NO comes back.
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, NULLHANDLE, nullptr, "Empty", 3, MB_OK), MBID_NO);
    EXPECT_TRUE(seam.messageBoxAnswers.empty());

    // Stops the test here if the count is wrong, since the lines below index the list.
    ASSERT_EQ(seam.asked.size(), 3u);
    const AskedQuestion& first = seam.asked[0];
    EXPECT_EQ(first.kind, AskedQuestion::Kind::MessageBox);
    EXPECT_EQ(first.text, "Save changes?");
    EXPECT_EQ(first.caption, "Tivora");
    EXPECT_EQ(first.style, MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE);
    EXPECT_EQ(first.owner, HWND_DESKTOP);
    EXPECT_EQ(seam.asked[1].text, "caf\x82 \xFF") << "recorded byte for byte";
    EXPECT_EQ(seam.asked[1].caption, "");
    EXPECT_EQ(seam.asked[2].text, "");
    EXPECT_EQ(seam.asked[2].style, MB_OK);

    // The watch notices a window only while events are delivered; without this its check could
    // pass unseen.
    PumpMessages();
    EXPECT_FALSE(watch.shown());
}

TEST(DialogSeamTest, AnInnerSeamAnswersWhileItLives)
{
    DialogSeam outer;
    outer.answerWhenEmpty = MBID_OK;
    {
        DialogSeam inner;
        // Differs from the outer seam's answer, so the result tells which of the two replied.
        inner.answerWhenEmpty = MBID_CANCEL;
        EXPECT_EQ(DialogSeam::active(), &inner);
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, NULLHANDLE, "inner", "", 0, MB_OKCANCEL), MBID_CANCEL);
        EXPECT_EQ(inner.asked.size(), 1u);
    }
    EXPECT_EQ(DialogSeam::active(), &outer);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, NULLHANDLE, "outer", "", 0, MB_OKCANCEL), MBID_OK);
    // One entry only: the question put to the inner seam was not recorded here as well.
    ASSERT_EQ(outer.asked.size(), 1u);
    EXPECT_EQ(outer.asked[0].text, "outer");
}

}  // namespace
