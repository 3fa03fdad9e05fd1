#pragma once
// IEEE 488.2 syntax of the program messages: headers (common "*" headers and
// compound program headers walked through the command tree), separators and
// the program data elements. Works one character word ahead: the current
// word is the last one read from the input buffer.

#include <cstdint>

class cQXCommParser;
struct ParsedParameter;
struct ParsedUnit;

// Class bits that Classify adds to a character word.
inline constexpr uint32_t kClassNul = 0x01008000;
inline constexpr uint32_t kClassWhite = 0x01000000;
inline constexpr uint32_t kClassDigit = 0x02000000;
inline constexpr uint32_t kClassLetter = 0x04000000;
inline constexpr uint32_t kClassTerminator = 0x08000000;  // line feed
inline constexpr uint32_t kClassStar = 0x10000000;
inline constexpr uint32_t kClassColon = 0x20000000;
inline constexpr uint32_t kClassComma = 0x40000000;
inline constexpr uint32_t kClassSemicolon = 0x80000000;
inline constexpr uint32_t kUnitEndMask = 0x88000100;      // ";", terminator or end flag
inline constexpr uint32_t kMessageEndMask = 0x08000100;   // terminator or end flag
inline constexpr uint32_t kCharTrigger = 0x200;           // the interface asks for a trigger unit
inline constexpr uint32_t kMessageStartWord = 0x0800010A; // a line feed that ends a message

class cQXComm488 {
public:
    static constexpr uint32_t kMnemonicLimit = 12;
    static constexpr uint32_t kHeaderKeywordLimit = 11;
    static constexpr uint32_t kDigitLimit = 255;
    static constexpr int32_t kExponentLimit = 32000;

    // A character word with its class bits (letters upper-cased when asked).
    static uint32_t Classify(uint32_t word, bool upper);

    void Init(cQXCommParser* parser) { parser_ = parser; }
    // Clears the OPC-seen and indefinite-reply marks and the block state.
    void ResetMarks();
    void SetCharacterWord(uint32_t word);
    uint32_t CharacterWord() const { return word_; }

    int ParseUnit(ParsedUnit& unit);
    bool AtUnitEnd() const { return (word_ & kUnitEndMask) != 0; }
    bool AtMessageEnd() const { return (word_ & kMessageEndMask) != 0; }
    // After the parameters: 0 (50 with the OPC mark) at a unit end, 108 at
    // a further ",", else 102.
    int FinishUnit();
    int NextChar(bool upper);
    int SkipUnit();
    void MarkOpc() { opcSeen_ = true; }
    void MarkIndefiniteReply() { indefiniteReply_ = true; }
    int ReadBinary(uint8_t* buffer, uint32_t size, uint32_t* count, int mode, bool keep);

private:
    struct DigitRun;

    char Char() const { return static_cast<char>(word_ & 0xFF); }
    bool Is(uint32_t classBits) const { return (word_ & classBits) != 0; }
    int SkipWhite(bool upper);

    int ParseHeader(ParsedUnit& unit);
    int ParseCommonHeader(ParsedUnit& unit);
    int ParseProgramHeader(ParsedUnit& unit);
    int GetTrigger(ParsedUnit& unit);
    int AppendRestOfHeader(ParsedUnit& unit);
    int ReadMnemonic(char* text, uint32_t& length, uint32_t capacity, uint32_t counted, int overflowError);
    int ReadHeaderMnemonic(ParsedUnit& unit, char* terminator);

    int ParseParameters(ParsedUnit& unit);
    int ParseParameter(ParsedParameter& parameter);
    int AccumulateDigits(DigitRun& run, bool fraction);
    int ReadDigitRun(DigitRun& run);
    int ReadSignedNumber(DigitRun& run, bool& negative);
    int ParseDecimal(ParsedParameter& parameter);
    int ParseExponent(ParsedParameter& parameter);
    int ParseSuffix(ParsedParameter& parameter, uint32_t counted);
    int ParseNonDecimal(ParsedParameter& parameter, uint32_t bitsPerDigit);
    int ParseCharacterData(ParsedParameter& parameter);
    int ParseString(ParsedParameter& parameter);
    int ParseBlock(ParsedParameter& parameter);
    int ParseExpression(ParsedParameter& parameter);

    cQXCommParser* parser_ = nullptr;
    uint32_t word_ = kMessageStartWord; // current character word with its class bits
    bool opcSeen_ = false;
    bool indefiniteReply_ = false;
    bool blockDefinite_ = false;   // a definite-length block is being read
    uint32_t blockRemaining_ = 0;  // its bytes not read yet
};
