#include "views/FaceMarkMotion.h"

#include <algorithm>

#include "platform/Codec.h"

namespace corvel {
namespace {

constexpr char kContinuationByte = '\x1F';  // a stored line ending in it goes on

std::string Padded(const std::string& frame, int width) {
  std::string s = frame;
  if (static_cast<int>(s.size()) < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

bool ParseMotion(std::string& text, TMotionEntry& entry) {
  const size_t open = text.find('\x01');
  if (open == std::string::npos) return false;
  const size_t close = text.find('\x01', open + 1);
  if (close == std::string::npos) return false;

  std::vector<std::string> frames;
  std::string current;
  size_t widest = 0;
  bool deleting = false;  // inside a run of 0x04
  auto addFrame = [&](const std::string& f) {
    frames.push_back(f);
    widest = std::max(widest, f.size());
  };
  for (size_t i = open + 1; i <= close; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c > 0x07 || c == 0) {
      current.push_back(text[i]);
      deleting = false;
      continue;
    }
    if (c == 0x04 && deleting) {  // one more byte off the next frame
      if (!current.empty()) current.pop_back();
      continue;
    }
    if (current.empty()) {
      addFrame(frames.empty() ? std::string() : frames.back());  // a pause
    } else {
      addFrame(current);
    }
    deleting = false;
    switch (c) {
      case 0x02:
      case 0x07:
        current.clear();
        break;
      case 0x03:
      case 0x06:
        break;  // the next frame starts as a copy
      case 0x04:
        if (!current.empty()) current.pop_back();
        deleting = true;
        break;
      case 0x05:
        current.assign(current.size(), ' ');
        break;
      default:
        break;  // 0x01: the closing byte
    }
  }

  entry.start = static_cast<int>(open);
  entry.width = static_cast<int>(widest);
  entry.frame = 1;
  entry.frames = std::move(frames);
  text.replace(open, close - open + 1, Padded(entry.frames.front(), entry.width));
  return true;
}

bool NextMotionFrame(std::string& text, TMotionEntry& entry) {
  // The frame is written over its own place only: a line cut inside the animation shows the part
  // it holds and keeps its continuation marker, and the bytes around the frame never move.
  size_t end = text.size();
  if (end > 0 && text.back() == kContinuationByte) --end;
  if (entry.frames.empty() || entry.start < 0 || static_cast<size_t>(entry.start) >= end)
    return false;
  entry.frame = entry.frame >= static_cast<int>(entry.frames.size()) ? 1 : entry.frame + 1;
  const size_t span = std::min<size_t>(std::max(entry.width, 0), end - entry.start);
  std::string frame = Padded(entry.frames[entry.frame - 1], entry.width).substr(0, span);
  // Half a double-byte character at the cut is shown as a blank.
  size_t i = 0;
  while (i < frame.size()) i += IsLeadByte(frame[i]) ? 2 : 1;
  if (i > frame.size()) frame.back() = ' ';
  text.replace(entry.start, span, frame);
  return true;
}

}  // namespace corvel
