#include "app/ui/WindowEnabling.h"

void WindowEnabling::SetWorkerBusy(bool busy) {
    m_workerBusy = busy;
    Apply();
}

void WindowEnabling::BeginModal() {
    ++m_modalDepth;
    Apply();
}

// The toolkit enables the owner again when its dialog ends; the state here decides after it.
void WindowEnabling::EndModal() {
    if (m_modalDepth > 0) {
        --m_modalDepth;
    }
    Apply();
}
