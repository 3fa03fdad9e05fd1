/*
 * Reads one message unit of IEEE 488.2 style remote input at a time and fills a ParsedUnit with
 * its header, tree node and parameters. The readers share word_, the current character together
 * with its end marks and class bits, and normally leave it on the first character they did not
 * use. ParseUnit reads the header, looks it up through the parser's cursor and then reads the
 * parameters. A block parameter stops the parse after its length field, so ReadBinary has to fetch
 * the data afterwards, using the block state kept in the object.
 */
#include "remote/core/Comm488.h"

#include "remote/core/CmdComponent.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommInputBuffer.h"
#include "remote/core/CommParser.h"
#include "remote/core/ParsedUnit.h"

#include <algorithm>
#include <limits>

using namespace remote_error;

// Digits of one number as they are read: the folded mantissa and how many
// digits did not go into it.
struct cQXComm488::DigitRun {
    // Value of the digits folded so far, without the pending zeros. Once a digit does not fit, it
    // stays as it is and further digits only change the exponent.
    uint64_t mantissa = 0;
    uint32_t pendingZeros = 0; // zeros read since the last fold
    // Counts the digits dropped after the mantissa overflowed, including the zeros that were
    // pending at that moment; each one is worth a factor of ten.
    int32_t notFolded = 0;
    // Counts each digit after the point, whether folded, pending or dropped, so that Exponent can
    // subtract the whole number.
    int32_t fractionDigits = 0;
    // Skipped leading zeros are not counted. The count runs on from the integer part into the
    // fraction, so kDigitLimit covers both together.
    uint32_t digits = 0;
    bool any = false;          // a digit was seen (a skipped leading zero counts)
    bool overflowed = false;

    int32_t Exponent() const
    {
        // For "12.50" the mantissa is 125, one zero is pending and there are two fraction digits,
        // so the exponent is 0 + 1 - 2 = -1 and the value 125 × 10^-1.
        return notFolded + (overflowed ? 0 : static_cast<int32_t>(pendingZeros)) - fractionDigits;
    }
};

namespace {

constexpr uint32_t kCharEndMarks = kCharEndOfMessage | kCharEndSecondKind;

// Folds one digit: mantissa × 10^(zeros + 1) + digit; false on overflow.
bool Comm488FoldDigit(uint64_t& mantissa, uint32_t zeros, uint32_t digit)
{
    // Works on a copy, so a refused digit leaves the caller's mantissa usable as the truncated
    // value.
    uint64_t value = mantissa;
    for (uint32_t i = 0; i <= zeros; ++i) {
        // Checked before each multiplication because unsigned arithmetic would wrap silently. The
        // largest value that may still be multiplied is 1844674407370955161.
        if (value > std::numeric_limits<uint64_t>::max() / 10) {
            return false;
        }
        value *= 10;
    }
    if (value > std::numeric_limits<uint64_t>::max() - digit) {
        return false;
    }
    mantissa = value + digit;
    return true;
}

// Value of a digit of a non-decimal number ("0"-"9", "A"-"F"), or -1.
int Comm488DigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Stores one character and keeps the header terminated; false means the header is full and nothing
// was stored. The array needs room for kHeaderLimit characters and the NUL.
bool Comm488AppendHeader(ParsedUnit& unit, char c)
{
    if (unit.headerLength >= ParsedUnit::kHeaderLimit) {
        return false;
    }
    unit.header[unit.headerLength++] = c;
    unit.header[unit.headerLength] = '\0';
    return true;
}

} // namespace

// Adds one class bit to the word according to its low byte and keeps the bits above that byte, so
// end marks survive. With upper set, a lower-case letter is folded in the word itself: 0x61
// becomes 0x41. Other bytes, such as "?", "#" or quotes, get no class and must be compared through
// Char().
uint32_t cQXComm488::Classify(uint32_t word, bool upper)
{
    uint32_t c = word & 0xFF;
    uint32_t bits = 0;
    if (c == 0x00) {
        bits = kClassNul;
    } else if (c == '\n') {
        // Tested before the white-space range, which would otherwise include the line feed and let
        // SkipWhite run over a terminator.
        bits = kClassTerminator;
    } else if (c <= 0x20) {
        bits = kClassWhite;
    } else if (c >= '0' && c <= '9') {
        bits = kClassDigit;
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        bits = kClassLetter;
        if (upper && c >= 'a') {
            c -= 'a' - 'A';
        }
    } else if (c == '*') {
        bits = kClassStar;
    } else if (c == ':') {
        bits = kClassColon;
    } else if (c == ',') {
        bits = kClassComma;
    } else if (c == ';') {
        bits = kClassSemicolon;
    }
    return (word & ~0xFFu) | c | bits;
}

