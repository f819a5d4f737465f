/*
 * Builds and drives the lighting page. Build creates every control group once on one panel, and
 * many groups share the same parameter columns; ShowCurrentMode then decides, for each mode, which
 * ranges of control ids are visible. LoadLightPage refills the mode list from profile 1's light
 * rows, creating defaults when none exist, and selects a mode. SelectMode shows that mode and
 * sends it unless it is a music or screen stream. Each edit in OnMessage reads the current row
 * from the store through m_mode, changes one field, saves the row and enqueues a light task. The
 * atomic members are what the device worker reads from its own thread, and Build must run first
 * because every control lookup goes through m_panel.
 */
#include "app/ui/pages/LightingPage.h"

#include "app/core/DeviceCatalog.h"
#include "app/device/DeviceTasks.h"
#include "app/light/Visualizer.h"
#include "app/store/ProfileStore.h"
#include "app/ui/NotificationCodes.h"
#include "app/ui/StoreLightData.h"
#include "app/ui/pages/LightRowEdits.h"
#include "app/ui/pages/PageHost.h"
#include "toolkit/controls/CArea.h"
#include "toolkit/controls/CCheckButton.h"
#include "toolkit/controls/CColorButton.h"
#include "toolkit/controls/CRadioButton.h"
#include "toolkit/controls/CirclePalette.h"
#include "toolkit/controls/DListBox.h"
#include "toolkit/controls/KeyboardCtrl.h"
#include "toolkit/controls/MButton.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/controls/MEdit.h"
#include "toolkit/controls/MSlider.h"
#include "toolkit/controls/MText.h"
#include "toolkit/core/MPanel.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

using namespace OrvixUI;

// The mode list and every light row belong to profile 1, and the music controls use music layer 1.
constexpr int kProfile = 1;
constexpr int kMusicLayer = 1;
constexpr DWORD kWhiteText = 0xFFFFFFFF;
// Colours are packed as 0x00BBGGRR, the order ChannelColour and RedOf use, so red sits in the low
// byte.
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0xFF0000;
constexpr int kYellow = 0x00FFFF;
constexpr int kMagenta = 0xFF00FF;
constexpr int kCyan = 0xFFFF00;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
// ShowPerKeyColours draws at most this many stored key lights.
constexpr int kKeyColourLimit = 128;
// Each area row has seven buttons, so ShowCurrentMode shows any stored index above 6 on the last
// button.
constexpr int kAreaButtons = 7;

// Texts.
constexpr int kBrightnessText = 82;
constexpr int kSpeedText = 83;
constexpr int kDirectionText = 85;
constexpr int kColourSetText = 86;
constexpr int kApplyText = 87;
constexpr int kColourText = 89;
constexpr int kColourfulText = 90;
constexpr int kPickerText = 91;
constexpr int kEffectText = 100;
constexpr int kAmplitudeText = 102;
constexpr int kSensitivityText = 103;
constexpr int kBackgroundText = 104;
constexpr int kBackBrightnessText = 105;
constexpr int kPeriodText = 119;
constexpr int kAreaTexts[kAreaCount] = {541, 545, 542, 543, 544, 546};

// Control ids not named in the header.
constexpr UINT kModeArea = 70;
constexpr UINT kParameterArea = 73;
constexpr UINT kBrightnessLabel = 74;
constexpr UINT kSpeedLabel = 76;
constexpr UINT kDirectionLabel = 78;
constexpr UINT kApply = 111;
constexpr UINT kColours1Label = 83;
constexpr UINT kColours2Label = 92;
constexpr UINT kColours3Label = 101;
constexpr UINT kPickerFirst = 114;
constexpr UINT kPickerArea = 115;
constexpr UINT kPickerLast = 134;
constexpr UINT kReportMusicFirst = 135;
constexpr UINT kReportMusicLast = 142;
constexpr UINT kFeatureMusicFirst = 143;
constexpr UINT kFeatureMusicLast = 156;
constexpr UINT kAreasLast = 204;

// Eight colours per group; a button's offset in its group is what colorIndex stores.
// BuildColourGroups covers the zero entries of groups 1 and 3 with images.
constexpr int kGroup1[] = {0, 0, 0, kBlue, kYellow, kMagenta, kCyan, kWhite};
constexpr int kGroup2[] = {kRed, kYellow, kBlue, kCyan, kGreen, kMagenta, kWhite, kRed};
constexpr int kGroup3[] = {0, kYellow, kBlue, kCyan, kGreen, kMagenta, kWhite, kRed};
// Nine quick colours, one for each id from kQuickColours to kPickerLast.
constexpr int kQuick[] = {kBlack, kRed, kGreen, kBlue, kYellow, kMagenta, kCyan, kWhite, kBlack};
constexpr int kMusicPalette[] = {kRed, kGreen, kBlue, kYellow, kMagenta, kCyan, kWhite};
constexpr int kAreaColours[kAreaCount][kAreaButtons] = {
    {kRed, kGreen, kBlue, kYellow, kMagenta, kCyan, kWhite},
    {kRed, kGreen, kBlue, kMagenta, kYellow, 0xFFE100, kWhite},
    {kRed, kGreen, 0xE10000, kMagenta, 0x00E1E1, kCyan, kWhite},
    {kRed, kGreen, 0xE10000, kMagenta, kYellow, kCyan, kWhite},
    {kRed, kGreen, kBlue, kMagenta, kYellow, kCyan, kWhite},
    {kRed, kGreen, kBlue, kYellow, kMagenta, kCyan, kWhite},
};

// A combo entry: the text id it shows and the data that is stored in the music layer and matched
// by SelectData when the page loads.
struct ComboItem {
    int text;
    int data;
};
constexpr ComboItem kForegroundItems[] = {{106, 9},  {107, 13}, {108, 14}, {109, 17},
                                          {110, 19}, {111, 1},  {112, 2},  {113, 3},
                                          {114, 4},  {115, 5},  {118, 7}};
constexpr ComboItem kBackgroundItems[] = {{117, 0},  {111, 1},  {112, 2},  {113, 3},
                                          {114, 4},  {118, 7},  {115, 5},  {106, 9},
                                          {107, 13}, {108, 14}, {109, 17}, {110, 19}};

// dynamic_cast yields null both for a missing panel and for an id that holds another control type,
// so callers test a single pointer.
template <typename T> T* Find(MPanel* panel, UINT id) {
    return panel ? dynamic_cast<T*>(panel->GetControl(id)) : nullptr;
}

