// The list box as the program relies on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pm.h"

namespace {

struct Notification {
    HWND from;
    USHORT id;
    USHORT code;
    SHORT selection;
};
std::vector<Notification> g_notifications;

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL) {
        const auto from = HWNDFROMMP(mp2);
        g_notifications.push_back({from, USHORT1FROMMP(mp1), USHORT2FROMMP(mp1),
                                   SHORT1FROMMR(WinSendMsg(from, LM_QUERYSELECTION, 0, 0))});
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinRegisterClass(0, "ListBoxTestOwner", OwnerProc, 0, 0);
        owner = WinCreateWindow(HWND_DESKTOP, "ListBoxTestOwner", "", WS_VISIBLE, 0, 0, 400, 300, NULLHANDLE,
                                HWND_TOP, 1, nullptr, nullptr);
        list = WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE, 0, 0, 200, 200, owner, HWND_TOP, 2, nullptr,
                               nullptr);
        g_notifications.clear();
    }
    void TearDown() override { WinDestroyWindow(owner); }

    SHORT insert(SHORT where, const char* text)
    {
        return SHORT1FROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(where), MPFROMP(text)));
    }
    std::string item(SHORT index)
    {
        char buffer[256] = {};
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, 255), MPFROMP(buffer));
        return buffer;
    }
    SHORT count() { return SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)); }

    HWND owner = NULLHANDLE;
    HWND list = NULLHANDLE;
};

TEST_F(ListBoxTest, SelectingNotifiesBeforeReturningAndOnlyOnChange)
{
    insert(LIT_END, "a");
    insert(LIT_END, "b");
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    ASSERT_EQ(g_notifications.size(), 1u);
    EXPECT_EQ(g_notifications[0].code, LN_SELECT);
    EXPECT_EQ(g_notifications[0].id, 2);
    EXPECT_EQ(g_notifications[0].selection, 1);
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    EXPECT_EQ(g_notifications.size(), 1u);
}

TEST_F(ListBoxTest, SortedInsertionIsCaseInsensitiveNumberAwareAndStable)
{
    for (const char* title : {"item 10", "Beta", "item 2", "alpha", "beta"})
        insert(LIT_SORTASCENDING, title);
    EXPECT_EQ(item(0), "alpha");
    EXPECT_EQ(item(1), "Beta");
    EXPECT_EQ(item(2), "beta");
    EXPECT_EQ(item(3), "item 2");
    EXPECT_EQ(item(4), "item 10");
}

TEST_F(ListBoxTest, TextComesBackByteForByteAndCutWithoutSplittingCharacters)
{
    const std::string latin = "caf\x82";  // not UTF-8: shown as code page 850
    insert(LIT_END, latin.c_str());
    EXPECT_EQ(item(0), latin);
    std::string longUtf8;
    for (int i = 0; i < 200; ++i)
        longUtf8 += "\xC3\xA9";  // 400 bytes of two-byte characters
    insert(LIT_END, longUtf8.c_str());
    EXPECT_EQ(item(1).size(), 254u);
    insert(LIT_END, ("x" + longUtf8).c_str());
    EXPECT_EQ(item(2).size(), 253u) << "a cut never splits a UTF-8 character";
}

}  // namespace