// Clears the marks that last longer than one unit as well as the block state. ParseUnit resets
// only the block state, so opcSeen_ and indefiniteReply_ carry over from unit to unit until this
// is called.
void cQXComm488::ResetMarks()
{
    opcSeen_ = false;
    indefiniteReply_ = false;
    blockDefinite_ = false;
    blockRemaining_ = 0;
}

// Replaces the current character without reading input. ParseUnit tests this word for a semicolon
// before it reads on, so it decides whether the next header continues from the previous one.
void cQXComm488::SetCharacterWord(uint32_t word)
{
    word_ = word;
}

int cQXComm488::NextChar(bool upper)
{
    // Starts at 0 so that the word is defined, with class NUL, even if the read stores nothing.
    uint32_t word = 0;
    const int result = parser_->Input()->GetChar(&word);
    // A failed refill keeps the character already taken.
    word_ = Classify(word & 0xFFFF, upper);
    return result;
}

int cQXComm488::SkipWhite(bool upper)
{
    while (Is(kClassWhite)) {
        if (const int r = NextChar(upper); r != 0) {
            return r;
        }
    }
    return 0;
}

// Drops the rest of the current unit and stops on the character that ends it, without consuming
// that character. It looks at no quotes or blocks, so a unit end inside a string stops it too.
int cQXComm488::SkipUnit()
{
    while (!AtUnitEnd()) {
        if (const int r = NextChar(false); r != 0) {
            return r;
        }
    }
    return 0;
}

int cQXComm488::ParseUnit(ParsedUnit& unit)
{
    // Must be read before NextChar replaces the character that ended the previous unit.
    const bool afterSemicolon = Is(kClassSemicolon);
    unit.kind = kUnitEmpty;
    unit.node = nullptr;
    unit.header[0] = '\0';
    unit.headerLength = 0;
    unit.parameterCount = 0;
    blockDefinite_ = false;
    blockRemaining_ = 0;
    if (const int r = NextChar(true); r != 0) {
        return r;
    }
    HeaderCursor& cursor = parser_->Cursor();
    // A common command leaves the header path as the unit before it left it.
    const HeaderCursor path = cursor;
    int result = 0;
    if (afterSemicolon) {
        // The copy in path was taken before this step. In "A:B 1;*CLS;C 2" the common command
        // therefore puts back the cursor of A:B, and C ascends from there once, as if *CLS were
        // not in between. A copy taken after the ascent would climb two levels.
        cursor.Ascend();
        result = ParseHeader(unit);
    } else if (Is(kCharTrigger)) {
        result = GetTrigger(unit);
        word_ = kMessageStartWord;
    } else {
        result = ParseHeader(unit);
    }
    // Also true for the trigger, because GetTrigger writes "*TRG" into the header.
    const bool common = unit.header[0] == '*';
    if (result != 0) {
        if (common) {
            cursor = path;
        }
        // Completes the header text with the characters after the failing one, so the unit holds
        // the header as received, up to its size limit. A read error met here replaces the header
        // error. The node stays null.
        const int read = AppendRestOfHeader(unit);
        return read != 0 ? read : result;
    }
    // Taken before the cursor is put back; afterwards it would be the node of the earlier unit.
    unit.node = cursor.current;
    if (common) {
        cursor = path;
    }
    result = ParseParameters(unit);
    // kOpcInMessage does not stop the unit: its parameters are complete, so the remaining checks
    // still run and the code is handed back at the end.
    if (result != 0 && result != kOpcInMessage) {
        return result;
    }
    const bool endsInBlock = unit.parameterCount > 0
        && unit.parameters[unit.parameterCount - 1].kind == kParameterBlock;
    // After a block header the next input is raw data, which belongs to ReadBinary.
    if (!endsInBlock) {
        if (const int r = SkipWhite(true); r != 0) {
            return r;
        }
    }
    // Comes before the final return, so this error takes priority over kOpcInMessage.
    if (indefiniteReply_ && unit.IsQuery()) {
        return kQueryAfterIndefinite;
    }
    return result;
}

