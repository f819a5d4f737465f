/*
 * Runs the update steps over the injected UpdateTransfer and UpdateHost. A check fetches the
 * version file from a service and keeps the offered version in a member. It then either installs
 * the update (program) or marks it and queues its install with the host (firmware). Install reads
 * that member back, so a check must run before its install. Install downloads the package into the
 * work folder, unpacks it there and starts the program named for the version. Only once that start
 * succeeded does it end this program. Transfer results other than 1 all count as failure.
 */
#include "app/update/UpdateService.h"

#include "app/core/FilePath.h"
#include "app/update/PackageUnpacker.h"
#include "app/update/UpdateAddresses.h"
#include "app/update/Versions.h"

std::wstring UpdateService::FetchVersion(const std::wstring& service) {
    std::wstring text;
    if (m_transfer.FetchText(VersionFileAddress(service), text) != 1) {
        return {};
    }
    return VersionInFile(text);
}

void UpdateService::CheckProgramUpdate(const UpdateSources& sources) {
    const std::wstring offered = FetchVersion(sources.programService);
    if (offered.empty()) {
        return;
    }
    m_newestProgramVersion = offered;
    // When the update could not be started, the button offers it again.
    if (CompareVersions(sources.programVersion, offered) >= 1 && !InstallProgramUpdate(sources)) {
        m_host.MarkProgramUpdate();
    }
}

void UpdateService::CheckFirmwareUpdate(const UpdateSources& sources, int keyboardVersion) {
    // Cleared first, so a failed fetch leaves no older version behind for InstallFirmwareUpdate to
    // use.
    m_newestFirmwareVersion.clear();
    const std::wstring offered = FetchVersion(sources.firmwareService);
    if (offered.empty()) {
        return;
    }
    m_newestFirmwareVersion = offered;
    if (FirmwareNeedsUpdate(keyboardVersion, offered)) {
        m_host.MarkFirmwareUpdate();
        m_host.QueueFirmwareInstall();
    }
}

bool UpdateService::InstallProgramUpdate(const UpdateSources& sources) {
    return Install(true, sources);
}

bool UpdateService::InstallFirmwareUpdate(const UpdateSources& sources) {
    return Install(false, sources);
}

bool UpdateService::Install(bool program, const UpdateSources& sources) {
    const UpdateKind kind = program ? UpdateKind::Program : UpdateKind::Firmware;
    const std::wstring& version = program ? m_newestProgramVersion : m_newestFirmwareVersion;
    const std::wstring& service = program ? sources.programService : sources.firmwareService;
    // The text becomes file names and an address; an empty one, left when no check succeeded,
    // stops here.
    if (!IsValidVersionText(version)) {
        return false;
    }
    const std::wstring packageName = PackageName(kind, version);
    const std::filesystem::path package = sources.workFolder / PathFromWide(packageName);
    std::error_code error;
    std::filesystem::create_directories(sources.workFolder, error);
    // An older file of the same name is removed, so the exists check below passes only for this
    // download.
    std::filesystem::remove(package, error);
    if (m_transfer.DownloadFile(PackageAddress(service, packageName), package) != 1 ||
        !std::filesystem::exists(package, error)) {
        return false;
    }
    const UnpackResult unpacked = UnpackPackage(package, sources.workFolder);
    // The package is deleted after unpacking, whether or not unpacking succeeded, except when it
    // was not an archive.
    if (unpacked != UnpackResult::NotAnArchive) {
        std::filesystem::remove(package, error);
    }
    if (unpacked != UnpackResult::Unpacked) {
        return false;
    }
    const std::filesystem::path started =
        sources.workFolder / PathFromWide(StartedProgramName(kind, version));
    if (!std::filesystem::is_regular_file(started, error) || !m_host.StartProgram(started)) {
        return false;
    }
    m_host.EndProgram();
    return true;
}
