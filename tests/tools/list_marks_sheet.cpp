// Draws a list box with a row of every kind of mark, in a light and in a
// dark theme, with a selected row among them, to PNG files for a person to
// look at: list_marks_sheet FOLDER writes FOLDER/marks-light.png and
// FOLDER/marks-dark.png. Run it with QT_SCALE_FACTOR=2 to see it at 200 %.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "platform/pm.h"
#include "platform/test_access.h"
#include "tests/support/theme_palettes.h"

namespace {

struct Row {
    const char* text;
    USHORT kind;
    const char* note;
};

const Row kRows[] = {
    {"No mark", LIM_NONE, nullptr},
    {"Good link", LIM_GOOD, "OK: 200"},
    {"Moved link", LIM_MOVED, "Moved: 301 to https://example.org/new"},
    {"Dead link", LIM_BAD, "Dead: 404"},
    {"Failing link", LIM_TROUBLE, "Failing: connection refused"},
    {"Skipped link", LIM_SKIPPED, "Skipped: mailto"},
    {"Duplicate link", LIM_DUPLICATE, "Duplicate of tag 2"},
    {"Good, selected", LIM_GOOD, "OK: 200"},
    {"Moved, under the selection", LIM_MOVED, "Moved: 301"},
};
constexpr SHORT kSelectedRow = 7;

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_QUERYITEMMARK) {
        const SHORT row = SHORT1FROMMP(mp1);
        auto* mark = static_cast<ITEMMARK*>(PVOIDFROMMP(mp2));
        if (row >= 0 && row < static_cast<SHORT>(std::size(kRows))) {
            mark->Kind = kRows[row].kind;
            mark->Note = kRows[row].note;
        }
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_marks_sheet FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    WinInitialize(0);
    WinRegisterClass(0, "MarksSheet", OwnerProc, 0, 0);
    const HWND owner = WinCreateWindow(HWND_DESKTOP, "MarksSheet", "", WS_VISIBLE, 0, 0, 260, 220, NULLHANDLE,
                                       HWND_TOP, 1, nullptr, nullptr);
    const HWND list =
        WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE, 0, 0, 260, 220, owner, HWND_TOP, 2, nullptr, nullptr);
    for (const Row& row : kRows)
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(row.text));
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(kSelectedRow), MPFROMLONG(TRUE));
    WinSendMsg(list, LM_SHOWITEMMARKS, MPFROMLONG(TRUE), 0);
    QWidget* view = platform::WidgetOfWindow(list);
    const std::string folder = argv[1];
    int failed = 0;
    for (const auto& [name, palette] : {std::pair{"light", LightPalette()}, std::pair{"dark", DarkPalette()}}) {
        view->setPalette(palette);
        const std::string path = folder + "/marks-" + name + ".png";
        if (!view->grab().toImage().save(QString::fromStdString(path))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    WinDestroyWindow(owner);
    return failed == 0 ? 0 : 1;
}
