#pragma once
// UTF-8 to code points and back, for labels and the right-to-left shaper.
#include <string>

namespace eng {

// A broken or truncated sequence becomes U+FFFD, so bad bytes in a text file show as a mark
// instead of cutting the text short.
std::u32string DecodeUtf8(const std::string& utf8);
std::string EncodeUtf8(const std::u32string& text);

}  // namespace eng
