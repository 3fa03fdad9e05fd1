/*
 * Ties a fixed table of INI keys to the fields of one values struct, so that loading, saving and
 * exchanging settings are loops over that table. LoadFrom checks the header before it touches
 * values_; WriteKeys copies the fields back into the inherited key document, which SaveFile then
 * writes. Setters go through Store helpers that raise modified_, the mark SaveIfModified tests.
 * Two bit sets indexed by table row remember texts too long to load, so that a save leaves them
 * alone. The [SECURITY] keys stand outside the table, and their setters put them into the document
 * directly.
 */
#include "app/state/ConfigInformationBlock.h"

#include "platform/os/Os.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

using ConfigValues = ConfigInformationValues;

// The kind fixes the C++ type found at the row's offset: int32_t, uint8_t or a char array. A row
// whose kind disagrees with its field would be read and written with the wrong size.
enum class ConfigValueKind : uint8_t { Integer, OnOff, Text };

// One value key: where its field lies in ConfigInformationValues, and
// whether it belongs to the remote-control account, which a settings file
// never carries nor changes.
struct ConfigValueKey {
    const char* section;
    const char* key;
    ConfigValueKind kind;
    uint32_t width; // texts: the field's bytes
    size_t offset;
    // A row that leaves this out is exchanged through settings files, so a new key holding a
    // secret or an access right has to say true.
    bool account = false;
};

constexpr ConfigValueKind kConfigInteger = ConfigValueKind::Integer;
constexpr ConfigValueKind kConfigOnOff = ConfigValueKind::OnOff;
constexpr ConfigValueKind kConfigText = ConfigValueKind::Text;

