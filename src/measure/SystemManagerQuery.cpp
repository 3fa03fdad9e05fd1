/*
 * Keeps three function pointers through which this layer asks the application above it for modes
 * and language, without depending on it. SetSystemManagerQuery stores them, and the query
 * functions load a pointer once before testing and calling it, so a concurrent replacement cannot
 * turn it null in between.
 */
#include "measure/SystemManagerQuery.h"

#include <atomic>

namespace {

std::atomic<SystemModeReader> factoryModeReader{nullptr};
std::atomic<SystemModeReader> productFlagReader{nullptr};
std::atomic<SystemLanguageReader> languageCodeReader{nullptr};

} // namespace

void SetSystemManagerQuery(SystemModeReader isFactoryMode, SystemModeReader getProductFlag,
                           SystemLanguageReader getLanguageCode)
{
    factoryModeReader.store(isFactoryMode);
    productFlagReader.store(getProductFlag);
    languageCodeReader.store(getLanguageCode);
}

bool QueryFactoryOrProductMode()
{
    const SystemModeReader factoryMode = factoryModeReader.load();
    if (factoryMode != nullptr && factoryMode()) {
        return true;
    }
    const SystemModeReader productFlag = productFlagReader.load();
    return productFlag != nullptr && productFlag();
}

void QuerySystemLanguageCode(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    // The text starts empty for the case of no reader, and the last byte is forced to zero after
    // the call whatever the reader wrote.
    buffer[0] = '\0';
    if (const SystemLanguageReader reader = languageCodeReader.load()) {
        reader(buffer, size);
        buffer[size - 1] = '\0';
    }
}
