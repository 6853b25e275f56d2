/*
 * Carries out a list's clipboard messages on the tag selected in the title list: a cut is a copy
 * followed by a deletion, and a paste hands the clipboard's links to DropLinks.
 */
#include "editing/tag_clipboard.h"

#include "document/tag_history.h"
#include "document/tag_store.h"
#include "editing/add_delete.h"
#include "editing/link_drops.h"

namespace {

SHORT SelectedTag()
{
    return SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_QUERYSELECTION, 0, 0));
}

bool CopySelectedTag()
{
    const SHORT selected = SelectedTag();
    if (!DesignatesTag(selected))
        return false;
    return WinSetClipboardLink(TagTitle(selected), TagUrl(selected)) == TRUE;
}

}  // namespace

void TagClipboardCommand(ULONG message)
{
    switch (message) {
    case EM_COPY:
        CopySelectedTag();
        return;
    case EM_CUT:
        // A tag that did not reach the clipboard stays, as deleting it would lose it.
        if (!CopySelectedTag())
            return;
        BeginTagStep(StepKind::CutTag);
        DeleteSelectedTag();
        EndTagStep();
        return;
    case EM_PASTE: {
        const SHORT selected = SelectedTag();
        DropLinks(DesignatesTag(selected) ? selected : LIT_END, WinQueryClipboardLinks(), StepKind::PasteLinks);
        return;
    }
    default:
        return;
    }
}