// The value keys in file order.
constexpr ConfigValueKey kConfigValueKeys[] = {
    {"Acquisition", "Setting", kConfigInteger, 0, offsetof(ConfigValues, acquisitionSetting)},
    {"Acquisition", "OptPowerAdjust", kConfigInteger, 0, offsetof(ConfigValues, optPowerAdjust)},
    {"Analysis", "DistanceUnit", kConfigInteger, 0, offsetof(ConfigValues, distanceUnit)},
    {"Analysis", "TotalLossMode", kConfigInteger, 0, offsetof(ConfigValues, totalLossMode)},
    {"Analysis", "TotalReturnLossMode", kConfigInteger, 0, offsetof(ConfigValues, totalReturnLossMode)},
    {"Display", "ScaleMode", kConfigInteger, 0, offsetof(ConfigValues, scaleMode)},
    {"Display", "CursorMovementMode", kConfigInteger, 0, offsetof(ConfigValues, cursorMovementMode)},
    {"Display", "WaveformDrawingType", kConfigInteger, 0, offsetof(ConfigValues, waveformDrawingType)},
    {"Display", "CursorDrawingType", kConfigInteger, 0, offsetof(ConfigValues, cursorDrawingType)},
    {"Display", "Is2ndCursorDisplayOn", kConfigInteger, 0, offsetof(ConfigValues, is2ndCursorDisplayOn)},
    {"Display", "IsApproximateLineDisplayOn", kConfigInteger, 0, offsetof(ConfigValues, isApproximateLineDisplayOn)},
    {"Display", "IsOverViewDisplayOn", kConfigInteger, 0, offsetof(ConfigValues, isOverViewDisplayOn)},
    {"Display", "IsMarkerInfoDisplayOn", kConfigInteger, 0, offsetof(ConfigValues, isMarkerInfoDisplayOn)},
    {"Display", "IsCursorDecibelOn", kConfigInteger, 0, offsetof(ConfigValues, isCursorDecibelOn)},
    {"Display", "DigitNumberOfDecibelDisplay", kConfigInteger, 0, offsetof(ConfigValues, digitNumberOfDecibelDisplay)},
    {"Display", "DigitNumberOfDistanceDisplay", kConfigInteger, 0,
     offsetof(ConfigValues, digitNumberOfDistanceDisplay)},
    {"Display", "Color", kConfigInteger, 0, offsetof(ConfigValues, color)},
    {"Display", "IsEventAutoZoomOn", kConfigInteger, 0, offsetof(ConfigValues, isEventAutoZoomOn)},
    {"Display", "IsScaleDisplayOn", kConfigInteger, 0, offsetof(ConfigValues, isScaleDisplayOn)},
    {"Display", "WaveformExpand", kConfigInteger, 0, offsetof(ConfigValues, waveformExpand)},
    {"Menu", "MarkerMode", kConfigInteger, 0, offsetof(ConfigValues, markerMode)},
    {"Menu", "UserAssignUtilityKey", kConfigInteger, 0, offsetof(ConfigValues, userAssignUtilityKey)},
    {"Menu", "FileListDispType", kConfigInteger, 0, offsetof(ConfigValues, fileListDispType)},
    {"Menu", "FileSizeVisible", kConfigInteger, 0, offsetof(ConfigValues, fileSizeVisible)},
    {"Menu", "FileDateVisible", kConfigInteger, 0, offsetof(ConfigValues, fileDateVisible)},
    {"Menu", "FileDateFormat", kConfigInteger, 0, offsetof(ConfigValues, fileDateFormat)},
    {"Menu", "FileSortKind", kConfigInteger, 0, offsetof(ConfigValues, fileSortKind)},
    {"Menu", "FileSortDirection", kConfigInteger, 0, offsetof(ConfigValues, fileSortDirection)},
    {"Menu", "FileTreeView", kConfigInteger, 0, offsetof(ConfigValues, fileTreeView)},
    {"Menu", "FileFreeSpaceVisible", kConfigInteger, 0, offsetof(ConfigValues, fileFreeSpaceVisible)},
    {"Misc", "Language", kConfigInteger, 0, offsetof(ConfigValues, language)},
    {"Misc", "DateTimeMode", kConfigInteger, 0, offsetof(ConfigValues, dateTimeMode)},
    {"Misc", "ReturnLossMode", kConfigInteger, 0, offsetof(ConfigValues, returnLossMode)},
    {"Misc", "LabelInputMode", kConfigInteger, 0, offsetof(ConfigValues, labelInputMode)},
    {"Misc", "Alarm", kConfigInteger, 0, offsetof(ConfigValues, alarm)},
    {"Misc", "ScreenSaveTimeBattery", kConfigInteger, 0, offsetof(ConfigValues, screenSaveTimeBattery)},
    {"Misc", "AutoPowerOffTimeBattery", kConfigInteger, 0, offsetof(ConfigValues, autoPowerOffTimeBattery)},
    {"Misc", "BrightnessDc", kConfigInteger, 0, offsetof(ConfigValues, brightnessDc)},
    {"Misc", "BrightnessBattery", kConfigInteger, 0, offsetof(ConfigValues, brightnessBattery)},
    {"Misc", "UsbFunction", kConfigInteger, 0, offsetof(ConfigValues, usbFunction)},
    {"Misc", "StartupMenu", kConfigInteger, 0, offsetof(ConfigValues, startupMenu)},
    {"Misc", "LabelDisplay", kConfigInteger, 0, offsetof(ConfigValues, labelDisplay)},
    {"Misc", "TouchOperationEnable", kConfigInteger, 0, offsetof(ConfigValues, touchOperationEnable)},
    {"Misc", "FileListLabelDisplay", kConfigInteger, 0, offsetof(ConfigValues, fileListLabelDisplay)},
    {"Network", "HostName", kConfigText, sizeof ConfigValues::hostName, offsetof(ConfigValues, hostName)},
    {"Network", "State", kConfigOnOff, 0, offsetof(ConfigValues, networkState)},
    {"Network", "Username", kConfigText, sizeof ConfigValues::username, offsetof(ConfigValues, username), true},
    {"Network", "Password", kConfigText, sizeof ConfigValues::password, offsetof(ConfigValues, password), true},
    {"Network", "ControlTimeout", kConfigInteger, 0, offsetof(ConfigValues, controlTimeout)},
    {"Network", "TcpIpDhcp", kConfigOnOff, 0, offsetof(ConfigValues, tcpIpDhcp)},
    {"Network", "TcpIpIpAddr", kConfigText, sizeof ConfigValues::tcpIpIpAddr, offsetof(ConfigValues, tcpIpIpAddr)},
    {"Network", "TcpIpNetMask", kConfigText, sizeof ConfigValues::tcpIpNetMask, offsetof(ConfigValues, tcpIpNetMask)},
    {"Network", "TcpIpGateWay", kConfigText, sizeof ConfigValues::tcpIpGateWay, offsetof(ConfigValues, tcpIpGateWay)},
    {"Network", "UpnpEnable", kConfigOnOff, 0, offsetof(ConfigValues, upnpEnable)},
    {"Network", "RemoteBindAddress", kConfigText, sizeof ConfigValues::remoteBindAddress,
     offsetof(ConfigValues, remoteBindAddress), true},
    {"Network", "RemoteAnonymous", kConfigOnOff, 0, offsetof(ConfigValues, remoteAnonymous), true},
    {"Network", "RemoteAdmin", kConfigOnOff, 0, offsetof(ConfigValues, remoteAdmin), true},
    {"Network", "RemotePlainPassword", kConfigOnOff, 0, offsetof(ConfigValues, remotePlainPassword), true},
    {"Network", "ScreenImagePassword", kConfigText, sizeof ConfigValues::screenImagePassword,
     offsetof(ConfigValues, screenImagePassword), true},
};

