#pragma once
// The three MultiFiber texts that name the open project for the menus and
// for MultiFiber 44 (open the named project): drive (45), folder (46) and
// project file name (47). The project save, the project load and the end
// notice of a load all set them here, so the three always agree.

class CMultiFiberBaseGram;
class CMulticoreFiberProjectDataBase;

// The texts from the project's file path (its root path, folder and file
// name joined as BuildProjectFilePath joins them): the drive letter and
// colon in 45, the folders after the drive in 46 and the file name in 47,
// so that BuildProjectFilePath(45, 46, 47) gives the whole path back however
// deep it lies (45 holds 29 characters, less than a medium root of the PC).
// A path whose folders do not fit 46 leaves the three texts empty: a later
// MultiFiber 44 then finds no file instead of opening another one.
void NameProjectInArea(CMultiFiberBaseGram& area, const CMulticoreFiberProjectDataBase& project);
