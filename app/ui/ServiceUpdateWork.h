#pragma once

#include "app/device/UpdateWork.h"
#include "app/update/UpdateJobs.h"
#include "app/update/UpdateService.h"

// The update steps through the update service, with the addresses of the selected keyboard
// description. The worker calls them and goes on at once: what waits on the network runs on
// `jobs`, and only the firmware version, which the keyboard answers, is read on the worker.
// `sources` is read on both threads, so it must be fixed before the worker starts.
class ServiceUpdateWork : public UpdateWork {
public:
    ServiceUpdateWork(UpdateService& service, const UpdateSources& sources, UpdateHost& keyboard,
                      NetworkJobs& jobs)
        : m_service(service), m_sources(sources), m_keyboard(keyboard), m_jobs(jobs) {}

    void CheckProgram() override {
        m_jobs.Post([this] { m_service.CheckProgramUpdate(m_sources); });
    }
    void InstallProgram() override {
        m_jobs.Post([this] { m_service.InstallProgramUpdate(m_sources); });
    }
    void CheckFirmware() override {
        const int version = m_keyboard.ReadFirmwareVersion();
        m_jobs.Post([this, version] { m_service.CheckFirmwareUpdate(m_sources, version); });
    }
    void InstallFirmware() override {
        m_jobs.Post([this] { m_service.InstallFirmwareUpdate(m_sources); });
    }

private:
    UpdateService& m_service;
    const UpdateSources& m_sources;
    UpdateHost& m_keyboard;
    NetworkJobs& m_jobs;
};