// Row numbers index keptAsWritten_ and reported_, both std::bitset<64>; with a 65th row their set
// and test calls would throw std::out_of_range.
static_assert(std::size(kConfigValueKeys) <= 64, "one bit per value key");

// The widest text field; StoreText keeps the held text in a buffer this wide.
constexpr uint32_t kConfigWidestText = CConfigInformationBlock::kPinSize;
// StoreText copies a whole field into a 50-byte buffer. The 40-byte fields are checked here, and
// the others it is given have 30 bytes or fewer; a wider new field needs a check of its own.
static_assert(CConfigInformationBlock::kModelSize <= kConfigWidestText);
static_assert(sizeof ConfigValues::tcpIpIpAddr <= kConfigWidestText);
static_assert(sizeof ConfigValues::remoteBindAddress <= kConfigWidestText);

constexpr char kConfigHeader[] = "Header";
constexpr char kConfigSecurity[] = "SECURITY";
// Serves both as the required value and as the default for a missing key, so a file without
// Company passes the check.
constexpr char kConfigCompany[] = "QUENTARA";
constexpr const char* kConfigModelPrefixes[] = {"KM5510", "UNKNOWN_MODEL"};

// Field must match the row's kind; the callers pick it inside a switch on that kind.
template <typename Field>
Field& ConfigField(ConfigValues& values, const ConfigValueKey& key)
{
    return *reinterpret_cast<Field*>(reinterpret_cast<char*>(&values) + key.offset);
}

char* ConfigTextField(ConfigValues& values, const ConfigValueKey& key)
{
    return reinterpret_cast<char*>(&values) + key.offset;
}

// Gives LoadSettingsFrom one size to compare and copy by, whatever the kind. Only text rows carry
// a width; the others have 0 there and take the size of their type.
size_t ConfigFieldBytes(const ConfigValueKey& key)
{
    switch (key.kind) {
    case ConfigValueKind::Integer: return sizeof(int32_t);
    case ConfigValueKind::OnOff: return sizeof(uint8_t);
    case ConfigValueKind::Text: return key.width;
    }
    // Reached only for a value outside the enum. Zero bytes compare as equal, so LoadSettingsFrom
    // would pass over such a row.
    return 0;
}

bool ConfigModelAccepted(const char* model)
{
    for (const char* prefix : kConfigModelPrefixes) {
        // Only the prefix's length is compared: "KM5510-X" is accepted, "KM551" is not.
        if (std::strncmp(model, prefix, std::strlen(prefix)) == 0) {
            return true;
        }
    }
    return false;
}

// Copies at most size - 1 characters and zero-fills the rest.
void CopyConfigPin(const char* text, char* field, size_t size)
{
    // A null text counts as empty and clears the field. The size must be at least 1, or size - 1
    // wraps around.
    const size_t length = text != nullptr ? strnlen(text, size - 1) : 0;
    // Clearing the whole field first leaves no remains of a longer old PIN, so StorePin can
    // compare whole fields with memcmp.
    std::memset(field, 0, size);
    if (length > 0) {
        std::memcpy(field, text, length);
    }
}

