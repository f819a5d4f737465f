#pragma once

// The program and firmware update steps. The worker runs them on its own thread, in the order
// of their tasks, so a firmware install never talks to the keyboard while a light task does.
// An install that starts its installer ends the program.
class UpdateWork {
public:
    virtual ~UpdateWork() = default;

    virtual void CheckProgram() = 0;
    virtual void InstallProgram() = 0;
    virtual void CheckFirmware() = 0;
    virtual void InstallFirmware() = 0;
};
