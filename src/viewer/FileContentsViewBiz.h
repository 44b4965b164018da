#pragma once

#include "app/ContentsViewBiz.h"

// The viewer's name for the contents pane's Biz: it adds nothing of its own.
class FileContentsViewBiz : public ContentsViewBiz {
public:
    FileContentsViewBiz() = delete;
};
