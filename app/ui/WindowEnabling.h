#pragma once

#include <functional>

// Whether the main window takes input. Two things take it away: the device worker while it runs
// a task, and the program's own modal dialogs while they are open. They are kept apart, so the
// worker's enable after a task never enables the window under an open dialog, and the end of a
// dialog never enables the window while the worker still runs a task. Sampling the window's
// enabled state under a dialog and restoring it later would lock the window for good.
// User-interface thread only.
class WindowEnabling {
public:
    // `enable` sets the window's state; it is called with every change.
    explicit WindowEnabling(std::function<void(bool)> enable) : m_enable(std::move(enable)) {}

    void SetWorkerBusy(bool busy);
    void BeginModal();
    void EndModal();
    bool Enabled() const { return !m_workerBusy && m_modalDepth == 0; }

private:
    void Apply() { m_enable(Enabled()); }

    std::function<void(bool)> m_enable;
    bool m_workerBusy = false;
    int m_modalDepth = 0;
};
