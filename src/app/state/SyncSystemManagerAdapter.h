#pragma once
// The system manager as the synchronisation kind's and the Valid grams reach
// it (ISyncSystemManager): CONFIG values, SYSTEM.INI and PRODUCT.INI texts,
// the identity and version texts, the network settings and the few
// instrument-wide actions, each passed to a CSystemManager (the process's
// one unless the adapter is given another) or to the power and keypad
// objects it names. CONFIG.INI is saved by the key file's rename, readable by
// its owner only. The CONFIG and SYSTEM.INI words are set on the
// synchronisation task and read by every task's grams: each entry point over
// them holds the manager's SystemLock().

#include "grams/system/SyncSystemManager.h"

class CSystemManager;

class CSyncSystemManagerAdapter final : public ISyncSystemManager {
public:
    // Null: the process's system manager.
    explicit CSyncSystemManagerAdapter(CSystemManager* manager = nullptr) : manager_(manager) {}

    int32_t SetConfigValue(SyncConfigKey key, int32_t value) override;
    int32_t GetConfigValue(SyncConfigKey key) override;
    void RestoreSecurityPins() override;

    void SetProductModeFlag(bool on) override;
    void SetSystemText(SyncSystemText key, const char* text) override;
    void SetSpecial(int32_t value) override;
    void WriteSystemIni() override;
    void ReloadSystemIni() override;
    void SetFlowControl(int32_t value) override;
    void SetPzrFlag(int32_t value) override;
    void SetMonitorState(int32_t value) override;
    void SetWriteCount(uint16_t index, int32_t value) override;
    void SetUsbIdentityFlag(bool on) override;

    void GetSystemText(SyncSystemText key, char* buffer, size_t size) override;
    void GetVersionText(SyncVersionText key, char* buffer, size_t size) override;
    int32_t GetSpecial() override;
    bool IsMonitorStateOn() override;
    int32_t GetWriteCount(uint16_t index) override;
    bool WasSystemIniWritten() override;
    int32_t GetFlowControl() override;
    int32_t GetPzrFlag() override;
    bool GetProductModeFlag() override;
    bool GetUsbIdentityFlag() override;

    bool IsAcAdapterConnected() override;
    int32_t GetPowerStateCode() override;
    void GetBatteryVoltageText(char* buffer, size_t size) override;

    void SetFirstFlag() override;
    void RestoreGeneralDefaults() override;
    void RestoreNetworkDefaults() override;
    bool SetClock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) override;
    void ClearKeypadTaskFlag() override;
    void ResetPowerMeterSettings() override;

    void SetNetworkState(bool on) override;
    void SetDhcp(bool on) override;
    void SetControlUserName(const char* text) override;
    void SetControlPassword(const char* text) override;
    void SetControlTimeout(int32_t seconds) override;
    void SetNetworkFunction22(bool on) override;
    void SetUpnpEnabled(bool on, bool alsoUpnpContainer) override;
    void SetUpnpStatus(int32_t value) override;
    void SetNetworkAddress(SyncNetworkAddress which, const uint8_t (&octets)[4]) override;

    int32_t GetNetworkState() override;
    int32_t GetNetworkLinkState() override;
    int32_t GetDhcp() override;
    void GetNetworkAddress(SyncNetworkAddress which, uint8_t (&octets)[4]) override;
    void GetControlUserName(char* buffer, size_t size) override;
    void GetControlPassword(char* buffer, size_t size) override;
    int32_t GetControlTimeout() override;
    int32_t GetUpnpEnabled() override;

    bool usbIdentityFlag = false;

private:
    CSystemManager& Manager() const;

    CSystemManager* const manager_;
};

// The process's adapter over GetSystemManager(), built on first use.
CSyncSystemManagerAdapter& GetSyncSystemManagerAdapter();