// Consumes up to white space or the unit end. The result of the append is ignored on purpose: once
// the header is full, further characters are dropped but still read.
int cQXComm488::AppendRestOfHeader(ParsedUnit& unit)
{
    while (!Is(kClassWhite) && !AtUnitEnd()) {
        Comm488AppendHeader(unit, Char());
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
    }
    return 0;
}

// A unit with nothing before its end, such as the second one in "A 1;;B 2", is empty and not an
// error.
int cQXComm488::ParseHeader(ParsedUnit& unit)
{
    if (const int r = SkipWhite(true); r != 0) {
        return r;
    }
    if (AtUnitEnd()) {
        unit.kind = kUnitEmpty;
        return 0;
    }
    return Is(kClassStar) ? ParseCommonHeader(unit) : ParseProgramHeader(unit);
}

// Appends a letter followed by letters, digits or underscores to text. The value passed as counted
// is the number of characters of this mnemonic already taken, so they count towards
// kMnemonicLimit. The capacity includes the NUL, and overflowError lets each caller choose the
// code for a full buffer.
int cQXComm488::ReadMnemonic(char* text, uint32_t& length, uint32_t capacity, uint32_t counted, int overflowError)
{
    if (!Is(kClassLetter)) {
        return kSyntax;
    }
    while (Is(kClassLetter | kClassDigit) || Char() == '_') {
        if (++counted > kMnemonicLimit) {
            return kMnemonicTooLong;
        }
        if (length + 1 >= capacity) {
            return overflowError;
        }
        text[length++] = Char();
        text[length] = '\0';
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
    }
    return 0;
}

// Reads one keyword and its terminator. ":" and "?" are stored in the header and stepped over, so
// the caller learns of them only through the terminator argument; other terminators stay current
// for ParseParameters.
int cQXComm488::ReadHeaderMnemonic(ParsedUnit& unit, char* terminator)
{
    if (const int r = ReadMnemonic(unit.header.data(), unit.headerLength, ParsedUnit::kHeaderLimit + 1, 0,
                                   kUndefinedHeader);
        r != 0) {
        return r;
    }
    const char c = Char();
    *terminator = c;
    if (c == ':' || c == '?') {
        if (!Comm488AppendHeader(unit, c)) {
            return kUndefinedHeader;
        }
        // When the message ends on this very character there is nothing more to read for it.
        if ((word_ & kCharEndMarks) == 0) {
            return NextChar(true);
        }
        return 0;
    }
    if (Is(kClassSemicolon | kClassComma | kClassTerminator | kClassWhite)) {
        return 0;
    }
    return kSyntax;
}

int cQXComm488::ParseCommonHeader(ParsedUnit& unit)
{
    Comm488AppendHeader(unit, '*');
    if (const int r = NextChar(true); r != 0) {
        return r;
    }
    // The token starts after the "*", since the common nodes are looked up without it, as with
    // "TRG" in GetTrigger.
    const uint32_t tokenStart = unit.headerLength;
    char terminator = 0;
    if (const int r = ReadHeaderMnemonic(unit, &terminator); r != 0) {
        return r;
    }
    // A common header is a single keyword, so "*A:B" is refused.
    if (terminator == ':') {
        return kSyntax;
    }
    HeaderCursor& cursor = parser_->Cursor();
    cursor.ResetToCommonRoot();
    const bool query = terminator == '?';
    if (const int r = FindChild(&unit.header[tokenStart], cursor, query); r != 0) {
        return r;
    }
    if (cursor.current == nullptr || !cursor.current->IsExecutable()) {
        return kUndefinedHeader;
    }
    if (query) {
        unit.kind = kUnitCommonQuery;
        return 0;
    }
    if ((cursor.current->GetFlags() & kNodeTrigger) != 0) {
        GetTrigger(unit);
    }
    unit.kind = kUnitCommonCommand;
    return 0;
}

