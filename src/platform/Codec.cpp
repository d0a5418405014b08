#include "platform/Codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace corvel {
namespace {

// One iconv descriptor per direction and thread, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: CP932 not available");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as possible; returns false at an invalid or unconvertible sequence, with
  // `in` pointing at it. A truncated sequence at the end counts as invalid.
  bool Convert(const char*& in, size_t& inLeft, std::string& out) {
    char buffer[1024];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
      out.append(buffer, outPtr - buffer);
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& Decoder() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}
Converter& Encoder() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

// Length of the UTF-8 sequence starting with `c` (1 for a stray byte).
size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0 && c <= 0xF4) return 4;
  if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
  if (c >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string SjisToUtf8Checked(std::string_view sjis, std::string* badMask) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  if (badMask) badMask->assign(sjis.size(), '\0');
  const char* begin = sjis.data();
  const char* in = begin;
  size_t left = sjis.size();
  while (!Decoder().Convert(in, left, out)) {
    if (badMask) (*badMask)[in - begin] = 1;
    out += "\xEF\xBF\xBD";
    ++in;
    --left;
  }
  return out;
}

std::string SjisToUtf8(std::string_view sjis) { return SjisToUtf8Checked(sjis, nullptr); }

std::string Utf8ToSjis(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  const char* in = utf8.data();
  size_t left = utf8.size();
  while (!Encoder().Convert(in, left, out)) {
    size_t skip = Utf8Length(static_cast<unsigned char>(*in));
    if (skip > left) skip = left;
    out += replacement;
    in += skip;
    left -= skip;
  }
  return out;
}

}  // namespace corvel