// Four random decimal digits; false when the random source fails.
bool DrawConfigFactoryPin(char (&pin)[5])
{
    // The largest multiple of 10000 that fits: values at or above it are
    // drawn again, so every PIN is equally likely.
    constexpr uint32_t kUnbiasedLimit = 4294960000u;
    // Starting at the limit forces the first draw. The limit is 429496 * 10000; without the redraw
    // the 7296 values above it would make 0000 to 7295 slightly more likely than the rest.
    uint32_t value = kUnbiasedLimit;
    while (value >= kUnbiasedLimit) {
        if (lumidoc::os::RandomBytes(&value, sizeof value) != 0) {
            return false;
        }
    }
    // The padding keeps leading zeros: 1230042 % 10000 is 42, stored as "0042", which with its
    // terminator fills the five bytes.
    std::snprintf(pin, sizeof pin, "%04u", static_cast<unsigned>(value % 10000u));
    return true;
}

} // namespace

// The header setters fill the identity that WriteKeys puts out. LoadFrom checks a file's header
// but never copies it into these fields.
void CConfigInformationBlock::SetHeaderCompany(const char* text)
{
    StoreText(company_, sizeof company_, text);
}

void CConfigInformationBlock::SetHeaderModel(const char* text)
{
    StoreText(model_, sizeof model_, text);
}

void CConfigInformationBlock::SetHeaderSpecial(int32_t value)
{
    StoreInteger(special_, value);
}

void CConfigInformationBlock::SetHeaderSerial(const char* text)
{
    StoreText(serial_, sizeof serial_, text);
}

void CConfigInformationBlock::SetHeaderVersion(const char* text)
{
    StoreText(version_, sizeof version_, text);
}

void CConfigInformationBlock::SetHeaderBuildDate(const char* text)
{
    StoreText(buildDate_, sizeof buildDate_, text);
}

int32_t CConfigInformationBlock::StoreInteger(int32_t& field, int32_t value)
{
    if (field != value) {
        field = value;
        modified_ = 1;
    }
    return 0;
}

int32_t CConfigInformationBlock::StoreOnOff(uint8_t& field, bool on)
{
    // Reduced to 0 or 1 before the comparison, so that the stored byte has one form for each
    // state.
    const uint8_t value = on ? 1 : 0;
    if (field != value) {
        field = value;
        modified_ = 1;
    }
    return 0;
}

int32_t CConfigInformationBlock::StoreText(char* field, uint32_t width, const char* text)
{
    char held[kConfigWidestText];
    std::memcpy(held, field, width);
    // A text that does not fit stops at the first test and leaves the mark alone. A text equal to
    // the held one also changes nothing, so an over-long text in the file stays kept.
    if (CopyText(text, field, width) && std::memcmp(held, field, width) != 0) {
        modified_ = 1;
        ReplaceKeptText(field);
    }
    return 0;
}

// Runs at each load that meets the over-long text. The kept bit is set every time, while reported_
// limits the message to one per key for the life of the block.
void CConfigInformationBlock::KeepUnusableText(size_t keyIndex)
{
    keptAsWritten_.set(keyIndex);
    if (reported_.test(keyIndex)) {
        return;
    }
    reported_.set(keyIndex);
    const ConfigValueKey& key = kConfigValueKeys[keyIndex];
    // The value itself may be a secret: only its key is named.
    std::fprintf(stderr, "lumidoc: CONFIG.INI [%s] %s is longer than %u characters: not used, kept in the file\n",
                 key.section, key.key, key.width - 1);
}

void CConfigInformationBlock::ReplaceKeptText(const char* field)
{
    for (size_t i = 0; i < std::size(kConfigValueKeys); ++i) {
        // The row is found by the field's address. Header fields such as model_ lie outside
        // values_, so they match no row and clear no bit.
        if (kConfigValueKeys[i].kind == kConfigText && ConfigTextField(values_, kConfigValueKeys[i]) == field) {
            keptAsWritten_.reset(i);
        }
    }
}

// Unlike StoreText, this cuts a long text to 49 characters instead of refusing it.
int32_t CConfigInformationBlock::StorePin(const char* key, char* field, const char* text)
{
    char held[kPinSize];
    std::memcpy(held, field, kPinSize);
    CopyConfigPin(text, field, kPinSize);
    if (std::memcmp(held, field, kPinSize) != 0) {
        modified_ = 1;
    }
    // Stored even when the PIN is unchanged, because WriteKeys does not write [SECURITY]. The
    // field is passed rather than the text, so the document gets the cut form. Success is 1 here,
    // where the plain setters return 0.
    return SetString(kConfigSecurity, key, field) ? 1 : 0;
}

