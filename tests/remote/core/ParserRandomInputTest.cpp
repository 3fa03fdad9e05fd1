/*
 * Feeds random messages to the parser and checks that it stays within its limits and always comes
 * to the end. Each round builds a message, may cut it in two, and then parses unit by unit,
 * skipping whatever a unit leaves unread. Results are compared with a fixed set of numbers, so an
 * unexpected one fails the test.
 */
#include "RemoteTestTree.h"

#include "remote/core/status/CommErrorNumbers.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace remote_test {
namespace {

using namespace remote_error;

// Arbitrary bytes, and bytes drawn mostly from the program-message syntax,
// through the parser: every unit ends in 0 or an error number the parser
// gives, and the parser always reaches the end of the message.
TEST(ParserRandomInputTest, ArbitraryBytesEndInKnownResults)
{
    const std::set<int> known = {0,
                                 kSyntax,
                                 kInvalidSeparator,
                                 kParameterNotAllowed,
                                 kHeaderSeparator,
                                 kMnemonicTooLong,
                                 kUndefinedHeader,
                                 kNumericData,
                                 kExponentTooLarge,
                                 kTooManyDigits,
                                 kInvalidSuffix,
                                 kSuffixTooLong,
                                 kInvalidCharacterData,
                                 kCharacterDataTooLong,
                                 kStringData,
                                 kInvalidExpression,
                                 kDataOutOfRange,
                                 kTooMuchData};
    static const char kSyntaxBytes[] = ":;,*?#\"'()$.+-eE0123456789 \t\nACQUIREavgstSTATERRCOMMENT*IDNCLSBHQ";
    // The fixed seed gives the same messages on every run, so a failure can be repeated.
    std::mt19937 random(20261215);
    ScriptedInput input;
    auto unit = std::make_unique<ParsedUnit>();
    for (int round = 0; round < 3000; ++round) {
        const size_t length = random() % 300;
        std::string message;
        // Even rounds use syntax bytes and get deeper into the parser; odd rounds take any byte
        // value, zero and line feed included.
        const bool syntaxMostly = round % 2 == 0;
        for (size_t i = 0; i < length; ++i) {
            // One less than the array size leaves out the terminating null.
            message += syntaxMostly ? kSyntaxBytes[random() % (sizeof kSyntaxBytes - 1)]
                                    : static_cast<char>(random() % 256);
        }
        std::vector<size_t> cuts;
        if (length > 2 && random() % 2 == 0) {
            // The cut lies between 1 and length - 1, for example 1 to 9 for ten bytes, so neither
            // piece is empty.
            cuts.push_back(1 + random() % (length - 1));
        }
        input.Script(message, cuts);
        cQXCommParser& parser = input.Parser();
        int units = 0;
        do {
            const int result = parser.ParseUnit(*unit);
            ASSERT_TRUE(known.count(result) == 1) << "result " << result << " for " << message;
            ASSERT_LE(unit->headerLength, ParsedUnit::kHeaderLimit);
            ASSERT_LE(unit->parameterCount, ParsedUnit::kParameterLimit);
            if (result != 0) {
                // After an error the rest of the unit is still unread and has to be skipped, or
                // the next parse would begin in the middle of it.
                ASSERT_EQ(parser.SkipUnit(), 0) << message;
            } else if (!parser.AtUnitEnd()) {
                // A block: the executor reads or leaves its bytes; here they are skipped.
                ASSERT_EQ(parser.SkipUnit(), 0) << message;
            }
            // A message has at most 299 bytes, so reaching 1000 units means the parser no longer
            // moves forward; the limit turns an endless loop into a failure.
            ASSERT_LT(++units, 1000);
        } while (!parser.AtMessageEnd());
    }
}

} // namespace
} // namespace remote_test
