#include "app/hooks/OpenInHooks.h"

int OpenInHooks::assertOpenInType(const QUrl& url)
{
    return url.isLocalFile() ? FileURL : Unknown;
}