// A text id of 0 leaves the title to the caller and out of the language bindings, as the channel
// letters need.
MText* Label(MPanel& panel, LanguageBindings& texts, UINT id, const RECT& rect, int textId) {
    auto* text = static_cast<MText*>(panel.CreateArea(L"MText", id, rect, L"", TRUE, TRUE));
    if (text) {
        text->SetTextColor(kWhiteText);
        if (textId != 0) {
            texts.Title(text, textId);
        }
    }
    return text;
}

MSlider* Slider(MPanel& panel, UINT id, const RECT& rect, int minimum, int maximum, int start) {
    auto* slider =
        static_cast<MSlider*>(panel.CreateControl(L"MSlider", id, rect, L"", TRUE, TRUE));
    if (slider) {
        slider->SetImage(L"img_slider_back.png", 1);
        slider->SetThumbImage(L"img_thumb.png");
        // The value shown beneath the track; the slider's own near-black is lost on the page.
        slider->SetTextColor(kWhiteText);
        slider->SetMinProgress(minimum);
        slider->SetMaxProgress(maximum);
        slider->SetProgress(start);
    }
    return slider;
}

CColorButton* ColourButton(MPanel& panel, UINT id, const RECT& rect, const wchar_t* group,
                           int colour) {
    auto* button =
        static_cast<CColorButton*>(panel.CreateControl(L"CColorButton", id, rect, L"", TRUE, TRUE));
    if (button) {
        button->SetGroupName(group);
        button->SetColor(static_cast<COLORREF>(colour));
        button->SetVisibleBorder(TRUE);
    }
    return button;
}

MComboBox* Combo(MPanel& panel, UINT id, const RECT& rect) {
    auto* combo =
        static_cast<MComboBox*>(panel.CreateControl(L"MComboBox", id, rect, L"", TRUE, TRUE));
    if (combo) {
        combo->SetImage(L"img_combobox.png", 4);
        combo->SetTextColor(kWhiteText);
    }
    return combo;
}

// The selection is kept by position, so a language change that rebuilds the same items in the same
// order keeps the chosen one; no selection (-1) becomes the first item.
void FillCombo(MComboBox* combo, const ComboItem* items, std::size_t count) {
    if (!combo) {
        return;
    }
    const int selected = std::max(combo->GetCurSel(), 0);
    combo->DelAllItems();
    for (std::size_t i = 0; i < count; ++i) {
        combo->AddItem(DialogText(items[i].text).c_str(), items[i].data);
    }
    combo->SetCurSel(selected);
}

// The three entries carry data 1 to 3, but OnColourSet reads the position, 0 to 2.
void FillColourSets(MComboBox* combo) {
    if (!combo) {
        return;
    }
    const int selected = std::max(combo->GetCurSel(), 0);
    combo->DelAllItems();
    const std::wstring name = DialogText(kColourSetText);
    for (int set = 1; set <= 3; ++set) {
        wchar_t text[128];
        std::swprintf(text, 128, L"%ls %d", name.c_str(), set);
        combo->AddItem(text, set);
    }
    combo->SetCurSel(selected);
}

RECT Rect(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}

// Columns of the parameter area.
constexpr int kColumn1 = 320;
// Columns shared by groups that ShowCurrentMode shows one at a time, such as the colour groups and
// the music controls.
constexpr int kColumn2 = 580;
constexpr int kColumn3 = 900;
constexpr int kTop = 440;

} // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void LightingPage::Build(MPanel& panel, const RECT& client) {
    // Stored first, because Find and ShowRange look controls up through it; ApplyLanguageTexts
    // runs last so that every combo it fills already exists.
    m_panel = &panel;
    BuildModes(panel, client);
    BuildParameters(panel);
    BuildColourGroups(panel);
    BuildPicker(panel);
    BuildMusic(panel);
    BuildAreas(panel);
    ApplyLanguageTexts();
}

void LightingPage::BuildModes(MPanel& panel, const RECT& client) {
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (auto* area = static_cast<CArea*>(
            panel.CreateArea(L"CArea", kModeArea, RECT{80, 60, 290, h - 10}, L"", TRUE, TRUE))) {
        area->SetTransparent(70, 70, 0x555028);
    }
    m_modes = static_cast<DListBox*>(
        panel.CreateControl(L"DListBox", kModes, RECT{85, 70, 285, h - 20}, L"", TRUE, TRUE));
    if (m_modes) {
        m_modes->SetImage(L"icon//icon_circle.png", 2);
        m_modes->SetTextColor(kWhiteText);
    }
    // Kept so that LoadLightPage can put the view back right of the mode list.
    m_keyboardRect = RECT{300, 60, w - 20, 420};
    m_keyboard = static_cast<KeyboardCtrl*>(
        panel.CreateControl(L"KeyboardCtrl", kKeyboard, m_keyboardRect, L"", TRUE, TRUE));
    if (m_keyboard) {
        m_keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeLight);
    }
    if (auto* area = static_cast<CArea*>(panel.CreateArea(
            L"CArea", kParameterArea, RECT{300, 428, w - 20, h - 10}, L"", TRUE, TRUE))) {
        area->SetTransparent(70, 70, 0x555028);
    }
}

