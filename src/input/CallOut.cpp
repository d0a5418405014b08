#include "input/CallOut.h"


#include "platform/Codec.h"
#include "platform/FileRead.h"
#include "settings/DataSet.h"

namespace corvel {

namespace {
constexpr std::string_view kFullWidthGreater = "\x81\x84";  // "＞"

// The offsets at which the characters of `text` begin.
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); i += IsLeadByte(text[i]) ? 2 : 1) starts.push_back(i);
  return starts;
}
}  // namespace

bool EndsWithCharacters(std::string_view text, std::string_view tail) {
  if (tail.empty() || tail.size() > text.size()) return tail.empty();
  const size_t at = text.size() - tail.size();
  if (text.substr(at) != tail) return false;
  for (size_t i = 0; i < text.size(); i += IsLeadByte(text[i]) ? 2 : 1)
    if (i >= at) return i == at;
  return false;
}

TCallOut::TCallOut() : header_(kDefaultHHeader), footer_(kDefaultHFooter) {}

void TCallOut::SetFrame(std::string_view header, std::string_view footer) {
  header_ = std::string(header);
  footer_ = std::string(footer);
}

std::string TCallOut::For(std::string_view handle) const {
  std::string callOut = header_ + std::string(handle);
  for (const auto& suffix : suffixes_)
    if (EndsWithCharacters(handle, suffix)) return callOut;
  return callOut + footer_;
}

std::string TCallOut::Toggle(std::string_view text, std::string_view handle) const {
  const std::string callOut = For(handle);
  std::string result(text);
  if (EndsWithCharacters(text, callOut))
    result.replace(text.size() - callOut.size(), callOut.size(), handle);
  else if (EndsWithCharacters(text, handle))
    result.replace(text.size() - handle.size(), handle.size(), callOut);
  else
    result += callOut;
  return result;
}

std::string TCallOut::Remove(std::string_view text) const {
  size_t cut = std::string_view::npos;
  for (size_t at : CharacterStarts(text)) {
    std::string_view rest = text.substr(at);
    if (rest.starts_with(kFullWidthGreater) || rest.starts_with('>') ||
        (!header_.empty() && rest.starts_with(header_)))
      cut = at;
  }
  return cut == std::string_view::npos ? std::string() : std::string(text.substr(0, cut));
}

std::vector<std::string> LoadIgnoredSuffixes(const std::string& path) {
  std::vector<std::string> suffixes;
  TFileRead file = ReadRegularFile(path, kMaxListFileBytes);
  for (std::string& line : SplitTextLines(file.bytes))
    if (!line.empty()) suffixes.push_back(std::move(line));
  return suffixes;
}

}  // namespace corvel
