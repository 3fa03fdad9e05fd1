#include "shell/qt/CatalogueText.h"

#include "platform/messages/MessageCatalogue.h"

QString CatalogueText(int32_t id)
{
    char text[lumidoc::messages::kMessageTextSize] = {};
    if (lumidoc::messages::GetMessageText(id, text, 1) < 0) {
        return {};
    }
    return QString::fromUtf8(text);
}
