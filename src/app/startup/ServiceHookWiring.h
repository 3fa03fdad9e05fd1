#pragma once
// Start-up's hooks for the services lower libraries ask of the application:
// the trace reset's screen refresh, the last-event test of the value texts,
// the schedule's output folders, the language's screen fonts, the file-name
// check and the overwrite question's file name, the project menu's select
// keys and the text metrics of the screen fonts.

void InstallServiceHooks();