void LightingPage::BuildParameters(MPanel& panel) {
    Label(panel, m_texts, kBrightnessLabel, Rect(kColumn1, kTop, 220, 24), kBrightnessText);
    // Brightness and speed run from 1 to 4, and the slider position is stored in the row as is.
    Slider(panel, kBrightness, Rect(kColumn1, kTop + 24, 220, 56), 1, 4, 4);
    Label(panel, m_texts, kSpeedLabel, Rect(kColumn1, kTop + 84, 220, 24), kSpeedText);
    Slider(panel, kSpeed, Rect(kColumn1, kTop + 108, 220, 56), 1, 4, 3);
    Label(panel, m_texts, kDirectionLabel, Rect(kColumn1, kTop + 170, 220, 24), kDirectionText);
    const struct {
        UINT id;
        const wchar_t* image;
        const wchar_t* group;
        int left;
    } directions[] = {
        {kLeft, L"btn_direction_left.png", L"IDC_LIGHT_STC_DIRECTION1", kColumn1},
        {kRight, L"btn_direction_right.png", L"IDC_LIGHT_STC_DIRECTION1", kColumn1 + 50},
        {kUp, L"btn_direction_top.png", L"IDC_LIGHT_STC_DIRECTION2", kColumn1},
        {kDown, L"btn_direction_bottom.png", L"IDC_LIGHT_STC_DIRECTION2", kColumn1 + 50},
    };
    for (const auto& d : directions) {
        auto* radio = static_cast<CRadioButton*>(panel.CreateControl(
            L"CRadioButton", d.id, Rect(d.left, kTop + 196, 40, 40), L"", TRUE, TRUE));
        if (radio) {
            radio->SetImage(d.image, 8);
            radio->SetGroupName(d.group);
            // Left and up start checked; the two radio groups are separate, so one horizontal and
            // one vertical button stay checked.
            radio->SetControlCheck(d.id == kLeft || d.id == kUp ? TRUE : FALSE);
        }
    }
    m_colourSetList = Combo(panel, kColourSet, Rect(kColumn2, kTop, 180, 38));
    FillColourSets(m_colourSetList);
    if (auto* apply = static_cast<MButton*>(panel.CreateControl(
            L"MButton", kApply, Rect(kColumn2 + 190, kTop, 110, 38), L"", TRUE, TRUE))) {
        apply->SetImage(L"btn_apply.png", 4);
        apply->SetTextColor(kWhiteText);
        m_texts.Title(apply, kApplyText);
    }
}

void LightingPage::BuildColourGroups(MPanel& panel) {
    const struct {
        UINT label;
        UINT first;
        const int* colours;
        const wchar_t* group;
        int top;
    } groups[] = {
        {kColours1Label, kColours1, kGroup1, L"IDC_LIGHT_STC_COLORS", kTop},
        {kColours2Label, kColours2, kGroup2, L"IDC_LIGHT_STC_COLORSS", kTop + 62},
        {kColours3Label, kColours3, kGroup3, L"IDC_LIGHT_STC_COLORSSS", kTop + 124},
    };
    for (const auto& g : groups) {
        Label(panel, m_texts, g.label, Rect(kColumn2, g.top, 300, 24), kColourText);
        // Buttons take ids g.first + 0 to 7, and OnMessage stores that offset as colorIndex.
        for (UINT i = 0; i < 8; ++i) {
            auto* button =
                ColourButton(panel, g.first + i, Rect(kColumn2 + 36 * i, g.top + 26, 30, 30),
                             g.group, g.colours[i]);
            const wchar_t* image = nullptr;
            // The first three buttons of group 1 and the first of group 3 show images instead of a
            // plain colour and lose their border.
            if (g.first == kColours1 && i < 3) {
                image = i == 0   ? L"btn_colorful.png"
                        : i == 1 ? L"btn_colorful1.png"
                                 : L"btn_colorful2.png";
            } else if (g.first == kColours3 && i == 0) {
                image = L"btn_colorful.png";
            }
            if (button && image) {
                button->SetImage(image, 4);
                button->SetVisibleBorder(FALSE);
            }
        }
    }
    m_swatch = ColourButton(panel, kSwatch, Rect(kColumn2, kTop + 190, 30, 30),
                            L"IDC_CUSTOMLIGHT_STC_LIGHTCOLOR", kRed);
    m_colourful = static_cast<CCheckButton*>(panel.CreateControl(
        L"CCheckButton", kColourful, Rect(kColumn2 + 40, kTop + 190, 200, 30), L"", TRUE, TRUE));
    if (m_colourful) {
        m_colourful->SetImage(L"btn_checkbox.png", 8);
        m_colourful->SetTextColor(kWhiteText);
        m_texts.Title(m_colourful, kColourfulText);
    }
}

void LightingPage::BuildPicker(MPanel& panel) {
    Label(panel, m_texts, kPickerFirst, Rect(kColumn3, kTop, 300, 24), kPickerText);
    if (auto* area = static_cast<CArea*>(panel.CreateArea(
            L"CArea", kPickerArea, Rect(kColumn3, kTop + 24, 350, 230), L"", TRUE, TRUE))) {
        area->SetTransparent(80, 80, 0x555028);
    }
    m_wheel = static_cast<CirclePalette*>(panel.CreateControl(
        L"CirclePalette", kWheel, Rect(kColumn3 + 5, kTop + 30, 140, 140), L"", TRUE, TRUE));
    if (m_wheel) {
        m_wheel->SetImage(L"img_circlepalette.png", 1);
    }
    const wchar_t* channels[] = {L"R", L"G", L"B"};
    // Sliders and edits start from the same values, so the two agree before the first
    // ShowChannels.
    const int starts[] = {255, 225, 0};
    for (UINT i = 0; i < 3; ++i) {
        const int top = kTop + 30 + 48 * static_cast<int>(i);
        if (auto* label = Label(panel, m_texts, 117 + i, Rect(kColumn3 + 152, top, 16, 30), 0)) {
            label->SetTitle(channels[i]);
        }
        Slider(panel, kRedSlider + i, Rect(kColumn3 + 168, top, 110, 44), 0, 255, starts[i]);
        auto* edit = static_cast<MEdit*>(panel.CreateControl(
            L"MEdit", kRedEdit + i, Rect(kColumn3 + 284, top + 4, 56, 32), L"", TRUE, TRUE));
        if (edit) {
            edit->SetImage(L"img_edit.png", 4);
            edit->SetTextColor(kWhiteText);
            // Three characters; ParseColourChannel still turns "999" into 255.
            edit->SetLimitText(3);
            edit->SetEditText(std::to_wstring(starts[i]).c_str());
        }
    }
    // These ids fall within kPickerFirst to kPickerLast, so the quick colours show and hide with
    // the picker.
    for (UINT i = 0; i < 9; ++i) {
        ColourButton(panel, kQuickColours + i, Rect(kColumn3 + 8 + 36 * i, kTop + 214, 30, 30),
                     L"IDC_LIGHT_STC_DEFAULTCOLOR", kQuick[i]);
    }
}

