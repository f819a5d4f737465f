#include "app/ui/ForbiddenNames.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

// Six Latin words and nine Chinese ones; each is short, so a name that merely contains one of
// them as a part is refused too, which is the point for words like these.
constexpr std::wstring_view kForbiddenWords[] = {
    L"fuck", L"shit", L"cunt", L"nazi", L"kkk", L"twat", L"傻逼", L"混蛋",
    L"白痴", L"贱人", L"妈的", L"王八", L"屌",  L"纳粹", L"狗屎",
};

} // namespace

bool IsForbiddenName(std::wstring_view name) {
    std::wstring lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return std::any_of(
        std::begin(kForbiddenWords), std::end(kForbiddenWords),
        [&](std::wstring_view word) { return lowered.find(word) != std::wstring::npos; });
}