int cQXComm488::ParseProgramHeader(ParsedUnit& unit)
{
    HeaderCursor& cursor = parser_->Cursor();
    // A leading colon makes the header absolute. Without it the search goes on from where the
    // cursor stands, which is how a unit after a semicolon gets its relative path.
    if (Is(kClassColon)) {
        cursor.ResetToMainRoot();
        Comm488AppendHeader(unit, ':');
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
    }
    // Offsets of the keywords in unit.header; ":SYST:ERR?" gives 1 and 6. The tokens are not cut
    // apart, because MatchKeyword stops at ":" and "?" by itself.
    uint32_t tokens[kHeaderKeywordLimit];
    uint32_t count = 0;
    char terminator = 0;
    do {
        if (count == kHeaderKeywordLimit) {
            return kUndefinedHeader;
        }
        tokens[count++] = unit.headerLength;
        if (const int r = ReadHeaderMnemonic(unit, &terminator); r != 0) {
            return r;
        }
    } while (terminator == ':');
    // The lookup waits until all keywords are read, because the "?" comes last and FindChild needs
    // to know whether this is a query.
    const bool query = terminator == '?';
    for (uint32_t k = 0; k < count; ++k) {
        for (;;) {
            const int r = FindChild(&unit.header[tokens[k]], cursor, query);
            if (r == 0) {
                break;
            }
            // A keyword not found here may lie below a node that can be left out. With a default
            // node B under A, "A:C" fails at A, moves into B and tries C again. Errors other than
            // kUndefinedHeader end the search at once.
            if (r != kUndefinedHeader || !FindDefaultChild(cursor, query)) {
                return r;
            }
            cursor.Descend();
        }
    }
    // A command may stop above its leaf when the remaining nodes are defaults. A query does not
    // move down, because a composite can answer it itself with kNodeBranchQuery.
    if (!query) {
        while (FindDefaultChild(cursor, false)) {
            cursor.Descend();
        }
    }
    const cQXCmdComponent* node = cursor.current;
    if (node == nullptr) {
        return kUndefinedHeader;
    }
    if (query) {
        if (!node->HasChildren()) {
            unit.kind = kUnitQuery;
        } else if ((node->GetFlags() & kNodeBranchQuery) != 0) {
            unit.kind = kUnitBranchQuery;
        } else {
            return kUndefinedHeader;
        }
        return 0;
    }
    if (node->HasChildren()) {
        return kUndefinedHeader;
    }
    unit.kind = kUnitCommand;
    return 0;
}

// Writes the header "*TRG" over whatever was collected and points the cursor at that node. If the
// tree has no executable TRG node the unit becomes empty; the result is 0 in both cases.
int cQXComm488::GetTrigger(ParsedUnit& unit)
{
    unit.headerLength = 0;
    for (const char c : {'*', 'T', 'R', 'G'}) {
        Comm488AppendHeader(unit, c);
    }
    HeaderCursor& cursor = parser_->Cursor();
    cursor.ResetToCommonRoot();
    const bool found = FindChild("TRG", cursor, false) == 0 && cursor.current != nullptr
        && cursor.current->IsExecutable();
    unit.kind = found ? kUnitTrigger : kUnitEmpty;
    return 0;
}

// Reads parameters separated by commas, with white space allowed around the commas. Header and
// first parameter need white space between them, otherwise the result is kHeaderSeparator.
int cQXComm488::ParseParameters(ParsedUnit& unit)
{
    if (!Is(kClassWhite)) {
        return AtUnitEnd() ? FinishUnit() : kHeaderSeparator;
    }
    if (const int r = SkipWhite(true); r != 0) {
        return r;
    }
    for (uint32_t i = 0; i < ParsedUnit::kParameterLimit && !AtUnitEnd(); ++i) {
        if (i > 0) {
            if (const int r = SkipWhite(true); r != 0) {
                return r;
            }
            if (AtUnitEnd()) {
                break;
            }
            if (!Is(kClassComma)) {
                return kInvalidSeparator;
            }
            if (const int r = NextChar(true); r != 0) {
                return r;
            }
            if (const int r = SkipWhite(true); r != 0) {
                return r;
            }
            // A comma at the end adds no parameter: "1,2," gives two.
            if (AtUnitEnd()) {
                break;
            }
        }
        ParsedParameter& parameter = unit.parameters[i];
        parameter.Clear();
        // Counted before parsing, so a parameter that fails is included in parameterCount.
        unit.parameterCount = i + 1;
        if (const int r = ParseParameter(parameter); r != 0) {
            return r;
        }
        // Returns without FinishUnit, since the bytes that follow are block data; ReadBinary does
        // that check once the block is read.
        if (parameter.kind == kParameterBlock) {
            return 0;
        }
    }
    return FinishUnit();
}