void LightingPage::BuildMusic(MPanel& panel) {
    // The report family's music controls take ids 135 to 142 and the feature family's take 143 to
    // 156 at the same places; only one set is ever shown.
    Label(panel, m_texts, 135, Rect(kColumn2, kTop, 300, 24), kEffectText);
    Combo(panel, kForeground, Rect(kColumn2, kTop + 24, 220, 38));
    Label(panel, m_texts, 137, Rect(kColumn2, kTop + 66, 300, 24), kAmplitudeText);
    // Amplitude runs from 0 to 200 and is stored five times larger, so the starting 60 stands for
    // 300.
    Slider(panel, kAmplitude, Rect(kColumn2, kTop + 88, 220, 48), 0, 200, 60);
    Label(panel, m_texts, 139, Rect(kColumn3, kTop, 300, 24), kBackgroundText);
    Combo(panel, kBackground, Rect(kColumn3, kTop + 24, 220, 38));
    Label(panel, m_texts, 141, Rect(kColumn3, kTop + 66, 300, 24), kBackBrightnessText);
    Slider(panel, kBackBrightness, Rect(kColumn3, kTop + 88, 220, 48), 0, 100, 100);

    Label(panel, m_texts, 143, Rect(kColumn2, kTop, 300, 24), kEffectText);
    if (auto* option = Combo(panel, kMusicOption, Rect(kColumn2, kTop + 24, 220, 38))) {
        const ComboItem items[] = {{120, 1}, {121, 2}};
        FillCombo(option, items, 2);
    }
    Label(panel, m_texts, 145, Rect(kColumn2, kTop + 66, 300, 24), kSensitivityText);
    // Sensitivity runs from 0 to 200 and is divided by 50 when read, so the starting 100 means a
    // scale of 2.0.
    Slider(panel, kMusicScale, Rect(kColumn2, kTop + 88, 220, 48), 0, 200, 100);
    Label(panel, m_texts, 147, Rect(kColumn3, kTop, 300, 24), kPeriodText);
    if (auto* period = Combo(panel, kMusicPeriod, Rect(kColumn3, kTop + 24, 220, 38))) {
        // Item data is the period in milliseconds; the first item matches m_musicPeriod's starting
        // 33.
        for (const int ms : {33, 66, 99}) {
            period->AddItem((std::to_wstring(ms) + L"ms").c_str(), ms);
        }
        period->SetCurSel(0);
    }
    Label(panel, m_texts, 149, Rect(kColumn3, kTop + 66, 300, 24), kColourText);
    for (UINT i = 0; i < 7; ++i) {
        ColourButton(panel, kMusicColours + i, Rect(kColumn3 + 36 * i, kTop + 92, 30, 30),
                     L"IDC_LIGHT_STC_MUSICCOLORS", kMusicPalette[i]);
    }
}

void LightingPage::BuildAreas(MPanel& panel) {
    for (int area = 0; area < kAreaCount; ++area) {
        // Area labels sit at ids 157, 165 and so on, each followed by its seven buttons, which
        // ends at 204 for area 6.
        const UINT label = kFirstArea + kAreaStride * static_cast<UINT>(area);
        const int top = kTop + 40 * area;
        Label(panel, m_texts, label, Rect(kColumn2, top + 4, 160, 24), kAreaTexts[area]);
        const std::wstring group = L"IDC_LIGHT_CUSTOM_STC_AREA" + std::to_wstring(area + 1);
        for (UINT i = 0; i < kAreaButtons; ++i) {
            ColourButton(panel, label + 1 + i, Rect(kColumn2 + 170 + 36 * i, top, 30, 30),
                         group.c_str(), kAreaColours[area][i]);
        }
    }
}

