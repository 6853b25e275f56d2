// Every dialog shows its controls whole: nothing is cut by or touches the
// dialog's edge, and an icon is never cut, with the usual font and a large
// one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <string>

#include "platform/test_access.h"
#include "tests/support/program_fixture.h"
#include "ui/command_ids.h"

namespace {

// The least room between a control and the dialog's edge, in pixels.
constexpr int kMargin = 2;

// The name only labels the case in the test's output. The scale multiplies the point size of the
// usual font, so 2.0 doubles it.
struct DialogCase {
    const char* name;
    USHORT command;
    double fontScale;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// DialogCase; without it a case would be printed as raw bytes.
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogLayoutTest : public ProgramTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    // The font is set before the base class sets up, so that whatever it creates already gets the
    // scaled font.
    void SetUp() override
    {
        savedFont_ = QApplication::font();
        QFont font = savedFont_;
        font.setPointSizeF(font.pointSizeF() * GetParam().fontScale);
        QApplication::setFont(font);
        ProgramTest::SetUp();
    }
    // Undoes SetUp in reverse order. The font belongs to the whole application, and left scaled it
    // would reach the next test.
    void TearDown() override
    {
        ProgramTest::TearDown();
        QApplication::setFont(savedFont_);
    }

    QFont savedFont_;
};

TEST_P(DialogLayoutTest, ShowsEveryControlWholeInsideItsEdges)
{
    Start();
    int controls = 0;
    int icons = 0;
    // Queued before the command that opens the dialog. It counts into locals of the test by
    // reference, so it has to run before the test body ends.
    seam_->dialogHandlers.push_back([&](HWND dialog) {
        QWidget* widget = platform::WidgetOfWindow(dialog);
        ASSERT_NE(widget, nullptr);
        // A dialog 300 pixels wide leaves a control the columns 2 to 297.
        const QRect inside = widget->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
        // geometry() is relative to the parent, so only direct children can be compared with the
        // dialog's own rectangle.
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(widget))
                continue;
            ++controls;
            const std::string what = child->metaObject()->className();
            EXPECT_TRUE(inside.contains(child->geometry()))
                << what << " at " << child->x() << "," << child->y() << " " << child->width() << "x"
                << child->height() << " in a dialog of " << widget->width() << "x" << widget->height();
            if (auto* label = qobject_cast<QLabel*>(child); label != nullptr && !label->pixmap().isNull()) {
                ++icons;
                // In the units of the label's width: a pixmap of 64 by 64 at a device ratio of 2
                // needs a label of 32 by 32.
                const QSize icon = label->pixmap().deviceIndependentSize().toSize();
                EXPECT_GE(label->width(), icon.width()) << "the icon is cut";
                EXPECT_GE(label->height(), icon.height()) << "the icon is cut";
            }
        }
        WinDismissDlg(dialog, DID_CANCEL);
    });
    Command(GetParam().command);
    Pump();
    // These counts keep the test from passing when the handler never ran or found next to nothing
    // to check.
    EXPECT_TRUE(seam_->dialogHandlers.empty()) << "the dialog did not run";
    EXPECT_GT(controls, 2);
    EXPECT_EQ(icons, GetParam().command == cmd::ProductInformation ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayoutTest,
                         ::testing::Values(DialogCase{"Find", cmd::Find, 1.0},
                                           DialogCase{"Properties", cmd::Properties, 1.0},
                                           DialogCase{"About", cmd::ProductInformation, 1.0},
                                           DialogCase{"FindLargeFont", cmd::Find, 2.0},
                                           DialogCase{"PropertiesLargeFont", cmd::Properties, 2.0},
                                           DialogCase{"AboutLargeFont", cmd::ProductInformation, 2.0}));

}  // namespace
