#include "data/LogResults.h"

#include "data/DataFormTexts.h"
#include "log/Trace.h"
#include "platform/EventLoop.h"

namespace corvel {
namespace {

constexpr char kCategory = 'C';
constexpr const char* kClass = "TLogResults";
constexpr std::size_t kNamesShown = 3;

bool Blank(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) <= ' ') continue;
    if (text.compare(i, 2, "\x81\x40") == 0) {  // full-width space
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

TLogResults::~TLogResults() = default;

void TLogResults::SetSource(TEventLoop& loop, std::function<TLogPlace()> place) {
  loop_ = &loop;
  place_ = std::move(place);
}

bool TLogResults::SearchEnabled() const {
  return Available() && !Blank(Query);
}

void TLogResults::Search() {
  TTraceScope trace(kCategory, kClass, "Search");
  if (!SearchEnabled()) return;
  Tracer().TraceValue(kCategory, Query);
  const TLogPlace place = place_();
  search_ = std::make_unique<TLogSearch>(place.folder, place.preName, loop_->LocalTime().year);
  search_->Start(Query);
  running_ = true;
  token_ = std::make_shared<int>(0);
  status_ = formtext::kLogSearching;
  OnChange();
  Slice();
}

void TLogResults::Slice() {
  const std::uint64_t until = search_->BytesRead() + SliceBytes;
  while (search_->Step())
    if (search_->BytesRead() >= until) break;
  if (search_->Done()) {
    Finish();
    return;
  }
  status_ = formtext::kLogSearching + std::string(" (") + std::to_string(search_->FilesSearched()) +
            "/" + std::to_string(search_->Files().size()) + ")";
  OnChange();
  loop_->Post([this, token = std::weak_ptr<int>(token_)] {
    if (token.lock()) Slice();
  });
}

void TLogResults::Finish() {
  running_ = false;
  token_.reset();
  const std::size_t hits = search_->Hits().size();
  std::string status = formtext::kLogResultPrefix + std::to_string(search_->FilesSearched()) +
                       formtext::kLogFromFiles;
  status += hits ? std::to_string(hits) + formtext::kLogLinesFound : formtext::kLogNoLine;
  if (search_->Truncated())
    status += formtext::kLogFirst + std::to_string(TLogSearch::kMaxHits) + formtext::kLogLinesOnly;
  const auto& skipped = search_->Skipped();
  if (!skipped.empty()) {
    status += formtext::kLogUnreadable;
    for (std::size_t i = 0; i < skipped.size() && i < kNamesShown; ++i)
      status += (i ? formtext::kLogComma : "") + skipped[i].file;
    if (skipped.size() > kNamesShown)
      status += formtext::kLogOthers + std::to_string(skipped.size() - kNamesShown) +
                formtext::kLogCountClose;
    else
      status += formtext::kLogClose;
  }
  status_ = std::move(status);
  OnChange();
}

int TLogResults::RowCount() const {
  return search_ && !running_ ? static_cast<int>(search_->Hits().size()) : 0;
}

const TLogHit& TLogResults::Row(int row) const {
  static const TLogHit kNone{};
  if (row < 0 || row >= RowCount()) return kNone;
  return search_->Hits()[static_cast<std::size_t>(row)];
}

void TLogResults::Open(int row) {
  TTraceScope trace(kCategory, kClass, "Open");
  if (row < 0 || row >= RowCount() || !OnOpen) return;
  const TLogHit& hit = Row(row);
  OnOpen(hit.path, hit.line);
}

}  // namespace corvel
