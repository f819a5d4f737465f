/*
 * Creates toolkit controls from class names at two levels, the dialog level and the container
 * level. A table maps each name to the levels that accept it and to a creator. Find looks up the
 * name and checks that level's flag, and CreateControlByName then calls the creator. The creator
 * forwards the arguments to the class's constructor, dropping the title or the enabled flag where
 * the constructor takes none. A null or empty name, an unknown name or one not allowed at the
 * level yields null; otherwise the control is allocated with new.
 */
#include "toolkit/core/ControlFactory.h"

#include "toolkit/controls/BatteryCtrl.h"
#include "toolkit/controls/CArea.h"
#include "toolkit/controls/CCheckButton.h"
#include "toolkit/controls/CColorButton.h"
#include "toolkit/controls/CColorPalette.h"
#include "toolkit/controls/CColorSelect.h"
#include "toolkit/controls/CComboBoxList.h"
#include "toolkit/controls/CDeviceCtrl.h"
#include "toolkit/controls/CGifPicture.h"
#include "toolkit/controls/CHelpButton.h"
#include "toolkit/controls/CIconButton.h"
#include "toolkit/controls/CImageButton.h"
#include "toolkit/controls/CPhotoFrame.h"
#include "toolkit/controls/CRadioButton.h"
#include "toolkit/controls/CRecordList.h"
#include "toolkit/controls/CSliderPicture.h"
#include "toolkit/controls/CSpinButton.h"
#include "toolkit/controls/CSwitchButton.h"
#include "toolkit/controls/CTextButton.h"
#include "toolkit/controls/CTimerButton.h"
#include "toolkit/controls/CirclePalette.h"
#include "toolkit/controls/DListBox.h"
#include "toolkit/controls/DownloadButton.h"
#include "toolkit/controls/KeyFuncControl.h"
#include "toolkit/controls/KeyboardCtrl.h"
#include "toolkit/controls/MButton.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/controls/MEdit.h"
#include "toolkit/controls/MEditEx.h"
#include "toolkit/controls/MLevelCtrl.h"
#include "toolkit/controls/MListBox.h"
#include "toolkit/controls/MPalette.h"
#include "toolkit/controls/MPicture.h"
#include "toolkit/controls/MProgress.h"
#include "toolkit/controls/MRichEdit.h"
#include "toolkit/controls/MSlider.h"
#include "toolkit/controls/MSpinButton.h"
#include "toolkit/controls/MTabCtrl.h"
#include "toolkit/controls/MTabLayout.h"
#include "toolkit/controls/MText.h"
#include "toolkit/controls/UpgradeButton.h"
#include "toolkit/core/MenuItem.h"

#include <cwchar>

