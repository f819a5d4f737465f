#pragma once

// Which wait requests the one open wait dialog covers. The device worker asks for a wait
// dialog around a task and closes it when the task is done or dropped; tasks can overlap, and
// a close can come back before the dialog it is meant for has opened.
//
// A request while a dialog is open joins it, and the dialog closes once every request it
// covers has been closed. A close with no dialog open is kept for the next request, which
// then opens nothing; only one is kept, so stray closes cannot swallow later dialogs. The
// closes of requests whose dialog ended otherwise (closed from outside, or too old) are
// still to come; they are taken as theirs, not kept.
class WaitDialogCount {
public:
    enum class Request {
        Open, // no dialog is open: open one
        Join, // one is open: it now covers this request too
        Skip, // its close has already come: open nothing
    };

    Request Show();
    // True when the open dialog has no request left and should close now.
    bool Close();
    // The open dialog has ended some other way than by its last close: its requests' closes
    // are still to come.
    void Ended();

    bool IsOpen() const { return m_open; }
    int Requests() const { return m_requests; }
    bool HasEarlyClose() const { return m_earlyClose; }

private:
    bool m_open = false;
    int m_requests = 0;
    bool m_earlyClose = false;
    // Requests whose dialog ended before their close came.
    int m_orphans = 0;
};