// A comma left over here means that kParameterLimit parameters were read and another one follows,
// hence its own error code.
int cQXComm488::FinishUnit()
{
    if (const int r = SkipWhite(true); r != 0) {
        return r;
    }
    if (AtUnitEnd()) {
        return opcSeen_ ? kOpcInMessage : 0;
    }
    return Is(kClassComma) ? kParameterNotAllowed : kSyntax;
}

int cQXComm488::ParseParameter(ParsedParameter& parameter)
{
    const char c = Char();
    // An empty place is a valid parameter of kind none, so "1,,3" gives three parameters and
    // positions stay aligned.
    if (AtMessageEnd() || c == '\n' || c == ',' || c == ';') {
        parameter.kind = kParameterNone;
        return 0;
    }
    if (c == '"' || c == '\'') {
        return ParseString(parameter);
    }
    if (c == '#') {
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
        if (AtMessageEnd() || !Is(kClassDigit | kClassLetter)) {
            return kSyntax;
        }
        switch (Char()) {
        case 'B':
            return ParseNonDecimal(parameter, 1);
        case 'Q':
            return ParseNonDecimal(parameter, 3);
        case 'H':
            return ParseNonDecimal(parameter, 4);
        // Digits start a block; letters other than B, Q and H also arrive here and ParseBlock
        // refuses them.
        default:
            return ParseBlock(parameter);
        }
    }
    if (c == '$') {
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
        return (Is(kClassDigit) && (word_ & kCharEndMarks) == 0) ? 0 : kSyntax;
    }
    if (c == '(') {
        return ParseExpression(parameter);
    }
    if (Is(kClassLetter)) {
        return ParseCharacterData(parameter);
    }
    if (c == '+' || c == '-' || c == '.' || Is(kClassDigit)) {
        return ParseDecimal(parameter);
    }
    return kSyntax;
}

int cQXComm488::AccumulateDigits(DigitRun& run, bool fraction)
{
    while (Is(kClassDigit)) {
        // Limits the length of the number as well as the int32 counters, independent of the value.
        if (++run.digits > kDigitLimit) {
            return kTooManyDigits;
        }
        run.any = true;
        const uint32_t digit = static_cast<uint32_t>(Char() - '0');
        if (fraction) {
            ++run.fractionDigits;
        }
        // After an overflow only the scale matters. "18446744073709551616" keeps the mantissa
        // 1844674407370955161 and gets exponent 1, so the last digit is cut off, not rounded.
        if (run.overflowed) {
            ++run.notFolded;
        } else if (digit == 0) {
            // Zeros wait until a non-zero digit follows. Trailing zeros thus go into the exponent
            // and use up no mantissa range: "5000" is 5 × 10^3.
            ++run.pendingZeros;
        } else if (Comm488FoldDigit(run.mantissa, run.pendingZeros, digit)) {
            run.pendingZeros = 0;
        } else {
            run.overflowed = true;
            // The pending zeros were not folded either, so they are counted together with the
            // refused digit.
            run.notFolded += static_cast<int32_t>(run.pendingZeros) + 1;
            run.pendingZeros = 0;
        }
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
    }
    return 0;
}

// Leading zeros (skipped), integer digits, then "." and fraction digits.
int cQXComm488::ReadDigitRun(DigitRun& run)
{
    while (Char() == '0') {
        run.any = true;
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
    }
    if (const int r = AccumulateDigits(run, false); r != 0) {
        return r;
    }
    if (Char() == '.') {
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
        if (const int r = AccumulateDigits(run, true); r != 0) {
            return r;
        }
    }
    return 0;
}

