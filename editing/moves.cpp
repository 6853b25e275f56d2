#include "editing/moves.h"

#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

// Promote and Demote: the tag moves by one place and stays selected.
void MoveByOne(int step)
{
    TakeSelectionAsCurrentTag(TagStore.UrlList);
    if (TagStore.CurrentTag == LIT_NONE)
        return;
    if (step < 0 && TagStore.CurrentTag == 0)
        return;
    if (step > 0 && TagStore.CurrentTag >= static_cast<SHORT>(TagStore.TagCount - 1))
        return;
    const SHORT target = static_cast<SHORT>(TagStore.CurrentTag + step);
    MoveTag(TagStore.CurrentTag, target);
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(target), MPFROMLONG(TRUE));
}

// The selected tag goes to target; the tag that took its place is selected.
void MoveSelectedTag(SHORT target)
{
    const SHORT old = SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYSELECTION, 0, 0));
    if (old == LIT_NONE)
        return;
    MoveTag(old, target);
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(old), MPFROMLONG(TRUE));
}

}  // namespace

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
    MoveSelectedTag(0);
}

void MoveToBottomCommand()
{
    MoveSelectedTag(LIT_END);
}
