/*
 * Lays out a sample of list-style controls at fixed offsets inside the given area. Builder keeps
 * the manager, the parent, the area's origin and an id counter that starts at kListSectionFirstId.
 * Each control made through Create, or given an id by NextId, takes the next id in creation order.
 * Tabs, List and Battery each set up one control. BuildListSection places two tab strips, a tab
 * page that holds two lists, the device selector, four battery gauges, and a second page that
 * holds the update and download buttons.
 */
#include "tests/toolkit/gallery/ListSection.h"

#include "toolkit/controls/BatteryCtrl.h"
#include "toolkit/controls/CDeviceCtrl.h"
#include "toolkit/controls/DListBox.h"
#include "toolkit/controls/DownloadButton.h"
#include "toolkit/controls/MListBox.h"
#include "toolkit/controls/MTabCtrl.h"
#include "toolkit/controls/MTabLayout.h"
#include "toolkit/controls/UpgradeButton.h"

#include <string>

namespace gallery {

namespace {

using namespace OrvixUI;

constexpr DWORD kLightText = 0xFFE8ECF2;

// kTabIcons and kTabTitles run in parallel, one entry per tab index. Tabs reads five of each.
const wchar_t* const kTabIcons[] = {
    L"icon\\tab_home.png",  L"icon\\tab_customkey.png", L"icon\\tab_macro.png",
    L"icon\\tab_light.png", L"icon\\tab_config.png",
};
const wchar_t* const kTabTitles[] = {L"Home", L"Keys", L"Macros", L"Lighting", L"Settings"};

// Turns area-relative offsets into parent coordinates and hands out control ids in sequence.
class Builder {
public:
    Builder(PaintManager& manager, MObject* parent, const RECT& area)
        : m_manager(manager), m_parent(parent), m_x(area.left), m_y(area.top) {}

    // For example, with area.left 20, At(540, 0, 200, 140) gives left 560 and right 760.
    RECT At(int x, int y, int width, int height) const {
        return RECT{m_x + x, m_y + y, m_x + x + width, m_y + y + height};
    }

    template <typename T>
    T* Create(const wchar_t* className, int x, int y, int width, int height,
              const wchar_t* title = L"") {
        // Every call uses up an id, so reordering the creation calls changes which control gets
        // which id.
        return static_cast<T*>(m_manager.CreateControl(m_parent, className, m_nextId++,
                                                       At(x, y, width, height), title, TRUE, TRUE));
    }