namespace OrvixUI {

namespace {

using Creator = MControl* (*)(MObject* parent, UINT id, const RECT& rect, const wchar_t* title,
                              BOOL visible, BOOL enabled);

// One creator per constructor shape. Classes without a title or an enabled flag in their
// constructor decide those themselves, so the factory drops the argument rather than guess.
template <class T>
MControl* Create(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible,
                 BOOL enabled) {
    return new T(parent, id, rect, title, visible, enabled);
}

// Title ignored; used for classes whose constructor starts with parent, id, rect, visible,
// enabled.
template <class T>
MControl* CreateUntitled(MObject* parent, UINT id, const RECT& rect, const wchar_t*, BOOL visible,
                         BOOL enabled) {
    return new T(parent, id, rect, visible, enabled);
}

// Enabled flag ignored; used for classes whose constructor ends with title, visible.
template <class T>
MControl* CreateWithoutEnabled(MObject* parent, UINT id, const RECT& rect, const wchar_t* title,
                               BOOL visible, BOOL) {
    return new T(parent, id, rect, title, visible);
}

// Both the title and the enabled flag are ignored; only parent, id, rect and visibility reach the
// constructor.
template <class T>
MControl* CreateUntitledWithoutEnabled(MObject* parent, UINT id, const RECT& rect, const wchar_t*,
                                       BOOL visible, BOOL) {
    return new T(parent, id, rect, visible);
}

// The dialog flag answers for FactoryLevel::Dialog and the container flag for every other level.
// For example, CComboBoxList is known only at the dialog level and DListBox only at the other one.
struct ControlClass {
    const wchar_t* name;
    bool dialog;
    bool container;
    // Null until the class is part of the library.
    Creator create;
};

// Which names each level knows. One entry per line, so that adding a creator touches one line.
// clang-format off
const ControlClass kClasses[] = {
    {L"CArea", true, true, &CreateUntitledWithoutEnabled<CArea>},
    {L"MText", true, true, &CreateWithoutEnabled<MText>},
    {L"MPicture", true, true, &CreateUntitled<MPicture>},
    {L"CPhotoFrame", true, true, &CreateUntitled<CPhotoFrame>},
    {L"CSliderPicture", true, true, &CreateUntitled<CSliderPicture>},
    {L"CGifPicture", true, true, &CreateUntitled<CGifPicture>},
    {L"MProgress", true, true, &CreateUntitled<MProgress>},
    {L"MSlider", true, true, &CreateUntitled<MSlider>},
    {L"MLevelCtrl", true, true, &CreateUntitled<MLevelCtrl>},
    {L"MButton", true, true, &Create<MButton>},
    {L"CImageButton", true, true, &Create<CImageButton>},
    {L"CTextButton", true, true, &Create<CTextButton>},
    {L"CCheckButton", true, true, &Create<CCheckButton>},
    {L"CRadioButton", true, true, &Create<CRadioButton>},
    {L"CColorButton", true, true, &CreateUntitled<CColorButton>},
    {L"MSpinButton", true, true, &CreateUntitled<MSpinButton>},
    {L"CSpinButton", true, true, &CreateUntitled<CSpinButton>},
    {L"CSwitchButton", true, true, &CreateUntitled<CSwitchButton>},
    {L"CIconButton", true, true, &Create<CIconButton>},
    {L"CTimerButton", true, true, &Create<CTimerButton>},
    {L"CHelpButton", true, true, &Create<CHelpButton>},
    {L"MEdit", true, true, &Create<MEdit>},
    {L"MRichEdit", true, true, &Create<MRichEdit>},
    {L"MEditEx", true, true, &Create<MEditEx>},
    {L"MComboBox", true, true, &CreateUntitled<MComboBox>},
    {L"MTabCtrl", true, true, &CreateUntitled<MTabCtrl>},
    {L"MTabLayout", true, true, &CreateUntitled<MTabLayout>},
    {L"MListBox", true, true, &CreateUntitled<MListBox>},
    {L"MPalette", true, true, &CreateUntitledWithoutEnabled<MPalette>},
    {L"CColorPalette", true, true, &CreateUntitledWithoutEnabled<CColorPalette>},
    {L"CColorSelect", true, true, &CreateUntitledWithoutEnabled<CColorSelect>},
    {L"KeyboardCtrl", true, true, &Create<KeyboardCtrl>},
    {L"CirclePalette", true, true, &CreateUntitledWithoutEnabled<CirclePalette>},
    {L"CDeviceCtrl", true, true, &CreateUntitled<CDeviceCtrl>},
    {L"MenuItem", true, true, &CreateWithoutEnabled<MenuItem>},
    {L"CComboBoxList", true, false, &CreateUntitledWithoutEnabled<CComboBoxList>},
    {L"BatteryCtrl", true, false, &CreateUntitled<BatteryCtrl>},
    {L"KeyFuncControl", false, true, &CreateUntitled<KeyFuncControl>},
    {L"DListBox", false, true, &CreateUntitled<DListBox>},
    {L"CRecordList", false, true, &CreateUntitled<CRecordList>},
    {L"UpgradeButton", false, true, &Create<UpgradeButton>},
    {L"DownloadButton", false, true, &Create<DownloadButton>},
};
// clang-format on

const ControlClass* Find(FactoryLevel level, const wchar_t* className) {
    // A null or empty name is never known.
    if (!className || !*className) {
        return nullptr;
    }
    // A linear scan with a case-sensitive wcscmp. The first entry with the name decides the
    // answer, even when its level flag refuses it.
    for (const ControlClass& entry : kClasses) {
        if (std::wcscmp(entry.name, className) == 0) {
            bool known = level == FactoryLevel::Dialog ? entry.dialog : entry.container;
            return known ? &entry : nullptr;
        }
    }
    return nullptr;
}

} // namespace

// True also for an entry whose creator is null, although CreateControlByName returns null for such
// an entry.
bool IsControlClassKnown(FactoryLevel level, const wchar_t* className) {
    return Find(level, className) != nullptr;
}

// Example: (Dialog, parent, L"MText", 3, rect, L"Hi", TRUE, FALSE) reaches
// CreateWithoutEnabled<MText>, which calls new MText(parent, 3, rect, L"Hi", TRUE); the FALSE
// enabled flag is dropped.
MControl* CreateControlByName(FactoryLevel level, MObject* parent, const wchar_t* className,
                              UINT id, const RECT& rect, const wchar_t* title, BOOL visible,
                              BOOL enabled) {
    const ControlClass* entry = Find(level, className);
    if (!entry || !entry->create) {
        return nullptr;
    }
    return entry->create(parent, id, rect, title, visible, enabled);
}

} // namespace OrvixUI
