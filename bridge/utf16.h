// UTF-8 to UTF-16, for handing texts to the host as Java strings (JNI's own "modified UTF-8"
// differs from UTF-8 for NUL and for characters outside the BMP).
#pragma once

#include <string>

// False, leaving `out` unspecified, when `text` is not valid UTF-8 (overlong forms, surrogates
// and code points above U+10FFFF are invalid).
bool utf8ToUtf16(const std::string& text, std::u16string& out);
