#include "app/ui/dialogs/WaitDialogCount.h"

WaitDialogCount::Request WaitDialogCount::Show() {
    if (m_earlyClose) {
        m_earlyClose = false;
        return Request::Skip;
    }
    ++m_requests;
    if (m_open) {
        return Request::Join;
    }
    m_open = true;
    return Request::Open;
}

bool WaitDialogCount::Close() {
    if (!m_open) {
        // The close of a request whose dialog already ended is the one expected, not an early
        // one: kept, it would swallow the next dialog.
        if (m_orphans > 0) {
            --m_orphans;
        } else {
            m_earlyClose = true;
        }
        return false;
    }
    if (--m_requests > 0) {
        return false;
    }
    // Closing from here on: a request that comes before the window has gone opens a new one.
    m_open = false;
    return true;
}

void WaitDialogCount::Ended() {
    m_orphans += m_requests;
    m_open = false;
    m_requests = 0;
}
