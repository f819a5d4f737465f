#pragma once

#include "app/store/ExchangeHost.h"

class PageHost;

// The exchange commands' dialogs and messages over the main window, for the pages that run
// them.
class PageExchangeHost : public ExchangeHost {
public:
    explicit PageExchangeHost(PageHost& host) : m_host(host) {}

    bool ChooseSaveFile(const FileFilter& filter, std::wstring& path) override;
    bool ChooseOpenFile(const FileFilter& filter, std::wstring& path) override;
    void ShowMessage(int titleText, int messageText) override;
    void ShowPlainMessage(int titleText, int messageText) override;

private:
    bool ChooseFile(const FileFilter& filter, bool save, std::wstring& path);

    PageHost& m_host;
};
