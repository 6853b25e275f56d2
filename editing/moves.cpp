#include "editing/moves.h"

#include "document/change_tracking.h"
#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "platform/pm.h"
#include "ui/child_windows.h"
#include "ui/fly_over.h"
#include "ui/status_fields.h"

namespace {

SHORT UrlListSelection()
{
    return SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYSELECTION, 0, 0));
}

// Promote and Demote: the tag moves by one place and stays selected.
void MoveByOne(int step)
{
    FlyOver.FlyOverCountdown = 10;
    FinishEdit(EditLeftBy::Command);
    TagStore.CurrentTag = UrlListSelection();
    SetTagCounter(ChildWindows.TagCounterField, TagStore.CurrentTag, TagStore.TagCount);
    if (TagStore.CurrentTag == LIT_NONE)
        return;
    if (step < 0 && TagStore.CurrentTag == 0)
        return;
    if (step > 0 && TagStore.CurrentTag >= static_cast<SHORT>(TagStore.TagCount - 1))
        return;
    const SHORT target = static_cast<SHORT>(TagStore.CurrentTag + step);
    MoveTag(TagStore.CurrentTag, target);
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(target), MPFROMLONG(TRUE));
    SetTagCounter(ChildWindows.TagCounterField, TagStore.CurrentTag, TagStore.TagCount);
    CheckChanges();
}

}  // namespace

void MoveSelectedTag(HWND titleList, HWND urlList, SHORT target)
{
    const SHORT old = SHORT1FROMMR(WinSendMsg(urlList, LM_QUERYSELECTION, 0, 0));
    if (old != LIT_NONE) {
        TitleBuffer.assign(ItemBytes(titleList, old));
        UrlBuffer.assign(ItemBytes(urlList, old));
        WinSendMsg(titleList, LM_DELETEITEM, MPFROMSHORT(old), 0);
        WinSendMsg(urlList, LM_DELETEITEM, MPFROMSHORT(old), 0);
        WinSendMsg(titleList, LM_INSERTITEM, MPFROMSHORT(target), MPFROMP(TitleBuffer.c_str()));
        WinSendMsg(urlList, LM_INSERTITEM, MPFROMSHORT(target), MPFROMP(UrlBuffer.c_str()));
        WinSendMsg(titleList, LM_SELECTITEM, MPFROMSHORT(old), MPFROMLONG(TRUE));
    }
    CheckChanges();
}

void PromoteCommand()
{
    MoveByOne(-1);
}

void DemoteCommand()
{
    MoveByOne(+1);
}

void MoveToTopCommand()
{
    FlyOver.FlyOverCountdown = 10;
    FinishEdit(EditLeftBy::Command);
    MoveSelectedTag(TagStore.TitleList, TagStore.UrlList, 0);
}

void MoveToBottomCommand()
{
    FlyOver.FlyOverCountdown = 10;
    FinishEdit(EditLeftBy::Command);
    MoveSelectedTag(TagStore.TitleList, TagStore.UrlList, LIT_END);
}
