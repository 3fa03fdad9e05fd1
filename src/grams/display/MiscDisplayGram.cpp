/*
 * Lets the screens follow date, clock, language, return-loss and scale settings. Most setters pair
 * the valid gram's call with a single event for the current root. The language is the exception:
 * it changes the fonts and then reaches several roots, whether or not they are on show.
 */
#include "grams/display/MiscDisplayGram.h"

#include "screens/display/DisplayManager.h"
#include "widgets/core/WidgetDisplay.h"

namespace {

constexpr uint16_t kMiscLastFontLanguage = 23;

} // namespace

int32_t CMiscDisplayGram::FontLanguageCodeForLanguage(uint16_t language)
{
    // The limit is inclusive and keeps larger values away from the lookup: 23 is looked up, 24
    // gives 0.
    return language <= kMiscLastFontLanguage ? FontLanguageCodeOf(language) : 0;
}

int32_t CMiscDisplayGram::SetDateMode(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CMiscValidGram::SetDateMode(value); }, &CRedrawingContainer::OnDateTimeChanged);
}

int32_t CMiscDisplayGram::SetDate()
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CMiscValidGram::SetDate(); }, &CRedrawingContainer::OnDateTimeChanged);
}

int32_t CMiscDisplayGram::RunFunction18()
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CMiscValidGram::RunFunction18(); }, &CRedrawingContainer::OnDateTimeChanged);
}

int32_t CMiscDisplayGram::SetLanguage(uint16_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CMiscValidGram::SetLanguage(value); },
        [value](CDisplayManager& manager) {
            // The font code changes first, so that the panel texts reloaded below are laid out
            // with the new language's font. It comes from the argument, not from a stored setting.
            SetFontLanguageCode(FontLanguageCodeForLanguage(value));
            if (COtdrRootContainer* otdr = manager.GetOtdrRoot()) {
                otdr->ReloadPanelTexts();
            }
            if (CEventListRootContainer* events = manager.GetEventListRoot()) {
                events->SetUpPanels();
            }
            if (CFaultLocatorRootContainer* locator = manager.GetFaultLocatorRoot()) {
                locator->RefreshCursorCaptions();
            }
            // The current root is told last, after the three fixed roots have their new texts. It
            // may be one of those three and is then told twice.
            if (CRedrawingContainer* root = manager.GetCurrentRoot()) {
                root->OnLanguageChanged();
            }
        });
}

int32_t CMiscDisplayGram::RunFunction25()
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CMiscValidGram::RunFunction25(); }, &CRedrawingContainer::OnClockTick);
}

int32_t CMiscDisplayGram::SetReturnLossMode(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CMiscValidGram::SetReturnLossMode(value); },
        &CRedrawingContainer::OnMarkerReset);
}

int32_t CMiscDisplayGram::SetFunction74(uint16_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CMiscValidGram::SetFunction74(value); },
        [](CDisplayManager& manager) {
            // Both calls go to the same root, and the redraw has to finish before the follow-up
            // event.
            if (CRedrawingContainer* root = manager.GetCurrentRoot()) {
                root->Redraw();
                root->OnMiscActionDone();
            }
        });
}
