/*
 * Runs scripted messages through the command parser and checks the result, header, node and
 * parameters of each unit. Most tests call Parse, which returns one outcome per unit of the
 * message. Tests that act between units or read block data call ParseUnit on the parser themselves
 * and fetch the bytes with ReadBinary, because ParseUnit reads no further than the length of a
 * block. The nodes found belong to the shared test tree, where a match also stores the suffix
 * index.
 */
#include "RemoteTestTree.h"

#include "remote/core/status/CommErrorNumbers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace remote_test {
namespace {

using namespace remote_error;

class Comm488Test : public ::testing::Test {
protected:
    // The cuts are byte offsets at which the input runs dry, so the parser has to ask for the next
    // piece. Without cuts the message arrives whole.
    std::vector<UnitOutcome> Parse(const std::string& message, const std::vector<size_t>& cuts = {})
    {
        input_.Script(message, cuts);
        return ParseMessage(input_);
    }

    // One input serves all messages of a test: Script replaces the previous message, but the count
    // of refills runs on. The test framework builds a new fixture, and so a new count, for every
    // test.
    ScriptedInput input_;
};

struct HeaderCase {
    const char* message;
    int result;
    int32_t kind;
};

TEST_F(Comm488Test, HeadersGiveTheirKindOrError)
{
    const std::string thirteen(13, 'A');
    // Keywords match in short or long form and in either case. The kind stays empty when the
    // header itself fails. In "STAT:ERR?X" the query was already recognised and the error lies in
    // what follows it, so the kind remains a query.
    const HeaderCase cases[] = {
        {":ACQ:AVER:COUN 5", 0, kUnitCommand},
        {"acquire:average:count?", 0, kUnitQuery},
        {":ACQ?", 0, kUnitBranchQuery},          // branch query on a composite with flag 0x01
        {":STAT?", kUndefinedHeader, kUnitEmpty}, // a composite without it
        {":ACQ", kUndefinedHeader, kUnitEmpty},   // a command on a composite
        {"*IDN?", 0, kUnitCommonQuery},
        {"*CLS", 0, kUnitCommonCommand},
        {"*CLS:X", kSyntax, kUnitEmpty},
        {"*TRG", 0, kUnitCommonCommand},
        {"*WAI", kUndefinedHeader, kUnitEmpty},
        {":1FOO", kSyntax, kUnitEmpty},
        {"STAT:ERR?X", kHeaderSeparator, kUnitQuery},
        {"   ", 0, kUnitEmpty},
        {":SENS:VAL?", 0, kUnitQuery},           // the default node DATA left out
        {":SENS:DATA:VAL?", 0, kUnitQuery},
        {":ACQ:AC:COUN 1", kUndefinedHeader, kUnitEmpty},
        {":A:B:C:D:E:F:G:H:I:J:K:L", kUndefinedHeader, kUnitEmpty}, // a twelfth keyword
    };
    for (const HeaderCase& c : cases) {
        const auto outcome = Parse(c.message);
        // Stops here on an empty result, because indexing an empty vector below would be undefined
        // behaviour.
        ASSERT_FALSE(outcome.empty()) << c.message;
        EXPECT_EQ(outcome[0].result, c.result) << c.message;
        EXPECT_EQ(outcome[0].kind, c.kind) << c.message;
    }
    // Thirteen letters exceed the length of a keyword. Twelve are still looked up and fail as an
    // unknown header, which fixes the limit from both sides.
    EXPECT_EQ(Parse(":" + thirteen)[0].result, kMnemonicTooLong);
    EXPECT_EQ(Parse(":" + std::string(12, 'A'))[0].result, kUndefinedHeader);
}

TEST_F(Comm488Test, HeaderErrorKeepsTheRestOfTheHeaderWithinItsLimit)
{
    auto outcome = Parse(":ACQ:NOPE:MORE 5");
    EXPECT_EQ(outcome[0].result, kUndefinedHeader);
    // The search fails at NOPE, yet the stored header runs on to its end, without the parameter.
    EXPECT_EQ(outcome[0].header, ":ACQ:NOPE:MORE");

    std::string longHeader;
    // Twenty keywords of 13 characters, colon included, make 260, more than the limit. Each has
    // twelve letters and so stays within the keyword length, which keeps the error an undefined
    // header.
    for (int i = 0; i < 20; ++i) {
        longHeader += ":ABCDEFGHIJKL";
    }
    outcome = Parse(longHeader);
    EXPECT_EQ(outcome[0].result, kUndefinedHeader);
    EXPECT_EQ(outcome[0].header.size(), ParsedUnit::kHeaderLimit);
}

TEST_F(Comm488Test, UnitsContinueUnderTheirParentAndCommonCommandsLeaveThePathAsItWas)
{
    // COUN? has no leading colon and is searched under ACQ:AVER, the parent of the node before it.
    // The colon in :STAT starts again at the root.
    auto outcome = Parse(":ACQ:AVER:COUN 5;COUN?;:STAT:ERR?");
    ASSERT_EQ(outcome.size(), 3u);
    EXPECT_EQ(outcome[0].unit.node, GetTestTree().count);
    EXPECT_EQ(outcome[1].result, 0);
    EXPECT_EQ(outcome[1].unit.node, GetTestTree().count);
    EXPECT_EQ(outcome[2].unit.node, GetTestTree().error);

    // At the start of a message the path is the root, and a common query leaves it there, so STAT
    // is found without a colon.
    outcome = Parse("*IDN?;STAT:ERR?");
    ASSERT_EQ(outcome.size(), 2u);
    EXPECT_EQ(outcome[0].result, 0);
    EXPECT_EQ(outcome[0].unit.node, GetTestTree().idn);
    EXPECT_EQ(outcome[1].result, 0);
    EXPECT_EQ(outcome[1].unit.node, GetTestTree().error);

    // Both a valid common command and an unknown one stand between the COUN units. Neither may
    // move the path, or the following COUN? would not be found.
    outcome = Parse(":ACQ:AVER:COUN 5;*CLS;COUN?;*NOPE;COUN?");
    ASSERT_EQ(outcome.size(), 5u);
    EXPECT_EQ(outcome[2].result, 0);
    EXPECT_EQ(outcome[2].unit.node, GetTestTree().count);
    EXPECT_EQ(outcome[3].result, kUndefinedHeader);
    EXPECT_EQ(outcome[4].result, 0);
    EXPECT_EQ(outcome[4].unit.node, GetTestTree().count);

    // An error skips only its own unit.
    outcome = Parse(":NOPE 1,2;:ACQ:WAV 1550");
    ASSERT_EQ(outcome.size(), 2u);
    EXPECT_EQ(outcome[0].result, kUndefinedHeader);
    EXPECT_EQ(outcome[1].result, 0);
    EXPECT_EQ(outcome[1].unit.node, GetTestTree().wavelength);
}

TEST_F(Comm488Test, ACommonCommandWithTheTriggerFlagBecomesTheTrigger)
{
    // The outcome names the trigger instead of the header sent: both the header text and the node
    // are replaced, while the kind remains a common command.
    const auto outcome = Parse("*DEF");
    ASSERT_EQ(outcome[0].result, 0);
    EXPECT_EQ(outcome[0].kind, kUnitCommonCommand);
    EXPECT_EQ(outcome[0].header, "*TRG");
    EXPECT_EQ(outcome[0].unit.node, GetTestTree().trigger);
}

TEST_F(Comm488Test, QueryAfterAnIndefiniteReplyGives440)
{
    // The parser is driven by hand because the mark has to be set after the first query and before
    // the second.
    input_.Script("*IDN?;*IDN?;*CLS");
    auto unit = std::make_unique<ParsedUnit>();
    EXPECT_EQ(input_.Parser().ParseUnit(*unit), 0);
    input_.Parser().MarkIndefiniteReply(); // what the *IDN? executor does
    EXPECT_EQ(input_.Parser().ParseUnit(*unit), kQueryAfterIndefinite);
    // The refusal applies to queries: the *CLS that follows is parsed as usual.
    EXPECT_EQ(input_.Parser().ParseUnit(*unit), 0);
    EXPECT_EQ(unit->kind, kUnitCommonCommand);
}

TEST_F(Comm488Test, AHeaderSplitOverThreeRefillsParsesAsOne)
{
    // The pieces are ":AC", "Q:AVER" and ":COUN 5", so the first cut falls inside a keyword. Three
    // pieces need three refills.
    const auto outcome = Parse(":ACQ:AVER:COUN 5", {3, 9});
    EXPECT_EQ(outcome[0].result, 0);
    EXPECT_EQ(outcome[0].unit.node, GetTestTree().count);
    EXPECT_EQ(outcome[0].header, ":ACQ:AVER:COUN");
    EXPECT_EQ(input_.Refills(), 3);
}

TEST_F(Comm488Test, SuffixedHeadersSelectTheirIndex)
{
    // The order matters: the header without a suffix comes after one that stored 9, so the
    // expected 0 shows that a missing suffix is stored too. Otherwise the old index would remain
    // in the shared tree.
    for (const auto& [header, index] :
         {std::pair{":FILE:COMM2 'x'", 1}, {":FILE:COMMENT10 'x'", 9}, {":FILE:COMM 'x'", 0}}) {
        const auto outcome = Parse(header);
        EXPECT_EQ(outcome[0].result, 0) << header;
        EXPECT_EQ(*GetTestTree().commentIndex, index) << header;
    }
    // A suffix above the limit makes the whole header undefined.
    EXPECT_EQ(Parse(":FILE:COMMENT11 'x'")[0].result, kUndefinedHeader);
}

struct NumberCase {
    const char* text;
    int result;
    // The value is the mantissa times ten to the power of the exponent, with trailing zeros moved
    // into the exponent: 12.50 is 125 with exponent -1, 1200 is 12 with exponent 2, and 0.0123 is
    // 123 with exponent -4.
    uint64_t mantissa;
    int32_t exponent;
    // 1 for a negative number. Zero has no sign, so "-0" and "-0.000" give 0.
    uint32_t sign;
    const char* suffix;
};

TEST_F(Comm488Test, DecimalNumbers)
{
    const std::string digits300(300, '7');
    // The exponent limit of 32000 applies after trailing zeros have moved: 10E32000 becomes 1 with
    // exponent 32001 and is refused. An E without digits is an error at the end of the text, but
    // in "3EXAM" it begins a suffix. Blanks are allowed around the exponent letter, so "2.5 e -2"
    // is 25 with exponent -3. In the last row the mantissa has no room for the final digit, which
    // is dropped, and the exponent rises by one.
    const NumberCase cases[] = {
        {"5", 0, 5, 0, 0, ""},
        {"-12.50", 0, 125, -1, 1, ""},
        {"1200", 0, 12, 2, 0, ""},
        {"0.0123", 0, 123, -4, 0, ""},
        {"-0", 0, 0, 0, 0, ""},
        {"-0.000", 0, 0, 0, 0, ""},
        {"+.5", 0, 5, -1, 0, ""},
        {"1E3", 0, 1, 3, 0, ""},
        {"2.5 e -2", 0, 25, -3, 0, ""},
        {"1E32000", 0, 1, 32000, 0, ""},
        {"1E32001", kExponentTooLarge, 0, 0, 0, ""},
        {"10E32000", kExponentTooLarge, 0, 0, 0, ""},
        {"1E2.5", kExponentTooLarge, 0, 0, 0, ""},
        {"1E", kNumericData, 0, 0, 0, ""},
        {".", kNumericData, 0, 0, 0, ""},
        {"-", kNumericData, 0, 0, 0, ""},
        {"10KM", 0, 1, 1, 0, "KM"},
        {"1.5 DB", 0, 15, -1, 0, "DB"},
        {"3EXAM", 0, 3, 0, 0, "EXAM"},
        {"2M/S", 0, 2, 0, 0, "M/S"},
        {"2ABCDEFGHIJKLM", kSuffixTooLong, 0, 0, 0, ""},
        {"2M/", kInvalidSuffix, 0, 0, 0, ""},
        {"18446744073709551616", 0, 1844674407370955161, 1, 0, ""}, // the last digit does not fold
    };
    for (const NumberCase& c : cases) {
        const auto outcome = Parse(std::string(":ACQ:WAV ") + c.text);
        EXPECT_EQ(outcome[0].result, c.result) << c.text;
        // After an error just the code is compared; the zeros in those rows are placeholders.
        if (c.result != 0) {
            continue;
        }
        const ParsedParameter& p = outcome[0].unit.parameters[0];
        EXPECT_EQ(p.kind, kParameterDecimal) << c.text;
        EXPECT_EQ(p.mantissa, c.mantissa) << c.text;
        EXPECT_EQ(p.exponent, c.exponent) << c.text;
        EXPECT_EQ(p.sign, c.sign) << c.text;
        EXPECT_STREQ(p.text.data(), c.suffix) << c.text;
    }
    // 300 digits are refused and 255 still accepted, although most of them cannot fit into the
    // mantissa.
    EXPECT_EQ(Parse(":ACQ:WAV " + digits300)[0].result, kTooManyDigits);
    EXPECT_EQ(Parse(":ACQ:WAV " + std::string(255, '7'))[0].result, 0);
}

TEST_F(Comm488Test, NonDecimalNumbers)
{
    // The value arrives in the mantissa: binary 1011 is 11 and octal 777 is 7*64 + 7*8 + 7 = 511.
    // Sixteen hexadecimal digits F fill the 64 bits exactly, and one more digit gives a range
    // error instead of wrapping round. A digit outside the base is a syntax error, whereas a base
    // letter with no digits is a numeric data error.
    const struct {
        const char* text;
        int result;
        uint32_t kind;
        uint64_t value;
    } cases[] = {
        {"#B1011", 0, kParameterBinary, 11},
        {"#Q777", 0, kParameterOctal, 511},
        {"#hff", 0, kParameterHexadecimal, 255},
        {"#HFFFFFFFFFFFFFFFF", 0, kParameterHexadecimal, UINT64_MAX},
        {"#H1FFFFFFFFFFFFFFFF", kDataOutOfRange, 0, 0},
        {"#B12", kSyntax, 0, 0},
        {"#Q8", kSyntax, 0, 0},
        {"#B", kNumericData, 0, 0},
        {"#", kSyntax, 0, 0},
    };
    for (const auto& c : cases) {
        const auto outcome = Parse(std::string(":ACQ:WAV ") + c.text);
        EXPECT_EQ(outcome[0].result, c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(outcome[0].unit.parameters[0].kind, c.kind) << c.text;
            EXPECT_EQ(outcome[0].unit.parameters[0].mantissa, c.value) << c.text;
        }
    }
}

TEST_F(Comm488Test, StringsCharacterDataExpressionsAndSeparators)
{
    // The limit applies to the characters between the quotes: 127 pass and 128 are too many.
    const std::string string127 = "'" + std::string(127, 'x') + "'";
    const std::string string128 = "'" + std::string(128, 'x') + "'";
    // A doubled quote stands for one quote character. Strings keep their case, while character
    // data is turned into capitals, so auto becomes AUTO. An expression is stored without its
    // opening parenthesis but with the closing one: "(1+(2*3))" gives "1+(2*3))". Ten parameters
    // are accepted and the eleventh is refused.
    const struct {
        std::string text;
        int result;
        uint32_t kind;
        // Null means that the text is not compared.
        const char* value;
    } cases[] = {
        {"\"say \"\"hi\"\"\"", 0, kParameterString, "say \"hi\""},
        {"'it''s'", 0, kParameterString, "it's"},
        {"'mixed Case'", 0, kParameterString, "mixed Case"},
        {string127, 0, kParameterString, nullptr},
        {string128, kTooMuchData, 0, nullptr},
        {"'open", kStringData, 0, nullptr},
        {"auto", 0, kParameterCharacter, "AUTO"},
        {"ABCDEFGHIJKLM", kCharacterDataTooLong, 0, nullptr},
        {"AB)", kInvalidCharacterData, 0, nullptr},
        {"(1+(2*3))", 0, kParameterExpression, "1+(2*3))"},
        {"(@1:3)", 0, kParameterExpression, "@1:3)"},
        {"(1\"2)", kInvalidExpression, 0, nullptr},
        {"(12", kInvalidExpression, 0, nullptr},
        {"$5", kInvalidSeparator, 0, nullptr},
        {"$X", kSyntax, 0, nullptr},
        {"1 2", kInvalidSeparator, 0, nullptr},
        {"1,", 0, kParameterDecimal, nullptr},          // a trailing comma is accepted
        {"1,2,3,4,5,6,7,8,9,10", 0, kParameterDecimal, nullptr},
        {"1,2,3,4,5,6,7,8,9,10,11", kParameterNotAllowed, 0, nullptr},
        {"1;", 0, kParameterDecimal, nullptr},
        {"@", kSyntax, 0, nullptr},
    };
    for (const auto& c : cases) {
        const auto outcome = Parse(":ACQ:WAV " + c.text);
        EXPECT_EQ(outcome[0].result, c.result) << c.text;
        if (c.result != 0) {
            continue;
        }
        const ParsedParameter& p = outcome[0].unit.parameters[0];
        EXPECT_EQ(p.kind, c.kind) << c.text;
        if (c.value != nullptr) {
            EXPECT_STREQ(p.text.data(), c.value) << c.text;
        }
    }
    EXPECT_EQ(Parse(":ACQ:WAV " + string127)[0].unit.parameters[0].textLength, 127u);
    // An empty place between commas still counts as a parameter, so the 3 keeps its position as
    // the fourth.
    EXPECT_EQ(Parse(":ACQ:WAV 1,2,,3")[0].unit.parameters[2].kind, kParameterNone);
}

TEST_F(Comm488Test, DefiniteBlocksAreReadToTheirDeclaredLength)
{
    // The block holds a line feed; exactly its bytes are read, then the unit end is checked.
    auto outcome = Parse(":ACQ:WAV #15ab\ncd;*CLS");
    ASSERT_EQ(outcome[0].result, 0);
    EXPECT_EQ(outcome[0].unit.parameters[0].kind, kParameterBlock);
    EXPECT_EQ(outcome[0].unit.parameters[0].textLength, 5u);

    input_.Script(":ACQ:WAV #15ab\ncd;*CLS");
    auto unit = std::make_unique<ParsedUnit>();
    ASSERT_EQ(input_.Parser().ParseUnit(*unit), 0);
    uint8_t data[16] = {};
    uint32_t count = 0;
    // The fourth argument tells whether this is the last read. With 0 the rest of the block stays
    // for the next call; with 1 the block has to be finished and the end of the unit is checked.
    EXPECT_EQ(input_.Parser().ReadBinary(data, 2, &count, 0, false), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(input_.Parser().ReadBinary(data + 2, 3, &count, 1, false), 0);
    // The count covers this call alone, which is 3 here and not the total of 5.
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 5), "ab\ncd");
    EXPECT_TRUE(input_.Parser().AtUnitEnd());
    // *CLS can be parsed because exactly five bytes were taken. The line feed among them did not
    // end the message.
    EXPECT_EQ(input_.Parser().ParseUnit(*unit), 0);
    EXPECT_EQ(unit->kind, kUnitCommonCommand);

