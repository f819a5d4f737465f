/*
 * Shows one image from the window's image cache stretched over the control and steps through its
 * frames on the paint manager's timer. InitControl puts the control on its manager's timer list.
 * SetImage loads the image, counts its frames and leaves the animation stopped at frame 0.
 * SetRunState, or the pointer entering and leaving while mouse activity is on, starts and stops
 * the run. OnControlTimer advances m_current every kTicksPerFrame ticks, and DrawStateSlice makes
 * m_current the image's active frame before stretching it into the slice.
 */
#include "toolkit/controls/CGifPicture.h"

#include "toolkit/core/PaintManager.h"

#include <vector>

namespace OrvixUI {

namespace {

// A frame lasts this many ticks of the shared timer.
constexpr int kTicksPerFrame = 5;

// Counts frames along the first frame dimension the image reports. A null image gives 0; an image
// with no dimensions, or a count of 0, gives 1, so any loaded image counts as at least one frame.
int CountFrames(Gdiplus::Image* image) {
    const UINT dimensions = image ? image->GetFrameDimensionsCount() : 0;
    if (dimensions == 0) {
        return image ? 1 : 0;
    }
    std::vector<GUID> ids(dimensions);
    image->GetFrameDimensionsList(ids.data(), dimensions);
    const UINT frames = image->GetFrameCount(&ids[0]);
    return frames > 0 ? static_cast<int>(frames) : 1;
}

} // namespace

CGifPicture::CGifPicture(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE) {
    m_runTimer = TRUE;
}

void CGifPicture::InitControl(PaintManager* manager) {
    // A control handed to another manager must leave the first one's timer list.
    if (m_registeredWith == manager) {
        return;
    }
    // A previous manager is told to drop the control before the new one is recorded; a null
    // manager only unregisters.
    if (m_registeredWith) {
        m_registeredWith->DeleteFSTimer(this);
    }
    m_registeredWith = manager;
    if (manager) {
        manager->AddMTimer(this);
    }
}

BOOL CGifPicture::SetImage(const wchar_t* fileName, int) {
    // The frame-count argument is ignored and the cache entry is asked for one frame. Without a
    // manager or a file name nothing changes and FALSE is returned.
    ImgResInfo* info = m_manager && fileName ? m_manager->AddImgResInfo(fileName, 1) : nullptr;
    if (!info) {
        return FALSE;
    }
    // The run flag is cleared first, so a timer tick arriving while the image is swapped returns
    // at its first check.
    m_run = FALSE;
    m_current = 0;
    m_ticks = 0;
    m_imagePath = fileName;
    m_frameCount = 1;
    SetImageInfo(info);
    // Frames are counted only after SetImageInfo has taken the new cache entry.
    m_gifFrames = CountFrames(info->image);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CGifPicture::SetRunState(BOOL run, int frame) {
    // Images with zero or one frame cannot run; FALSE leaves the current frame and run flag as
    // they were.
    if (m_gifFrames <= 1) {
        return FALSE;
    }
    // The start frame wraps, for example frame 10 of 8 frames becomes 2; any negative frame
    // becomes 0.
    m_current = frame < 0 ? 0 : frame % m_gifFrames;
    // Restarting the tick count gives the chosen frame a full five ticks.
    m_ticks = 0;
    m_run = run ? TRUE : FALSE;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void CGifPicture::SetMouseMoveActive(BOOL on) { m_mouseActive = on ? TRUE : FALSE; }
int CGifPicture::GetFrameCount() const { return m_gifFrames; }
int CGifPicture::GetCurrentFrame() const { return m_current; }
BOOL CGifPicture::IsRunning() const { return m_run; }

BOOL CGifPicture::OnControlTimer() {
    // Nothing advances while the control is stopped or hidden, and ticks do not build up
    // meanwhile.
    if (!m_run || !m_visible || m_gifFrames <= 0) {
        return FALSE;
    }
    // With kTicksPerFrame at 5, ticks one to four return FALSE; the fifth resets the count, moves
    // on a frame and redraws.
    if (++m_ticks < kTicksPerFrame) {
        return FALSE;
    }
    m_ticks = 0;
    // The last frame wraps back to frame 0.
    m_current = (m_current + 1) % m_gifFrames;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CGifPicture::OnControlMouseMove(UINT, POINT point) {
    const BOOL inside = ::PtInRect(&m_rect, point);
    // Only changes of inside/outside act, and only while mouse activity is on. The position is
    // still recorded when inactive, so turning activity on later does not act on a stale state.
    if (!m_mouseActive || inside == m_pointerInside) {
        m_pointerInside = inside;
        return FALSE;
    }
    m_pointerInside = inside;
    // Entering starts at frame 0; leaving stops and rewinds to frame 0. The move is never claimed.
    SetRunState(inside, 0);
    return FALSE;
}

// A single cached slice is drawn; the frame to show is chosen inside DrawStateSlice.
void CGifPicture::DrawControl(HDC dc, const RECT&) { DrawCachedStates(dc, 1, 0); }

void CGifPicture::DrawStateSlice(HDC dc, const RECT& slice, int) {
    Gdiplus::Image* image = m_image ? m_image->image : nullptr;
    if (!image) {
        return;
    }
    // The active frame is set only for multi-frame images, along the first dimension as in
    // CountFrames. If the dimension cannot be read, the previous active frame stays.
    if (m_gifFrames > 1) {
        GUID dimension;
        if (image->GetFrameDimensionsList(&dimension, 1) == Gdiplus::Ok) {
            image->SelectActiveFrame(&dimension, static_cast<UINT>(m_current));
        }
    }
    Gdiplus::Graphics graphics(dc);
    // Nearest-neighbour sampling with a half-pixel offset keeps stretched pixels hard-edged and
    // aligned to the device grid.
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    // The whole source image is stretched to the slice, without keeping its aspect ratio.
    graphics.DrawImage(
        image,
        Gdiplus::Rect(slice.left, slice.top, slice.right - slice.left, slice.bottom - slice.top), 0,
        0, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()),
        Gdiplus::UnitPixel);
}

DWORD CGifPicture::GetAccessibleRole() { return ROLE_SYSTEM_GRAPHIC; }

} // namespace OrvixUI
