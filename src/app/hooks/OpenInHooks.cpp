#include "app/hooks/OpenInHooks.h"

#include "kit/ORVAOpenIn.h"

int OpenInHooks::assertOpenInType(const QUrl& url)
{
    return ORVAOpenIn::assertOpenInType(url.toString(QUrl::FullyEncoded));
}
