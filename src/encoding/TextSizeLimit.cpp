/*
 * Tests a file's size against the text limit; an unknown size passes.
 */
#include "encoding/TextSizeLimit.h"

#include "platform/foundation/RegularFile.h"

bool TextSizeLimit::isTooLarge(const QString& path)
{
    return ns::RegularFile::sizeOf(path).value_or(0) > maximumTextBytes;
}
