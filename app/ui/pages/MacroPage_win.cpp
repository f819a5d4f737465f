#include "app/ui/pages/MacroPage.h"

#include "app/ui/pages/PageHost.h"
#include "toolkit/core/MPanel.h"

using namespace OrvixUI;

void MacroPage::Build(MPanel&, const RECT&) {}

long MacroPage::OnMessage(UINT, UINT, WPARAM, LPARAM) { return 0; }

void MacroPage::ApplyLanguageTexts() { m_texts.Apply(); }

void MacroPage::Leave() {}

void MacroPage::LoadMacroPage() {}

LRESULT MacroPage::OnRecordKey(WPARAM, LPARAM) { return 0; }

void MacroPage::OnMenuCommand(int) {}

bool MacroPage::OnRawInput(WPARAM, LPARAM) { return false; }
