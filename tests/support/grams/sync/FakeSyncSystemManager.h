/*
 * Stands in for the system manager in memory: a setter stores its value in a public member or adds
 * its name to a call log, and a getter answers from such members. A test can check what a gram
 * handed over, or fill a member first and see what the gram makes of it. The log keeps the order
 * of the calls that it names, but plain value setters leave no trace there.
 */
#pragma once
// A system manager that records what the Sync grams hand to it.

#include "grams/system/SyncSystemManager.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace lumidoc::test {

class FakeSyncSystemManager final : public ISyncSystemManager {
public:
    int32_t SetConfigValue(SyncConfigKey key, int32_t value) override
    {
        // The value is stored even when configResult holds a failure code, so a test can see both
        // the attempt and how the gram passes the answer on.
        config[key] = value;
        return configResult;
    }
    int32_t GetConfigValue(SyncConfigKey key) override
    {
        // Looking up with find keeps a read from adding the key: a key that was never set answers
        // 0 and the map stays as it was.
        auto found = config.find(key);
        return found != config.end() ? found->second : 0;
    }
    void RestoreSecurityPins() override { calls.push_back("RestoreSecurityPins"); }
    void SetProductModeFlag(bool on) override { productMode = on; }
    void SetSystemText(SyncSystemText key, const char* text) override { texts[key] = text; }
    void SetSpecial(int32_t value) override { special = value; }
    void WriteSystemIni() override { calls.push_back("WriteSystemIni"); }
    void ReloadSystemIni() override { calls.push_back("ReloadSystemIni"); }
    void SetFlowControl(int32_t value) override { flowControl = value; }
    void SetPzrFlag(int32_t value) override { pzrFlag = value; }
    void SetMonitorState(int32_t value) override { monitorState = value; }
    void SetWriteCount(uint16_t index, int32_t value) override { writeCounts[index] = value; }
    void SetUsbIdentityFlag(bool on) override { usbIdentity = on; }
    void GetSystemText(SyncSystemText key, char* buffer, size_t size) override
    {
        // A key without a text gets an empty entry here and yields an empty string. snprintf cuts
        // to size - 1 characters and adds the ending zero: "ABCDE" into a buffer of 4 gives "ABC".
        std::snprintf(buffer, size, "%s", texts[key].c_str());
    }
    void GetVersionText(SyncVersionText key, char* buffer, size_t size) override
    {
        std::snprintf(buffer, size, "%s", versionTexts[key].c_str());
    }
    int32_t GetSpecial() override { return special; }
    // Just the value 1 counts as on; the initial -1 and other stored numbers read as off.
    bool IsMonitorStateOn() override { return monitorState == 1; }
    int32_t GetWriteCount(uint16_t index) override
    {
        auto found = writeCounts.find(index);
        return found != writeCounts.end() ? found->second : 0;
    }
    // WriteSystemIni logs its call but does not touch this flag, so a test sets the flag itself to
    // choose the answer.
    bool WasSystemIniWritten() override { return systemIniWritten; }
    int32_t GetFlowControl() override { return flowControl; }
    int32_t GetPzrFlag() override { return pzrFlag; }
    bool GetProductModeFlag() override { return productMode; }
    bool GetUsbIdentityFlag() override { return usbIdentity; }
    bool IsAcAdapterConnected() override { return acAdapter; }
    int32_t GetPowerStateCode() override { return powerState; }
    void GetBatteryVoltageText(char* buffer, size_t size) override
    {
        std::strncpy(buffer, "12.345", size);
    }
    void SetFirstFlag() override { calls.push_back("SetFirstFlag"); }
    void RestoreGeneralDefaults() override { calls.push_back("RestoreGeneralDefaults"); }
    void RestoreNetworkDefaults() override { calls.push_back("RestoreNetworkDefaults"); }
    // The six parts are dropped and clockAccepts alone decides the answer, so a test can play a
    // refused clock with ordinary numbers.
    bool SetClock(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { return clockAccepts; }
    void ClearKeypadTaskFlag() override { ++keypadFlagClears; }
    void ResetPowerMeterSettings() override { calls.push_back("ResetPowerMeterSettings"); }
    // Network switches are kept as 1 or 0 under text keys, and the getters must use the same
    // spelling: a key that differs would read as 0.
    void SetNetworkState(bool on) override { network["State"] = on ? 1 : 0; }
    void SetDhcp(bool on) override { network["TcpIpDhcp"] = on ? 1 : 0; }
    void SetControlUserName(const char* text) override { userName = text; }
    void SetControlPassword(const char* text) override { password = text; }
    void SetControlTimeout(int32_t seconds) override { network["ControlTimeout"] = seconds; }
    void SetNetworkFunction22(bool on) override { network["Function22"] = on ? 1 : 0; }
    void SetUpnpEnabled(bool on, bool alsoUpnpContainer) override
    {
        network["UpnpEnable"] = on ? 1 : 0;
        upnpContainerToo = alsoUpnpContainer;
    }
    void SetUpnpStatus(int32_t value) override { network["UpnpStatus"] = value; }
    void SetNetworkAddress(SyncNetworkAddress which, const uint8_t (&octets)[4]) override
    {
        // The parameter type fixes the length at four octets. They are widened to int here and
        // narrowed back in GetNetworkAddress.
        addresses[which] = {octets[0], octets[1], octets[2], octets[3]};
    }

    // The reads answer what was handed in (or what a test put there).
    int32_t GetNetworkState() override { return NetworkValue("State"); }
    // No setter of this class writes this key, so the answer is 0 until a test puts a value into
    // network.
    int32_t GetNetworkLinkState() override { return NetworkValue("LinkState"); }
    int32_t GetDhcp() override { return NetworkValue("TcpIpDhcp"); }
    void GetNetworkAddress(SyncNetworkAddress which, uint8_t (&octets)[4]) override
    {
        auto found = addresses.find(which);
        for (size_t i = 0; i < 4; ++i) {
            // An address that was never set reads as 0.0.0.0. An entry that a test puts in itself
            // must hold four elements, because the index is not checked.
            octets[i] = found != addresses.end() ? static_cast<uint8_t>(found->second[i]) : 0;
        }
    }
    void GetControlUserName(char* buffer, size_t size) override { CopyText(userName, buffer, size); }
    void GetControlPassword(char* buffer, size_t size) override { CopyText(password, buffer, size); }
    int32_t GetControlTimeout() override { return NetworkValue("ControlTimeout"); }
    int32_t GetUpnpEnabled() override { return NetworkValue("UpnpEnable"); }

    int32_t NetworkValue(const std::string& key) const
    {
        auto found = network.find(key);
        return found != network.end() ? found->second : 0;
    }
    static void CopyText(const std::string& text, char* buffer, size_t size)
    {
        std::snprintf(buffer, size, "%s", text.c_str());
    }

    std::map<SyncConfigKey, int32_t> config;
    int32_t configResult = 0;
    bool productMode = false;
    std::map<SyncSystemText, std::string> texts;
    std::map<SyncVersionText, std::string> versionTexts;
    bool systemIniWritten = false;
    int32_t powerState = 0;
    int32_t special = 0;
    std::vector<std::string> calls;
    int32_t flowControl = 0;
    // The start value -1 lets a test tell a set of 0 from no set at all; monitorState does the
    // same.
    int32_t pzrFlag = -1;
    int32_t monitorState = -1;
    std::map<uint16_t, int32_t> writeCounts;
    bool usbIdentity = false;
    bool acAdapter = false;
    bool clockAccepts = true;
    int keypadFlagClears = 0;
    std::map<std::string, int32_t> network;
    std::string userName;
    std::string password;
    // Starts true, so a false shows that SetUpnpEnabled passed false on.
    bool upnpContainerToo = true;
    std::map<SyncNetworkAddress, std::vector<int>> addresses;
};

} // namespace lumidoc::test
