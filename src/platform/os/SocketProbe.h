#pragma once
// A look at a connected socket without reading from it.

namespace lumidoc::os {

// True when the peer has closed the connection or it failed; false while it
// is open (with or without unread data).
bool SocketPeerClosed(int socket);

} // namespace lumidoc::os
