/*
 * Implements the base of windowless controls: each MControl owns two lists of child controls,
 * passes pointer, scroll, key and timer events down its tree, and sends repaint requests up
 * through m_parent. For pointer events, the window point is first mapped through
 * OnMousePointChange, then a child is chosen by hit test. m_hot remembers the child that took the
 * last move or press, so later moves, releases, double clicks and scrolls reach that child first.
 * Drawing goes in this order: area children, then the control itself, then ordinary children, with
 * GDI memory surfaces as caches. Recursive mutexes guard both child lists, and children are
 * deleted outside those locks.
 */
#include "toolkit/core/MControl.h"

#include "toolkit/core/MRender.h"
#include "toolkit/core/PaintManager.h"

#include <algorithm>
#include <cwchar>

namespace OrvixUI {

// SetCursorEx matches these by pointer, so callers must pass these objects themselves; another
// string with the same text is not recognised.
const wchar_t* const kCursorArrow = L"arrow";
const wchar_t* const kCursorWait = L"wait";
const wchar_t* const kCursorCross = L"cross";
const wchar_t* const kCursorSizeWE = L"sizewe";
const wchar_t* const kCursorSizeNS = L"sizens";
const wchar_t* const kCursorHand = L"hand";
const wchar_t* const kCursorHelp = L"help";

// Converts a relative position into a coordinate between start and end. Example with start 100,
// end 300, value 20: type 0 gives 120, or 280 with fromEnd; type 1 gives 220, or 180 with fromEnd.
// Type 2 ignores fromEnd and is capped at end: value 50 gives 200 and value 150 gives 300. Any
// other type gives 0.
int PositionItem2Value(const FS_POSITION_ITEM& item, int start, int end) {
    switch (item.type) {
    case 0:
        // The sum is float, and the cast truncates it toward zero: value 20.7 from start 100 gives
        // 120.
        return static_cast<int>(item.fromEnd ? end - item.value : start + item.value);
    case 1:
        return static_cast<int>(start + (end - start) / 2 +
                                (item.fromEnd ? -item.value : item.value));
    case 2:
        return std::min(end, static_cast<int>(start + (end - start) * item.value / 100));
    default:
        return 0;
    }
}

namespace {

// Edges that only touch make an empty intersection, so IntersectRect returns FALSE and they do not
// count as overlapping.
bool Overlaps(const RECT& a, const RECT& b) {
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

} // namespace

// The flags are normalised to exactly TRUE or FALSE, because SetVisible and SetEnabled compare
// them with == to detect a change.
MControl::MControl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled,
                   BOOL response)
    : m_parent(parent), m_id(id), m_rect(rect), m_visible(visible ? TRUE : FALSE),
      m_enabled(enabled ? TRUE : FALSE), m_response(response ? TRUE : FALSE) {}

// The manager forgets this control before the children are deleted. Deleting a child recursively
// tears down its subtree, and the GDI surfaces are released last.
MControl::~MControl() {
    if (m_manager) {
        m_manager->ForgetControl(this);
    }
    RemoveAllControl();
    ReleaseSurface(m_memDC, m_memBitmap, m_memOldBitmap, m_memSize);
    ReleaseSurface(m_animateDC, m_animateBitmap, m_animateOldBitmap, m_animateSize);
}

const wchar_t* MControl::GetClassNameW() { return L"FSControl"; }

// Marks the requesting child's cache stale when asked, then forwards the area with update FALSE so
// that ancestors' caches stay valid.
long MControl::OnControlUpdate(const RECT& rect, BOOL update, MControl* control) {
    if (control && update) {
        control->SetUpdate(FALSE, 0);
    }
    return m_parent ? m_parent->OnControlUpdate(rect, FALSE, this) : 0;
}

void MControl::InitControl(PaintManager*) {}

BOOL MControl::PtInRect(POINT point) { return m_visible && ::PtInRect(&m_rect, point); }

// Children paint in list order, so a later child draws over an earlier one.
void MControl::DrawSubControls(HDC dc, const RECT& clip) {
    std::lock_guard guard(m_controlLock);
    for (MControl* child : m_controls) {
        if (child->IsVisible()) {
            child->Draw(dc, clip);
        }
    }
}

BOOL MControl::IsDraw(POINT) { return FALSE; }

// The colour is ignored; only the cache-valid flag changes.
void MControl::SetUpdate(BOOL update, COLORREF) { m_cacheValid = update ? TRUE : FALSE; }

void MControl::SetControlFocus(BOOL focus) { m_focused = focus ? TRUE : FALSE; }

void MControl::InitUI(const RECT&) {}

BOOL MControl::OnMousePointChange(POINT&) { return FALSE; }

BOOL MControl::OnCheckMouseResponse(UINT, POINT) { return TRUE; }

LRESULT MControl::OnWindowMessage(UINT, WPARAM, LPARAM) { return 0; }

long MControl::OnMessage(UINT, UINT, WPARAM, LPARAM) { return 0; }

void MControl::SetControlRect(const RECT& rect) { m_rect = rect; }
void MControl::SetControlVisible(BOOL visible) { m_visible = visible ? TRUE : FALSE; }
void MControl::SetControlWndVisible(BOOL) {}
void MControl::SetControlEnabled(BOOL enabled) { m_enabled = enabled ? TRUE : FALSE; }
BOOL MControl::OnControlTimer() { return FALSE; }
HBITMAP MControl::GetControlDropBitmap() { return nullptr; }
BOOL MControl::OnControlMouseMove(UINT, POINT) { return FALSE; }

// Does nothing until SetCursorEx has loaded a cursor. The point is tested against the rectangle
// only, not against visibility.
BOOL MControl::OnControlSetCursor(UINT, POINT point) {
    if (m_cursor && ::PtInRect(&m_rect, point)) {
        SetCursor(m_cursor);
        return TRUE;
    }
    return FALSE;
}

BOOL MControl::OnControlLButtonDown(UINT, POINT) { return FALSE; }
BOOL MControl::OnControlLButtonUp(UINT, POINT) { return FALSE; }
BOOL MControl::OnControlLButtonDblClk(UINT, POINT) { return FALSE; }
BOOL MControl::OnControlScroll(UINT, UINT, POINT) { return FALSE; }
BOOL MControl::OnControlRButtonDown(UINT, POINT) { return FALSE; }
BOOL MControl::OnControlRButtonUp(UINT, POINT) { return FALSE; }
BOOL MControl::OnControlRButtonDblClk(UINT, POINT) { return FALSE; }

BOOL MControl::OnControlKeyDown(UINT vk, UINT, UINT modifiers) {
    // vk 0 never matches, and modifiers must equal the stored set exactly: with Ctrl registered,
    // Ctrl+Shift does not match.
    return m_hotKey != 0 && vk == m_hotKey && modifiers == m_hotKeyModifiers;
}

void MControl::OnPositionChange() {}

// A null rect means the whole control. Without a manager nothing is invalidated.
void MControl::InvalidateRect(const RECT* rect, BOOL erase) {
    if (m_manager) {
        m_manager->InvalidateRect(rect ? rect : &m_rect, erase);
    }
}

bool MControl::IsScrollBarID(UINT id) { return id == 1 || id == 2; }

POINT MControl::ChildPoint(MControl* child, POINT raw, POINT mapped) const {
    // Scroll bars sit in window coordinates, so they get the unmapped point, while content
    // children get the mapped one.
    return IsScrollBarID(child->GetControlID()) ? raw : mapped;
}

MControl* MControl::FindChildAt(POINT raw, POINT mapped) {
    std::lock_guard guard(m_controlLock);
    MControl* found = nullptr;
    // The loop does not stop at the first hit, so the last matching child wins, which is the one
    // drawn on top.
    for (MControl* child : m_controls) {
        if (child->IsVisible() && child->IsEnabled() && child->GetRresponse() &&
            child->PtInRect(ChildPoint(child, raw, mapped))) {
            found = child;
        }
    }
    return found;
}

// Children are routed as the window routes its own controls: a disabled child takes no part,
// so the pointer and presses reach what lies beneath it; one disabled during its press keeps
// the moves until the release, which lands outside it so that it is no click.
BOOL MControl::OnMouseMove(UINT flags, POINT point) {
    if (!m_visible || !m_response) {
        return FALSE;
    }
    POINT mapped = point;
    OnMousePointChange(mapped);
    // The hot child keeps every move while a press that began inside is held, or while it still
    // covers the point and accepts the response check.
    if (m_hot) {
        POINT hotPoint = ChildPoint(m_hot, point, mapped);
        if (m_pressedInside || (m_hot->IsEnabled() && m_hot->PtInRect(hotPoint) &&
                                m_hot->OnCheckMouseResponse(flags, hotPoint))) {
            return m_hot->OnMouseMove(flags, hotPoint);
        }
    }
    // before is kept so that a move that only clears the previous hot child still reports
    // consumed, letting the caller repaint the child that was left.
    MControl* before = m_hot;
    m_hot = nullptr;
    const BOOL inside = ::PtInRect(&m_rect, point) && OnCheckMouseResponse(flags, point);
    // The tooltip is set only when the manager shows another control's tooltip, so moves within
    // the control do not set it again each time.
    if (!m_tooltip.empty() && inside && m_manager && m_manager->GetTooltipCtrlID() != m_id) {
        SetTooltip(m_tooltip.c_str(), m_rect);
    }
    BOOL consumed = OnControlSetCursor(flags, point);
    // The handler is called before ||, so it runs even when the cursor step already consumed the
    // move.
    consumed = OnControlMouseMove(flags, point) || consumed;
    if (m_trackInside) {
        m_pointerOutside = inside ? FALSE : TRUE;
    }
    // While a press that began inside is held, no child can become hot.
    if (!m_pressedInside) {
        std::lock_guard guard(m_controlLock);
        for (MControl* child : m_controls) {
            if (!child->IsEnabled()) {
                continue;
            }
            POINT childPoint = ChildPoint(child, point, mapped);
            // Every enabled child gets the move, so one that was hot can notice the pointer
            // leaving. The last child that consumes the move and contains the point becomes hot.
            if (child->OnMouseMove(flags, childPoint) && child->PtInRect(childPoint)) {
                m_hot = child;
            }
        }
    }
    return m_hot || before || consumed;
}

BOOL MControl::RouteButtonDown(UINT flags, POINT point, bool left) {
    if (!m_visible || !m_response) {
        return FALSE;
    }
    POINT mapped = point;
    OnMousePointChange(mapped);
    // Records whether the press began inside this control; OnMouseMove uses it to keep routing
    // moves to the hot child until the release.
    m_pressedInside = ::PtInRect(&m_rect, point);
    MControl* hot = FindChildAt(point, mapped);
    if (hot) {
        m_hot = hot;
        POINT childPoint = ChildPoint(hot, point, mapped);
        return left ? hot->OnLButtonDown(flags, childPoint) : hot->OnRButtonDown(flags, childPoint);
    }
    // Focus goes to this control only when no child took the press.
    if (m_manager) {
        m_manager->SetFocusControl(this);
    }
    return left ? OnControlLButtonDown(flags, point) : OnControlRButtonDown(flags, point);
}

BOOL MControl::RouteButtonUp(UINT flags, POINT point, bool left) {
    if (!m_visible || !m_response) {
        return FALSE;
    }
    POINT mapped = point;
    OnMousePointChange(mapped);
    // m_hot stays set after the release, so the next move or double click still reaches that child
    // first.
    m_pressedInside = FALSE;
    if (m_hot) {
        // A child disabled during its press receives kNowhere, so the release falls outside it and
        // does not count as a click.
        const POINT childPoint = m_hot->IsEnabled() ? ChildPoint(m_hot, point, mapped) : kNowhere;
        return left ? m_hot->OnLButtonUp(flags, childPoint) : m_hot->OnRButtonUp(flags, childPoint);
    }
    return left ? OnControlLButtonUp(flags, point) : OnControlRButtonUp(flags, point);
}

BOOL MControl::RouteDoubleClick(UINT flags, POINT point, bool left) {
    if (!m_visible || !m_response) {
        return FALSE;
    }
    POINT mapped = point;
    OnMousePointChange(mapped);
    m_pressedInside = FALSE;
    if (m_hot && m_hot->IsEnabled()) {
        POINT childPoint = ChildPoint(m_hot, point, mapped);
        BOOL consumed = left ? m_hot->OnLButtonDblClk(flags, childPoint)
                             : m_hot->OnRButtonDblClk(flags, childPoint);
        // Windows sends a double-click message instead of the second button-down. A child that
        // does not handle double clicks therefore gets it as a press, so the second click is not
        // lost.
        if (!consumed && !m_hot->GetDblClk()) {
            consumed = left ? m_hot->OnLButtonDown(flags, childPoint)
                            : m_hot->OnRButtonDown(flags, childPoint);
        }
        return consumed;
    }
    // Likewise for the control itself when it does not take double clicks.
    if (!m_dblClk) {
        return left ? OnControlLButtonDown(flags, point) : OnControlRButtonDown(flags, point);
    }
    if (m_notifyDblClk && ::PtInRect(&m_rect, point)) {
        // The parent gets a pointer to a local POINT, which is valid only for the duration of this
        // call.
        SendMessageW(3, flags, reinterpret_cast<LPARAM>(&point));
    }
    return left ? OnControlLButtonDblClk(flags, point) : OnControlRButtonDblClk(flags, point);
}

BOOL MControl::OnLButtonDown(UINT flags, POINT point) {
    return RouteButtonDown(flags, point, true);
}
BOOL MControl::OnLButtonUp(UINT flags, POINT point) { return RouteButtonUp(flags, point, true); }
BOOL MControl::OnLButtonDblClk(UINT flags, POINT point) {
    return RouteDoubleClick(flags, point, true);
}
BOOL MControl::OnRButtonDown(UINT flags, POINT point) {
    return RouteButtonDown(flags, point, false);
}
BOOL MControl::OnRButtonUp(UINT flags, POINT point) { return RouteButtonUp(flags, point, false); }
BOOL MControl::OnRButtonDblClk(UINT flags, POINT point) {
    return RouteDoubleClick(flags, point, false);
}

BOOL MControl::OnScroll(UINT kind, UINT direction, POINT point) {
    // Unlike the button routes, scrolling also needs the control to be enabled.
    if (!m_visible || !m_response || !m_enabled) {
        return FALSE;
    }
    POINT mapped = point;
    OnMousePointChange(mapped);
    if (m_hot) {
        POINT hotPoint = ChildPoint(m_hot, point, mapped);
        if (m_hot->PtInRect(hotPoint) && m_hot->OnCheckMouseResponse(0, hotPoint) &&
            m_hot->OnScroll(kind, direction, hotPoint)) {
            return TRUE;
        }
    }
    if (::PtInRect(&m_rect, point) && OnControlScroll(kind, direction, point)) {
        return TRUE;
    }
    std::lock_guard guard(m_controlLock);
    // Here the first child in list order that consumes the scroll ends the search, unlike
    // FindChildAt, where the last match wins.
    for (MControl* child : m_controls) {
        POINT childPoint = ChildPoint(child, point, mapped);
        if (child->PtInRect(childPoint) && child->OnScroll(kind, direction, childPoint)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL MControl::OnKeyDown(UINT vk, UINT repeat, UINT modifiers) {
    {
        // A focused child takes the key exclusively. Its result is returned directly, so the
        // code-14 notification below is skipped in that case.
        std::lock_guard guard(m_controlLock);
        for (MControl* child : m_controls) {
            if (child->IsFocused()) {
                return child->OnKeyDown(vk, repeat, modifiers);
            }
        }
    }
    // Without a focused child, the order is: the hot child, then this control's hot key, then the
    // first other child that consumes the key.
    BOOL consumed = m_hot && m_hot->OnKeyDown(vk, repeat, modifiers);
    if (!consumed) {
        consumed = OnControlKeyDown(vk, repeat, modifiers);
    }
    if (!consumed) {
        std::lock_guard guard(m_controlLock);
        for (MControl* child : m_controls) {
            if (child->OnKeyDown(vk, repeat, modifiers)) {
                consumed = TRUE;
                break;
            }
        }
    }
    // The notification is sent whether or not the key was consumed.
    if (m_notifyKeyDown) {
        SendMessageW(14, vk, modifiers);
    }
    return consumed;
}

BOOL MControl::OnKeyUp(UINT, UINT, UINT) { return FALSE; }

BOOL MControl::OnTimer() {
    BOOL changed = OnControlTimer();
    std::lock_guard guard(m_controlLock);
    for (MControl* child : m_controls) {
        if (child->IsRunTimer() && child->IsVisible()) {
            // The child is called before ||, so every running child ticks even after an earlier
            // one reported a change.
            changed = child->OnTimer() || changed;
        }
    }
    return changed;
}

void MControl::Draw(HDC dc, const RECT& clip) {
    // Does nothing when the control is hidden or the control lies outside the clip.
    if (!m_visible || !Overlaps(m_rect, clip)) {
        return;
    }
    {
        std::lock_guard guard(m_areaLock);
        // Only area children that overlap this control's rectangle are drawn, and they are drawn
        // beneath the control's own drawing.
        for (MControl* area : m_areaControls) {
            if (Overlaps(area->GetRect(), m_rect)) {
                area->Draw(dc, clip);
            }
        }
    }
    DrawControl(dc, clip);
    DrawSubControls(dc, clip);
}

MObject* MControl::GetParantObject() const { return m_parent; }
void MControl::SetParent(MObject* parent) { m_parent = parent; }
PaintManager* MControl::GetManager() const { return m_manager; }

// InitControl runs on every call, including when the same manager is set again.
void MControl::SetManager(PaintManager* manager) {
    m_manager = manager;
    InitControl(manager);
}

UINT MControl::GetControlID() const { return m_id; }
const RECT& MControl::GetRect() const { return m_rect; }

// The union of the old and new rectangles is repainted, so the vacated area is cleared as well.
// Example: moving {0,0,10,10} to {20,0,30,10} updates {0,0,30,10}.
void MControl::SetRect(const RECT& rect) {
    RECT old = m_rect;
    SetControlRect(rect);
    if (m_visible) {
        RECT both;
        UnionRect(&both, &old, &m_rect);
        UpdateControl(both, TRUE, FALSE);
    }
}

void MControl::SetRect(int x, int y, int width, int height) {
    SetRect(RECT{x, y, x + width, y + height});
}

BOOL MControl::IsVisible() const { return m_visible; }

void MControl::SetVisible(BOOL visible) { SetVisible(visible, TRUE); }

void MControl::SetVisible(BOOL visible, BOOL repaint) {
    // Compares the normalised value, so any non-zero visible equals TRUE.
    if ((visible ? TRUE : FALSE) == m_visible) {
        return;
    }
    SetControlVisible(visible);
    // A control shown may be one the resting animation timer has to tick again.
    if (visible && m_manager) {
        m_manager->WakeMTimer();
    }
    if (repaint) {
        // force is TRUE so that a control being hidden, which is no longer visible, still reaches
        // its parent and its area is repainted.
        UpdateControl(TRUE, TRUE);
    }
}

// Returns FALSE when there is no parent. Otherwise it walks up the tree and stops with TRUE at an
// MDialog or at the first parent that is not an MControl. A hidden ancestor control gives FALSE.
// The control's own visibility is not considered.
BOOL MControl::IsParentVisible() {
    MObject* parent = m_parent;
    if (!parent) {
        return FALSE;
    }
    while (parent) {
        if (parent->IsClass(L"MDialog")) {
            return TRUE;
        }
        auto* control = dynamic_cast<MControl*>(parent);
        if (!control) {
            return TRUE;
        }
        if (!control->IsVisible()) {
            return FALSE;
        }
        parent = control->GetParantObject();
    }
    return TRUE;
}

BOOL MControl::IsEnabled() const { return m_enabled; }

void MControl::SetEnabled(BOOL enabled) {
    if ((enabled ? TRUE : FALSE) == m_enabled) {
        return;
    }
    SetControlEnabled(enabled);
    if (m_visible) {
        // Repaints without marking the cache stale.
        UpdateControl(FALSE, FALSE);
    }
}

BOOL MControl::IsDragDrop() const { return m_dragDrop; }
void MControl::SetDragDrop(BOOL dragDrop) { m_dragDrop = dragDrop ? TRUE : FALSE; }
BOOL MControl::GetRresponse() const { return m_response; }
void MControl::SetRresponse(BOOL response) { m_response = response ? TRUE : FALSE; }
BOOL MControl::IsTabStop() const { return m_tabStop; }
void MControl::SetTabStop(BOOL tabStop) { m_tabStop = tabStop ? TRUE : FALSE; }
BOOL MControl::GetDblClk() const { return m_dblClk; }
void MControl::SetDblClk(BOOL doubleClick) { m_dblClk = doubleClick ? TRUE : FALSE; }
BOOL MControl::IsKeyDown() const { return m_keyDown; }
BOOL MControl::IsFocused() const { return m_focused; }

void MControl::SetHotKey(UINT vk, UINT modifiers) {
    m_hotKey = vk;
    m_hotKeyModifiers = modifiers;
}

BOOL MControl::GetUpdate() const { return m_cacheValid; }
BOOL MControl::IsRunTimer() const { return m_runTimer; }
void MControl::SetRunTimer(BOOL run) {
    m_runTimer = run ? TRUE : FALSE;
    if (run && m_manager) {
        m_manager->WakeMTimer();
    }
}
// By default a running control always asks for ticks, so the shared timer does not rest while one
// is running and visible.
BOOL MControl::WantsTimerTicks() { return TRUE; }
BOOL MControl::UseImageECM() const { return m_useImageECM; }
void MControl::SetTrackInside(BOOL track) { m_trackInside = track ? TRUE : FALSE; }
BOOL MControl::IsPointerOutside() const { return m_pointerOutside; }
void MControl::SetNotifyDblClk(BOOL notify) { m_notifyDblClk = notify ? TRUE : FALSE; }
void MControl::SetNotifyKeyDown(BOOL notify) { m_notifyKeyDown = notify ? TRUE : FALSE; }

void MControl::UpdateControl(BOOL update, BOOL force) { UpdateControl(m_rect, update, force); }

void MControl::UpdateControl(const RECT& rect, BOOL update, BOOL force) {
    // Hidden controls send nothing unless forced, and a control without a parent sends nothing.
    if ((m_visible || force) && m_parent) {
        m_parent->OnControlUpdate(rect, update, this);
    }
}

void MControl::UpdateAControl(BOOL flag, BOOL force) {
    // The flag is inverted: TRUE stops the animation state and FALSE starts it.
    m_animating = flag ? FALSE : TRUE;
    UpdateControl(FALSE, force);
}

void MControl::SetCursorEx(const wchar_t* name) {
    struct Named {
        const wchar_t* name;
        LPCWSTR cursor;
    };
    static const Named cursors[] = {
        {kCursorArrow, IDC_ARROW},   {kCursorWait, IDC_WAIT},     {kCursorCross, IDC_CROSS},
        {kCursorSizeWE, IDC_SIZEWE}, {kCursorSizeNS, IDC_SIZENS}, {kCursorHand, IDC_HAND},
        {kCursorHelp, IDC_HELP},
    };
    for (const Named& entry : cursors) {
        // Compares by pointer. An unknown name leaves the current cursor unchanged.
        if (entry.name == name) {
            // A null instance loads the shared system cursor.
            m_cursor = LoadCursorW(nullptr, entry.cursor);
            return;
        }
    }
}

const wchar_t* MControl::GetTooltip() const { return m_tooltip.c_str(); }
// Null becomes empty, and OnMouseMove shows no tooltip for an empty text.
void MControl::SetTooltip(const wchar_t* text) { m_tooltip = text ? text : L""; }

void MControl::SetTooltip(const wchar_t* text, const RECT& rect) {
    if (m_manager) {
        m_manager->SetTooltip(text, rect);
        // Records this id as the owner, which OnMouseMove checks to avoid showing the same tooltip
        // again.
        m_manager->SetTooltipCtrlID(m_id);
    }
}

void MControl::ClearTooltip() {
    if (m_manager) {
        m_manager->ClearTooltip();
    }
}

void MControl::SetTooltipCtrlID(UINT) {}
UINT MControl::GetTooltipCtrlID() { return 0; }

// Returns the live list; callers outside the control hold GetControlLock while walking it.
std::vector<MControl*>& MControl::GetControls() { return m_controls; }
std::vector<MControl*>& MControl::GetAreaControls() { return m_areaControls; }
std::recursive_mutex& MControl::GetControlLock() { return m_controlLock; }

// The child becomes owned by this control and is deleted with it. Parent and manager are set
// before the list lock is taken, so the child's InitControl runs unlocked.
void MControl::AddControl(MControl* child) {
    if (!child) {
        return;
    }
    child->SetParent(this);
    if (m_manager) {
        child->SetManager(m_manager);
    }
    std::lock_guard guard(m_controlLock);
    m_controls.push_back(child);
}

// Works like AddControl, but the child goes to the area list, which is drawn beneath the control.
void MControl::AddAreaControl(MControl* child) {
    if (!child) {
        return;
    }
    child->SetParent(this);
    if (m_manager) {
        child->SetManager(m_manager);
    }
    std::lock_guard guard(m_areaLock);
    m_areaControls.push_back(child);
}

// Searches depth first, ordinary children before area children. This control's own id is not
// compared.
MControl* MControl::GetControl(UINT id) {
    {
        std::lock_guard guard(m_controlLock);
        for (MControl* child : m_controls) {
            if (child->GetControlID() == id) {
                return child;
            }
            if (MControl* found = child->GetControl(id)) {
                return found;
            }
        }
    }
    std::lock_guard guard(m_areaLock);
    for (MControl* area : m_areaControls) {
        if (area->GetControlID() == id) {
            return area;
        }
        if (MControl* found = area->GetControl(id)) {
            return found;
        }
    }
    return nullptr;
}

// Only ordinary children are searched. A child not in the list is left undeleted.
void MControl::RemoveControl(MControl* child) {
    if (!child) {
        return;
    }
    // Focus is cleared first so the manager is not left pointing at the deleted child.
    if (m_manager && m_manager->GetFocusControl() == child) {
        m_manager->SetFocusControl(nullptr);
    }
    {
        std::lock_guard guard(m_controlLock);
        auto found = std::find(m_controls.begin(), m_controls.end(), child);
        if (found == m_controls.end()) {
            return;
        }
        m_controls.erase(found);
        if (m_hot == child) {
            m_hot = nullptr;
        }
    }
    // Destroyed outside the list lock: the child's destructor takes the shared timer's lock,
    // which the timer thread holds while it takes list locks.
    delete child;
}

void MControl::RemoveAllControl() {
    std::vector<MControl*> controls, areas;
    {
        std::lock_guard guard(m_controlLock);
        // Swapping empties both lists under their locks, so no walk can see a child once its
        // destructor runs.
        controls.swap(m_controls);
        m_hot = nullptr;
    }
    {
        std::lock_guard guard(m_areaLock);
        areas.swap(m_areaControls);
    }
    for (MControl* child : controls) {
        delete child;
    }
    for (MControl* area : areas) {
        delete area;
    }
}

MControl* MControl::GetHotControl() const { return m_hot; }

void MControl::AddMTimer() {
    if (m_manager) {
        m_manager->AddMTimer(this);
    }
}

MControl* MControl::GetNextFocusableControl() {
    return m_manager ? m_manager->GetNextFocusableControl() : nullptr;
}

MControl* MControl::GetPrevFocusableControl() {
    return m_manager ? m_manager->GetPrevFocusableControl() : nullptr;
}

MControl* MControl::GetFocusControl() { return m_manager ? m_manager->GetFocusControl() : nullptr; }

long MControl::SendMessageW(UINT code, WPARAM wParam, LPARAM lParam) {
    // The parent receives this control's id with the code; without a parent the result is 0.
    return m_parent ? m_parent->OnBaseMessage(m_id, code, wParam, lParam) : 0;
}

void MControl::ReleaseSurface(HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, SIZE& size) {
    if (dc) {
        // The original bitmap is selected back before the DC is deleted, so the cached bitmap is
        // no longer selected into any DC when it is deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    if (bitmap) {
        DeleteObject(bitmap);
    }
    // All four outputs are reset, so a second release of the same surface does nothing.
    dc = nullptr;
    bitmap = nullptr;
    old = nullptr;
    size = {0, 0};
}

void MControl::CreateSurface(HDC source, int width, int height, HDC& dc, HBITMAP& bitmap,
                             HGDIOBJ& old, SIZE& size) {
    ReleaseSurface(dc, bitmap, old, size);
    dc = ::CreateCompatibleDC(source);
    // The bitmap is at least 1×1 even for zero sizes, while size records the requested size.
    // Example: width 0 makes a bitmap 1 pixel wide with cx 0, so a later request for width 0
    // reuses it.
    bitmap = MRender::CreateARGB32Bitmap(source, std::max(width, 1), std::max(height, 1), nullptr);
    old = SelectObject(dc, bitmap);
    size = {width, height};
}

void MControl::UpdateMemDC(HDC dc, int width, int height) {
    // The cache is marked valid even when the existing surface is reused. A recreated surface
    // starts without the old contents.
    m_cacheValid = TRUE;
    if (m_memDC && m_memSize.cx == width && m_memSize.cy == height) {
        return;
    }
    CreateSurface(dc, width, height, m_memDC, m_memBitmap, m_memOldBitmap, m_memSize);
}

void MControl::UpdateAnimateDC(HDC dc, int width, int height) {
    // Unlike UpdateMemDC, the animation surface is always recreated, even at the same size.
    CreateSurface(dc, width, height, m_animateDC, m_animateBitmap, m_animateOldBitmap,
                  m_animateSize);
    m_animating = TRUE;
}

HDC MControl::GetMemDC() const { return m_memDC; }
HDC MControl::GetAnimateDC() const { return m_animateDC; }

} // namespace OrvixUI
