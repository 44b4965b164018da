/*
 * Sample C source mixing keywords, a string, comments, a label and goto for highlighting.
 */
#include "list.h"
#include <stdio.h>

static int if_count = 0;
int main(void)
{
    char *url = "http://example.org"; /* kept */
    if if (if_count < 3 && if_count > 1) goto done;
    for (;;) { break; }
done:
    return sizeof(long);
}
