#include "document/tag_store.h"

bool DesignatesTag(SHORT index)
{
    return index >= 0 && index < TagStore.TagCount;
}

std::string_view ItemBytes(HWND list, SHORT index)
{
    std::string_view bytes;
    WinSendMsg(list, LM_QUERYITEMBYTES, MPFROMSHORT(index), MPFROMP(&bytes));
    return bytes;
}

std::string_view TagTitle(SHORT index)
{
    return ItemBytes(TagStore.TitleList, index);
}

std::string_view TagUrl(SHORT index)
{
    return ItemBytes(TagStore.UrlList, index);
}

void ReadEntryText(HWND entry, std::string& text)
{
    const LONG length = WinQueryWindowTextLength(entry);
    text.resize(static_cast<std::size_t>(length) + 1);
    text.resize(static_cast<std::size_t>(WinQueryWindowText(entry, length + 1, text.data())));
}

bool TextFitsEntryField(std::string_view text)
{
    // A byte never shows as more than one character.
    const auto limit = static_cast<std::size_t>(TagTextLimit);
    return text.size() <= limit ||
           WinQueryDisplayLength(text.data(), static_cast<ULONG>(text.size())) <= static_cast<ULONG>(limit);
}

void AppendTag(const char* title, const char* url)
{
    WinSendMsg(TagStore.TitleList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(title));
    WinSendMsg(TagStore.UrlList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(url));
}

void InsertTagAt(SHORT index, const char* title, const char* url)
{
    WinSendMsg(TagStore.TitleList, LM_INSERTITEM, MPFROMSHORT(index), MPFROMP(title));
    WinSendMsg(TagStore.UrlList, LM_INSERTITEM, MPFROMSHORT(index), MPFROMP(url));
}

SHORT InsertTagInOrder(SHORT mode, const char* title, const char* url)
{
    const SHORT place = SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_INSERTITEM, MPFROMSHORT(mode), MPFROMP(title)));
    WinSendMsg(TagStore.UrlList, LM_INSERTITEM, MPFROMSHORT(place), MPFROMP(url));
    return place;
}

void ReadTag(SHORT index)
{
    TitleBuffer.assign(TagTitle(index));
    UrlBuffer.assign(TagUrl(index));
}

void RemoveTag(SHORT index)
{
    WinSendMsg(TagStore.TitleList, LM_DELETEITEM, MPFROMSHORT(index), 0);
    WinSendMsg(TagStore.UrlList, LM_DELETEITEM, MPFROMSHORT(index), 0);
}

void MoveTag(SHORT from, SHORT to)
{
    ReadTag(from);
    RemoveTag(from);
    InsertTagAt(to, TitleBuffer.c_str(), UrlBuffer.c_str());
}

void ChangeTag(SHORT index, const char* title, const char* url)
{
    WinSendMsg(TagStore.TitleList, LM_SETITEMTEXT, MPFROMSHORT(index), MPFROMP(title));
    WinSendMsg(TagStore.UrlList, LM_SETITEMTEXT, MPFROMSHORT(index), MPFROMP(url));
}

void ClearTags()
{
    WinSendMsg(TagStore.TitleList, LM_DELETEALL, 0, 0);
    WinSendMsg(TagStore.UrlList, LM_DELETEALL, 0, 0);
}

void EnableTagListUpdates(BOOL enable)
{
    WinEnableWindowUpdate(TagStore.TitleList, enable);
    WinEnableWindowUpdate(TagStore.UrlList, enable);
}
