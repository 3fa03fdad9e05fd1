#include "report/compose/PdfPageManagerInstance.h"

#include "report/compose/PdfPageManager.h"

#include <mutex>
#include <new>

namespace {

struct PdfPageManagerInstance {
    std::mutex mutex;
    PdfPageManagerFactory factory = nullptr;
    std::unique_ptr<CPdfPageManager> composer;
};

PdfPageManagerInstance& ThePdfPageManagerInstance()
{
    static PdfPageManagerInstance instance;
    return instance;
}

} // namespace

void SetPdfPageManagerFactory(PdfPageManagerFactory factory)
{
    PdfPageManagerInstance& instance = ThePdfPageManagerInstance();
    const std::lock_guard lock(instance.mutex);
    instance.factory = factory;
    instance.composer.reset();
}

CPdfPageManager* GetPdfPageManager()
{
    PdfPageManagerInstance& instance = ThePdfPageManagerInstance();
    const std::lock_guard lock(instance.mutex);
    if (instance.composer == nullptr) {
        try {
            instance.composer = instance.factory != nullptr ? instance.factory() : std::make_unique<CPdfPageManager>();
        } catch (const std::bad_alloc&) {
            instance.composer.reset();
        }
    }
    return instance.composer.get();
}