// Called by Build and on each language change; the combos are refilled, keeping their positions.
void LightingPage::ApplyLanguageTexts() {
    m_texts.Apply();
    FillCombo(Find<MComboBox>(m_panel, kForeground), kForegroundItems, std::size(kForegroundItems));
    FillCombo(Find<MComboBox>(m_panel, kBackground), kBackgroundItems, std::size(kBackgroundItems));
    const ComboItem options[] = {{120, 1}, {121, 2}};
    FillCombo(Find<MComboBox>(m_panel, kMusicOption), options, 2);
    FillColourSets(m_colourSetList);
    if (m_modes) {
        for (int i = 0; i < m_modes->GetItemCount(); ++i) {
            LightSetting row;
            // A row's name holds a text id in digits, read with _wtoi; each list item's data is
            // the mode, which finds the row.
            if (ProfileStore::Instance().GetLightSetting(kProfile, m_modes->GetItemData(i), row)) {
                m_modes->ModifyItemString(i, DialogText(_wtoi(row.name.c_str())).c_str());
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Loading and showing

void LightingPage::LoadLightPage() {
    // The layout places the keyboard picture for a page without a mode list; here it stays
    // right of the list, or it would take the clicks meant for the modes beneath it.
    if (m_keyboard) {
        // Restores the rectangle saved in BuildModes.
        m_keyboard->SetRect(m_keyboardRect);
    }
    ProfileStore& store = ProfileStore::Instance();
    const DeviceDescription& description = m_host.Catalog().Description();
    // No rows for profile 1 means fresh settings, which are built from the device catalog's modes
    // and defaults.
    if (store.CountLightSettings(kProfile) == 0) {
        LightDefaults defaults;
        for (const LightModeInfo& info : description.lightModes) {
            defaults.modes.push_back({info.name, info.mode, info.attribute});
        }
        defaults.brightness = description.defaultBrightness;
        defaults.speed = description.defaultSpeed;
        defaults.mode = description.defaultLightMode;
        store.CreateDefaultLightSettings(defaults);
        // Settings made anew (the first start, or after Restore defaults) start on the first
        // colour set, as the chooser shows it, rather than on whichever set was chosen before.
        m_colourSet = 0;
        if (m_colourSetList) {
            m_colourSetList->SetCurSel(0);
        }
    }
    std::vector<LightSetting> rows;
    store.ListLightSettings(kProfile, rows);
    // On a wireless connection the music-only modes are left out of the list.
    const std::vector<LightSetting> listed = ListedModes(rows, m_host.ConnectionKind());
    if (m_modes) {
        m_modes->DeleteAllItems();
        for (const LightSetting& row : listed) {
            m_modes->AddString(DialogText(_wtoi(row.name.c_str())).c_str(), row.mode, 0);
        }
    }
    // When the list is empty no item is selected, and ShowCurrentMode then returns without
    // changing anything.
    const int mode = ModeToSelect(listed, store.GetActiveLightMode(kProfile));
    if (m_modes && mode >= 0) {
        m_modes->SetCurData(mode);
    }
    MusicLayer layer;
    // The music controls are set only from a stored layer; the amplitude is kept five times
    // larger, so 300 puts the slider at 60.
    if (store.GetMusicLayer(kMusicLayer, layer)) {
        if (auto* combo = Find<MComboBox>(m_panel, kForeground)) {
            combo->SelectData(layer.foreMode);
        }
        if (auto* slider = Find<MSlider>(m_panel, kAmplitude)) {
            slider->SetProgress(layer.foreAmplitude / 5);
        }
        if (auto* combo = Find<MComboBox>(m_panel, kBackground)) {
            combo->SelectData(layer.backMode);
        }
        if (auto* slider = Find<MSlider>(m_panel, kBackBrightness)) {
            slider->SetProgress(layer.backBrightness);
        }
        m_host.MusicVisualizer().SetMusicControls(MusicControls{
            layer.foreMode, layer.foreAmplitude, layer.backMode, layer.backBrightness});
    }
    // Only shows the mode; nothing is sent to the keyboard here, which happens in SelectMode.
    ShowCurrentMode();
}

int LightingPage::DeviceType() { return m_host.Catalog().Description().currentDeviceType; }

// False before the page has loaded (m_mode is -1) or when the row is missing; every edit stops
// there.
bool LightingPage::CurrentRow(LightSetting& row) {
    const int mode = m_mode.load();
    return mode >= 0 && ProfileStore::Instance().GetLightSetting(kProfile, mode, row);
}

// The range is inclusive, and ids without a control are skipped.
void LightingPage::ShowRange(UINT first, UINT last, bool show) {
    if (!m_panel) {
        return;
    }
    for (UINT id = first; id <= last; ++id) {
        if (MControl* control = m_panel->GetControl(id)) {
            control->SetVisible(show ? TRUE : FALSE, TRUE);
        }
    }
}

// Checks one button at the offset from a group's first id; its group name is what lets the others
// in the group give way.
void LightingPage::CheckInGroup(UINT first, int offset) {
    if (auto* button = Find<CColorButton>(m_panel, first + static_cast<UINT>(offset))) {
        button->SetCheck(TRUE);
        button->UpdateControl(TRUE, TRUE);
    }
}

// Updates the sliders, edits and wheel without saving or sending anything; colour 0x1E140A shows
// as 10, 20 and 30.
void LightingPage::ShowChannels(int colour) {
    const int values[] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
    for (UINT i = 0; i < 3; ++i) {
        if (auto* slider = Find<MSlider>(m_panel, kRedSlider + i)) {
            slider->SetProgress(values[i]);
            slider->UpdateControl(TRUE, TRUE);
        }
        if (auto* edit = Find<MEdit>(m_panel, kRedEdit + i)) {
            edit->SetTitle(std::to_wstring(values[i]).c_str());
        }
    }
    if (m_wheel) {
        m_wheel->SetSelectColor(static_cast<COLORREF>(colour));
    }
}

// Turns off the view's mode colour and clears every key to 0 before painting the stored keys of
// the given set.
void LightingPage::ShowPerKeyColours(int lightId) {
    if (!m_keyboard) {
        return;
    }
    m_keyboard->SetLightModeColor(FALSE, 0);
    m_keyboard->ResetAllItemsColor(0);
    std::vector<KeyLight> lights;
    ProfileStore::Instance().ListKeyLights(lightId, lights);
    if (lights.size() > kKeyColourLimit) {
        lights.resize(kKeyColourLimit);
    }
    for (const KeyLight& light : lights) {
        m_keyboard->SetKeyColor(static_cast<UINT>(light.keyCode),
                                static_cast<COLORREF>(light.color));
    }
    m_keyboard->UpdateControl(TRUE, TRUE);
}

void LightingPage::ShowStreams(bool music, bool screen) { m_host.SetLightStreams(music, screen); }

void LightingPage::ShowCurrentMode() {
    // The list's item data is the mode, and -1 stands for no list.
    const int mode = m_modes ? static_cast<int>(m_modes->GetCurData()) : -1;
    LightSetting row;
    if (mode < 0 || !ProfileStore::Instance().GetLightSetting(kProfile, mode, row)) {
        return;
    }
    // Stored first, so that the worker reads the new mode and functions before any task for it is
    // queued.
    m_mode = mode;
    m_functions = static_cast<std::uint32_t>(row.modeAttribute);
    // Leaving a music mode stops the music level.
    if ((m_functions.load() & kMusicLightBit) == 0) {
        m_host.DropMusicLevel();
    }
    // Recorded as active, so the next LoadLightPage selects it again.
    ProfileStore::Instance().SetActiveLightMode(kProfile, mode);
    const int deviceType = DeviceType();
    const LightControlGroups groups = ControlGroupsFor(m_functions.load(), deviceType);
    if (m_keyboard) {
        // The plain light view is set first; the per-key, music and screen steps below may switch
        // it again, and the last switch wins.
        m_keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeLight);
    }

    ShowRange(kBrightnessLabel, kBrightness, groups.brightness);
    if (auto* slider = Find<MSlider>(m_panel, kBrightness)) {
        // A hidden slider is set to 0 rather than keeping the previous mode's value.
        slider->SetProgress(groups.brightness ? row.brightness : 0);
    }
    ShowRange(kSpeedLabel, kSpeed, groups.speed);
    if (auto* slider = Find<MSlider>(m_panel, kSpeed)) {
        slider->SetProgress(groups.speed ? row.speed : 0);
    }
    if (groups.speed && m_keyboard) {
        m_keyboard->SetLightSpeed(row.speed);
    }

    // The direction label shows for either pair of buttons.
    ShowRange(kDirectionLabel, kDirectionLabel, groups.horizontal || groups.vertical);
    ShowRange(kLeft, kRight, groups.horizontal);
    ShowRange(kUp, kDown, groups.vertical);
    UINT direction = 0;
    if (groups.horizontal) {
        direction = ShowsLeft(deviceType, row.direction) ? kLeft : kRight;
    } else if (groups.vertical) {
        // For the vertical pair a stored 2 checks up and any other value checks down.
        direction = row.direction == 2 ? kUp : kDown;
    }
    if (auto* radio = Find<CRadioButton>(m_panel, direction)) {
        radio->SetCheck(TRUE);
        radio->UpdateControl(TRUE, TRUE);
    }

    // Covers the swatch and the colourful checkbox, ids 112 and 113.
    ShowRange(kSwatch, kColourful, groups.swatch);
    if (groups.swatch) {
        if (m_swatch) {
            m_swatch->SetColor(static_cast<COLORREF>(row.colorValue));
        }
        if (m_colourful) {
            m_colourful->SetCheck(row.colorful == 1 ? TRUE : FALSE);
        }
        if (m_keyboard) {
            m_keyboard->SetLightModeColor(row.colorful == 1 ? TRUE : FALSE,
                                          static_cast<COLORREF>(row.colorValue));
        }
    }
    ShowRange(kPickerFirst, kPickerLast, groups.picker || groups.perKey);
    if (groups.picker || groups.perKey) {
        // While the colour cycle is on, the channels show red rather than the stored colour.
        ShowChannels(row.colorful == 1 ? kRed : row.colorValue);
    }

    ShowRange(kColours1Label, kColours1 + 7, groups.colours1);
    ShowRange(kColours2Label, kColours2 + 7, groups.colours2);
    ShowRange(kColours3Label, kColours3 + 7, groups.colours3);
    if (groups.colours1) {
        CheckInGroup(kColours1, row.colorIndex);
    }
    if (groups.colours2) {
        CheckInGroup(kColours2, row.colorIndex);
    }
    if (groups.colours3) {
        CheckInGroup(kColours3, row.colorIndex);
    }

    // Per-key modes show the colour-set chooser and its apply button, turn the view into a
    // painting surface and reload the stored custom keys.
    ShowRange(kColourSet, kApply, groups.perKey);
    if (groups.perKey && m_keyboard) {
        m_keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeColors);
        if (m_colourSetList) {
            m_colourSetList->SetEnabled(TRUE);
        }
        if (auto* brightness = Find<MSlider>(m_panel, kBrightness)) {
            brightness->SetEnabled(TRUE);
        }
        ShowPerKeyColours(kCustomKeyLightSet);
        if (m_swatch) {
            m_swatch->SetColor(static_cast<COLORREF>(row.colorValue));
            m_swatch->SetVisible(TRUE, TRUE);
        }
        m_keyboard->SetCustomColor(static_cast<COLORREF>(row.colorValue));
    }

    ShowRange(kReportMusicFirst, kReportMusicLast, groups.musicReport);
    ShowRange(kFeatureMusicFirst, kFeatureMusicLast, groups.musicFeature);
    const bool music = (m_functions.load() & kMusicLightBit) != 0;
    // The report family's music modes and the screen modes fix the view, whose keys the worker
    // then paints through ShowKeyColours.
    if (music && !IsFeatureFamily(deviceType) && m_keyboard) {
        m_keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeColorsFixed);
    }
    if (groups.screen && m_keyboard) {
        m_keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeColorsFixed);
    }
    ShowStreams(music && !IsFeatureFamily(deviceType), groups.screen);

    ShowRange(kFirstArea, kAreasLast, groups.areas);
    if (groups.areas) {
        for (int area = 1; area <= kAreaCount; ++area) {
            const UINT first = kFirstArea + kAreaStride * static_cast<UINT>(area - 1) + 1;
            // Nibbles hold 0 to 15, while each area has only seven buttons.
            CheckInGroup(first, std::min(AreaColourIndex(row, area), kAreaButtons - 1));
        }
    }
    // Repainted once, after every step above has changed the view.
    if (m_keyboard) {
        m_keyboard->UpdateControl(TRUE, TRUE);
    }
}

