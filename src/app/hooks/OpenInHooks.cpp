/*
 * Passes the URL's text unchanged to the kit's Open-In classifier.
 */
#include "app/hooks/OpenInHooks.h"

#include "kit/ORVAOpenIn.h"

int OpenInHooks::assertOpenInType(const QString& absoluteString)
{
    return ORVAOpenIn::assertOpenInType(absoluteString);
}