    // More block than buffer: 223; a block cut short by the message end: 161.
    input_.Script(":ACQ:WAV #16abcdef");
    ASSERT_EQ(input_.Parser().ParseUnit(*unit), 0);
    EXPECT_EQ(input_.Parser().ReadBinary(data, 4, &count, 1, false), kTooMuchData);
    input_.Script(":ACQ:WAV #19abc");
    ASSERT_EQ(input_.Parser().ParseUnit(*unit), 0);
    EXPECT_EQ(input_.Parser().ReadBinary(data, 9, &count, 1, false), kInvalidBlockData);
    // The bytes that did arrive are still counted, so the caller knows how much of the buffer is
    // filled.
    EXPECT_EQ(count, 3u);
    // Trailing data after the block: the unit end check refuses it.
    input_.Script(":ACQ:WAV #12abX");
    ASSERT_EQ(input_.Parser().ParseUnit(*unit), 0);
    EXPECT_EQ(input_.Parser().ReadBinary(data, 2, &count, 1, false), kSyntax);
}

struct ClosingBlockCase {
    const char* message;
    std::vector<size_t> cuts; // where the input runs dry, as when frames arrive apart
    uint32_t declared;
    int result;
    // The bytes handed over, also when the read fails.
    const char* data;
};

TEST_F(Comm488Test, ADefiniteBlockMayEndTheMessageWithADataLineFeed)
{
    // No line feed is appended after a message whose last byte is one: a
    // block's own last byte then carries the message end and stays data.
    const ClosingBlockCase cases[] = {
        {":ACQ:WAV #13ab\n", {}, 3, 0, "ab\n"},
        {":ACQ:WAV #13ab\n", {12}, 3, 0, "ab\n"},
        {":ACQ:WAV #13ab\n", {13, 14}, 3, 0, "ab\n"},
        {":ACQ:WAV #11\n", {11}, 1, 0, "\n"},
        {":ACQ:WAV #13ab\n\n", {}, 3, 0, "ab\n"},   // and then its terminator
        {":ACQ:WAV #14ab\n", {}, 4, kInvalidBlockData, "ab"}, // still cut short
        {":ACQ:WAV #14abc", {12}, 4, kInvalidBlockData, "abc"}, // the appended one is no data
    };
    for (const ClosingBlockCase& c : cases) {
        SCOPED_TRACE(c.message);
        input_.Script(c.message, c.cuts);
        // The counter runs on from row to row, so the refills of this message are the difference
        // from here.
        const int refills = input_.Refills();
        auto unit = std::make_unique<ParsedUnit>();
        ASSERT_EQ(input_.Parser().ParseUnit(*unit), 0);
        EXPECT_EQ(unit->parameters[0].textLength, c.declared);
        uint8_t data[8] = {};
        uint32_t count = 0;
        EXPECT_EQ(input_.Parser().ReadBinary(data, c.declared, &count, 1, false), c.result);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), c.data);
        if (c.result == 0) {
            EXPECT_TRUE(input_.Parser().AtMessageEnd());
            // A message with n cuts arrives in n + 1 pieces. One refill more would mean that the
            // parser asked for input after the message had already ended.
            EXPECT_EQ(input_.Refills() - refills, static_cast<int>(c.cuts.size()) + 1); // none past the end
        }
    }
}

TEST_F(Comm488Test, IndefiniteBlocksRunToTheMessageEnd)
{
    input_.Script(":ACQ:WAV #0xyz");
    auto unit = std::make_unique<ParsedUnit>();
    ASSERT_EQ(input_.Parser().ParseUnit(*unit), 0);
    // #0 announces no length, which is recorded as 0; the data runs up to the message end, so the
    // caller cannot size its buffer from this field.
    EXPECT_EQ(unit->parameters[0].textLength, 0u);
    uint8_t data[8] = {};
    uint32_t count = 0;
    EXPECT_EQ(input_.Parser().ReadBinary(data, sizeof data, &count, 1, false), 0);
    // The line feed that ends the message is not part of the data, so three bytes are counted.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "xyz");
    EXPECT_TRUE(input_.Parser().AtMessageEnd());

    input_.Script(":ACQ:WAV #0xyz");
    ASSERT_EQ(input_.Parser().ParseUnit(*unit), 0);
    // Two bytes cannot hold the three that were sent. The read reports this instead of returning a
    // shortened block as complete.
    EXPECT_EQ(input_.Parser().ReadBinary(data, 2, &count, 1, false), kTooMuchData);
}

} // namespace
} // namespace remote_test