// Entering the page sends the current mode again; leaving it stops the music level.
void LightingPage::Enter() { SelectMode(); }

void LightingPage::Leave() { m_host.DropMusicLevel(); }

// Shows the mode first, since that loads m_mode and m_functions; music and screen modes without
// per-key light are not sent, and every other mode is announced to the host and sent with a wait.
void LightingPage::SelectMode() {
    ShowCurrentMode();
    LightSetting row;
    if (!CurrentRow(row)) {
        return;
    }
    const std::uint32_t functions = m_functions.load();
    if ((functions & 0x0100) == 0 && (functions & kMusicLightBit) != 0) {
        // For the feature family the music controls' current values are copied into the atomics
        // the worker reads.
        if (IsFeatureFamily(DeviceType())) {
            if (auto* combo = Find<MComboBox>(m_panel, kMusicOption)) {
                m_musicOption = static_cast<int>(combo->GetCurData());
            }
            if (auto* slider = Find<MSlider>(m_panel, kMusicScale)) {
                m_musicScale = slider->GetProgress() / 50.0;
            }
            // Zero data leaves the previous period in place.
            if (auto* combo = Find<MComboBox>(m_panel, kMusicPeriod);
                combo && combo->GetCurData()) {
                m_musicPeriod = static_cast<int>(combo->GetCurData());
            }
            // The keyboard follows the music by itself: the view shows every key in one colour,
            // set once here, not at every level.
            if (m_keyboard) {
                m_keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeColorsFixed);
                m_keyboard->ResetAllItemsColor(static_cast<COLORREF>(kCyan));
            }
        }
        return;
    }
    if ((functions & 0x0100) == 0 && (functions & kScreenLightBit) != 0) {
        return;
    }
    m_host.SelectLightModeNext();
    SendWithWait();
}

// Each field is loaded on its own from the atomics the page writes.
MusicLevelSettings LightingPage::MusicSettings() const {
    MusicLevelSettings settings;
    settings.option = m_musicOption.load();
    settings.colourIndex = m_musicColour.load();
    settings.scale = m_musicScale.load();
    settings.periodMs = m_musicPeriod.load();
    return settings;
}

// On the worker's thread: the view guards its keys itself, and the repaint is a request to
// the window, as the view's own timer makes it.
void LightingPage::ShowKeyColours(std::span<const KeyColour> keys) {
    // Called from the worker's thread, so it goes through m_keyboard alone and not through the
    // panel.
    if (!m_keyboard) {
        return;
    }
    for (const KeyColour& key : keys) {
        m_keyboard->SetKeyColor(static_cast<UINT>(key.keyCode), static_cast<COLORREF>(key.colour));
    }
    m_keyboard->UpdateControl(TRUE, FALSE);
}

// ---------------------------------------------------------------------------------------------
// Changes

void LightingPage::Save(const LightSetting& row) {
    // The row is found by its mode within profile 1.
    ProfileStore::Instance().UpdateLightSetting(kProfile, row.mode, row);
}

