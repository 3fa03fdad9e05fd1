#pragma once
// The declaration routines of the tree's branch files, called in order by
// the tree build. Each builds its nodes parents first and returns the top.

class cQXCmdComponent;

// The ten common commands below the common root, written into children
// (ten entries) in the parser's order.
void DeclareCommonCommands(cQXCmdComponent* commonRoot, cQXCmdComponent** children);
