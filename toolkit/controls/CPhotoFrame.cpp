/*
 * Draws a frame image and a picture set inside it. Each state has its own slice: 0 normal, 1
 * hover, 2 pressed, 3 disabled. The frame image comes from the window's image cache through
 * TakeFrame and is cut horizontally into per-state frames. The picture is held by a
 * PictureContent, which loads the image and handles the show mode. The mouse handlers move m_state
 * between these values and send code 1 on a press and code 2 on a release inside. DrawControl
 * hands the four states to DrawCachedStates, which calls DrawStateSlice for each one.
 */
#include "toolkit/controls/CPhotoFrame.h"

#include "toolkit/core/MRender.h"
#include "toolkit/core/PaintManager.h"

namespace OrvixUI {

namespace {

// One cached slice for each of the four states.
constexpr int kStates = 4;
// The frame's corner size, and how far the picture sits inside the frame.
constexpr int kFrameCorner = 4;

} // namespace

CPhotoFrame::CPhotoFrame(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE), m_state(enabled ? 0 : 3) {}

CPhotoFrame::~CPhotoFrame() = default;

BOOL CPhotoFrame::TakeFrame(ImgResInfo* info, int frameCount) {
    if (!info) {
        return FALSE;
    }
    m_photoFrame = info;
    // Counts below 1 become 1, e.g. 0 gives 1; states beyond the count then draw frame 0.
    m_photoFrames = frameCount < 1 ? 1 : frameCount;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CPhotoFrame::SetPhotoFrame(const wchar_t* fileName, int frameCount) {
    // Fails without a manager or a file name; the same frame count goes to the cache and to
    // TakeFrame.
    return TakeFrame(m_manager && fileName ? m_manager->AddImgResInfo(fileName, frameCount)
                                           : nullptr,
                     frameCount);
}

BOOL CPhotoFrame::SetPhotoFrame(UINT resourceId, const wchar_t* resourceType, int frameCount) {
    return TakeFrame(
        m_manager ? m_manager->AddImgResInfo(resourceId, resourceType, frameCount, TRUE) : nullptr,
        frameCount);
}

BOOL CPhotoFrame::SetImage(const wchar_t* fileName, int frameCount) {
    // The image info is updated and the control redrawn even when loading fails, so the control
    // shows whatever the picture now holds.
    const bool loaded = m_picture.LoadFile(fileName, frameCount);
    SetImageInfo(m_picture.Info());
    UpdateControl(TRUE, FALSE);
    return loaded ? TRUE : FALSE;
}

BOOL CPhotoFrame::SetImage(UINT resourceId, const wchar_t* resourceType, int frameCount) {
    const bool loaded = m_picture.LoadResource(resourceId, resourceType, frameCount);
    SetImageInfo(m_picture.Info());
    UpdateControl(TRUE, FALSE);
    return loaded ? TRUE : FALSE;
}

BOOL CPhotoFrame::SetShowMode(int mode, int cornerSize) {
    // Redraws only if the picture accepted the mode.
    if (!m_picture.SetShowMode(mode, cornerSize)) {
        return FALSE;
    }
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CPhotoFrame::SetShowModeMID(int left, int top, int right, int bottom) {
    m_picture.SetShowModeMID(left, top, right, bottom);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

int CPhotoFrame::GetState() const { return m_state; }

void CPhotoFrame::SetState(int state) {
    // Repaints only when the state actually changes.
    if (state != m_state) {
        m_state = state;
        UpdateControl(FALSE, FALSE);
    }
}

void CPhotoFrame::SetControlEnabled(BOOL enabled) {
    MControlFont::SetControlEnabled(enabled);
    // The state is set after the base call and without SetState, e.g. re-enabling moves from 3 to
    // 0.
    m_state = enabled ? 0 : 3;
}

BOOL CPhotoFrame::OnControlMouseMove(UINT, POINT point) {
    // Moves are ignored while disabled and during a press, so hover cannot replace the pressed
    // look before the release.
    if (!m_enabled || m_state == 2) {
        return FALSE;
    }
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    SetState(inside ? 1 : 0);
    return inside;
}

BOOL CPhotoFrame::OnControlLButtonDown(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    // A press inside shows the pressed slice and sends code 1 straight away.
    SetState(2);
    SendMessageW(1, 0, 0);
    return TRUE;
}

BOOL CPhotoFrame::OnControlLButtonUp(UINT, POINT point) {
    // Only a release that follows a press counts. Inside, it returns to hover and sends code 2;
    // outside, it returns to normal with no code. Either way the release is claimed.
    if (!m_enabled || m_state != 2) {
        return FALSE;
    }
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    SetState(inside ? 1 : 0);
    if (inside) {
        SendMessageW(2, 0, 0);
    }
    return TRUE;
}

void CPhotoFrame::DrawControl(HDC dc, const RECT&) { DrawCachedStates(dc, kStates, m_state); }

void CPhotoFrame::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    Gdiplus::Graphics graphics(dc);
    if (m_photoFrame && m_photoFrame->image) {
        // A state with no frame of its own draws frame 0, e.g. a two-frame image in state 3.
        const int frame = state < m_photoFrames ? state : 0;
        const int width =
            FrameWidth(static_cast<int>(m_photoFrame->image->GetWidth()), m_photoFrames);
        // Frame k starts k frame widths from the image's left edge; kFrameCorner is the corner
        // size used for the stretch.
        MRender::DrawImageFrame(graphics, m_photoFrame->image, slice, frame * width, 0, width,
                                static_cast<int>(m_photoFrame->image->GetHeight()), kFrameCorner);
    }
    // The picture goes over the frame's centre, inside its border.
    RECT inner = slice;
    // Negative inflation shrinks each side, e.g. a 100 by 60 slice gives a 92 by 52 area for the
    // picture.
    InflateRect(&inner, -kFrameCorner, -kFrameCorner);
    m_picture.Draw(graphics, inner, m_hAlign, m_vAlign);
}

DWORD CPhotoFrame::GetAccessibleRole() { return ROLE_SYSTEM_GRAPHIC; }

} // namespace OrvixUI
