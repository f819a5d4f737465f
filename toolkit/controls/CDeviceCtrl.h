#pragma once

#include "toolkit/controls/ItemTracker.h"
#include "toolkit/core/MControlFont.h"

#include <mutex>
#include <string>
#include <vector>

namespace OrvixUI {

// Connection states of a device entry.
enum DeviceState { DEVICE_HIDDEN = 0, DEVICE_CONNECTED = 1, DEVICE_LISTED = 2 };

struct ORVIXUI_API DeviceEntry {
    std::wstring name;
    int value1 = 0;
    int value2 = 0;
    int type = 0;
    int state = DEVICE_HIDDEN;
    BOOL listed = FALSE;
    RECT rect = {};
};

// The known keyboards and how each is connected: connected entries first, then the listed
// ones, one under the other; hidden entries are not drawn, and nothing is drawn while none is
// connected. A press on a drawn entry makes it the current one and sends code 1 (wParam = the
// entry's index).
class ORVIXUI_API CDeviceCtrl : public MControlFont {
public:
    static constexpr int kPitch = 50;
    static constexpr int kBoxHeight = 38;

    CDeviceCtrl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled);

    const wchar_t* GetClassNameW() override;
    void DrawControl(HDC dc, const RECT& clip) override;

    // Listed entries start in state 2, the others hidden.
    void AddDevice(const wchar_t* name, int value1, int value2, int type, BOOL listed);
    // The first entry of that type; a state other than hidden also makes it the current one.
    void SetDeviceState(int type, int state);
    void ResetAllState();
    void ClearList();
    int GetConnectCount() const;
    // 0 when no entry is current or none is connected.
    int GetCurDeviceType() const;
    int GetCurrentIndex() const;
    int GetHoverIndex() const;
    int GetDeviceCount() const;
    // The entry's state, −1 for an invalid index.
    int GetDeviceState(int index) const;
    // Where the entry is drawn now; empty when it is not drawn.
    RECT GetDeviceRect(int index) const;

    // The items are the drawn entries in drawing order; a listed keyboard that is not
    // connected reads as unavailable, as its greyed name shows.
    DWORD GetAccessibleRole() override;
    int GetAccessibleItemCount() override;
    std::wstring GetAccessibleItemName(int index) override;
    RECT GetAccessibleItemRect(int index) override;
    DWORD GetAccessibleItemState(int index) override;

protected:
    BOOL OnControlMouseMove(UINT flags, POINT point) override;
    BOOL OnControlSetCursor(UINT flags, POINT point) override;
    BOOL OnControlLButtonDown(UINT flags, POINT point) override;

private:
    // Entry indexes in drawing order: connected, then listed.
    std::vector<int> DrawnOrder() const;
    // The entry drawn at that position, −1 past the drawn ones.
    int DrawnEntry(int position) const;
    int EntryAt(POINT point) const;
    void Recount();

    mutable std::recursive_mutex m_lock;
    std::vector<DeviceEntry> m_entries;
    ItemTracker m_pointer;
    int m_current = -1;
    int m_connected = 0;
};

} // namespace OrvixUI
