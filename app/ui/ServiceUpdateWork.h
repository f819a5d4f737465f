#pragma once

#include "app/device/UpdateWork.h"
#include "app/update/UpdateService.h"

// The update steps through the update service, with the addresses of the selected keyboard
// description. `sources` is read on the worker's thread, so it must be fixed before the
// worker starts.
class ServiceUpdateWork : public UpdateWork {
public:
    ServiceUpdateWork(UpdateService& service, const UpdateSources& sources)
        : m_service(service), m_sources(sources) {}

    void CheckProgram() override { m_service.CheckProgramUpdate(m_sources); }
    void InstallProgram() override { m_service.InstallProgramUpdate(m_sources); }
    void CheckFirmware() override { m_service.CheckFirmwareUpdate(m_sources); }
    void InstallFirmware() override { m_service.InstallFirmwareUpdate(m_sources); }

private:
    UpdateService& m_service;
    const UpdateSources& m_sources;
};
