#pragma once
// A small command tree and a scripted input for the parser tests.

#include "remote/core/CmdComponent.h"
#include "remote/core/CommInputBuffer.h"
#include "remote/core/CommInputRefill.h"
#include "remote/core/CommParser.h"
#include "remote/core/ExecuteSequence.h"
#include "remote/core/ParsedUnit.h"

#include <memory>
#include <string>
#include <vector>

namespace remote_test {

// :ACQuire (branch query) with :AVERage:COUNt and :WAVelength, :STATus
// with :ERRor, :FILE:COMMent<1..10>, :SENSe with a default :DATA node
// holding :VALue; the common commands *CLS, *IDN, *TRG and *DEFer (which
// is followed by the trigger).
struct TestTree {
    cQXCmdComponent* mainRoot;
    cQXCmdComponent* commonRoot;
    cQXCmdComponent* count;
    cQXCmdComponent* wavelength;
    cQXCmdComponent* error;
    cQXCmdComponent* comment;
    cQXCmdComponent* idn;
    cQXCmdComponent* value;
    cQXCmdComponent* trigger;
    int32_t* commentIndex;
};
const TestTree& GetTestTree();

// Hands the input buffer one scripted chunk per refill; the last chunk of a
// message carries the end flag. 420 once the script is used up.
class ScriptedInput : public cQXCommInputRefill {
public:
    static constexpr int kScriptEnd = 420;

    ScriptedInput();
    // The message split into the given chunks (all of it when none).
    void Script(const std::string& message, const std::vector<size_t>& cuts = {});
    int WaitAndDispatch() override;

    cQXCommInputBuffer& Buffer() { return *buffer_; }
    cQXCommParser& Parser() { return parser_; }
    int Refills() const { return refills_; }

private:
    std::unique_ptr<cQXCommInputBuffer> buffer_;
    cQXCommParser parser_;
    std::vector<std::string> chunks_;
    size_t next_ = 0;
    int refills_ = 0;
};

// What one unit of a message gave.
struct UnitOutcome {
    int result;
    int32_t kind;
    std::string header;
    uint32_t parameterCount;
    ParsedUnit unit;
};

// Parses every unit of the scripted message as the exchange does: an error
// skips the rest of its unit; parsing goes on while a unit separator stands.
std::vector<UnitOutcome> ParseMessage(ScriptedInput& input);

} // namespace remote_test
