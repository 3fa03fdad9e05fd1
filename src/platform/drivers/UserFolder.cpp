/*
 * Converts the host's user folder to an instrument path, and answers the host path unchanged when
 * the conversion fails.
 */
#include "platform/drivers/UserFolder.h"

#include "platform/os/HostPath.h"

std::string GetUserFolder()
{
    const std::string hostFolder = lumidoc::os::UserFolder();
    std::string folder;
    return lumidoc::os::ToInstrumentPath(hostFolder, folder) ? folder : hostFolder;
}
