/*
 * Keeps the controls of one window and the state around them: two owned lists, areas and controls,
 * each behind its own lock, plus hover, pressed, focus and capture tracking. Controls ask for
 * window timers by key; each (control, key) pair is mapped to a Win32 timer id on m_hwnd, and
 * OnTimerMessage turns a fired id back into OnTimer calls. A shared RKTimer drives the controls
 * registered with AddMTimer from the system's timer thread; after enough idle ticks it posts a
 * message so the window thread can rest it, and WakeMTimer restarts it. Init binds the window, DC
 * and fonts first, and DestroyData stops every timer before the controls are deleted.
 */
#include "toolkit/core/PaintManager.h"

#include "toolkit/core/ControlFactory.h"
#include "toolkit/core/MAirBladder.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/MShadow.h"
#include "toolkit/core/Manager.h"
#include "toolkit/core/SkinFolder.h"

#include <algorithm>

namespace OrvixUI {

namespace {

// Window timer ids for controls come from 1 ... kTimerIdLimit - 1.
constexpr UINT kTimerIdLimit = 240;

// Rectangles that only touch at an edge do not overlap, because their intersection is empty.
bool Overlaps(const RECT& a, const RECT& b) {
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and tear-down

PaintManager::PaintManager() : m_overlayFont(Manager::GetFontName()) {}

// ClearAllControls runs again after DestroyData because DestroyData returns at once when Init
// never ran; when it did run, the lists are already empty and this second pass deletes nothing.
PaintManager::~PaintManager() {
    RKTimer::KillTimer();
    DestroyData();
    ClearAllControls();
    if (m_tooltip) {
        DestroyWindow(m_tooltip);
    }
}

void PaintManager::Init(HWND hwnd, MObject* owner) {
    if (!IsWindow(hwnd)) {
        return;
    }
    // A repeat Init on the same window keeps its DC; a new window releases the old DC against the
    // old handle before switching.
    if (hwnd != m_hwnd) {
        if (m_paintDC) {
            ReleaseDC(m_hwnd, m_paintDC);
        }
        m_hwnd = hwnd;
        m_paintDC = GetDC(hwnd);
    }
    m_owner = owner;
    // Arial is registered from the font folder only when the file exists there.
    std::wstring arial = std::wstring(GetFontFolder()) + L"Arial.ttf";
    if (GetFileAttributesW(arial.c_str()) != INVALID_FILE_ATTRIBUTES) {
        m_fonts.AddTempFont(L"Arial", arial.c_str());
    }
    m_fonts.AddGDITempFont(kToolkitFontResource);
    InitDragDrop();
    // Each Init resets the scroll images to their defaults, undoing an earlier SetScrollResID.
    m_scrollVID = kScrollImageVertical;
    m_scrollHID = kScrollImageHorizontal;
    m_initialized = TRUE;
}

void PaintManager::DestroyData() {
    if (!m_initialized) {
        return;
    }
    m_airBladder.reset();
    m_airBladderOwner = 0;
    m_shadow.reset();
    DisarmDrag();
    RevokeDropTarget();
    delete m_backImage;
    m_backImage = nullptr;
    if (m_paintDC) {
        ReleaseDC(m_hwnd, m_paintDC);
        m_paintDC = nullptr;
    }
    // Both kinds of timer are stopped and the shared list emptied before ClearAllControls, so no
    // tick from either source reaches a control being deleted.
    KillMTimer();
    {
        std::lock_guard guard(m_sharedTimerLock);
        m_sharedTimerControls.clear();
    }
    // Stopped records have no running Win32 timer, and a destroyed window's timers need no kill.
    for (const WindowTimer& timer : m_timers) {
        if (!timer.stopped && IsWindow(timer.hwnd)) {
            ::KillTimer(timer.hwnd, timer.id);
        }
    }
    ClearTimers();
    ClearAllControls();
    ClearImgResInfo();
    ClearTempFont();
    m_initialized = FALSE;
}

BOOL PaintManager::IsInitialized() const { return m_initialized; }
MObject* PaintManager::GetMDialog() const { return m_owner; }
HWND PaintManager::GetPaintWnd() const { return m_hwnd; }
HDC PaintManager::GetPaintDC() const { return m_paintDC; }
bool PaintManager::HasWindow() const { return m_hwnd && IsWindow(m_hwnd); }

// ---------------------------------------------------------------------------------------------
// Controls

MControl* PaintManager::CreateControl(MObject* parent, const wchar_t* className, UINT id,
                                      const RECT& rect, const wchar_t* title, BOOL visible,
                                      BOOL enabled) {
    // Kind 1 files the new control in m_controls; CreateArea passes 0 for m_areas.
    return CreateControl(1, parent, className, id, rect, title, visible, enabled);
}

MControl* PaintManager::CreateArea(MObject* parent, const wchar_t* className, UINT id,
                                   const RECT& rect, const wchar_t* title, BOOL visible,
                                   BOOL enabled) {
    return CreateControl(0, parent, className, id, rect, title, visible, enabled);
}

MControl* PaintManager::CreateControl(int kind, MObject* parent, const wchar_t* className, UINT id,
                                      const RECT& rect, const wchar_t* title, BOOL visible,
                                      BOOL enabled) {
    MControl* control = CreateControlByName(FactoryLevel::Dialog, parent, className, id, rect,
                                            title, visible, enabled);
    if (control) {
        kind == 0 ? AddArea(control) : AddControl(control);
    }
    return control;
}

void PaintManager::AddControl(MControl* control) {
    if (!control) {
        return;
    }
    // The manager takes ownership: ClearControls and RemoveControl delete what is added here.
    control->SetManager(this);
    std::lock_guard guard(m_controlLock);
    m_controls.push_back(control);
}

void PaintManager::AddArea(MControl* control) {
    if (!control) {
        return;
    }
    control->SetManager(this);
    std::lock_guard guard(m_areaLock);
    m_areas.push_back(control);
}

// Controls are searched before areas, and each top-level entry by its own id before its children,
// so with duplicate ids the first match in that order wins.
MControl* PaintManager::GetControl(UINT id) {
    {
        std::lock_guard guard(m_controlLock);
        for (MControl* control : m_controls) {
            if (control->GetControlID() == id) {
                return control;
            }
            if (MControl* found = control->GetControl(id)) {
                return found;
            }
        }
    }
    std::lock_guard guard(m_areaLock);
    for (MControl* area : m_areas) {
        if (area->GetControlID() == id) {
            return area;
        }
        if (MControl* found = area->GetControl(id)) {
            return found;
        }
    }
    return nullptr;
}

// Only m_controls is searched; an area or an unlisted control is left alone and not deleted. The
// delete runs after the lock is released.
void PaintManager::RemoveControl(MControl* control) {
    {
        std::lock_guard guard(m_controlLock);
        auto found = std::find(m_controls.begin(), m_controls.end(), control);
        if (found == m_controls.end()) {
            return;
        }
        m_controls.erase(found);
    }
    delete control;
}

void PaintManager::ClearAreaControls() {
    std::vector<MControl*> areas;
    {
        std::lock_guard guard(m_areaLock);
        // The list is swapped out under the lock and deleted outside it, so destructors run
        // without the lock held and see an empty list.
        areas.swap(m_areas);
    }
    for (MControl* area : areas) {
        delete area;
    }
}

void PaintManager::ClearControls() {
    std::vector<MControl*> controls;
    {
        std::lock_guard guard(m_controlLock);
        controls.swap(m_controls);
    }
    for (MControl* control : controls) {
        delete control;
    }
}

void PaintManager::ClearAllControls() {
    ClearAreaControls();
    ClearControls();
}

// Returned without locking; callers that need the list to stay put hold GetControlLock while they
// use it. GetAreaControls instead returns a copy taken under its lock.
std::vector<MControl*>& PaintManager::GetControls() { return m_controls; }
std::vector<MControl*> PaintManager::GetAreaControls() {
    std::lock_guard guard(m_areaLock);
    return m_areas;
}
std::recursive_mutex& PaintManager::GetControlLock() { return m_controlLock; }

// Drops every reference the manager keeps to a control, including its window timers and
// shared-timer entry, so none is left pointing at it once it is deleted.
void PaintManager::ForgetControl(MControl* control) {
    if (m_hover == control) {
        m_hover = nullptr;
    }
    if (m_pressed == control) {
        m_pressed = nullptr;
        // Forgetting the pressed control also ends the held-button state it was part of.
        m_leftHeld = FALSE;
        m_rightHeld = FALSE;
    }
    if (m_focus == control) {
        m_focus = nullptr;
    }
    if (m_caretOwner == control) {
        m_caretOwner = nullptr;
    }
    if (m_dragControl == control) {
        DisarmDrag();
    }
    DeleteFSTimer(control);
    KillTimer(control);
}

// ---------------------------------------------------------------------------------------------
// Hover, focus, capture

MControl* PaintManager::GetHoverControl() const { return m_hover; }
MControl* PaintManager::GetPressedControl() const { return IsPressing() ? m_pressed : nullptr; }
MControl* PaintManager::GetFocusControl() const { return m_focus; }

void PaintManager::SetFocusControl(MControl* control) {
    // Setting the current focus again is a no-op, so the control sees no lost-then-gained pair.
    if (control == m_focus) {
        return;
    }
    if (m_focus) {
        m_focus->SetControlFocus(FALSE);
    }
    m_focus = control;
    if (m_focus) {
        m_focus->SetControlFocus(TRUE);
    }
}

// Searches after the focused control and wraps to the first focusable one. With A focused, B
// hidden and C a visible, enabled tab stop, the result is C; with no focus, or none focusable
// after it, the first focusable control is returned, which may be the focused one itself.
MControl* PaintManager::GetNextFocusableControl() {
    std::lock_guard guard(m_controlLock);
    auto focusable = [](MControl* c) { return c->IsVisible() && c->IsEnabled() && c->IsTabStop(); };
    auto at = std::find(m_controls.begin(), m_controls.end(), m_focus);
    if (at != m_controls.end()) {
        auto next = std::find_if(at + 1, m_controls.end(), focusable);
        if (next != m_controls.end()) {
            return *next;
        }
    }
    auto first = std::find_if(m_controls.begin(), m_controls.end(), focusable);
    return first != m_controls.end() ? *first : nullptr;
}

// The mirror of GetNextFocusableControl on reverse iterators: the nearest focusable control before
// the focus, wrapping to the last.
MControl* PaintManager::GetPrevFocusableControl() {
    std::lock_guard guard(m_controlLock);
    auto focusable = [](MControl* c) { return c->IsVisible() && c->IsEnabled() && c->IsTabStop(); };
    auto at = std::find(m_controls.rbegin(), m_controls.rend(), m_focus);
    if (at != m_controls.rend()) {
        auto previous = std::find_if(at + 1, m_controls.rend(), focusable);
        if (previous != m_controls.rend()) {
            return *previous;
        }
    }
    auto last = std::find_if(m_controls.rbegin(), m_controls.rend(), focusable);
    return last != m_controls.rend() ? *last : nullptr;
}

void PaintManager::SetCapture() {
    if (HasWindow()) {
        ::SetCapture(m_hwnd);
        m_captured = TRUE;
    }
}

void PaintManager::ReleaseCapture() {
    if (HasWindow()) {
        // Capture is released only when this window holds it, so another window's capture is not
        // dropped; m_captured is cleared either way.
        if (GetCapture() == m_hwnd) {
            ::ReleaseCapture();
        }
        m_captured = FALSE;
    }
}

BOOL PaintManager::IsCaptured() const { return m_captured; }
void PaintManager::EnableWndDrag(BOOL enable) { m_windowDrag = enable ? TRUE : FALSE; }

UINT PaintManager::GetModifierCode() {
    auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    // Alt wins over Shift, so at most one of them is reported; Control is ORed in on top.
    UINT code = held(VK_MENU) ? VK_MENU : held(VK_SHIFT) ? VK_SHIFT : 0;
    if (held(VK_CONTROL)) {
        code |= VK_CONTROL;
    }
    return code;
}

// ---------------------------------------------------------------------------------------------
// Timers

bool PaintManager::IsReservedTimer(UINT id) const {
    return id == kCaretTimer || id == kOverlayHoldTimer || id == kOverlayFadeTimer ||
           id == kProgressTimer;
}

// The next free id after the counter: never a reserved id and never one a record of this
// window still holds (stopped records keep theirs for a restart). 0 when all are taken.
UINT PaintManager::NextTimerID() {
    // The counter wraps modulo 240 and at most one full cycle is tried: from 239 the next value is
    // 0, which is skipped, so the search goes on at 1.
    for (UINT tries = 0; tries < kTimerIdLimit; ++tries) {
        m_timerCounter = (m_timerCounter + 1) % kTimerIdLimit;
        UINT id = m_timerCounter;
        bool taken = id == 0 || IsReservedTimer(id) ||
                     std::any_of(m_timers.begin(), m_timers.end(), [&](const WindowTimer& t) {
                         return t.hwnd == m_hwnd && t.id == id;
                     });
        if (!taken) {
            return id;
        }
    }
    return 0;
}

// Fails without a window. A running timer for the same control and key is left as it is and FALSE
// is returned; a stopped one restarts under its old id, and a new pair gets a fresh id. Called
// with m_timerLock held, NextTimerID reads m_timers safely.
BOOL PaintManager::SetTimer(MControl* control, UINT key, UINT milliseconds) {
    if (!control || !HasWindow()) {
        return FALSE;
    }
    std::lock_guard guard(m_timerLock);
    for (WindowTimer& timer : m_timers) {
        if (timer.hwnd == m_hwnd && timer.control == control && timer.key == key) {
            if (!timer.stopped) {
                return FALSE;
            }
            // When the restart fails, the record stays stopped and keeps its id.
            timer.stopped = ::SetTimer(m_hwnd, timer.id, milliseconds, nullptr) == 0;
            return timer.stopped ? FALSE : TRUE;
        }
    }
    UINT id = NextTimerID();
    if (id == 0 || ::SetTimer(m_hwnd, id, milliseconds, nullptr) == 0) {
        return FALSE;
    }
    m_timers.push_back(WindowTimer{m_hwnd, key, id, false, control});
    return TRUE;
}

// The record is kept but marked stopped, so a later SetTimer for the same key reuses its id.
BOOL PaintManager::KillTimer(MControl* control, UINT key) {
    std::lock_guard guard(m_timerLock);
    for (WindowTimer& timer : m_timers) {
        if (timer.hwnd == m_hwnd && timer.control == control && timer.key == key) {
            if (!timer.stopped && IsWindow(timer.hwnd)) {
                ::KillTimer(timer.hwnd, timer.id);
            }
            timer.stopped = true;
            return TRUE;
        }
    }
    return FALSE;
}

// Removes every record of the control, for any window, killing the Win32 timers still running.
void PaintManager::KillTimer(MControl* control) {
    std::lock_guard guard(m_timerLock);
    std::erase_if(m_timers, [control](const WindowTimer& timer) {
        if (timer.control != control) {
            return false;
        }
        if (!timer.stopped && IsWindow(timer.hwnd)) {
            ::KillTimer(timer.hwnd, timer.id);
        }
        return true;
    });
}

void PaintManager::ClearTimers() {
    std::lock_guard guard(m_timerLock);
    m_timers.clear();
}

// Matches on control and key only, whatever the window; 0 means no record.
UINT PaintManager::GetTimerID(MControl* control, UINT key) {
    std::lock_guard guard(m_timerLock);
    for (const WindowTimer& timer : m_timers) {
        if (timer.control == control && timer.key == key) {
            return timer.id;
        }
    }
    return 0;
}

// Controls are gathered under the lock and called outside it, so an OnTimer that sets or kills
// timers changes m_timers without breaking this loop.
void PaintManager::OnTimerMessage(UINT id) {
    std::vector<MControl*> due;
    {
        std::lock_guard guard(m_timerLock);
        for (const WindowTimer& timer : m_timers) {
            if (timer.hwnd == m_hwnd && timer.id == id && !timer.stopped) {
                due.push_back(timer.control);
            }
        }
    }
    for (MControl* control : due) {
        control->OnTimer();
    }
}

// A running shared timer is replaced. m_sharedHandle keeps the id handed to the caller while
// m_sharedTimer follows any later wake, and the period is 0 when creation failed, so WakeMTimer
// then does nothing.
UINT PaintManager::SetMTimer(UINT milliseconds) {
    std::lock_guard state(m_sharedStateLock);
    if (m_sharedTimer) {
        RKTimer::KillTimer(m_sharedTimer);
    }
    m_sharedTimer = RKTimer::SetTimer(milliseconds, L"", FALSE);
    m_sharedHandle = m_sharedTimer.load();
    m_sharedPeriod = m_sharedTimer ? milliseconds : 0;
    m_sharedResting = false;
    m_sharedIdleTicks = 0;
    return m_sharedHandle;
}

void PaintManager::KillMTimer(UINT id) {
    std::lock_guard state(m_sharedStateLock);
    // An id that is 0 or not the shared timer's current or first id is passed straight to
    // RKTimer::KillTimer and leaves the shared state alone.
    if (id == 0 || (id != m_sharedHandle && id != m_sharedTimer)) {
        RKTimer::KillTimer(id);
        return;
    }
    if (m_sharedTimer) {
        RKTimer::KillTimer(m_sharedTimer);
    }
    m_sharedTimer = 0;
    m_sharedHandle = 0;
    m_sharedPeriod = 0;
    m_sharedResting = false;
}

void PaintManager::KillMTimer() {
    std::lock_guard state(m_sharedStateLock);
    RKTimer::KillTimer();
    m_sharedTimer = 0;
    m_sharedHandle = 0;
    m_sharedPeriod = 0;
    m_sharedResting = false;
}

// Registering a control wakes a rested timer so the new control gets ticks.
void PaintManager::AddMTimer(MControl* control) {
    {
        std::lock_guard guard(m_sharedTimerLock);
        m_sharedTimerControls.push_back(control);
    }
    WakeMTimer();
}

// Removes only the first entry for the control and returns FALSE when it was not registered.
BOOL PaintManager::DeleteFSTimer(MControl* control) {
    std::lock_guard guard(m_sharedTimerLock);
    auto found = std::find(m_sharedTimerControls.begin(), m_sharedTimerControls.end(), control);
    if (found == m_sharedTimerControls.end()) {
        return FALSE;
    }
    m_sharedTimerControls.erase(found);
    return TRUE;
}

// Runs on the system's timer thread. A tick that finds nothing to animate counts towards the
// rest, which the window's own thread takes: the timer is never killed from its callback.
void PaintManager::OnMTimer(UINT id) {
    const UINT running = m_sharedTimer.load();
    // Ticks from an id that is neither current nor first are ignored, which drops late ticks of a
    // replaced timer.
    if (id == 0 || (id != running && id != m_sharedHandle)) {
        return;
    }
    bool ticked = false;
    {
        std::lock_guard guard(m_sharedTimerLock);
        for (MControl* control : m_sharedTimerControls) {
            // A control is ticked only when it runs its timer, is visible with a visible parent
            // and wants ticks.
            if (control->IsRunTimer() && control->IsVisible() && control->IsParentVisible() &&
                control->WantsTimerTicks()) {
                control->OnTimer();
                ticked = true;
            }
        }
    }
    if (ticked) {
        m_sharedIdleTicks = 0;
        return;
    }
    // The exchange lets only one rest request be pending at a time, and once the timer is rested
    // running is 0, so nothing more is posted.
    if (++m_sharedIdleTicks >= kMTimerIdleTicks && running && HasWindow() &&
        !m_sharedRestAsked.exchange(true)) {
        ::PostMessageW(m_hwnd, SharedTimerRestMessage(), 0, 0);
    }
}

UINT PaintManager::SharedTimerRestMessage() {
    // The function-local static registers the message once, even with calls from several threads.
    static const UINT message = RegisterWindowMessageW(L"OrvixUI.SharedTimerRest");
    return message;
}

// The event is killed outside the state lock: a tick still running may show a control, and
// its wake must not wait for this thread.
void PaintManager::RestMTimer() {
    // Cleared first so that a later idle run can ask again even when this request is refused.
    m_sharedRestAsked = false;
    UINT event = 0;
    {
        std::lock_guard state(m_sharedStateLock);
        // The idle count is checked again because a wake may have reset it after the request was
        // posted.
        if (m_sharedResting || !m_sharedTimer || m_sharedIdleTicks < kMTimerIdleTicks) {
            return;
        }
        // Zeroing m_sharedTimer makes OnMTimer stop posting rest requests before the event itself
        // is killed.
        event = m_sharedTimer.exchange(0);
        m_sharedResting = true;
    }
    RKTimer::KillTimer(event);
}

void PaintManager::WakeMTimer() {
    // Reset before the lock so a tick still running counts from zero at once.
    m_sharedIdleTicks = 0;
    std::lock_guard state(m_sharedStateLock);
    // Only a rested timer with a known period is restarted.
    if (!m_sharedResting || m_sharedPeriod == 0) {
        return;
    }
    m_sharedResting = false;
    m_sharedTimer = RKTimer::SetTimer(m_sharedPeriod, L"", FALSE);
}

BOOL PaintManager::IsMTimerResting() {
    std::lock_guard state(m_sharedStateLock);
    return m_sharedResting ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// Bubble tip and drop shadow

void PaintManager::SetAirBladderMsg(const wchar_t* text, POINT point, int type, int mode) {
    if (!HasWindow()) {
        return;
    }
    if (!m_airBladder) {
        auto bubble = std::make_unique<MAirBladder>(this);
        // A bubble that fails to create is not kept, so the next call tries again.
        if (!bubble->Create(m_hwnd)) {
            return;
        }
        m_airBladder = std::move(bubble);
    }
    m_airBladder->SetAirBladderMsg(text, point, type, mode);
    m_airBladder->ShowAirBladder(TRUE);
}

void PaintManager::ShowAirBladder(BOOL show, UINT ownerId) {
    if (!m_airBladder) {
        return;
    }
    if (show) {
        m_airBladderOwner = ownerId;
        m_airBladder->ShowAirBladder(TRUE);
    } else if (ownerId == 0 || ownerId == m_airBladderOwner) {
        m_airBladder->ShowAirBladder(FALSE);
    }
}

MAirBladder* PaintManager::GetAirBladder() const { return m_airBladder.get(); }

// The first call creates the shadow shown or hidden as asked; later calls only change its
// visibility. The second parameter is unused.
BOOL PaintManager::CreateShadow(BOOL show, BOOL) {
    if (!HasWindow()) {
        return FALSE;
    }
    if (!m_shadow) {
        auto shadow = std::make_unique<MShadow>();
        if (!shadow->Create(m_hwnd, show)) {
            return FALSE;
        }
        m_shadow = std::move(shadow);
        return TRUE;
    }
    return m_shadow->SetShow(show);
}

// These shadow setters return FALSE until CreateShadow has succeeded.
BOOL PaintManager::SetSize(int size) { return m_shadow ? m_shadow->SetSize(size) : FALSE; }
BOOL PaintManager::SetSharpness(int sharpness) {
    return m_shadow ? m_shadow->SetSharpness(sharpness) : FALSE;
}
BOOL PaintManager::SetDarkness(int darkness) {
    return m_shadow ? m_shadow->SetDarkness(darkness) : FALSE;
}
BOOL PaintManager::SetPosition(int x, int y) {
    return m_shadow ? m_shadow->SetPosition(x, y) : FALSE;
}
BOOL PaintManager::SetShadowColor(COLORREF color) {
    return m_shadow ? m_shadow->SetColor(color) : FALSE;
}
BOOL PaintManager::SetShadowImage(const wchar_t* fileName, const RECT& corners) {
    return m_shadow ? m_shadow->SetImage(fileName, corners) : FALSE;
}
BOOL PaintManager::SetShadowShow(BOOL show) { return m_shadow ? m_shadow->SetShow(show) : FALSE; }
void PaintManager::DisableShadow() { m_shadow.reset(); }
MShadow* PaintManager::GetShadow() const { return m_shadow.get(); }

// ---------------------------------------------------------------------------------------------
// Caches

ImgResInfo* PaintManager::AddImgResInfo(const wchar_t* fileName, int frameCount) {
    return m_images.Find(fileName, frameCount);
}

ImgResInfo* PaintManager::AddImgResInfo(UINT resourceId, const wchar_t* resourceType,
                                        int frameCount, BOOL fromApp) {
    return m_images.Find(resourceId, resourceType, frameCount, fromApp != FALSE);
}

void PaintManager::ClearImgResInfo() { m_images.Clear(); }

Gdiplus::FontFamily* PaintManager::AddTempFont(const wchar_t* face, const wchar_t* filePath) {
    return m_fonts.AddTempFont(face, filePath);
}

Gdiplus::FontFamily* PaintManager::AddTempFont(const wchar_t* face, UINT resourceId) {
    return m_fonts.AddTempFont(face, resourceId);
}

BOOL PaintManager::AddGDITempFont(UINT resourceId) {
    return m_fonts.AddGDITempFont(resourceId) ? TRUE : FALSE;
}

Gdiplus::FontFamily* PaintManager::FindTempFont(const wchar_t* face) {
    return m_fonts.FindTempFont(face);
}

void PaintManager::ClearTempFont() { m_fonts.Clear(); }

// ---------------------------------------------------------------------------------------------
// Window geometry and settings

LRESULT PaintManager::SendMessageW(UINT message, WPARAM wParam, LPARAM lParam) {
    return HasWindow() ? ::SendMessageW(m_hwnd, message, wParam, lParam) : 0;
}

BOOL PaintManager::PostMessageW(UINT message, WPARAM wParam, LPARAM lParam) {
    return HasWindow() ? ::PostMessageW(m_hwnd, message, wParam, lParam) : FALSE;
}

void PaintManager::Invalidate() {
    if (HasWindow()) {
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

void PaintManager::InvalidateRect(const RECT* rect, BOOL erase) {
    // Layered windows always invalidate the whole client area and ignore the rectangle.
    if (HasWindow()) {
        ::InvalidateRect(m_hwnd, m_layered ? nullptr : rect, erase);
    }
}

// Zeroed first, so without a window the result is an empty rectangle.
void PaintManager::GetClientRect(RECT* rect) {
    *rect = RECT{};
    if (HasWindow()) {
        ::GetClientRect(m_hwnd, rect);
    }
}

void PaintManager::GetWindowRect(RECT* rect) {
    *rect = RECT{};
    if (HasWindow()) {
        ::GetWindowRect(m_hwnd, rect);
    }
}

void PaintManager::GetClientSize(int& width, int& height) {
    RECT client;
    GetClientRect(&client);
    width = client.right - client.left;
    height = client.bottom - client.top;
}

BOOL PaintManager::LoadBKImage(const wchar_t* fileName) {
    delete m_backImage;
    // The file name is taken relative to the skin folder; null clears the image. The old image is
    // deleted in every case.
    m_backImage =
        fileName ? MRender::LoadImageFromFile((std::wstring(GetSkinFolder()) + fileName).c_str())
                 : nullptr;
    return m_backImage != nullptr;
}

BOOL PaintManager::LoadBKImage(UINT resourceId, const wchar_t* resourceType) {
    delete m_backImage;
    m_backImage =
        MRender::LoadImageFromIDResource(resourceId, resourceType, Manager::GetInstance());
    return m_backImage != nullptr;
}

void PaintManager::SetBackMode(enumBackMode mode, int parameter) {
    m_backMode = mode;
    m_backParameter = parameter;
}

void PaintManager::SetBackColor(COLORREF fill, COLORREF border) {
    m_fillColor = fill;
    m_borderColor = border;
}

COLORREF PaintManager::GetBackColor() const { return m_fillColor; }
void PaintManager::SetLayeredWindow(BOOL layered) { m_layered = layered ? TRUE : FALSE; }
BOOL PaintManager::IsLayered() const { return m_layered; }
void PaintManager::SetCaptionRect(const RECT& rect) { m_captionRect = rect; }
const RECT& PaintManager::GetCaptionRect() const { return m_captionRect; }
void PaintManager::SetWindowMaxSize(int width, int height) { m_maxSize = {width, height}; }
void PaintManager::SetWindowMixSize(int width, int height) { m_minSize = {width, height}; }
SIZE PaintManager::GetWindowManSize() const { return m_maxSize; }
SIZE PaintManager::GetWindowMinSize() const { return m_minSize; }

void PaintManager::SetScrollResID(UINT vertical, UINT horizontal) {
    m_scrollVID = vertical;
    m_scrollHID = horizontal;
}

UINT PaintManager::GetScrollVID() const { return m_scrollVID; }
UINT PaintManager::GetScrollHID() const { return m_scrollHID; }
COLORREF PaintManager::GetDefaultEnabledColor() const { return m_disabledTextColor; }
void PaintManager::SetDefaultEnabledColor(COLORREF color) { m_disabledTextColor = color; }

// ---------------------------------------------------------------------------------------------
// Repaint requests

long PaintManager::OnControlUpdate(const RECT& rect, BOOL update, MControl* control) {
    if (!control) {
        return 0;
    }
    if (update) {
        control->SetUpdate(FALSE, m_fillColor);
    }
    // The region to repaint starts as the given rectangle and may grow below.
    RECT region = rect;
    if (m_initialized) {
        // Only controls listed after the updated one are candidates, and the flag carries over
        // from areas to controls, so an updated area draws in every later area and control while
        // an updated control never draws in an area.
        bool after = false;
        auto widen = [&](std::vector<MControl*>& list) {
            for (MControl* other : list) {
                // Each overlapping visible control is marked and added, and the grown region can
                // then reach further ones: with the control at (0,0,10,10), B at (5,5,20,20)
                // widens it to (0,0,20,20), after which C at (15,15,30,30) overlaps and widens it
                // to (0,0,30,30).
                if (after && other->IsVisible() && Overlaps(other->GetRect(), region)) {
                    other->SetUpdate(FALSE, m_fillColor);
                    UnionRect(&region, &region, &other->GetRect());
                }
                after = after || other == control;
            }
        };
        {
            std::lock_guard guard(m_areaLock);
            widen(m_areas);
        }
        std::lock_guard guard(m_controlLock);
        widen(m_controls);
    }
    // Before Init only the given rectangle is invalidated.
    InvalidateRect(&region, FALSE);
    return 0;
}

} // namespace OrvixUI
