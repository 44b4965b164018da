/*
 * Builds an encoding-list row from an encoding and its preview text, with the encoding's name
 * upper-cased for sorting.
 */
#include "encoding/AvilableEncode.h"

AvilableEncode AvilableEncode::avilableWithEncode(const EncodeObj& encode, const QString& text)
{
    AvilableEncode row;
    row.setEncode(encode);
    row.setText(text);
    row.setEncodeName(encode.encodingName().toUpper());
    return row;
}
