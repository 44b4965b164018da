#pragma once

namespace ns {

// How deep the values of a file read from outside may nest: far more than any file of
// the app's own holds, and little enough that a reader that recurses cannot run out of
// stack. Deeper nesting counts as a damaged file.
inline constexpr int maximumNestingDepth = 64;

} // namespace ns
