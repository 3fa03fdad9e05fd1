#pragma once
// The "SystemParams" sub-block of the maker-special block: six
// identification texts of fixed width (two version texts, four unit texts)
// and a free note (the option list).

#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorQuentaraSpecialSystemParametersBlock {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual const char* GetSystemIdText1() const { return systemIdText1_; }
    virtual bool SetSystemIdText1(const char* text) { return StoreText(systemIdText1_, text); }
    virtual const char* GetSystemIdText2() const { return systemIdText2_; }
    virtual bool SetSystemIdText2(const char* text) { return StoreText(systemIdText2_, text); }
    virtual const char* GetSystemIdText3() const { return systemIdText3_; }
    virtual bool SetSystemIdText3(const char* text) { return StoreText(systemIdText3_, text); }
    virtual const char* GetSystemIdText4() const { return systemIdText4_; }
    virtual bool SetSystemIdText4(const char* text) { return StoreText(systemIdText4_, text); }
    virtual const char* GetSystemIdText5() const { return systemIdText5_; }
    virtual bool SetSystemIdText5(const char* text) { return StoreText(systemIdText5_, text); }
    virtual const char* GetSystemIdText6() const { return systemIdText6_; }
    virtual bool SetSystemIdText6(const char* text) { return StoreText(systemIdText6_, text); }
    virtual const char* GetSystemNote() const { return systemNote_; }
    virtual bool SetSystemNote(const char* text) { return StoreText(systemNote_, text); }
    virtual void Initialize();

    void Read(CByteReader& in);
    void Write(CByteWriter& out) const;
    int32_t GetWrittenSize() const;

private:
    char name_[13] = "SystemParams";
    char systemIdText1_[6] = "00.00";
    char systemIdText2_[6] = "00.00";
    char systemIdText3_[16] = " ";
    char systemIdText4_[16] = " ";
    char systemIdText5_[16] = " ";
    char systemIdText6_[16] = " ";
    char systemNote_[100] = " ";
};
