// The WAVedata file of the tree: the trace in use and its drawn levels for
// the controller, and the transfer window of the point lists.

#include "remote/core/CmdComponent.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/AnalysisValueTypes.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/WavedataCommandExecutors.h"

#include <array>

namespace {

constexpr uint32_t kWavedataBranch = 0x03;
constexpr IntLimitRecord kWavedataLengthLimits{0, 9999999, 0};

ActiveWavedata g_activeWavedata;
cCommWaveDataSendStartSequence g_waveSendStart;
cCommWaveDataSendSizeSequence g_waveSendSize{g_waveSendStart};
cCommWaveDataSendAscQueryOnly g_waveSendAscii{g_waveSendStart, g_waveSendSize};
cCommWaveDataSendBinQueryOnly g_waveSendBinary{g_waveSendStart, g_waveSendSize};
cCommWaveDataDispSendAscQueryOnly g_waveDisplayAscii;
cCommWaveDataDispSendBinQueryOnly g_waveDisplayBinary;
cCommWaveDataOldTypeSendBinQueryOnly g_waveOldTypeSend;
cCommWaveDataOldTypeDispSendBinQueryOnly g_waveOldTypeDisplay;
cCommWaveDataLengthQueryOnly g_waveLength;

// No WAVedata leaf addresses an area function.
ParameterRecord WavedataRecord(uint32_t mask, const void* limit, cQXVariable* type)
{
    return TreeRecord(0, 0, mask, limit, type);
}

// Records first, then the nodes parents first.
struct WavedataNodes {
    explicit WavedataNodes(cQXCmdComponent* mainRoot)
        : wavedata(&g_activeWavedata, "WAVedata", kWavedataBranch, std::data(wavedataChildren), mainRoot),
          length(nullptr, "LENGth", kWavedataBranch, &lengthRecord, &g_waveLength, &wavedata),
          display(nullptr, "DISPlay", 0, std::data(displayChildren), &wavedata),
          displaySend(nullptr, "SEND", 0, std::data(displaySendChildren), &display),
          displayAscii(nullptr, "ASCii", 0, &dataRecord, &g_waveDisplayAscii, &displaySend),
          displayBinary(nullptr, "BINary", 0, &dataRecord, &g_waveDisplayBinary, &displaySend),
          oldType(nullptr, "OLDType", kWavedataBranch, std::data(oldTypeChildren), &wavedata),
          oldTypeDisplay(nullptr, "DISPlay", kWavedataBranch, std::data(oldTypeDisplayChildren), &oldType),
          oldTypeDisplaySend(nullptr, "SEND", 0, &dataRecord, &g_waveOldTypeDisplay, &oldTypeDisplay),
          oldTypeSend(nullptr, "SEND", 0, &dataRecord, &g_waveOldTypeSend, &oldType),
          send(nullptr, "SEND", kWavedataBranch, std::data(sendChildren), &wavedata),
          sendAscii(nullptr, "ASCii", 0, &dataRecord, &g_waveSendAscii, &send),
          sendBinary(nullptr, "BINary", 0, &dataRecord, &g_waveSendBinary, &send),
          sendSize(nullptr, "SIZE", kWavedataBranch, &sizeRecord, &g_waveSendSize, &send),
          sendStart(nullptr, "STARt", kWavedataBranch, &startRecord, &g_waveSendStart, &send),
          wavedataChildren{&length, &display, &oldType, &send, nullptr},
          displayChildren{&displaySend, nullptr},
          displaySendChildren{&displayAscii, &displayBinary, nullptr},
          oldTypeChildren{&oldTypeDisplay, &oldTypeSend, nullptr},
          oldTypeDisplayChildren{&oldTypeDisplaySend, nullptr},
          sendChildren{&sendAscii, &sendBinary, &sendSize, &sendStart, nullptr}
    {
    }

    ParameterRecord lengthRecord = WavedataRecord(value_code::kInt32, &kWavedataLengthLimits, &g_commVarIntType);
    ParameterRecord startRecord = WavedataRecord(value_code::kInt32, nullptr, &g_commVarDistType);
    ParameterRecord sizeRecord = WavedataRecord(value_code::kInt32, nullptr, &g_commVarIntType);
    ParameterRecord dataRecord = WavedataRecord(value_code::kNoValue, nullptr, nullptr);

    cQXCmdComposite wavedata;
    cQXCmdLeaf length;
    cQXCmdComposite display;
    cQXCmdComposite displaySend;
    cQXCmdLeaf displayAscii;
    cQXCmdLeaf displayBinary;
    cQXCmdComposite oldType;
    cQXCmdComposite oldTypeDisplay;
    cQXCmdLeaf oldTypeDisplaySend;
    cQXCmdLeaf oldTypeSend;
    cQXCmdComposite send;
    cQXCmdLeaf sendAscii;
    cQXCmdLeaf sendBinary;
    cQXCmdLeaf sendSize;
    cQXCmdLeaf sendStart;
    std::array<cQXCmdComponent*, 5> wavedataChildren;
    std::array<cQXCmdComponent*, 2> displayChildren;
    std::array<cQXCmdComponent*, 3> displaySendChildren;
    std::array<cQXCmdComponent*, 3> oldTypeChildren;
    std::array<cQXCmdComponent*, 2> oldTypeDisplayChildren;
    std::array<cQXCmdComponent*, 5> sendChildren;
};

} // namespace

cQXCmdComponent* DeclareWavedataBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new WavedataNodes(mainRoot);
    return &nodes->wavedata;
}