    // Gives controls created by a container the next id from the same sequence that Create uses.
    UINT NextId() { return m_nextId++; }

private:
    PaintManager& m_manager;
    MObject* m_parent;
    int m_x;
    int m_y;
    UINT m_nextId = kListSectionFirstId;
};

// Tab 1 selected and the pointer shown over tab 2 (the hover look is copied in on paint).
MTabCtrl* Tabs(Builder& build, int type, int x, int y, int width, int height, int size) {
    // Width and height are both set to size, so the tab items are square. Five items are inserted
    // and the second one is selected.
    auto* tabs = build.Create<MTabCtrl>(L"MTabCtrl", x, y, width, height);
    tabs->SetTabType(type);
    tabs->SetItemWidth(size, 0, FALSE);
    tabs->SetItemHeight(size, 0, FALSE);
    for (int i = 0; i < 5; ++i) {
        tabs->InsertItem(i, kTabTitles[i], kTabIcons[i], nullptr, 3, size);
    }
    tabs->SetSelectItem(1);
    return tabs;
}

// The list is created by the page, but its rectangle comes from build.At, which uses the same area
// offsets as every other control.
DListBox* List(Builder& build, MTabLayout* page, const wchar_t* className, int x, int y) {
    auto* list = static_cast<DListBox*>(
        page->CreateControl(className, build.NextId(), build.At(x, y, 200, 170), L"", TRUE, TRUE));
    list->SetTextColor(kLightText);
    list->SetImage(L"icon\\icon_circle.png", 2);
    list->SetEditImage(L"img_edit.png", 4);
    const wchar_t* names[] = {L"Default", L"Gaming", L"Office", L"Night", L"Stream"};
    for (const wchar_t* name : names) {
        list->AddString(name, 0);
    }
    // Index 1 selects "Gaming".
    list->SetCurSel(1);
    return list;
}

// An 80 x 24 gauge showing the given level and charging state.
BatteryCtrl* Battery(Builder& build, int x, int y, int level, BOOL charging) {
    auto* battery = build.Create<BatteryCtrl>(L"BatteryCtrl", x, y, 80, 24);
    battery->SetImage(L"img_battery_bk.png", 1);
    battery->SetBatteryIcon(L"img_battery_level.png", L"img_battery_charging.png");
    battery->SetTextColor(kLightText);
    battery->SetFont(L"Arial", 11, 0);
    battery->SetBatteryInfo(level, charging);
    return battery;
}

} // namespace

void BuildListSection(PaintManager& manager, MObject* parent, const RECT& area) {
    Builder build(manager, parent, area);

    // Tabs side by side (icons only) and stacked with titles, as the main window's bar.
    Tabs(build, TAB_TYPE_HORIZONTAL, 0, 0, 300, 60, 60);
    // Five items of 53 pixels (265) fit the 270-pixel strip; the fifth item is then hidden.
    Tabs(build, TAB_TYPE_VERTICAL, 0, 70, 80, 270, 53)->SetItemVisible(4, FALSE);

    // The list lives in a tab page: the program creates it only inside containers.
    auto* page = build.Create<MTabLayout>(L"MTabLayout", 100, 70, 420, 180);
    List(build, page, L"DListBox", 100, 70);
    List(build, page, L"MListBox", 320, 70)->SetEnabled(FALSE);

    // The device selector: one keyboard connected, one listed.
    auto* devices = build.Create<CDeviceCtrl>(L"CDeviceCtrl", 540, 0, 200, 140);
    devices->SetImage(L"img_device_state.png", 2);
    devices->SetTextColor(kLightText);
    devices->AddDevice(L"M614-RGB (cable)", 0, 0, 1, TRUE);
    devices->AddDevice(L"M614-RGB (wireless)", 0, 0, 2, TRUE);
    devices->SetDeviceState(1, DEVICE_CONNECTED);

    // Battery: full, low, empty (no text) and charging.
    Battery(build, 320, 0, 100, FALSE);
    Battery(build, 410, 0, 25, FALSE);
    Battery(build, 320, 32, 0, FALSE);
    Battery(build, 410, 32, 60, TRUE);

    // Update buttons: plain, with the badge, disabled; a download under way. Like the list,
    // they are made inside a container.
    auto* buttons = build.Create<MTabLayout>(L"MTabLayout", 540, 150, 220, 90);
    const wchar_t* titles[] = {L"Check", L"Update", L"Update"};
    UpgradeButton* upgrades[3] = {};
    // i % 2 picks the column and i / 2 the row, which places the buttons at (540,150), (650,150)
    // and (540,198). The download button fills the fourth cell at (650,198).
    for (int i = 0; i < 3; ++i) {
        upgrades[i] = static_cast<UpgradeButton*>(buttons->CreateControl(
            L"UpgradeButton", build.NextId(),
            build.At(540 + (i % 2) * 110, 150 + (i / 2) * 48, 100, 38), titles[i], TRUE, TRUE));
        upgrades[i]->SetImage(L"btn_apply.png", 4);
        upgrades[i]->SetTextColor(kLightText);
    }
    // Button 1 gets upgrade status 1 and button 2 is disabled; button 0 keeps its defaults.
    upgrades[1]->SetUpgradeStatus(1);
    upgrades[2]->SetEnabled(FALSE);
    auto* download = static_cast<DownloadButton*>(buttons->CreateControl(
        L"DownloadButton", build.NextId(), build.At(650, 198, 100, 38), L"Download", TRUE, TRUE));
    download->SetImage(L"btn_apply.png", 4);
    download->SetTextColor(kLightText);
    download->SetDownloadProcess(40);
}

} // namespace gallery
