/*
 * Implements a list of device entries drawn as stacked boxes ordered by state. m_entries keeps
 * insertion order; DrawnOrder derives what is shown, connected entries then listed ones, each
 * group in insertion order, and GetDeviceRect puts the entry at drawn position p at p × kPitch
 * below the top. m_lock is recursive because locking methods call other locking ones, such as
 * EntryAt into GetDeviceRect. State changes go through Recount to keep m_connected current, and
 * reset the tracker because the drawn positions shift.
 */
#include "toolkit/controls/CDeviceCtrl.h"

#include "toolkit/controls/AccessibleItemState.h"
#include "toolkit/controls/ButtonDrawing.h"
#include "toolkit/core/ImageCache.h"

#include <oleacc.h>

#include <algorithm>

namespace OrvixUI {

namespace bd = button_drawing;

namespace {

// Corner size passed to the frame drawing for each box.
constexpr int kCorner = 12;
// Grey text for an entry that is listed but not connected.
constexpr DWORD kListedText = 0xFF808080;

} // namespace

CDeviceCtrl::CDeviceCtrl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE),
      m_pointer([this](POINT point) { return EntryAt(point); }) {
    // The image strip is cut into two frames: frame 1 for a connected entry, frame 0 otherwise.
    m_frameCount = 2;
    m_hAlign = 1;
}

const wchar_t* CDeviceCtrl::GetClassNameW() { return L"CDeviceCtrl"; }

void CDeviceCtrl::AddDevice(const wchar_t* name, int value1, int value2, int type, BOOL listed) {
    std::lock_guard guard(m_lock);
    DeviceEntry entry;
    entry.name = name ? name : L"";
    entry.value1 = value1;
    entry.value2 = value2;
    entry.type = type;
    // Stores TRUE or FALSE only. No Recount or repaint follows: a new entry is never connected, so
    // m_connected stays right.
    entry.listed = listed ? TRUE : FALSE;
    entry.state = listed ? DEVICE_LISTED : DEVICE_HIDDEN;
    m_entries.push_back(entry);
}

void CDeviceCtrl::SetDeviceState(int type, int state) {
    {
        std::lock_guard guard(m_lock);
        // Only the first entry with that type is changed.
        auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                  [type](const DeviceEntry& entry) { return entry.type == type; });
        if (found == m_entries.end()) {
            return;
        }
        found->state = state;
        // Hiding an entry leaves m_current as it was, so it may name a hidden entry.
        if (state != DEVICE_HIDDEN) {
            m_current = static_cast<int>(found - m_entries.begin());
        }
        Recount();
    }
    // Entries change places when their states change.
    m_pointer.Reset();
    // The lock has been released before asking for a repaint.
    UpdateControl(TRUE, FALSE);
}

void CDeviceCtrl::ResetAllState() {
    {
        std::lock_guard guard(m_lock);
        for (DeviceEntry& entry : m_entries) {
            // m_current is kept; GetCurDeviceType still returns 0 because m_connected becomes 0.
            entry.state = DEVICE_HIDDEN;
        }
        Recount();
    }
    m_pointer.Reset();
    UpdateControl(TRUE, FALSE);
}

void CDeviceCtrl::ClearList() {
    {
        std::lock_guard guard(m_lock);
        m_entries.clear();
        m_connected = 0;
        m_current = -1;
    }
    m_pointer.Reset();
    UpdateControl(TRUE, FALSE);
}

void CDeviceCtrl::Recount() {
    m_connected = static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [](const DeviceEntry& entry) { return entry.state == DEVICE_CONNECTED; }));
}

int CDeviceCtrl::GetConnectCount() const { return m_connected; }

int CDeviceCtrl::GetCurDeviceType() const {
    std::lock_guard guard(m_lock);
    // Needs some entry connected, but returns the current entry's type whatever that entry's own
    // state is.
    if (m_connected == 0 || m_current < 0 || m_current >= static_cast<int>(m_entries.size())) {
        return 0;
    }
    return m_entries[static_cast<size_t>(m_current)].type;
}

int CDeviceCtrl::GetCurrentIndex() const { return m_current; }
int CDeviceCtrl::GetHoverIndex() const { return m_pointer.GetHoverIndex(); }

int CDeviceCtrl::GetDeviceCount() const {
    std::lock_guard guard(m_lock);
    return static_cast<int>(m_entries.size());
}

int CDeviceCtrl::GetDeviceState(int index) const {
    std::lock_guard guard(m_lock);
    return index >= 0 && index < static_cast<int>(m_entries.size())
               ? m_entries[static_cast<size_t>(index)].state
               : -1;
}

std::vector<int> CDeviceCtrl::DrawnOrder() const {
    std::vector<int> order;
    // With nothing connected, even listed entries are neither drawn nor hit.
    if (m_connected == 0) {
        return order;
    }
    // States listed, connected, hidden, connected give the order 1, 3, 0.
    for (int wanted : {DEVICE_CONNECTED, DEVICE_LISTED}) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].state == wanted) {
                order.push_back(static_cast<int>(i));
            }
        }
    }
    return order;
}

