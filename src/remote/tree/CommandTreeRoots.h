#pragma once
// The remote command tree's two roots: the main root with the 29 top-level
// keywords and the common-command root with the ten IEEE 488.2 commands, in
// the order the parser tries them. The whole tree is built by one ordered
// call before the first command and never freed.

class cQXCmdComponent;

// Builds the tree on the first call; later calls do nothing.
void BuildRemoteCommandTree();
// Both build the tree first when needed.
cQXCmdComponent* GetRemoteMainRoot();
cQXCmdComponent* GetRemoteCommonRoot();
// The tree's per-client state back to its start: the FILE:DIRectory
// transfer names (READ:NAME, WRITe:NAME). Called between clients.
void EndRemoteTreeSession();