// An optional sign and a digit run with at least one digit (else 120).
int cQXComm488::ReadSignedNumber(DigitRun& run, bool& negative)
{
    if (Char() == '+' || Char() == '-') {
        negative = Char() == '-';
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
    }
    if (const int r = ReadDigitRun(run); r != 0) {
        return r;
    }
    return run.any ? 0 : kNumericData;
}

// Stores the number as sign, mantissa and power of ten, followed by an optional exponent and unit
// suffix: "12.5E3 V" gives 125, exponent 2 and the text "V".
int cQXComm488::ParseDecimal(ParsedParameter& parameter)
{
    parameter.kind = kParameterDecimal;
    DigitRun run;
    bool negative = false;
    if (const int r = ReadSignedNumber(run, negative); r != 0) {
        return r;
    }
    parameter.sign = negative ? 1 : 0;
    parameter.mantissa = run.mantissa;
    parameter.exponent = run.Exponent();
    if (const int r = SkipWhite(true); r != 0) {
        return r;
    }
    uint32_t suffixStart = 0;
    if (Char() == 'E') {
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
        // An "E" followed by a letter belongs to the suffix, not to an exponent. It has already
        // been read, so it is put into the text by hand and counted as the first character of the
        // mnemonic.
        if (Is(kClassLetter)) {
            parameter.text[0] = 'E';
            parameter.text[1] = '\0';
            parameter.textLength = 1;
            suffixStart = 1;
        } else {
            if (const int r = ParseExponent(parameter); r != 0) {
                return r;
            }
            if (const int r = SkipWhite(true); r != 0) {
                return r;
            }
        }
    }
    // Minus zero is stored as plain zero.
    if (parameter.mantissa == 0) {
        parameter.sign = 0;
    }
    if (Is(kClassLetter)) {
        return ParseSuffix(parameter, suffixStart);
    }
    return 0;
}

int cQXComm488::ParseExponent(ParsedParameter& parameter)
{
    if (const int r = SkipWhite(true); r != 0) {
        return r;
    }
    DigitRun run;
    bool negative = false;
    if (const int r = ReadSignedNumber(run, negative); r != 0) {
        return r;
    }
    // Trailing zeros may cancel fraction digits, so "1E2.0" has scale 0 and passes, while "1E1.5"
    // has scale -1 and is refused.
    const int32_t scale = run.Exponent();
    if (run.overflowed || scale < 0) {
        return kExponentTooLarge;
    }
    // Clamped to one above the limit, which keeps the cast in range and still counts as too large.
    // The loop stops as soon as the limit is passed, so the multiplication cannot overflow.
    int64_t value = static_cast<int64_t>(std::min<uint64_t>(run.mantissa, kExponentLimit + 1));
    for (int32_t i = 0; i < scale && value != 0 && value <= kExponentLimit; ++i) {
        value *= 10;
    }
    if (value > kExponentLimit) {
        return kExponentTooLarge;
    }
    // The exponent from the digits is included: in "12.5E3" it is -1 + 3 = 2. The limit applies to
    // this sum as well as to the written exponent.
    const int64_t total = parameter.exponent + (negative ? -value : value);
    if (total > kExponentLimit || total < -kExponentLimit) {
        return kExponentTooLarge;
    }
    parameter.exponent = static_cast<int32_t>(total);
    return 0;
}

// Reads unit names joined by "." or "/", such as "M/S", into one text. Each name has its own
// length limit, while the text capacity applies to the whole. Errors of ReadMnemonic are turned
// into suffix errors.
int cQXComm488::ParseSuffix(ParsedParameter& parameter, uint32_t counted)
{
    const auto mapError = [](int r) {
        return r == kMnemonicTooLong ? kSuffixTooLong : (r == kSyntax ? kInvalidSuffix : r);
    };
    for (;;) {
        if (const int r = ReadMnemonic(parameter.text.data(), parameter.textLength, ParsedParameter::kTextCapacity,
                                       counted, kSuffixTooLong);
            r != 0) {
            return mapError(r);
        }
        counted = 0;
        const char c = Char();
        // If the unit ends on the separator itself the loop stops, and the check below returns
        // kInvalidSuffix.
        if ((c != '.' && c != '/') || AtUnitEnd()) {
            break;
        }
        if (parameter.textLength + 1 >= ParsedParameter::kTextCapacity) {
            return kSuffixTooLong;
        }
        parameter.text[parameter.textLength++] = c;
        parameter.text[parameter.textLength] = '\0';
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
    }
    if (Is(kClassSemicolon | kClassComma | kClassColon | kClassTerminator | kClassWhite) || Char() == '?') {
        return 0;
    }
    return kInvalidSuffix;
}