RECT CDeviceCtrl::GetDeviceRect(int index) const {
    std::lock_guard guard(m_lock);
    const std::vector<int> order = DrawnOrder();
    auto found = std::find(order.begin(), order.end(), index);
    // An entry that is not drawn gets an empty rect.
    if (found == order.end()) {
        return RECT{};
    }
    // Position 2 starts 100 pixels down; the 38-pixel box leaves a 12-pixel gap to the next.
    const int top = m_rect.top + static_cast<int>(found - order.begin()) * kPitch;
    return RECT{m_rect.left, top, m_rect.right, top + kBoxHeight};
}

int CDeviceCtrl::EntryAt(POINT point) const {
    std::lock_guard guard(m_lock);
    for (int index : DrawnOrder()) {
        const RECT box = GetDeviceRect(index);
        if (::PtInRect(&box, point)) {
            return index;
        }
    }
    return -1;
}

BOOL CDeviceCtrl::OnControlMouseMove(UINT, POINT point) {
    if (m_pointer.OnMouseMove(point)) {
        UpdateControl(FALSE, FALSE);
    }
    return ::PtInRect(&m_rect, point);
}

BOOL CDeviceCtrl::OnControlSetCursor(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    // The hand cursor shows only over a drawn entry, the arrow elsewhere in the control.
    SetCursorEx(EntryAt(point) >= 0 ? kCursorHand : kCursorArrow);
    ::SetCursor(m_cursor);
    return FALSE;
}

BOOL CDeviceCtrl::OnControlLButtonDown(UINT, POINT point) {
    const int entry = m_pointer.OnButtonDown(point);
    if (entry < 0) {
        return FALSE;
    }
    // The entry becomes current on the press itself, and code 1 is sent before the repaint is
    // requested.
    m_current = entry;
    SendMessageW(1, static_cast<WPARAM>(entry), 0);
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

void CDeviceCtrl::DrawControl(HDC dc, const RECT&) {
    // The lock is held through drawing because each entry's rect is written here.
    std::lock_guard guard(m_lock);
    const std::vector<int> order = DrawnOrder();
    if (order.empty()) {
        return;
    }
    Gdiplus::Graphics graphics(dc);
    for (int index : order) {
        DeviceEntry& entry = m_entries[static_cast<size_t>(index)];
        // Refreshed each paint, since an entry's position depends on every entry's state.
        entry.rect = GetDeviceRect(index);
        const bool connected = entry.state == DEVICE_CONNECTED;
        if (m_image && m_image->image) {
            bd::DrawStripFrame(graphics, m_image->image, m_frameWidth, m_frameHeight,
                               bd::FrameFor(connected ? 1 : 0, m_frameCount), entry.rect, kCorner);
        }
        bd::DrawLine(graphics, entry.name, GetTextDrawFont(), entry.rect,
                     connected ? m_textColor : kListedText, 1, 4, m_renderingHint);
    }
}

int CDeviceCtrl::DrawnEntry(int position) const {
    const std::vector<int> order = DrawnOrder();
    return position >= 0 && position < static_cast<int>(order.size())
               ? order[static_cast<size_t>(position)]
               : -1;
}

DWORD CDeviceCtrl::GetAccessibleRole() { return ROLE_SYSTEM_LIST; }

int CDeviceCtrl::GetAccessibleItemCount() {
    std::lock_guard guard(m_lock);
    return static_cast<int>(DrawnOrder().size());
}

std::wstring CDeviceCtrl::GetAccessibleItemName(int index) {
    std::lock_guard guard(m_lock);
    // Accessible indexes are drawing positions; DrawnEntry maps them to entry indexes.
    const int entry = DrawnEntry(index);
    return entry < 0 ? std::wstring() : m_entries[static_cast<size_t>(entry)].name;
}

RECT CDeviceCtrl::GetAccessibleItemRect(int index) {
    std::lock_guard guard(m_lock);
    const int entry = DrawnEntry(index);
    return entry < 0 ? RECT{} : GetDeviceRect(entry);
}

DWORD CDeviceCtrl::GetAccessibleItemState(int index) {
    std::lock_guard guard(m_lock);
    const int entry = DrawnEntry(index);
    if (entry < 0) {
        return 0;
    }
    // The entry index, not the drawn position, is compared with m_current and the hover index,
    // which are entry indexes.
    const DWORD state = AccessibleItemState(entry, m_current, m_pointer.GetHoverIndex(),
                                            GetDeviceRect(entry), m_rect);
    // A listed entry adds the unavailable flag to whatever the shared state gives.
    return GetDeviceState(entry) == DEVICE_LISTED ? state | STATE_SYSTEM_UNAVAILABLE : state;
}

} // namespace OrvixUI