// A second request while one waits is merged by the worker into the newest row, and its wait
// joins the open dialog.
void LightingPage::SendWithWait() { m_host.EnqueueTaskWithWait(kTaskLightSettings); }

long LightingPage::OnMessage(UINT id, UINT code, WPARAM, LPARAM) {
    // The press selects the mode row; the release may land elsewhere.
    if (id == kModes) {
        // Any other code from the list is still claimed, so it reaches no other handler.
        if (code == kNotifyPressed) {
            SelectMode();
        }
        return 1;
    }
    // The wheel and the edits report with their own codes, so they are handled before the filter
    // that keeps only clicks.
    if (code == kNotifyColourPicked && id == kWheel) {
        OnWheel();
        return 1;
    }
    if (code == kNotifyTextChanged && id >= kRedEdit && id < kRedEdit + 3) {
        OnChannelEdit(id);
        return 1;
    }
    if (code != kNotifyClicked) {
        return 0;
    }
    if (id == kKeyboard) {
        OnKeyPainted();
        return 1;
    }
    if (id == kColourSet) {
        OnColourSet();
        return 1;
    }
    if (id == kColourful) {
        OnColourful(true);
        return 1;
    }
    if (id >= kRedSlider && id < kRedSlider + 3) {
        OnChannelSlider(id);
        return 1;
    }
    // Quick colours, ids 126 to 134.
    if (id >= kQuickColours && id <= kPickerLast) {
        OnQuickColour(id);
        return 1;
    }
    // The report family's music controls change the visualizer and the stored layer, not the light
    // row.
    if (id == kForeground || id == kAmplitude || id == kBackground || id == kBackBrightness) {
        OnReportMusic(id);
        return 1;
    }
    if (id == kMusicOption) {
        if (auto* combo = Find<MComboBox>(m_panel, id)) {
            m_musicOption = static_cast<int>(combo->GetCurData());
        }
        return 1;
    }
    if (id == kMusicScale) {
        if (auto* slider = Find<MSlider>(m_panel, id)) {
            m_musicScale = slider->GetProgress() / 50.0;
        }
        return 1;
    }
    if (id == kMusicPeriod) {
        if (auto* combo = Find<MComboBox>(m_panel, id); combo && combo->GetCurData() != 0) {
            m_musicPeriod = static_cast<int>(combo->GetCurData());
        }
        return 1;
    }
    // Only the index, 0 to 6, is kept; the worker reads it through MusicSettings, and nothing is
    // sent here.
    if (id >= kMusicColours && id < kMusicColours + 7) {
        m_musicColour = static_cast<int>(id - kMusicColours);
        return 1;
    }
    // Area buttons, leaving out the labels at multiples of the stride; id 167 is area 2's second
    // button.
    if (id > kFirstArea && id <= kAreasLast && (id - kFirstArea) % kAreaStride != 0) {
        OnAreaColour(id);
        return 1;
    }
    // The remaining controls edit the current row, so nothing changes before the page has loaded.
    LightSetting row;
    if (!CurrentRow(row)) {
        return 0;
    }
    if (id == kBrightness || id == kSpeed) {
        // The conditional picks which field of the row takes the slider position.
        auto* slider = Find<MSlider>(m_panel, id);
        if (!slider) {
            return 0;
        }
        (id == kBrightness ? row.brightness : row.speed) = slider->GetProgress();
        if (id == kSpeed && m_keyboard) {
            m_keyboard->SetLightSpeed(row.speed);
        }
    } else if (id == kLeft || id == kRight) {
        auto* left = Find<CRadioButton>(m_panel, kLeft);
        // Read from the left radio after the click; on family A a checked left stores 0 and an
        // unchecked one 1.
        row.direction = HorizontalDirection(DeviceType(), left && left->GetCheck());
    } else if (id >= kColours1 && id < kColours1 + 8) {
        // The button's offset within its group becomes the stored colour index.
        row.colorIndex = static_cast<int>(id - kColours1);
    } else if (id >= kColours2 && id < kColours2 + 8) {
        row.colorIndex = static_cast<int>(id - kColours2);
    } else if (id >= kColours3 && id < kColours3 + 8) {
        row.colorIndex = static_cast<int>(id - kColours3);
    } else {
        return 0;
    }
    // Ids not matched above return 0 without saving; matched edits are saved and then sent with a
    // wait.
    Save(row);
    SendWithWait();
    return 1;
}

// Saves the colour into the current row. In per-key modes it only sets the view's painting colour
// and queues nothing; in other modes it previews the colour and queues a light task without a
// wait.
void LightingPage::ApplyColour(int colour) {
    LightSetting row;
    if (!CurrentRow(row)) {
        return;
    }
    if (m_swatch) {
        m_swatch->SetColor(static_cast<COLORREF>(colour));
        m_swatch->UpdateControl(TRUE, TRUE);
    }
    row.colorValue = colour;
    Save(row);
    if (row.modeAttribute & 0x0100) {
        if (m_keyboard) {
            m_keyboard->SetCustomColor(static_cast<COLORREF>(colour));
        }
        return;
    }
    if (m_keyboard) {
        m_keyboard->SetLightModeColor(FALSE, static_cast<COLORREF>(colour));
        m_keyboard->UpdateControl(TRUE, TRUE);
    }
    m_host.EnqueueTask(kTaskLightSettings);
}

// Acts only on a visible, checked checkbox; it passes false, so OnColourful keeps the chosen
// colour instead of resetting it to red.
void LightingPage::EndColourCycle() {
    if (m_colourful && m_colourful->IsVisible() && m_colourful->GetCheck()) {
        m_colourful->SetCheck(FALSE);
        m_colourful->UpdateControl(TRUE, TRUE);
        OnColourful(false);
    }
}

void LightingPage::OnWheel() {
    if (!m_wheel) {
        return;
    }
    // The wheel's colour is cut to its 24 colour bits.
    const int colour = static_cast<int>(m_wheel->GetSelectColor()) & 0xFFFFFF;
    ShowChannels(colour);
    ApplyColour(colour);
    EndColourCycle();
}

namespace {

// An edit that is missing, or holds no number, gives 0 for its channel.
int ChannelFromEdit(MPanel* panel, UINT id) {
    auto* edit = Find<MEdit>(panel, id);
    return edit ? ParseColourChannel(edit->GetEditText()) : 0;
}

// All three edits are read, so a change to one channel builds the colour from every channel.
int EditsColour(MPanel* panel) {
    return ChannelColour(ChannelFromEdit(panel, LightingPage::kRedEdit),
                         ChannelFromEdit(panel, LightingPage::kRedEdit + 1),
                         ChannelFromEdit(panel, LightingPage::kRedEdit + 2));
}

} // namespace

