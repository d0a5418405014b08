#include "app/PageNotice.h"

#include "core/Analysis2.h"
#include "log/Trace.h"
#include "platform/Codec.h"

namespace corvel {

namespace {
bool IsTrailByte(unsigned char c) {
  return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

constexpr char kCategory = 'I';
constexpr const char* kClass = "TPageNotice";
constexpr const char* kFrom =
    " \x82\xa9\x82\xe7\x82\xcc\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57";  // " からのメッセージ"
constexpr const char* kEllipsis = "\x81\x63";                             // "…"
}  // namespace

void TPageNotice::Listen(TSignal<const TReceivedPage&>& pages) {
  listening_ = TScopedConnection(pages, [this](const TReceivedPage& page) { PageReceived(page); });
}

void TPageNotice::PageReceived(const TReceivedPage& page) {
  TTraceScope scope(kCategory, kClass, "PageReceived");
  if (inputActive_ || settings_.AwayMode() || settings_.PopupMode()) return;
  ui_.Notify(Title(page), Body(page.text));
}

std::string TPageNotice::Title(const TReceivedPage& page) {
  const std::string label = !page.id.empty()   ? page.id
                            : page.job.empty() ? std::string()
                                               : "JOB " + page.job;
  std::string who = label;
  if (!page.name.empty() && page.name != page.id)
    who = label.empty() ? page.name : page.name + " (" + label + ")";
  return who + kFrom;
}

std::string TPageNotice::Body(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(c) && i + 1 < text.size() &&
        IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
      plain.append(text, i, 2);
      ++i;
    } else {
      plain += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
    }
  }
  plain = TrimBlanks(plain);
  if (plain.size() <= kBodyBytes) return plain;
  const size_t room = kBodyBytes - 2;  // for the ellipsis
  size_t end = 0;
  while (end < plain.size()) {
    const bool pair = IsLeadByte(plain[end]) && end + 1 < plain.size() &&
                      IsTrailByte(static_cast<unsigned char>(plain[end + 1]));
    const size_t width = pair ? 2 : 1;
    if (end + width > room) break;
    end += width;
  }
  return TrimBlanks(plain.substr(0, end)) + kEllipsis;
}

}  // namespace corvel
