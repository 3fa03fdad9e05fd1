#pragma once
// A look at a connected socket without reading from it.

namespace lumidoc::os {

// True when the peer has closed the connection (also with data not yet
// read) or it failed; false while it is open.
bool SocketPeerClosed(int socket);

} // namespace lumidoc::os