int32_t CConfigInformationBlock::StoreLock(const char* key, int32_t& field, int32_t value)
{
    StoreInteger(field, value);
    // As with the PINs, this call is the only way a changed lock reaches the document.
    return SetInt(kConfigSecurity, key, value) ? 1 : 0;
}

bool CConfigInformationBlock::HasFactoryPin()
{
    // Digits are drawn only while the buffer is empty, so PIN and ADMINPIN, when both are missing,
    // receive the same factory PIN from one block.
    return factoryPin_[0] != '\0' || DrawConfigFactoryPin(factoryPin_);
}

void CConfigInformationBlock::LoadPin(const char* key, char* field)
{
    // Without a random source no PIN is made up: the key stays missing.
    if (!HasKey(kConfigSecurity, key) && !HasFactoryPin()) {
        return;
    }
    // For a key that is present the default goes unused and may still be empty; for a missing key
    // the test above has made sure that it holds four digits.
    const char* text = GetString(kConfigSecurity, key, factoryPin_);
    if (text != nullptr) {
        CopyConfigPin(text, field, kPinSize);
    }
}

bool CConfigInformationBlock::LoadFrom(const char* path)
{
    // A failed read does not end the load: the defaults and factory PINs are still put in place,
    // and the result is handed back at the end.
    const bool read = LoadFile(path);

    char company[kCompanySize] = {};
    CopyText(GetString(kConfigHeader, "Company", kConfigCompany), company, sizeof company);
    if (std::strcmp(company, kConfigCompany) != 0) {
        return false;
    }
    char model[kModelSize] = {};
    CopyText(GetString(kConfigHeader, "Model", "KM5XXX"), model, sizeof model);
    // Checked only for a file that was read, since the default "KM5XXX" matches no accepted prefix
    // and a start without a file would be refused. A file that was read but lacks Model is refused
    // for the same reason.
    if (read && !ConfigModelAccepted(model)) {
        return false;
    }
    // The results of these four reads are dropped; the held identity stays as the header setters
    // left it.
    GetInt(kConfigHeader, "Special", 0);
    GetString(kConfigHeader, "Serial", "SNxxxxxxxx");
    GetString(kConfigHeader, "Version", "X.XX");
    GetString(kConfigHeader, "BuildDate", "20XX/XXX/XX XX:XX");

    // Clears the bits of an earlier load before the texts are judged anew. It comes after the
    // header checks, so a refused file leaves them standing.
    keptAsWritten_.reset();
    for (size_t i = 0; i < std::size(kConfigValueKeys); ++i) {
        const ConfigValueKey& key = kConfigValueKeys[i];
        switch (key.kind) {
        case ConfigValueKind::Integer: {
            int32_t& field = ConfigField<int32_t>(values_, key);
            CopyInt(GetInt(key.section, key.key, field), &field);
            break;
        }
        case ConfigValueKind::OnOff: {
            uint8_t& field = ConfigField<uint8_t>(values_, key);
            // Any nonzero number counts as on: a stored 5 becomes 1.
            field = GetInt(key.section, key.key, field) != 0 ? 1 : 0;
            break;
        }
        case ConfigValueKind::Text: {
            char* field = ConfigTextField(values_, key);
            // A text too long for its field is not taken.
            const char* text = GetString(key.section, key.key, field);
            if (text != nullptr && !CopyText(text, field, key.width)) {
                KeepUnusableText(i);
            }
            break;
        }
        }
    }

    LoadPin("PIN", pin_);
    LoadPin("ADMINPIN", adminPin_);
    // Read only when present: a missing key is not written in.
    CopyConfigPin(HasKey(kConfigSecurity, "SETUPPIN") ? GetString(kConfigSecurity, "SETUPPIN", "") : "", setupPin_,
                  kPinSize);
    // Unlike the table keys, a missing lock key gives 0, not the held value.
    lightSourceLock_ = GetInt(kConfigSecurity, "LIGHTSOURCELOCK", 0);
    changeModeLock_ = GetInt(kConfigSecurity, "CHANGEMODELOCK", 0);
    return read;
}

