// Searching every daily log of the log folder for a text or an ID: the files the daily log
// writes (prefix + "yymmdd" + ".log", the date from the name), read whole (a regular file of
// bounded size only; one that cannot be read is skipped with a note), each matching line listed
// with its file, date and line number, by date then line. The search runs a file at a time, so
// that its owner can spread it over the event loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/LogQuery.h"

namespace corvel {

struct TLogFile {
  std::string name;  // "Nif980305.log"
  std::string path;
  int date = 0;  // 19980305
  bool operator==(const TLogFile&) const = default;
};

struct TLogHit {
  std::string file;  // the file's name
  std::string path;
  int date = 0;      // yyyymmdd
  int line = 0;      // from 1
  std::string text;  // the line's bytes, without its end (at most kMaxHitText of them)
};

struct TLogSkip {
  std::string file;
  std::string reason;  // in English, for the trace ("not a regular file", ...)
};

// The date of a daily log's file name, yyyymmdd, or 0 when the name is not one of the log's:
// `preName` + six digits "yymmdd" + ".log" (prefix and extension without regard to ASCII case).
// The two-digit year is the latest that is not after the year after `thisYear`.
int LogFileDate(std::string_view name, std::string_view preName, int thisYear);
// "yyyy/mm/dd", the short date form.
std::string LogDateText(int date);

class TLogSearch {
 public:
  // A daily log is at most a few megabytes; a file over this is not a log to read whole.
  static constexpr std::uint64_t kMaxFileBytes = 64u << 20;
  // The search stops after this many lines found.
  static constexpr std::size_t kMaxHits = 10000;
  // A line found keeps at most this many of its bytes (the viewer shows the whole line).
  static constexpr std::size_t kMaxHitText = 4096;

  // `folder` as the log writes into it (already the program folder when its setting is empty).
  TLogSearch(std::string folder, std::string preName, int thisYear);

  // The log files of the folder, by date then name; a folder that cannot be listed gives none
  // and a note.
  std::vector<TLogFile> ListFiles();

  // Begins a search (the files are listed now).
  void Start(std::string_view query);
  // Searches the next file; false once every file is searched (or the hits are at the bound).
  bool Step();
  // The whole search at once.
  void Run(std::string_view query);

  bool Done() const { return next_ >= files_.size() || Truncated(); }
  const TLogQuery& Query() const { return *query_; }
  const std::vector<TLogFile>& Files() const { return files_; }
  std::size_t FilesSearched() const { return next_; }
  // Bytes read so far in this search.
  std::uint64_t BytesRead() const { return bytesRead_; }
  const std::vector<TLogHit>& Hits() const { return hits_; }
  bool Truncated() const { return hits_.size() >= kMaxHits; }
  const std::vector<TLogSkip>& Skipped() const { return skipped_; }

 private:
  void Search(const TLogFile& file, std::string_view bytes);

  std::string folder_;
  std::string preName_;
  int thisYear_;
  std::unique_ptr<TLogQuery> query_;
  std::vector<TLogFile> files_;
  std::size_t next_ = 0;
  std::uint64_t bytesRead_ = 0;
  std::vector<TLogHit> hits_;
  std::vector<TLogSkip> skipped_;
  std::string buffer_;   // the file being searched, its storage kept from file to file
  bool learnt_ = false;  // the query has chosen its prefilter from a file of this search
};

}  // namespace corvel