int cQXComm488::ParseNonDecimal(ParsedParameter& parameter, uint32_t bitsPerDigit)
{
    parameter.kind = bitsPerDigit == 1   ? kParameterBinary
                     : bitsPerDigit == 3 ? kParameterOctal
                                         : kParameterHexadecimal;
    if (const int r = NextChar(true); r != 0) {
        return r;
    }
    // Comm488DigitValue accepts digits up to F for each base, so the base is checked here: "#B12"
    // fails at the 2 with kSyntax and does not end quietly after the 1.
    const int limit = 1 << bitsPerDigit;
    int digit = Comm488DigitValue(Char());
    if (digit < 0) {
        return kNumericData;
    }
    uint64_t value = 0;
    while (digit >= 0) {
        if (digit >= limit) {
            return kSyntax;
        }
        // The next shift would push out the top bits if they are not zero. Sixteen hexadecimal
        // digits fit; a seventeenth is refused unless the first ones were zeros.
        if ((value >> (64 - bitsPerDigit)) != 0) {
            return kDataOutOfRange;
        }
        value = (value << bitsPerDigit) | static_cast<uint64_t>(digit);
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
        digit = Comm488DigitValue(Char());
    }
    parameter.mantissa = value;
    parameter.exponent = 0;
    parameter.sign = 0;
    return 0;
}

int cQXComm488::ParseCharacterData(ParsedParameter& parameter)
{
    parameter.kind = kParameterCharacter;
    if (const int r = ReadMnemonic(parameter.text.data(), parameter.textLength, ParsedParameter::kTextCapacity, 0,
                                   kCharacterDataTooLong);
        r != 0) {
        return r == kMnemonicTooLong ? kCharacterDataTooLong : r;
    }
    // Only a real separator or the message end may follow; a name running into another character,
    // such as "ON#", is an error.
    if (Is(kClassWhite | kClassSemicolon | kClassComma | kClassTerminator) || (word_ & kCharEndMarks) != 0) {
        return 0;
    }
    return kInvalidCharacterData;
}

int cQXComm488::ParseString(ParsedParameter& parameter)
{
    parameter.kind = kParameterString;
    const char quote = Char();
    // Read without folding, so the text keeps its case. Commas and semicolons inside the quotes
    // are data, because no class is tested in the loop.
    if (const int r = NextChar(false); r != 0) {
        return r;
    }
    for (;;) {
        if ((word_ & kCharEndMarks) != 0) {
            return kStringData;
        }
        if (Char() == quote) {
            if (const int r = NextChar(false); r != 0) {
                return r;
            }
            // A doubled quote stands for one quote character: the first is skipped and the second
            // is stored below, so "a""b" in double quotes gives a"b.
            if (Char() != quote) {
                // The character after the string is classified like any other.
                word_ = Classify(word_, true);
                return 0;
            }
        }
        if (parameter.textLength + 1 >= ParsedParameter::kTextCapacity) {
            return kTooMuchData;
        }
        parameter.text[parameter.textLength++] = Char();
        parameter.text[parameter.textLength] = '\0';
        if (const int r = NextChar(false); r != 0) {
            return r;
        }
    }
}

