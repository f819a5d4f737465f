/*
 * Marks changes of the default endpoint for the capture thread. The system's callbacks set an
 * atomic flag, and the capture thread takes it with TakeChange. References are counted atomically,
 * and the object deletes itself when the last one goes.
 */
#include "app/light/DefaultDeviceWatcher.h"

DefaultDeviceWatcher* DefaultDeviceWatcher::Create() { return new DefaultDeviceWatcher; }

void DefaultDeviceWatcher::Reset() {
    m_watchRecording = false;
    m_changed = false;
}

void DefaultDeviceWatcher::CountRecording() { m_watchRecording = true; }

// exchange clears the flag in the same step as it reads it, so a change raised between a read and
// a clear cannot be lost.
bool DefaultDeviceWatcher::TakeChange() { return m_changed.exchange(false); }

HRESULT DefaultDeviceWatcher::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IMMNotificationClient)) {
        *object = static_cast<IMMNotificationClient*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DefaultDeviceWatcher::AddRef() { return ++m_references; }

ULONG DefaultDeviceWatcher::Release() {
    const ULONG left = --m_references;
    // No member may be touched after delete this, which is why the count is returned from the
    // local copy.
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT DefaultDeviceWatcher::OnDeviceStateChanged(LPCWSTR, DWORD) { return S_OK; }

HRESULT DefaultDeviceWatcher::OnDeviceAdded(LPCWSTR) { return S_OK; }

HRESULT DefaultDeviceWatcher::OnDeviceRemoved(LPCWSTR) { return S_OK; }

// The capture opens the console role's endpoints; another role's default (the one for calls)
// leaves what the capture reads as it is, and reopening would only interrupt the light.
HRESULT DefaultDeviceWatcher::OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR) {
    if (role == eConsole && (flow == eRender || (flow == eCapture && m_watchRecording))) {
        m_changed = true;
    }
    return S_OK;
}

HRESULT DefaultDeviceWatcher::OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) { return S_OK; }