// Only a number outside the range is written back: text that is no number reads as 0 but
// stays for the user to correct.
void LightingPage::OnChannelEdit(UINT id) {
    auto* edit = Find<MEdit>(m_panel, id);
    if (!edit) {
        return;
    }
    const std::wstring typed = edit->GetEditText();
    const int value = ParseColourChannel(typed);
    // "300" is written back as 255 and "007" as 7, while "abc" and "0" both read as 0 and are left
    // as typed.
    if (value != 0 && std::to_wstring(value) != typed) {
        edit->SetTitle(std::to_wstring(value).c_str());
    }
    if (auto* slider = Find<MSlider>(m_panel, kRedSlider + (id - kRedEdit))) {
        slider->SetProgress(value);
        slider->UpdateControl(TRUE, TRUE);
    }
    ApplyColour(EditsColour(m_panel));
    EndColourCycle();
}

void LightingPage::OnChannelSlider(UINT id) {
    auto* slider = Find<MSlider>(m_panel, id);
    auto* edit = Find<MEdit>(m_panel, kRedEdit + (id - kRedSlider));
    if (!slider || !edit) {
        return;
    }
    // The edits are where EditsColour reads the colour, so the slider's value goes into its edit
    // first.
    edit->SetTitle(std::to_wstring(slider->GetProgress()).c_str());
    ApplyColour(EditsColour(m_panel));
    EndColourCycle();
}

void LightingPage::OnQuickColour(UINT id) {
    auto* button = Find<CColorButton>(m_panel, id);
    if (!button) {
        return;
    }
    // The button's colour is cut to its 24 colour bits.
    const int colour = static_cast<int>(button->GetColor()) & 0xFFFFFF;
    ShowChannels(colour);
    ApplyColour(colour);
    EndColourCycle();
}

void LightingPage::OnColourful(bool clicked) {
    LightSetting row;
    if (!CurrentRow(row) || !m_colourful) {
        return;
    }
    // The checkbox state decides colorful; a click that turns the cycle off puts the colour back
    // to red.
    row.colorful = m_colourful->GetCheck() ? 1 : 0;
    if (row.colorful == 0) {
        if (clicked) {
            row.colorValue = kRed;
        }
        Save(row);
        ShowChannels(row.colorValue);
        ApplyColour(row.colorValue);
    }
    // Per-key modes leave the view alone, since it shows painted keys there.
    if ((row.modeAttribute & 0x0100) == 0 && m_keyboard) {
        m_keyboard->SetLightModeColor(row.colorful == 1 ? TRUE : FALSE,
                                      static_cast<COLORREF>(row.colorValue));
        m_keyboard->UpdateControl(TRUE, TRUE);
    }
    Save(row);
    m_host.EnqueueTask(kTaskLightSettings);
}

void LightingPage::OnColourSet() {
    // No selection counts as the first set; the index, 0 to 2, is stored for the worker even when
    // nothing further happens.
    const int index = m_colourSetList ? std::max(m_colourSetList->GetCurSel(), 0) : 0;
    m_colourSet = index;
    LightSetting row;
    // Device types from 200 up stop after recording the index.
    if (DeviceType() >= 200 || !CurrentRow(row)) {
        return;
    }
    // The set index reaches the preview only in per-key modes; other modes preview set 0, and the
    // view shows the chosen set's stored keys.
    m_host.PreviewLight(LightSettingsFromRow(row), (row.modeAttribute & 0x0100) ? index : 0);
    ShowPerKeyColours(kCustomKeyLightSet + index);
}

void LightingPage::OnKeyPainted() {
    LightSetting row;
    // Only per-key modes store painted keys.
    if (!m_keyboard || !CurrentRow(row) || (row.modeAttribute & 0x0100) == 0) {
        return;
    }
    std::vector<KeyColour> keys;
    // Every key of the view is collected, so the stored set always covers the whole keyboard.
    for (const KEY_INFO& key : m_keyboard->GetKeyItems()) {
        keys.push_back({static_cast<int>(key.keyValue), static_cast<std::uint32_t>(key.color)});
    }
    ProfileStore::Instance().ReplaceCustomKeyLights(CustomSetRows(keys));
    m_host.EnqueueTaskWithWait(kTaskUserColours);
}

// The visualizer guards its settings itself, so they change while it draws.
void LightingPage::OnReportMusic(UINT id) {
    MusicLayer layer;
    // The layer is written back only when it was stored, while the visualizer changes either way.
    const bool stored = ProfileStore::Instance().GetMusicLayer(kMusicLayer, layer);
    Visualizer& visualizer = m_host.MusicVisualizer();
    if (id == kForeground || id == kBackground) {
        auto* combo = Find<MComboBox>(m_panel, id);
        const int data = combo ? static_cast<int>(combo->GetCurData()) : 0;
        if (id == kForeground) {
            visualizer.SetForegroundScheme(data);
            layer.foreMode = data;
        } else {
            visualizer.SetBackgroundScheme(data);
            layer.backMode = data;
        }
    } else {
        auto* slider = Find<MSlider>(m_panel, id);
        const int position = slider ? slider->GetProgress() : 0;
        if (id == kAmplitude) {
            // The slider's 0 to 200 is stored five times larger, so position 60 becomes 300.
            visualizer.SetForegroundAmplitude(position * 5);
            layer.foreAmplitude = position * 5;
        } else {
            visualizer.SetBackgroundBrightness(position);
            layer.backBrightness = position;
        }
    }
    if (stored) {
        ProfileStore::Instance().UpdateMusicLayer(layer);
    }
}

void LightingPage::OnAreaColour(UINT id) {
    LightSetting row;
    if (!CurrentRow(row)) {
        return;
    }
    // Area and button come from the id: 167 gives (167 - 157) / 8 + 1 = area 2 and 10 % 8 - 1 =
    // offset 1.
    const int area = static_cast<int>((id - kFirstArea) / kAreaStride) + 1;
    const int offset = static_cast<int>((id - kFirstArea) % kAreaStride) - 1;
    SetAreaColourIndex(row, area, offset);
    Save(row);
    m_host.EnqueueTask(kTaskLightSettings);
}
