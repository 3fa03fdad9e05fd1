#pragma once
// The actions of the multi-fibre project menus: entering the project menu,
// the OKs of the project setup and new-project dialogs, the Save keys and
// the "Confirm to execute" answers, applying the changed settings when a
// project screen is left, opening the previous or next project of a
// numbered series, a typed project name, and creating a project from the
// current or from fresh settings. Names become path parts only after the
// safe-name check (ProjectMenuPaths.h). Menu task only.

#include <cstdint>

// The "Multi Fiber Project" key: the project file dialog's cursor on the
// current project, Menu 21 = 7, without a project a fresh database and the
// "NewProject" folder (MultiFiber 49 with 1, the load-failed message, unless
// the missing project is that fresh one), then the project cluster opens.
void EnterProjectMenu();

// The project database afresh (host); with makeFolder the project's
// measurement folder (ProjectMenuPaths.h) is made as well.
void PrepareProjectDatabase(bool makeFolder);

// OK of the first Project Setup dialog: setup pending, the two top views
// close, Project Setup opens again, MultiFiber 29 = the remembered medium,
// the settings no longer pending, MultiFiber 23 = 0.
void ConfirmProjectSetup();
// OK of the new-project dialog: MultiFiber 56 = 0, a fresh database, the
// "NewProject" folder made, MultiFiber 49 = 0 and 23 = 0.
void ConfirmNewProjectSetup();

// Save keys (MultiFiber 53 and 51); the arrow dialog's keys are
// ResetArrowDialogChoice (ModeEntryActions.h).
void SaveProjectSettings();
void SaveProjectFile();
// "Confirm to execute": Yes File 61 = 0, No MultiFiber 40 = 1 (both close
// the top view), Cancel MultiFiber 40 = 0.
void AnswerProjectExecuteYes();
void AnswerProjectExecuteNo();
void AnswerProjectExecuteCancel();

// Run when a project screen is left: with changed settings and the
// over-100 mode the "Project Setup" summary opens (alone); otherwise
// the screen is refreshed, the change forgotten and MultiFiber 23 = 0.
void ApplyProjectSettings();

// The previous (step below 1) or next project of a numbered series: loaded
// through File 23 = 12 and File 4 when its file exists; 0 (nothing loaded)
// when it does not or its name is no safe path part. A step taken while a
// load a step asked for has not yet ended for the menus goes on from the
// project asked for last, not from the one the settings still name.
int32_t OpenAdjacentProject(int32_t step);
// The end notice of a project load (loaded or failed) reached the menus.
void EndRequestedProjectLoad();

// The project name typed on the keyboard: an empty or unsafe name shows 862,
// the current name does nothing, another is remembered and the New Project
// dialog opens over the active view. 1 when the keyboard may close.
int32_t ChangeProjectName(const char* text);
// The name action: the name becomes the project's (MultiFiber 28).
void RunProjectNameAction(const char* name);
// "Takeover current setting " and the fresh-settings key of the new-project
// dialog: an existing project file of the name is asked about ("New
// Project") before the action runs.
void TakeOverProjectSettings();
void CreateFreshProject();
