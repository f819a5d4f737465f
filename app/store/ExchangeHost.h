#pragma once

#include <string>

// What the exchange commands need from the page that runs them: the file dialogs and the
// message boxes. The page keeps its own lists.

struct FileFilter {
    const wchar_t* name;
    const wchar_t* pattern;
};

inline constexpr FileFilter kExportProfileFilter{L"Profile (*.xml)", L"*.xml"};
inline constexpr FileFilter kImportProfileFilter{L"Custom Key (*.xml)", L"*.xml"};
inline constexpr FileFilter kExportMacroFilter{L"Macro (*.xml)", L"*.xml"};
inline constexpr FileFilter kImportMacroFilter{L"Macros (*.xml)", L"*.xml"};

class ExchangeHost {
public:
    virtual ~ExchangeHost() = default;

    // False when the user cancels.
    virtual bool ChooseSaveFile(const FileFilter& filter, std::wstring& path) = 0;
    virtual bool ChooseOpenFile(const FileFilter& filter, std::wstring& path) = 0;

    // The program's message box with language texts, one OK button.
    virtual void ShowMessage(int titleText, int messageText) = 0;
    // A plain Windows message box with language texts, one OK button.
    virtual void ShowPlainMessage(int titleText, int messageText) = 0;
};