// Reads only the length field: "#210" has two length digits and announces 10 bytes. It stops on
// the last length digit, so that the first NextChar in ReadBinary delivers the first data byte;
// reading one further would lose it.
int cQXComm488::ParseBlock(ParsedParameter& parameter)
{
    parameter.kind = kParameterBlock;
    if (!Is(kClassDigit)) {
        return kSyntax;
    }
    const uint32_t lengthDigits = static_cast<uint32_t>(Char() - '0');
    uint32_t length = 0;
    for (uint32_t i = 0; i < lengthDigits; ++i) {
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
        if (!Is(kClassDigit) || (word_ & kCharEndMarks) != 0) {
            return kSyntax;
        }
        // At most nine digits can follow, so the largest length, 999999999, fits into 32 bits.
        length = length * 10 + static_cast<uint32_t>(Char() - '0');
    }
    // For a block, textLength holds the announced byte count and mantissa the number of length
    // digits; the text itself is not filled.
    parameter.textLength = length;
    parameter.mantissa = lengthDigits;
    // "#0" has no length digits and means data up to the end of the message, whereas "#10" is a
    // definite block of zero bytes.
    blockDefinite_ = lengthDigits > 0;
    blockRemaining_ = length;
    return 0;
}

int cQXComm488::ParseExpression(ParsedParameter& parameter)
{
    parameter.kind = kParameterExpression;
    // Counts the parentheses opened after the first one. In "(1+(2))" the first ")" brings it back
    // from 1 to 0 and the second one ends the expression.
    uint32_t depth = 0;
    for (;;) {
        if (const int r = NextChar(true); r != 0) {
            return r;
        }
        const char c = Char();
        // Bytes from 0x80 up are refused whether char is signed or not: they are either below the
        // space or above "~".
        if ((word_ & kCharEndMarks) != 0 || c < ' ' || c > '~' || c == '"' || c == '\'') {
            return kInvalidExpression;
        }
        if (parameter.textLength + 1 >= ParsedParameter::kTextCapacity) {
            return kTooMuchData;
        }
        parameter.text[parameter.textLength++] = c;
        parameter.text[parameter.textLength] = '\0';
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0) {
                return NextChar(true);
            }
            --depth;
        }
    }
}

int cQXComm488::ReadBinary(uint8_t* buffer, uint32_t size, uint32_t* count, int mode, bool keep)
{
    *count = 0;
    if (blockDefinite_) {
        // Exactly the block's declared bytes: a 0x0A among them is data.
        const uint32_t n = std::min(size, blockRemaining_);
        for (uint32_t i = 0; i < n; ++i) {
            if (const int r = NextChar(false); r != 0) {
                return r;
            }
            // The message ended inside the block, unless the block's last
            // byte is the message's own closing line feed.
            const bool ended = (word_ & kCharEndMarks) != 0;
            if (ended && (blockRemaining_ != 1 || (word_ & kCharOwnLineFeed) == 0)) {
                return kInvalidBlockData;
            }
            buffer[i] = static_cast<uint8_t>(Char());
            ++*count;
            --blockRemaining_;
        }
        // The block is larger than the buffer. In mode 1 that is an error; otherwise the state is
        // kept and the next call continues, so a 10-byte block read with size 4 arrives as 4, 4
        // and 2 bytes.
        if (blockRemaining_ > 0) {
            return mode == 1 ? kTooMuchData : 0;
        }
        blockDefinite_ = false;
        // With keep set, the last data byte stays current and the check of what follows the block
        // is left out.
        if (keep) {
            return 0;
        }
        // Nothing follows a block that closed the message.
        if ((word_ & kCharEndMarks) == 0) {
            if (const int r = NextChar(true); r != 0) {
                return r;
            }
        }
        return FinishUnit();
    }
    // Indefinite length: the data runs to the end of the message.
    for (uint32_t i = 0; i < size; ++i) {
        if (const int r = NextChar(false); r != 0) {
            return r;
        }
        // The end is recognised by the mark and not by the character, so a line feed without a
        // mark is stored as data. A closing line feed is dropped, but any other last character
        // belongs to the data.
        if ((word_ & kCharEndMarks) != 0) {
            if (Char() != '\n') {
                buffer[(*count)++] = static_cast<uint8_t>(Char());
            }
            return 0;
        }
        buffer[(*count)++] = static_cast<uint8_t>(Char());
    }
    // The buffer filled up before the end mark came. Outside mode 1 a further call carries on,
    // since blockDefinite_ is still false.
    return mode == 1 ? kTooMuchData : 0;
}
