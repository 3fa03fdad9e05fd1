#pragma once
// The file task's services over the application's objects: the self test,
// the settings backup, the configuration file of the system manager, the
// analysis and display task containers, the AC adapter, the firmware update
// as the system-file restore, the power-management task's status hook and the
// restart through the power-off task.

class IFileTaskServices;

// The process's one set, built on first use; start-up installs it.
IFileTaskServices& GetStartUpFileServices();
