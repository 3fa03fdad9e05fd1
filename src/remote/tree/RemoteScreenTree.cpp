// The REMote file of the tree: the screen image, its palette and the pointer
// events.

#include "remote/core/CmdComponent.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/RemoteScreenCommandExecutors.h"

#include <array>

namespace {

constexpr int32_t kRemoteScreenArea = 999;
constexpr int32_t kRemoteScreenFunction = 9999;

cCommRemPaletteQueryOnly g_remotePalette;
cCommRemScreenQueryOnly g_remoteScreen;
cCommRemZscreenQueryOnly g_remoteZscreen;
cCommRemMouseExecOnly g_remoteMouse;

struct RemoteScreenNodes {
    explicit RemoteScreenNodes(cQXCmdComponent* mainRoot)
        : remote(nullptr, "REMote", 0, std::data(children), mainRoot),
          palette(nullptr, "PALette", 0, &imageRecord, &g_remotePalette, &remote),
          screen(nullptr, "SCReen", 0, &imageRecord, &g_remoteScreen, &remote),
          zscreen(nullptr, "ZSCReen", 0, &imageRecord, &g_remoteZscreen, &remote),
          mouse(nullptr, "MOUSe", 0, &mouseRecord, &g_remoteMouse, &remote),
          children{&palette, &screen, &zscreen, &mouse, nullptr}
    {
    }

    ParameterRecord imageRecord =
        TreeRecord(kRemoteScreenArea, kRemoteScreenFunction, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord mouseRecord = TreeRecord(kRemoteScreenArea, kRemoteScreenFunction, value_code::kUint16,
                                             kRemoteMouseButtonItems, &g_commVarItemSelectType);
    cQXCmdComposite remote;
    cQXCmdLeaf palette;
    cQXCmdLeaf screen;
    cQXCmdLeaf zscreen;
    cQXCmdLeaf mouse;
    std::array<cQXCmdComponent*, 5> children;
};

} // namespace

cQXCmdComponent* DeclareRemoteScreenBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new RemoteScreenNodes(mainRoot);
    return &nodes->remote;
}
