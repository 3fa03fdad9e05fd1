#pragma once
// The user data folder as an instrument path (drive, colon, backslashes): the
// folder of "EEPROM.INI" and "SUBSYSTEM.INI". It follows $LUMIDOC_HOME.

#include <string>

std::string GetUserFolder();