bool CConfigInformationBlock::Load()
{
    const bool loaded = LoadFrom(GetFilePath());
    // Set after LoadFrom, which leaves the mark alone. When the load fails, the next
    // SaveIfModified therefore writes a file from the held values.
    modified_ = loaded ? 0 : 1;
    return loaded;
}

bool CConfigInformationBlock::LoadSettingsFrom(const char* path)
{
    // The file is read on a block of its own: its other keys (the account,
    // [SECURITY], keys this program does not know) never reach this one.
    CConfigInformationBlock file;
    // Seeds the defaults: a key the settings file lacks reads back as the current value and then
    // compares as equal below.
    file.values_ = values_;
    // A text of the file too long for its field is not taken; it is the
    // file's, not CONFIG.INI's, so it is not reported either.
    file.reported_.set();
    if (!file.LoadFrom(path)) {
        return false;
    }
    for (size_t i = 0; i < std::size(kConfigValueKeys); ++i) {
        const ConfigValueKey& key = kConfigValueKeys[i];
        char* field = ConfigTextField(values_, key);
        const char* taken = ConfigTextField(file.values_, key);
        const size_t bytes = ConfigFieldBytes(key);
        // Equal rows are passed over so that loading a file with the same settings does not raise
        // the mark.
        if (key.account || std::memcmp(field, taken, bytes) == 0) {
            continue;
        }
        std::memcpy(field, taken, bytes);
        modified_ = 1;
        if (key.kind == ConfigValueKind::Text) {
            // The field now holds a different, usable text, so the next save may replace the
            // over-long one in CONFIG.INI.
            keptAsWritten_.reset(i);
        }
    }
    return true;
}

bool CConfigInformationBlock::SaveSettingsTo(const char* path)
{
    // A fresh document: the header and the settings keys, nothing else.
    CConfigInformationBlock file;
    std::memcpy(file.company_, company_, sizeof company_);
    std::memcpy(file.model_, model_, sizeof model_);
    file.special_ = special_;
    std::memcpy(file.serial_, serial_, sizeof serial_);
    std::memcpy(file.version_, version_, sizeof version_);
    std::memcpy(file.buildDate_, buildDate_, sizeof buildDate_);
    // This copies the account values too; passing false to WriteKeys is what keeps them out of the
    // document.
    file.values_ = values_;
    // The new block has no kept bits, so for a key whose text in CONFIG.INI was too long, the held
    // value is written here.
    file.WriteKeys(false);
    return file.SaveFile(path);
}

bool CConfigInformationBlock::SaveTo(const char* path)
{
    // Must come before SaveFile, which writes the document and knows nothing of the fields.
    WriteKeys(true);
    return SaveFile(path);
}

void CConfigInformationBlock::WriteKeys(bool withAccount)
{
    SetString(kConfigHeader, "Company", company_);
    SetString(kConfigHeader, "Model", model_);
    SetInt(kConfigHeader, "Special", special_);
    SetString(kConfigHeader, "Serial", serial_);
    SetString(kConfigHeader, "Version", version_);
    SetString(kConfigHeader, "BuildDate", buildDate_);
    for (size_t i = 0; i < std::size(kConfigValueKeys); ++i) {
        const ConfigValueKey& key = kConfigValueKeys[i];
        if (key.account && !withAccount) {
            continue;
        }
        switch (key.kind) {
        case ConfigValueKind::Integer:
            SetInt(key.section, key.key, ConfigField<int32_t>(values_, key));
            break;
        case ConfigValueKind::OnOff:
            SetInt(key.section, key.key, ConfigField<uint8_t>(values_, key) != 0 ? 1 : 0);
            break;
        case ConfigValueKind::Text:
            // Skipping the row leaves the document's own text, as it was read from the file, in
            // place of the shorter held one.
            if (!keptAsWritten_.test(i)) {
                SetString(key.section, key.key, ConfigTextField(values_, key));
            }
            break;
        }
    }
}

bool CConfigInformationBlock::SaveIfModified()
{
    // Nothing here clears the mark, so a failed save is tried again at the next call.
    return modified_ == 0 || SaveTo(GetFilePath());
}
