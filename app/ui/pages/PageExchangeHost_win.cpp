/*
 * Turns the exchange commands' requests into modal dialogs over the main window. Both file
 * choosers share one OPENFILENAMEW setup, and every dialog runs through the host's RunModal, which
 * disables the window underneath.
 */
#include "app/ui/pages/PageExchangeHost.h"

#include "app/ui/LanguageBindings.h"
#include "app/ui/pages/PageHost.h"

#include <commdlg.h>

namespace {

constexpr int kOneButton = 0;

} // namespace

bool PageExchangeHost::ChooseSaveFile(const FileFilter& filter, std::wstring& path) {
    return ChooseFile(filter, true, path);
}

bool PageExchangeHost::ChooseOpenFile(const FileFilter& filter, std::wstring& path) {
    return ChooseFile(filter, false, path);
}

// The dialog runs modally over the main window; a name typed without extension gets .xml.
bool PageExchangeHost::ChooseFile(const FileFilter& filter, bool save, std::wstring& path) {
    // The filter must be name/pattern pairs ended by an extra null. The appended L'\0' characters
    // stay inside the wstring, and c_str adds the final terminator.
    const std::wstring filterText =
        std::wstring(filter.name) + L'\0' + filter.pattern + L'\0' + L'\0';
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = m_host.WindowHandle();
    dialog.lpstrFilter = filterText.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"xml";
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_ENABLESIZING |
                   OFN_PATHMUSTEXIST | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const bool chosen = m_host.RunModal([&] {
        return (save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)) ? 1 : 0;
    }) != 0;
    // On cancel or error the caller's path is left as it was.
    if (chosen) {
        path = file;
    }
    return chosen;
}

void PageExchangeHost::ShowMessage(int titleText, int messageText) {
    m_host.ShowMessage(titleText, messageText, kOneButton);
}

void PageExchangeHost::ShowPlainMessage(int titleText, int messageText) {
    // The texts and the owner are read before the modal call, so the lambda only shows them, in a
    // system box instead of the host's own.
    const std::wstring text = DialogText(messageText);
    const std::wstring caption = DialogText(titleText);
    const HWND owner = m_host.WindowHandle();
    m_host.RunModal([&] { return MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK); });
}
