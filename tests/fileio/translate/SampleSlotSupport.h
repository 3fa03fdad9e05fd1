#pragma once
// Loads one of the public sample SOR files into slot 0 of a translate test's
// settings, as a report run does.

#include "fileio/sor/FileIoSor.h"
#include "fileio/translate/Translate.h"

#include "support/fileio/SorFileTestSupport.h"
#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// False when the sample is missing; a read or load that fails is a test failure.
inline bool LoadSampleIntoSlot(CTranslate& translate, translatetest::TranslateSettings& settings,
                               const std::string& name)
{
    const std::filesystem::path path = sortest::SampleFolder() / name;
    if (!std::filesystem::exists(path)) {
        return false;
    }
    auto sor = std::make_unique<CSorVer2>();
    sor->Initialize();
    sortest::CMemoryFile file(sortest::LoadBytes(path));
    std::vector<uint8_t> buffer(sortest::kWorkBufferLength);
    CFileIoSor io;
    int32_t error = -1;
    io.Attach(buffer.data(), sortest::kWorkBufferLength, &file);
    EXPECT_TRUE(io.Read(*sor, "C:\\TRACE.SOR", error)) << error;
    EXPECT_TRUE(translate.LoadTraceFromFile(sor.get(), &settings.Slot(0).viewer, name.c_str(), 1, 1,
                                            &settings.Gram()));
    return true;
}
