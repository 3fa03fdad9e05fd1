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
// The end of a client: waits (bounded) until the instrument has reported
// on the requests the client made, so that none of its errors reaches the
// next client, then sets the tree's per-client state back to its start: the
// FILE:DIRectory transfer names (READ:NAME, WRITe:NAME), the remote
// browser's folder and listing, and FILE:FILE:NAME. Called between clients,
// before the error queue is emptied.
void EndRemoteTreeSession();
