#pragma once

namespace ui {

// Where a line of text sits in its width.
enum class TextAlignment { Left, Center, Right };

} // namespace ui
