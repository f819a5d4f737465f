#pragma once

// The program and firmware update steps, which the worker starts in the order of their tasks.
// A step leaves its network part to another thread and returns: the keyboard's tasks never
// wait for the update service. An install that starts its installer ends the program.
class UpdateWork {
public:
    virtual ~UpdateWork() = default;

    virtual void CheckProgram() = 0;
    virtual void InstallProgram() = 0;
    // Reads the keyboard's firmware version before it returns.
    virtual void CheckFirmware() = 0;
    virtual void InstallFirmware() = 0;
};
